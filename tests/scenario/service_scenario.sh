#!/usr/bin/env bash
# The game service and the coin guy's offer, headless, from an empty data folder, in three launches on one
# development morning (UTC) with the service and the rewarded break turned on:
#   1. the lesson and its round (first_run_input.txt): nothing asks to sign in before a round is counted;
#   2. the sign-in dialog answered "Sign in" by a tap, the play disc, the shop (the lesson's bonus spent on the
#      Baseball Bat), the Normal card and a round run straight through the rooms that passes 25,000 points:
#      "Level 1: 25k" unlocks with one notice and the round goes to the leaderboard; after this second round the
#      coin popup comes 2 s after the menu's entry, a tap on it opens the rewarded break, which takes taps while
#      it counts down 5 s, its close button then opens the lottery, three taps stop the reels and pay, a fourth
#      closes it, and the round's offer is not made again;
#   3. a restart, the dialog again, the leaderboard and the achievements screens showing what launch 2 kept.
# The saved coins, achievements and leaderboard match what the launches printed, and the whole chain played
# twice with its seeds prints the same and leaves the same files.
set -euo pipefail
game="$1"
data="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/prefs.sh"
fail() { echo "FAIL: $*"; exit 1; }

MORNING="2026-03-02 09:30:00"
BASE=$(date -u -d "$MORNING" +%s)
# Where the touches land (pixels from the bottom left), as --trace-widgets prints them.
SIGN_IN="793 299"  # the dialog's positive button
DISC="640 300"
BAT="144 388"      # right of the shop's back button, whose doubled touch area reaches x 139 there
BUY="794 300"      # the purchase confirmation
PLAY_BUTTON="1221 360"
NORMAL_CARD="300 452"
POPUP="484 76"     # the coin guy, bottom left
BREAK_CLOSE="1194 634"
LOTTERY="640 360"  # the machine's invisible button covers the screen
LEADERBOARD="286 422"
ACHIEVEMENTS="969 451"
SCREEN_CLOSE="1195 635"
# Launch 2's timeline: the dialog is open from frame 70, the menu from 164; the round starts 244 frames after
# the card's press, at 894; seed 1 ends it in the menu at 4752, with the fanfare over at 5104.
DISC_AT=230
ROUND_START=$((DISC_AT + 420 + 244))
POPUP_TAP=5150
BREAK_TAP=5300     # during the countdown, on the disc: the card takes it
CLOSE_TAP=5480
LOTTERY_TAPS=(5540 5570 5600 5700)
SECOND_FRAMES=5950  # 2.5 s past the lottery's close: longer than a popup's 2 s
# Launch 3: the screens one after the other once the menu's buttons are up (from frame 200). Its menu offers
# the coin guy again 2 s after the entry (the once-a-round rule holds for a run), which the taps leave alone.
SCREEN_TAPS=(300 400 450 550)  # the leaderboard, its close, the achievements, their close
THIRD_FRAMES=620

tap() { echo "$1 press 0 $2 $3"; echo "$(($1 + 3)) release 0 $2 $3"; }
rm -rf "$data"
mkdir -p "$data/scripts"
{
    tap 80 $SIGN_IN
    tap $DISC_AT $DISC
    tap $((DISC_AT + 260)) $BAT
    tap $((DISC_AT + 280)) $BUY
    tap $((DISC_AT + 320)) $PLAY_BUTTON
    tap $((DISC_AT + 420)) $NORMAL_CARD
    # Straight at each door with the arrows, swinging twice a second: the bat breaks a door in a few swings,
    # and the later rooms' copiers stand on the way.
    echo "$((ROUND_START + 15)) keydown Up"
    echo "$((ROUND_START + 15)) keydown Left"
    for f in $(seq $((ROUND_START + 25)) 30 $((ROUND_START + 3560))); do
        echo "$f keydown Space"
        echo "$((f + 5)) keyup Space"
    done
    echo "$((ROUND_START + 3580)) keyup Up"
    echo "$((ROUND_START + 3580)) keyup Left"
    tap $POPUP_TAP $POPUP
    tap $BREAK_TAP $DISC
    tap $CLOSE_TAP $BREAK_CLOSE
    for f in "${LOTTERY_TAPS[@]}"; do tap "$f" $LOTTERY; done
} | sort -s -n -k1,1 > "$data/scripts/second.script"
{
    tap 80 $SIGN_IN
    tap "${SCREEN_TAPS[0]}" $LEADERBOARD
    tap "${SCREEN_TAPS[1]}" $SCREEN_CLOSE
    tap "${SCREEN_TAPS[2]}" $ACHIEVEMENTS
    tap "${SCREEN_TAPS[3]}" $SCREEN_CLOSE
} > "$data/scripts/third.script"

