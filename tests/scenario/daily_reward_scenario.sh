#!/usr/bin/env bash
# The daily reward over four launches on four days in a row, headless, on the development calendar (Helsinki
# time): the first launch, on an empty data folder, plays the first round through to the menu and only sets
# the next reward time; each of the three launches after it, one a day, pays one reward in the menu with the
# streak rising 1, 2, 3, and the saved coins grow by exactly what was paid.
set -euo pipefail
game="$1"
data="$2"
script="$3"
rm -rf "$data"
mkdir -p "$data"
fail() { echo "FAIL: $*"; exit 1; }
prefs="$data/files/PlayerPrefs.txt"
saved() { tr ';' '\n' < "$prefs" | sed -n "s/^ *$1 : \(.*\) : System\.[A-Za-z0-9]* *$/\1/p"; }

launch() {
    "$game" --headless --data-dir "$data" --trace-events --local-time "$1" --time-zone Europe/Helsinki "${@:2}" 2>&1
}

first=$(launch "2026-03-02 10:00:00" --seed 6 --script "$script" --frames 5400)
grep -q "RoundCount : 1 : System.Int32" "$prefs" || fail "the first round was not played: $(cat "$prefs")"
echo "$first" | grep -q "daily reward paid" && fail "the first launch paid a daily reward"
[ "$(saved NextRewardTime)" = '2026-03-03 00\:00\:00Z' ] || fail "next reward time after the first launch: $(saved NextRewardTime)"
[ -z "$(saved DaysInARow)" ] || fail "the first launch changed the streak: $(saved DaysInARow)"
coins=$(saved Coins)
[ -n "$coins" ] || fail "no coins saved after the first round"
start_coins=$coins

streak=0
total=0
for day in 03 04 05; do
    run=$(launch "2026-03-$day 09:30:00" --seed "1$day" --frames 300)
    streak=$((streak + 1))
    paid=$(echo "$run" | sed -n 's/^\[info\] daily reward paid: \([0-9]*\) coins, \([0-9]*\) days in a row$/\1 \2/p')
    [ "$(echo "$paid" | wc -l)" -eq 1 ] && [ -n "$paid" ] || fail "day $day: expected one reward, got '$paid'"
    amount=${paid% *}
    [ "${paid#* }" = "$streak" ] || fail "day $day: streak ${paid#* }, expected $streak"
    echo "$run" | grep -q "^event .* name=CoinsReceived value=$amount\b" || fail "day $day: no CoinsReceived of $amount"
    echo "$run" | grep -q "^\[info\] banner: Daily Reward \$$amount$" || fail "day $day: no banner for $amount"
    case " 250 350 4000 450 500 550 600 650 750 800 850 900 " in *" $amount "*) ;; *) fail "day $day: $amount is not a daily amount" ;; esac
    coins=$((coins + amount))
    total=$((total + amount))
    [ "$(saved Coins)" = "$coins" ] || fail "day $day: saved coins $(saved Coins), expected $coins"
    [ "$(saved DaysInARow)" = "$streak" ] || fail "day $day: saved streak $(saved DaysInARow)"
    [ "$(saved DailyRewardDue)" = "0" ] || fail "day $day: the reward is still marked due"
    next=$(printf '2026-03-%02d 00\\:00\\:00Z' $((10#$day + 1)))
    [ "$(saved NextRewardTime)" = "$next" ] || fail "day $day: next reward time $(saved NextRewardTime), expected $next"
done
[ "$(saved Coins)" = "$((start_coins + total))" ] || fail "coins $(saved Coins) after $start_coins and $total paid"
echo "PASS: three daily rewards of $total coins in all, streak $streak, coins $start_coins to $(saved Coins)"
