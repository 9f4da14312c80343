#!/usr/bin/env bash
# The same input and seed replay the same in every build: a few Normal rounds, each played with a seeded
# random input script (keys, and touches of fingers 0 to 9 on and off the screen), are run by this build
# and by the other preset's build (Release against the sanitizer build), and their traces must match line
# for line. Skipped (77) while the other build is missing or out of date, so that a stale binary cannot fail it.
set -euo pipefail
game="$1"
other="$2"
source="$3"
data="$4"
shift 4
seeds=("$@")
frames=4000
fail() { echo "FAIL: $*"; exit 1; }

source "$(cd "$(dirname "$0")" && pwd)/other_build.sh"
if why=$(other_build_stale "$other" "$source"); then echo "SKIP: $why"; exit 77; fi

# A linear congruential stream of our own: a seed gives the same script with any shell.
rng=0
roll() { rng=$(((rng * 1103515245 + 12345) % 2147483648)); r=$(((rng >> 8) % $1)); }

write_script() {
    rng=$1
    local keys=(Up Down Left Right W A S D Space Escape Enter)
    local -A held=()
    local -a down=(0 0 0 0 0 0 0 0 0 0)
    local frame=0 n k finger x y
    echo "# random input, seed $1"
    while [ "$frame" -lt "$frames" ]; do
        roll 25; frame=$((frame + r + 1))
        roll 3; n=$((r + 1))
        for ((; n > 0; n--)); do
            roll 100
            if [ "$r" -lt 45 ]; then
                roll ${#keys[@]}; k=${keys[$r]}
                # The back key pauses the round: seldom, or little would be played.
                if [ "$k" = Escape ]; then roll 5; [ "$r" -eq 0 ] || k=Space; fi
                if [ -n "${held[$k]:-}" ]; then unset "held[$k]"; echo "$frame keyup $k"
                else held[$k]=1; echo "$frame keydown $k"; fi
                continue
            fi
            roll 10; finger=$r
            roll 100
            if [ "$r" -lt 15 ]; then roll 1680; x=$((r - 200)); roll 1120; y=$((r - 200))
            else roll 1280; x=$r; roll 720; y=$r; fi
            if [ "${down[$finger]}" -eq 1 ]; then
                roll 10
                if [ "$r" -lt 6 ]; then echo "$frame move $finger $x $y"
                else down[$finger]=0; echo "$frame release $finger $x $y"; fi
            else
                roll 20
                if [ "$r" -lt 10 ]; then down[$finger]=1; echo "$frame press $finger $x $y"
                elif [ "$r" -lt 17 ]; then echo "$frame tap $finger $x $y"
                else echo "$frame move $finger $x $y"; fi
            fi
        done
    done
}

play() {  # binary, data folder, script
    rm -rf "$2"
    mkdir -p "$2/files"
    printf 'boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32' > "$2/files/PlayerPrefs.txt"
    "$1" --headless --data-dir "$2" --trace-events --start normal --seed 1 --script "$3" --frames "$frames"
}

rm -rf "$data"
mkdir -p "$data"
for seed in "${seeds[@]}"; do
    script="$data/input-$seed.script"
    write_script "$seed" > "$script"
    play "$game" "$data/this" "$script" > "$data/this-$seed.txt" 2> "$data/this-$seed.log" & mine=$!
    play "$other" "$data/other" "$script" > "$data/other-$seed.txt" 2> "$data/other-$seed.log" & theirs=$!
    wait "$mine" || fail "seed $seed: $game failed: $(tail -n 5 "$data/this-$seed.log")"
    wait "$theirs" || fail "seed $seed: $other failed: $(tail -n 5 "$data/other-$seed.log")"
    grep -q "name=StartGame" "$data/this-$seed.txt" || fail "seed $seed: the round never started"
    if ! cmp -s "$data/this-$seed.txt" "$data/other-$seed.txt"; then
        echo "seed $seed ($script): first differences, this build (<) and $other (>):"
        diff "$data/this-$seed.txt" "$data/other-$seed.txt" | head -8 || true
        fail "seed $seed replays differently"
    fi
    echo "seed $seed: $(grep -c '^event ' "$data/this-$seed.txt") events alike; $(tail -n 1 "$data/this-$seed.txt")"
done
echo "PASS"
