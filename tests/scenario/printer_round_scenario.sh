#!/usr/bin/env bash
# A printer round played through the scripted keyboard fingers, headless: the arena's carousels drop their
# waves, the player wrecks more printers than any one carousel holds (so a later wave fell after the first
# was cleared), power-ups appear on the arena's timer and one is picked up; the round ends 60 s after it
# started (plus any freeze a watch added), and a second run with the same seed plays the same figures.
set -euo pipefail
game="$1"
data="$2"
script="$3"
fail() { echo "FAIL: $*"; exit 1; }

play() {
    rm -rf "$data"
    mkdir -p "$data/files"
    printf 'boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32 ; Coins : 40 : System.Int32' \
        > "$data/files/PlayerPrefs.txt"
    "$game" --headless --data-dir "$data" --trace-events --start printer --seed 5 --script "$script" --frames 4300
}

run=$(play)
# A here-string, not a pipe: grep leaving at its first match would end echo with SIGPIPE, failing the pipeline.
frame_of() { grep -m1 "$1" <<< "$run" | sed 's/^event frame=\([0-9]*\) .*/\1/'; }
start=$(frame_of "id=15 name=StartGame")
over=$(frame_of "id=16 name=GameOver")
[ -n "$start" ] && [ -n "$over" ] || fail "the round did not start and end: $run"
# 60 s at 60 frames a second, give or take the frame the clock runs out in, and the seconds a watch froze it.
frozen=$(echo "$run" | sed -n 's/.*name=TimerSleepStarted value=\([0-9.]*\).*/\1/p' | awk '{s+=$1} END {print int(s*60)}')
length=$((over - start))
[ "$length" -ge 3595 ] && [ "$length" -le $((3605 + frozen)) ] || fail "the round lasted $length frames ($frozen frozen)"

# Only printers stand in the arena: every score is a printer wrecked. The biggest carousel holds five.
printers=$(echo "$run" | grep -c 'name=AddScore value=' || true)
[ "$printers" -gt 5 ] || fail "only $printers printers were wrecked: no second wave was cleared"
total=$(echo "$run" | sed -n 's/.*name=AddScore value=\([0-9]*\).*/\1/p' | awk '{s+=$1} END {print s+0}')
final=$(echo "$run" | sed -n 's/^final score: \([0-9]*\)$/\1/p')
[ -n "$final" ] && [ "$final" -eq "$total" ] && [ "$final" -gt 0 ] || fail "final score '$final', points added $total"

# The arena's power-ups: the first 5 to 14 s after the arena is made, then every 15 to 19 s; at least one
# is picked up.
appeared=$(echo "$run" | grep 'message=PowerupAppear' | sed 's/^event frame=\([0-9]*\) .*/\1/')
count=$(echo "$appeared" | grep -c . || true)
[ "$count" -ge 3 ] || fail "$count power-ups appeared"
gaps=$(echo "$appeared" | awk 'NR>1 {print $1-p} {p=$1}')
for g in $gaps; do
    [ "$g" -ge 895 ] && [ "$g" -le 1145 ] || fail "power-ups $g frames apart"
done
picked=$(echo "$run" | grep -c 'name=ActivatePoweUp' || true)
[ "$picked" -ge 1 ] || fail "no power-up was picked up"

again_run=$(play)
figures() { echo "$1" | grep -E 'name=(AddScore|ActivatePoweUp|GameOver)|message=PowerupAppear|^final score'; }
[ "$(figures "$run")" = "$(figures "$again_run")" ] || fail "the same seed played differently the second time"
echo "PASS: $printers printers wrecked, final score $final, $count power-ups appeared, $picked picked up, round $length frames"
