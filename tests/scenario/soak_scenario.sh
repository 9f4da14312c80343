#!/usr/bin/env bash
# Many rounds in a row from one launch, headless (--soak): each from the menu in the next of the five modes,
# after the menu has shown the last one's result. Every round must come back to the menu, and between two
# rounds of the same mode five apart (round ROUNDS/2 and ROUNDS, both after a first-person round, with every
# mode played between them) the objects outside the rooms and the live routines must be as many: nothing
# piles up from round to round. The rooms' own objects change with the layout each round draws.
# Arguments: the game, a scratch folder, an even number of rounds of at least 10 that is a multiple of 5
# twice over (10, 20, ... 200). Prints the first and the last round's figures.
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
printf 'boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32 ; TutorialsRewarder : 1 : System.Int32 ; Coins : 40 : System.Int32' \
    > "$data/files/PlayerPrefs.txt"
"$game" --headless --data-dir "$data" --seed 3 --soak "$rounds" > "$data/out.txt" 2> "$data/log.txt" ||
    fail "the game failed: $(tail -n 5 "$data/log.txt")"
out=$(cat "$data/out.txt")
grep -q "^soak done rounds=$rounds$" <<< "$out" || fail "the soak did not finish: $(grep '^soak' <<< "$out" | tail -n 2)"
[ "$(grep -c '^soak round=' <<< "$out")" -eq "$rounds" ] || fail "$(grep -c '^soak round=' <<< "$out") rounds reported"
[ "$(grep -c '^final score: ' <<< "$out")" -eq "$rounds" ] || fail "$(grep -c '^final score: ' <<< "$out") rounds ended"
[ "$(pref "$data/files/PlayerPrefs.txt" RoundCount)" = $((rounds + 1)) ] ||
    fail "saved RoundCount $(pref "$data/files/PlayerPrefs.txt" RoundCount) after $rounds rounds onto 1"

figure() { grep "^soak round=$1 " <<< "$out" | sed -n "s/.* $2=\([0-9]*\).*/\1/p"; }
half=$((rounds / 2))
for f in outside_rooms routines; do
    [ "$(figure $half $f)" = "$(figure "$rounds" $f)" ] ||
        fail "$f: $(figure $half $f) after round $half, $(figure "$rounds" $f) after round $rounds"
done
grep -E "^soak round=(10|$rounds) " <<< "$out"
echo "PASS"
