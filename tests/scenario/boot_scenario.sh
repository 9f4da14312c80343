#!/usr/bin/env bash
# Boots the game twice on an empty data folder: the first run goes through the loading chain straight to
# Game and the tutorial (20, with its entry sound 105), the daily reward's check (50) coming first, and saves "boots" 1; with "RoundCount" 1 saved, the second run raises 103 and ends in Menu, where the lesson's bonus is paid (62, 109), "boots" 2.
set -euo pipefail
game="$1"
data="$2"
rm -rf "$data"
mkdir -p "$data"
fail() { echo "FAIL: $*"; exit 1; }

ids() { sed -n 's/^event .* id=\([0-9]*\) .*/\1/p' | tr '\n' ' '; }

first=$("$game" --headless --data-dir "$data" --trace-events --frames 300)
echo "$first"
chain=$(echo "$first" | ids)
[ "$chain" = "97 50 1 160 163 125 164 161 162 2 7 64 125 20 105 " ] || fail "first run events were: $chain"
prefs="$data/files/PlayerPrefs.txt"
[ -f "$prefs" ] || fail "no preferences file"
grep -q "boots : 1 : System.Int32" "$prefs" || fail "first run file: $(cat "$prefs")"

# A player who has played one round.
printf 'boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32' > "$prefs"
second=$("$game" --headless --data-dir "$data" --trace-events --frames 300)
echo "$second"
chain=$(echo "$second" | ids)
[ "$chain" = "97 50 1 160 163 125 164 161 162 103 2 3 104 62 109 104 104 104 " ] || fail "second run events were: $chain"
grep -q "boots : 2 : System.Int32" "$prefs" || fail "second run file: $(cat "$prefs")"
grep -q "RoundCount : 1 : System.Int32" "$prefs" || fail "RoundCount lost: $(cat "$prefs")"

if "$game" --headless --data-dir "$data" --no-such-option --frames 1 >/dev/null 2>&1; then fail "an unknown option was accepted"; fi
echo "PASS"
