#!/usr/bin/env bash
# The gear shop played through scripted touches, headless, on an empty data folder. The first run: the lesson
# and its round, the lesson's bonus of 250 coins in the first menu, the play disc, the shop, the Baseball Bat
# (the cheapest weapon, 250) bought and chosen, an unaffordable one refused, the Normal card, a Normal round
# swung with the bat, back to the menu. A second launch from that saved game buys the Football Helmet and
# plays a round wearing it. Each run twice with one seed must print the same. The balance a round banks here
# (some tens of coins) is far from a hat's 500, so before the second launch the saved balance alone is raised
# by 500; every other entry is as the first run left it.
set -euo pipefail
game="$1"
data="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/prefs.sh"
fail() { echo "FAIL: $*"; exit 1; }
prefs="$data/files/PlayerPrefs.txt"
# normal_round.script's play starts at frame 405; each round here starts later, by these frames.
FIRST_ROUND_SHIFT=5559
SECOND_ROUND_SHIFT=379

rm -rf "$data"
mkdir -p "$data/scripts"
shifted() { sed 's/ *#.*//' "$here/normal_round.script" | awk -v by="$1" '/^[0-9]/ { $1 = $1 + by; print }'; }
cat "$here/first_run_input.txt" "$here/shop_first_visit.script" > "$data/scripts/first.script"
shifted "$FIRST_ROUND_SHIFT" >> "$data/scripts/first.script"
cat "$here/shop_second_visit.script" > "$data/scripts/second.script"
shifted "$SECOND_ROUND_SHIFT" >> "$data/scripts/second.script"

# play FOLDER SCRIPT FRAMES: one headless run, its log lines with its output.
play() {
    "$game" --headless --data-dir "$1" --trace-events --trace-outfit --seed 6 --script "$2" --frames "$3" 2>&1
}
fresh() { rm -rf "$data/run" && mkdir -p "$data/run"; }
# Here-strings rather than pipes from echo wherever the reader may stop early: an echo ended by SIGPIPE
# fails the pipeline.
frame_of() { grep -m1 -- "$1" <<< "$2" | sed 's/^[a-z]* frame=\([0-9]*\) .*/\1/'; }
count() { echo "$2" | grep -c -- "$1" || true; }
# expect_in_order RUN PATTERN...: each pattern's first line after the previous one's.
expect_in_order() {
    local run="$1" at=0 line
    shift
    for p in "$@"; do
        line=$(grep -n -- "$p" <<< "$run" | awk -F: -v at="$at" '$1 > at && !found { print $1; found = 1 }')
        [ -n "$line" ] || fail "'$p' did not follow in order (after output line $at)"
        at=$line
    done
}
expect_pref() {
    local got
    got=$(pref "$prefs" "$1")
    [ "$got" = "$2" ] || fail "saved \"$1\" is '$got', expected '$2' ($3): $(cat "$prefs")"
}

# --- first run, stopped at the mode cards: what the purchase saved.
fresh
cut=$(play "$data/run" "$data/scripts/first.script" 5700)
prefs="$data/run/files/PlayerPrefs.txt"
lesson_banked=$(echo "$cut" | sed -n 's/^coins banked: \([0-9]*\)$/\1/p')
[ "$(echo "$lesson_banked" | wc -l)" -eq 1 ] && [ -n "$lesson_banked" ] || fail "expected one coins banked line"
expect_in_order "$cut" "id=22 name=TutorialDone" "id=8 name=ExitGame" "id=3 name=EnterMenu" \
    "name=CoinsReceived value=250" "id=4 name=ExitMenu" "id=5 name=EnterShop" "name=WeaponSelectButtonPressed" \
    "name=BoughtItem value=250" "name=ActivateWeapon value=0" "name=WeaponSelectButtonPressed" "id=63 name=NoCoins" \
    "id=6 name=ExitShop" "id=11 name=EnterLevelSelection"
[ "$(count "tutorial bonus paid: 250 coins" "$cut")" -eq 1 ] || fail "the bonus was not paid exactly once"
[ "$(count "name=BoughtItem" "$cut")" -eq 1 ] || fail "more than one purchase"
expect_pref Coins "$((lesson_banked + 250 - 250))" "the lesson's round, the bonus, the bat"
expect_pref TutorialsRewarder 1 "the bonus is paid"
expect_pref UiBat 1 "bought"
expect_pref UiGolfClub "" "not bought"
expect_pref WeaponName UiBat "chosen"
expect_pref WeaponLevels 1 "the round's weapon number of the bat"
expect_pref RoundCount 1 "the lesson's round"