# launch RUN SEED SCRIPT FRAMES: one headless run on RUN's data folder; its output in RUN/N.out and its log
# in RUN/N.log, N counting the run's launches.
launch() {
    local n=$(($(ls "$1"/*.out 2>/dev/null | wc -l) + 1))
    "$game" --headless --data-dir "$1/data" --trace-events --trace-widgets --game-service on --ads on \
        --local-time "$MORNING" --time-zone UTC --seed "$2" --script "$3" --frames "$4" >"$1/$n.out" 2>"$1/$n.log"
}
chain() {
    rm -rf "$1" && mkdir -p "$1/data"
    launch "$1" 6 "$here/first_run_input.txt" 5400
    cp "$1/data/files/PlayerPrefs.txt" "$1/after-lesson.txt"
    if [ -e "$1/data/files/GameService.txt" ]; then touch "$1/service-after-lesson"; fi
    launch "$1" 1 "$data/scripts/second.script" $SECOND_FRAMES
    cp "$1/data/files/GameService.txt" "$1/service-after-round.txt"
    launch "$1" 1 "$data/scripts/third.script" $THIRD_FRAMES
}
chain "$data/a"
run="$data/a"
prefs="$run/data/files/PlayerPrefs.txt"
out1=$(cat "$run/1.out") log1=$(cat "$run/1.log")
out2=$(cat "$run/2.out") log2=$(cat "$run/2.log")
out3=$(cat "$run/3.out") log3=$(cat "$run/3.log")
# Here-strings rather than pipes from echo wherever the reader may stop early: an echo ended by SIGPIPE
# fails the pipeline.
# A pattern found nowhere gives an empty answer rather than ending the script on the failed grep.
frame_of() { { grep -m1 -- "$1" <<< "$2" || true; } | sed 's/^[a-z]* frame=\([0-9]*\) .*/\1/'; }
frames_of() { { grep -- "$1" <<< "$2" || true; } | sed 's/^[a-z]* frame=\([0-9]*\) .*/\1/' | tr '\n' ' ' | sed 's/ $//'; }
count() { grep -c -- "$1" <<< "$2" || true; }
# The frame of the first widget listing after frame FROM that holds the widget NAME (listings come on changes).
listing_with() {
    awk -v from="$2" -v name="$3" -F'[= ]' '
        /^widgets frame=/ { at = $3 }
        /^widget frame=/ && at > from && index($0, "name=" name " ") { print at; exit }' <<< "$1"
}
expect_in_order() {
    local text="$1" at=0 line
    shift
    for p in "$@"; do
        line=$({ grep -n -- "$p" <<< "$text" || true; } | awk -F: -v at="$at" '$1 > at && !found { print $1; found = 1 }')
        [ -n "$line" ] || fail "'$p' did not follow in order (after line $at)"
        at=$line
    done
}
expect_pref() {
    local got
    got=$(pref "$prefs" "$1")
    [ "$got" = "$2" ] || fail "saved \"$1\" is '$got', expected '$2' ($3)"
}

# --- launch 1: the lesson; no round counted yet, so nothing asks and the service writes nothing.
[ "$(count "game service: interactive sign-in" "$log1")" -eq 0 ] || fail "the first run asked to sign in before a round"
[ ! -e "$run/service-after-lesson" ] || fail "the first run wrote the service file"
expect_in_order "$out1" "id=22 name=TutorialDone" "id=16 name=GameOver" "id=3 name=EnterMenu"
lesson_banked=$(sed -n 's/^coins banked: \([0-9]*\)$/\1/p' <<< "$out1")
[ -n "$lesson_banked" ] || fail "the lesson's round banked nothing"
[ "$(count "tutorial bonus paid: 250 coins" "$log1")" -eq 1 ] || fail "the lesson's bonus was not paid once"
after_lesson=$(pref "$run/after-lesson.txt" Coins)
[ "$after_lesson" = $((lesson_banked + 250)) ] || fail "coins after the lesson $after_lesson, banked $lesson_banked and 250"

# --- launch 2: the dialog answered by the tap, then the shop and the round.
[ "$(count "game service: interactive sign-in" "$log2")" -eq 1 ] || fail "the second launch did not ask once"
signed=$(frame_of "id=167 name=GPGSAuthenticationSuccess" "$out2")
[ -n "$signed" ] && [ "$signed" -gt 83 ] && [ "$signed" -le 86 ] || fail "signed in at frame '$signed', the tap ends at 83"
expect_in_order "$out2" "id=167 name=GPGSAuthenticationSuccess" "id=3 name=EnterMenu" "id=5 name=EnterShop" \
    "name=BoughtItem value=250" "id=11 name=EnterLevelSelection" "id=7 name=EnterGame" "id=15 name=StartGame" \
    "message=BatSwing" "id=16 name=GameOver" "id=36 name=NewScore" "id=114 name=CompletedAchievement message=Level 1: 25k" \
    "id=3 name=EnterMenu"
start=$(frame_of "id=15 name=StartGame" "$out2")
[ "$start" -eq "$ROUND_START" ] || fail "the round started at frame $start; the script is timed for $ROUND_START"
score=$(sed -n 's/^final score: \([0-9]*\)$/\1/p' <<< "$out2")
[ -n "$score" ] && [ "$score" -ge 25000 ] && [ "$score" -lt 50000 ] || fail "the round scored '$score', not 25,000 to 50,000"
[ "$(count "name=CompletedAchievement" "$out2")" -eq 1 ] || fail "expected one completed achievement"
[ "$(count "achievement notice:" "$log2")" -eq 1 ] && [ "$(count "achievement notice: Level 1: 25k$" "$log2")" -eq 1 ] ||
    fail "expected the one notice of Level 1: $(grep "achievement notice" <<< "$log2" || true)"
round_banked=$(sed -n 's/^coins banked: \([0-9]*\)$/\1/p' <<< "$out2")
[ -n "$round_banked" ] || fail "the round banked nothing"
scored_at=$(frame_of "id=36 name=NewScore" "$out2")

# The offer: the popup 2 s after the menu's entry, the tap, the break's 5 s, its close, the lottery.
entered=$(frames_of "id=3 name=EnterMenu" "$out2" | awk '{ print $2 }')
[ "$(frames_of "id=3 name=EnterMenu" "$out2" | wc -w)" -eq 2 ] || fail "menus entered at $(frames_of "id=3 name=EnterMenu" "$out2")"
popup=$(listing_with "$out2" "$entered" Icon)
[ -n "$popup" ] && [ "$popup" -ge $((entered + 120)) ] && [ "$popup" -le $((entered + 130)) ] ||
    fail "the coin popup was listed at frame '$popup', the menu entered at $entered"
[ "$POPUP_TAP" -gt "$(frame_of "id=47 name=FanfareOver" "$out2")" ] || fail "the popup is tapped before the fanfare's end"
opened=$(frame_of "id=121 name=OpenCoinGuyAdvert" "$out2")
[ "$opened" -eq $((POPUP_TAP + 4)) ] || fail "the break was asked for at frame '$opened', the popup's tap ends at $((POPUP_TAP + 3))"
closable=$(listing_with "$out2" "$opened" break:close)
[ -n "$closable" ] && [ "$closable" -ge $((opened + 300)) ] && [ "$closable" -le $((opened + 310)) ] ||
    fail "the break's close button came at frame '$closable', the break opened at $opened"
[ "$CLOSE_TAP" -gt "$closable" ] || fail "the close is tapped before the button is there"
# The tap on the disc during the countdown reached nothing under the card.
if awk -v a="$opened" -v b="$closable" -F'[= ]' '/^event/ && $3 > a && $3 < b && /name=(DiscButtonPress|ButtonRelease)/' <<< "$out2" |
    grep -q .; then
    fail "a tap went through the break's card"
fi
expect_in_order "$out2" "id=121 name=OpenCoinGuyAdvert" "id=122 name=CoinGuyAdvertSuccessful" "id=155 name=CoinRollStarted" \
    "message=CoinClick" "message=CoinClick" "message=CoinClick" "id=62 name=CoinsReceived" "id=156 name=CoinRollEnded" \
    "id=151 name=CloseRewardLottery"
[ "$(frame_of "id=122 name=CoinGuyAdvertSuccessful" "$out2")" -eq $((CLOSE_TAP + 4)) ] || fail "the completion did not follow the close's tap"
[ "$(count "name=CoinGuyAdvertSuccessful" "$out2")" -eq 1 ] && [ "$(count "name=OpenCoinGuyAdvert" "$out2")" -eq 1 ] ||
    fail "expected one offer taken and one completion"
paid=$(sed -n 's/.*reward lottery paid: \([0-9]*\) coins$/\1/p' <<< "$log2")
[ -n "$paid" ] && [ "$paid" -ge 1 ] && [ "$paid" -le 999 ] || fail "the lottery paid '$paid'"
[ "$(awk -v f="$(frame_of "id=156 name=CoinRollEnded" "$out2")" -F'[= ]' '/name=CoinsReceived/ && $3 == f' <<< "$out2" |
    sed 's/.*value=//')" = "$paid" ] || fail "the lottery's coins event is not what it paid"
# After the lottery the menu is entered again: no second offer this round.
lottery_closed=$(frame_of "id=151 name=CloseRewardLottery" "$out2")
again=$(listing_with "$out2" "$lottery_closed" Icon)
[ -z "$again" ] || fail "the coin popup came back at frame $again in the same round"
[ $((SECOND_FRAMES - lottery_closed)) -gt 140 ] || fail "the run ends too soon after the lottery to see a second offer"

# --- launch 3: the restart asks again; the screens show the records launch 2 kept.
[ "$(count "game service: signed in" "$log3")" -eq 1 ] || fail "the third launch did not sign in"
expect_in_order "$out3" "id=167 name=GPGSAuthenticationSuccess" "id=73 name=LeaderboardsScreenButtonPress" \
    "id=74 name=AchievementsScreenButtonPress"
# The achievements button answered, so the leaderboard's close gave the menu its touches back.
[ "$(frame_of "id=74 name=AchievementsScreenButtonPress" "$out3")" -eq $((SCREEN_TAPS[2] + 5)) ] ||
    fail "the achievements button did not answer its tap"
# The achievements' close: the last widget listing, after the tap, has no screen button left.
closed=$(awk -v tapped=$((SCREEN_TAPS[3] + 3)) '/^widgets frame=/ { at = $3; block = "" } /^widget frame=/ { block = block $0 "\n" }
    END { if (at > tapped && block !~ /Q2DDelegateButton/) print "closed" }' <<< "$out3")
[ "$closed" = closed ] || fail "the achievements screen did not close"
thousands=$(awk -v n="$score" 'BEGIN { while (n >= 1000) { s = sprintf(",%03d", n % 1000) s; n = int(n / 1000) } print n s }')
day=$(date -u -d "$MORNING" +%Y-%m-%d)
screens=$(sed -n 's/^.*service screen: //p' <<< "$log3")
expected_screens=$(
    echo "ALL-TIME BEST ROUNDS"
    echo "#1   $thousands   $day"
    echo "ACHIEVEMENTS 1/36"
    echo "Level 1: 25k  $day"
    for level in "2: 50k" "3: 75k" "4: 100k" "5: 150k" "6: 200k" "7: 250k" "8: 300k" "9: 350k" "10: 400k" \
        "11: 450k" "12: 500k"; do
        echo "Level $level  locked"
    done
    echo "1/3"
)
[ "$screens" = "$expected_screens" ] || fail "the screens showed: $(diff <(echo "$expected_screens") <(echo "$screens"))"

# --- the saved files.
unlocked_at=$(awk '$1 == "unlocked" { print $3 }' "$run/data/files/GameService.txt")
expected_at=$((BASE + scored_at / 60))
[ -n "$unlocked_at" ] && [ $((unlocked_at - expected_at)) -ge -1 ] && [ $((unlocked_at - expected_at)) -le 1 ] ||
    fail "the unlock is dated $unlocked_at, the round's score came at $expected_at on the calendar"
printf 'ruckmill game service 1\nplayer player-1 1\nunlocked score_01 %s\nscore leaderboard_all_time %s %s\n' \
    "$unlocked_at" "$score" "$unlocked_at" > "$data/expected-service.txt"
cmp -s "$data/expected-service.txt" "$run/data/files/GameService.txt" ||
    fail "the service file: $(cat "$run/data/files/GameService.txt")"
cmp -s "$run/service-after-round.txt" "$run/data/files/GameService.txt" || fail "the third launch changed the service file"
expect_pref Coins $((after_lesson - 250 + round_banked + paid)) "after the lesson, the bat, the round and the lottery"
expect_pref HighScore "$score" "the round"
expect_pref RoundCount 2 "the lesson's round and the card's"
expect_pref gpg_auth 0 "the sign-in succeeded"
[ "$(count "daily reward paid" "$log2$log3")" -eq 0 ] || fail "a daily reward was paid on the lesson's day"

# --- the whole chain again with the same seeds: the same output and the same files.
chain "$data/b"
for f in 1.out 2.out 3.out 1.log 2.log 3.log data/files/PlayerPrefs.txt data/files/GameService.txt; do
    cmp -s "$data/a/$f" "$data/b/$f" || fail "the second chain differs in $f: $(diff "$data/a/$f" "$data/b/$f" | head -5)"
done
echo "PASS: lesson banked $lesson_banked, bonus 250, bat 250, round $score banked $round_banked, Level 1 unlocked at" \
    "$unlocked_at, lottery $paid, coins $(pref "$prefs" Coins)"
