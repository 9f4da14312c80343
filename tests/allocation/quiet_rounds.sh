#!/usr/bin/env bash
# The scripted rounds' benchmark, every frame after the first: no quiet frame (one without a message, a text
# change or a build) reaches the heap, Bullet's own blocks counted too. The normal round also ends on its
# pinned score, so the pools and free lists changed nothing of the play.
set -euo pipefail
game="$1"
data="$2"
scripts="$3"
fail() { echo "FAIL: $*"; exit 1; }

# bench MODE SCRIPT FRAMES: the run's output, from a saved game with one round counted
bench() {
    rm -rf "$data"
    mkdir -p "$data/files"
    printf 'boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32 ; Coins : 40 : System.Int32' \
        > "$data/files/PlayerPrefs.txt"
    "$game" --headless --bench --data-dir "$data" --start "$1" --seed 5 --script "$scripts/$2" --frames "$3" 2>&1
}
field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<< "$2"; }

for round in "normal normal_round.script 4300" "car car_round.script 1200" "printer printer_round.script 4300"; do
    set -- $round
    run=$(bench "$1" "$2" "$3")
    line=$(grep "^ruckmill headless:" <<< "$run") || fail "$1: no benchmark line: $(tail -3 <<< "$run")"
    quiet=$(field quiet_frames "$line")
    [ -n "$quiet" ] && [ "$quiet" -gt 300 ] || fail "$1: only '$quiet' quiet frames"
    [ "$(field quiet_allocs "$line")" = 0 ] || fail "$1: quiet frames allocated: $line"
    [ "$(field quiet_bullet_allocs "$line")" = 0 ] || fail "$1: Bullet allocated in quiet frames: $line"
    if [ "$1" = normal ]; then
        grep -q "^final score: 1980$" <<< "$run" || fail "normal: the score changed: $(grep 'final score' <<< "$run")"
    fi
done
echo PASS