# --- the whole first run: the round with the bat, back to the menu; twice alike.
fresh
first=$(play "$data/run" "$data/scripts/first.script" 9700)
expect_in_order "$first" "id=11 name=EnterLevelSelection" "id=12 name=ExitLevelSelection" "id=7 name=EnterGame" \
    "outfit frame=.* weapon=Bat(Clone) hat=none" "id=15 name=StartGame" "message=BatSwing" "id=16 name=GameOver" \
    "id=8 name=ExitGame" "id=3 name=EnterMenu"
# The mode card's round, after the lesson's.
card_round=$(echo "$first" | sed -n '/name=ExitLevelSelection/,$p')
start=$(frame_of "id=15 name=StartGame" "$card_round")
[ "$start" -eq $((405 + FIRST_ROUND_SHIFT)) ] || fail "the bat round started at frame $start; the script's play is timed for $((405 + FIRST_ROUND_SHIFT))"
entered=$(frame_of "id=7 name=EnterGame" "$card_round")
swung_soft=$(echo "$first" | awk -v from="$entered" -F'[= ]' '/message=InflatableBatSwing/ && $3 >= from' | wc -l)
swung_bat=$(count "message=BatSwing" "$first")
[ "$swung_soft" -eq 0 ] && [ "$swung_bat" -ge 10 ] || fail "the round swung $swung_bat bat and $swung_soft inflatable bat swings"
banked=$(echo "$first" | sed -n 's/^coins banked: \([0-9]*\)$/\1/p' | tail -1)
[ "$(count "^coins banked:" "$first")" -eq 2 ] || fail "expected two coins banked lines"
expect_pref Coins "$((lesson_banked + banked))" "after the bat round"
expect_pref UiBat 2 "used in a round"
expect_pref WeaponName UiBat "still chosen"
expect_pref RoundCount 2 "two rounds"
expect_pref AcessoryName "" "no hat yet"
cp -r "$data/run" "$data/after-first"
fresh
again=$(play "$data/run" "$data/scripts/first.script" 9700)
[ "$again" = "$first" ] || fail "the first run played differently the second time: $(diff <(echo "$first") <(echo "$again") | head -5)"

# --- the second launch: the hat bought and worn in the next round; twice alike.
before=$(pref "$data/after-first/files/PlayerPrefs.txt" Coins)
pref_set "$data/after-first/files/PlayerPrefs.txt" Coins "$((before + 500))" System.Int32
second_run() {
    rm -rf "$data/run" && cp -r "$data/after-first" "$data/run"
    play "$data/run" "$data/scripts/second.script" 4500
}
second=$(second_run)
expect_in_order "$second" "id=3 name=EnterMenu" "id=5 name=EnterShop" "name=ShopStateChanged" \
    "name=BuyAcessoryPressed message=Football" "name=BoughtItem value=500" "name=AcessorySelected" \
    "id=6 name=ExitShop" "id=7 name=EnterGame" "outfit frame=.* weapon=Bat(Clone) hat=Football" \
    "id=15 name=StartGame" "id=16 name=GameOver" "id=3 name=EnterMenu"
[ "$(count "name=NoCoins" "$second")" -eq 0 ] || fail "a press was refused for want of coins"
banked2=$(echo "$second" | sed -n 's/^coins banked: \([0-9]*\)$/\1/p')
[ -n "$banked2" ] || fail "the hat round banked nothing"
expect_pref Coins "$((before + banked2))" "raised by 500, the hat, the round"
expect_pref Football 1 "bought"
expect_pref AcessoryName Football "worn"
expect_pref UiBat 2 "kept"
expect_pref WeaponName UiBat "kept"
expect_pref RoundCount 3 "three rounds"
second_again=$(second_run)
[ "$second_again" = "$second" ] || fail "the second launch played differently the second time"
echo "PASS: lesson banked $lesson_banked, bonus 250, bat 250, bat round banked $banked ($swung_bat swings), hat 500, hat round banked $banked2"
