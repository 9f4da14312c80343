#!/usr/bin/env bash
# A new player's first run, headless, through the real input path: on an empty data folder the game goes
# straight into the first round and its lesson; the scripted player walks, stops, swings, wrecks the monitor
# and the file cabinet and breaks the door; the round then plays its countdown and 60 seconds and ends in the
# menu. The trace shows the lesson's events and the round's in order, and the counter is saved as 1. The
# wrecks' pieces and bursts draw on the game's random stream, so the seed is one whose swings follow the script.
set -euo pipefail
game="$1"
data="$2"
script="$3"
rm -rf "$data"
mkdir -p "$data"
fail() { echo "FAIL: $*"; exit 1; }
# The ids of the lesson and the round, in the order they were raised.
ids() { sed -n 's/^event .* id=\([0-9]*\) .*/\1/p' | grep -xE '7|20|21|22|23|27|15|16|8|3' | tr '\n' ' '; }
# The first line by reading on to the end: a reader leaving early would end the echo with SIGPIPE.
frameOf() { sed -n "s/^event frame=\([0-9]*\) .* id=$1 .*/\1/p" | sed -n 1p; }

run=$("$game" --headless --data-dir "$data" --trace-events --seed 6 --script "$script" --frames 5400)
echo "$run"
chain=$(echo "$run" | ids)
[ "$chain" = "7 20 21 22 23 27 15 16 8 3 " ] || fail "events were: $chain"
# The countdown starts 2.6 s after the door broke, 156 frames at 60 a second.
broke=$(echo "$run" | frameOf 22)
countdown=$(echo "$run" | frameOf 27)
[ $((countdown - broke)) -eq 156 ] || fail "the countdown came $((countdown - broke)) frames after the door"
prefs="$data/files/PlayerPrefs.txt"
grep -q "RoundCount : 1 : System.Int32" "$prefs" || fail "file: $(cat "$prefs")"
echo "PASS"
