#!/usr/bin/env bash
# A Car round played through the scripted keyboard fingers, headless: the player runs round the car hitting
# it until every part is broken. The last part ends the round (GameOver, then the stopwatch's TimerTick of 0
# in the same frame), the stopwatch's time is saved as "last_time", the glass and the parts are heard
# breaking, and the vending machine's coins reach the player. A second run with the same seed ends on the
# same frame with the same saved time.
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
    "$game" --headless --data-dir "$data" --trace-events --start car --seed 5 --script "$script" --frames 1200
}
saved_time() { tr ';' '\n' < "$data/files/PlayerPrefs.txt" | sed -n 's/^ *last_time : \([0-9.-]*\) : .*/\1/p'; }

run=$(play)
# A here-string, not a pipe: grep leaving at its first match would end echo with SIGPIPE, failing the pipeline.
frame_of() { grep -m1 "$1" <<< "$run" | sed 's/^event frame=\([0-9]*\) .*/\1/'; }
start=$(frame_of "id=15 name=StartGame")
over=$(frame_of "id=16 name=GameOver")
tick=$(frame_of "id=28 name=TimerTick value=0")
[ -n "$start" ] && [ -n "$over" ] || fail "the round did not start and end: $(echo "$run" | tail -5)"
[ "$over" -gt "$start" ] || fail "the round ended at frame $over, before its start at $start"
[ "$(echo "$run" | grep -c 'id=16 name=GameOver')" -eq 1 ] || fail "more than one GameOver"
[ -n "$tick" ] && [ "$tick" -eq "$over" ] || fail "no TimerTick of 0 in the GameOver frame $over"
order=$(echo "$run" | grep -E "frame=$over .*(id=16 name=GameOver|id=28 name=TimerTick value=0)" | sed 's/.* id=\([0-9]*\) .*/\1/' | tr '\n' ' ')
[ "$order" = "16 28 " ] || fail "GameOver and TimerTick 0 came as: $order"
parts=$(echo "$run" | grep -c 'message=CarPartBreak' || true)
glass=$(echo "$run" | grep -c 'message=WindowBreak' || true)
[ "$parts" -ge 2 ] || fail "only $parts part breaks were heard"
[ "$glass" -ge 1 ] || fail "the windscreen never broke"
coins=$(echo "$run" | grep -c 'name=CoinsReceived' || true)
[ "$coins" -gt 0 ] || fail "no vending machine coin reached the player"

# The stopwatch runs from the end of the countdown to the last part, 60 frames a second.
last=$(saved_time)
[ -n "$last" ] || fail "no last_time saved: $(cat "$data/files/PlayerPrefs.txt")"
expected=$(awk "BEGIN { printf \"%.3f\", ($over - $start) / 60 }")
awk "BEGIN { d = $last - $expected; exit !(d < 0.1 && d > -0.1) }" || fail "last_time $last, the round took $expected s"

again_run=$(play)
again_over=$(grep -m1 "id=16 name=GameOver" <<< "$again_run" | sed 's/^event frame=\([0-9]*\) .*/\1/')
again_last=$(saved_time)
again_coins=$(echo "$again_run" | grep -c 'name=CoinsReceived' || true)
[ "$again_over" = "$over" ] || fail "the same seed wrecked the car at frame $over, then $again_over"
[ "$again_last" = "$last" ] || fail "the same seed saved last_time $last, then $again_last"
[ "$again_coins" = "$coins" ] || fail "the same seed gave $coins coin pickups, then $again_coins"
echo "PASS: car wrecked at frame $over ($parts part sounds, $glass glass), last_time $last, $coins coin pickups"
