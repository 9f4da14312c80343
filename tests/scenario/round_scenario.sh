#!/usr/bin/env bash
# A Normal round from the development start, headless: a player with one round behind them goes from the
# menu through the countdown and the 60 seconds back to the menu; the trace shows the events in order, and
# the round's final score is printed once.
set -euo pipefail
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data/files"
fail() { echo "FAIL: $*"; exit 1; }
ids() { sed -n 's/^event .* id=\([0-9]*\) .*/\1/p' | tr '\n' ' '; }

printf 'boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32 ; TutorialsRewarder : 1 : System.Int32' > "$data/files/PlayerPrefs.txt"
run=$("$game" --headless --data-dir "$data" --trace-events --start normal --frames 4200)
echo "$run"
chain=$(echo "$run" | ids)
[ "$chain" = "97 50 1 160 163 125 164 161 162 103 2 3 104 4 104 7 64 125 27 104 104 15 28 28 28 28 28 16 25 26 125 26 28 44 8 37 25 26 125 36 3 104 104 104 40 104 105 41 " ] || fail "events were: $chain"
# The round ends once and says its score once (nobody plays here, so it may be 0).
scores=$(echo "$run" | grep -c '^final score: [0-9][0-9]*$' || true)
[ "$scores" = 1 ] || fail "final score lines: $scores"
grep -q "RoundCount : 2 : System.Int32" "$data/files/PlayerPrefs.txt" || fail "file: $(cat "$data/files/PlayerPrefs.txt")"
if "$game" --headless --data-dir "$data" --start fast --frames 1 >/dev/null 2>&1; then fail "an unknown mode was accepted"; fi
echo "PASS"
