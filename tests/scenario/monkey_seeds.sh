#!/usr/bin/env bash
# The random player on a fixed set of seeds: from an empty data folder (the first run and its lesson) and from
# a played one (the lesson's round scripted first, so the menu, the shop and the mode cards are open) and the
# played one with many coins (for the locked cards and the shop), some with the game service and the rewarded
# break on. Each run must keep every invariant and end with its line of
# frames and screens reached.
set -euo pipefail
game="$1"
work="$2"
lesson="$3"
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work"
mkdir -p "$work/played"
"$game" --headless --data-dir "$work/played" --seed 6 --script "$lesson" --frames 5400 >/dev/null 2>&1 ||
    fail "the lesson's round did not play"
grep -q "RoundCount : 1 : System.Int32" "$work/played/files/PlayerPrefs.txt" || fail "the lesson's round was not counted"
# The played folder with coins enough for every mode card and most of the shop.
cp -r "$work/played" "$work/rich"
sed -i -E 's/(^| ; )Coins : [0-9]+ :/\1Coins : 100000 :/' "$work/rich/files/PlayerPrefs.txt"
grep -q "Coins : 100000 : System.Int32" "$work/rich/files/PlayerPrefs.txt" || fail "the rich folder has no coins"
# seed, start, options
# seed, start, frames (a seed from an empty folder needs its lesson first), options
runs=(
    "21 empty 12000"
    "24 empty 20000 --game-service on --ads on"
    "9 played 12000 --ads on"
    "26 rich 12000 --game-service on --ads on"
    "49 rich 12000"
    "53 rich 12000"
)
for run in "${runs[@]}"; do
    read -r seed start frames options <<<"$run"
    data="$work/$seed"
    rm -rf "$data"
    if [ "$start" = empty ]; then mkdir -p "$data"; else cp -r "$work/$start" "$data"; fi
    # shellcheck disable=SC2086
    out=$("$game" --monkey "$seed" --frames "$frames" --data-dir "$data" $options 2>"$data.log") || {
        echo "$out"
        fail "seed $seed from the $start folder: $(grep '^monkey' <<<"$out" || tail -3 "$data.log")"
    }
    line=$(grep '^monkey seed=' <<<"$out") || fail "seed $seed printed no summary"
    echo "$start: $line"
    # Every run from a played folder saves (the sound switch, the shop, the rounds) and has it checked.
    if [ "$start" != empty ] && grep -q ' saves_checked=0 ' <<<"$line"; then fail "seed $seed checked no save"; fi
done
# A broken invariant fails the run in one line with its seed and frame, and exit status 1: a saved balance
# below zero, and a log line of a kind not listed.
broken="$work/broken"
cp -r "$work/played" "$broken"
sed -i -E 's/(^| ; )Coins : [0-9]+ :/\1Coins : -5 :/' "$broken/files/PlayerPrefs.txt"
status=0
out=$("$game" --monkey 4 --frames 300 --data-dir "$broken" 2>/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "a negative balance gave exit status $status"
grep -qE '^monkey FAILED seed=4 frame=[0-9]+: Coins is negative: -5$' <<<"$out" || fail "negative balance: $out"
rm -rf "$broken"
cp -r "$work/played" "$broken"
printf 'Coins : 1 : System.Nothing' >"$broken/files/PlayerPrefs.txt"
status=0
out=$("$game" --monkey 4 --frames 300 --data-dir "$broken" 2>/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "an unlisted log line gave exit status $status"
grep -qE '^monkey FAILED seed=4 frame=[0-9]+: a log line of a new kind: .*System.Nothing' <<<"$out" ||
    fail "unlisted log line: $out"
echo "PASS"
