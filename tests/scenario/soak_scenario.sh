#!/usr/bin/env bash
# Many rounds in a row from one launch, headless (--soak): each from the menu through the play disc, the
# shop's play button and the card of the next of the five modes, after the menu has shown the last result.
# Every round must come back to the menu, and the objects outside the rooms and the live routines must not
# pile up: their floor over the last cycle of the five modes is the floor over the first. (The rooms' own
# objects change with the layout each round draws.)
# Arguments: the game, a scratch folder, a number of rounds that is a multiple of 10 (default 10). Prints the
# figures after round 10 and after the last.
set -euo pipefail
game="$1"
data="$2"
rounds="${3:-10}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/prefs.sh"
fail() { echo "FAIL: $*"; exit 1; }
[ $((rounds % 10)) -eq 0 ] && [ "$rounds" -ge 10 ] || fail "the round count $rounds is no multiple of 10"

rm -rf "$data"
mkdir -p "$data/files"
# A played-in saved game, every mode unlocked and the first-person card got.
printf '%s' 'boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32 ; TutorialsRewarder : 1 : System.Int32 ; '`
    `'Coins : 40 : System.Int32 ; fps : 1 : System.Int32 ; gameModeUnlocked2 : 1 : System.Int32 ; '`
    `'gameModeUnlocked3 : 1 : System.Int32 ; gameModeUnlocked4 : 1 : System.Int32' > "$data/files/PlayerPrefs.txt"
"$game" --headless --data-dir "$data" --seed 3 --soak "$rounds" > "$data/out.txt" 2> "$data/log.txt" ||
    fail "the game failed: $(tail -n 5 "$data/log.txt")"
out=$(cat "$data/out.txt")
grep -q "^soak done rounds=$rounds$" <<< "$out" || fail "the soak did not finish: $(grep '^soak' <<< "$out" | tail -n 2)"
[ "$(grep -c '^soak round=' <<< "$out")" -eq "$rounds" ] || fail "$(grep -c '^soak round=' <<< "$out") rounds reported"
[ "$(grep -c '^final score: ' <<< "$out")" -eq "$rounds" ] || fail "$(grep -c '^final score: ' <<< "$out") rounds ended"
[ "$(pref "$data/files/PlayerPrefs.txt" RoundCount)" = $((rounds + 1)) ] ||
    fail "saved RoundCount $(pref "$data/files/PlayerPrefs.txt" RoundCount) after $rounds rounds onto 1"

# The floor of a figure over a cycle of the five modes: the results' own objects (the menu character's party
# glasses, the note of a record, the coin guy's offer) and the coins still on their timed way back to the pool
# after a Car round come and go above it; anything left behind each round raises it.
floor_of() {  # figure, first round, last round
    grep '^soak round=' <<< "$out" | sed -n "s/^soak round=\([0-9]*\) .* $1=\([0-9]*\).*/\1 \2/p" |
        awk -v a="$2" -v b="$3" '$1 >= a && $1 <= b && (m == "" || $2 < m) { m = $2 } END { print m }'
}
for f in outside_rooms routines; do
    first=$(floor_of $f 1 5)
    last=$(floor_of $f $((rounds - 4)) "$rounds")
    [ -n "$first" ] && [ "$first" = "$last" ] || fail "$f: at least $first over rounds 1 to 5, $last over the last five"
    echo "$f: at least $first over rounds 1 to 5 and over rounds $((rounds - 4)) to $rounds"
done
grep -E "^soak round=(10|$rounds) " <<< "$out"
echo "PASS"
