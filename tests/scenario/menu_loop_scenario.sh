#!/usr/bin/env bash
# Five rounds in a row from one launch, headless, through scripted touches on a 1280x720 screen: each from the
# menu through the play disc, the gear shop's play button and the Normal card, played with the keyboard play
# of normal_round.script. The second round is paused and resumed, the third is restarted from the pause
# screen (the restarted round, the fourth, is played out) and the fifth is left through the pause screen's
# quit button. Afterwards the saved "HighScore", "LastScore", "Coins" and "RoundCount" match what the rounds
# printed, each menu after a finished round cheered it once, and the run plays alike twice with one seed and
# with the development traces on.
set -euo pipefail
game="$1"
data="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/prefs.sh"
source "$here/timeline.sh"
fail() { echo "FAIL: $*"; exit 1; }

# Where the touches land (pixels from the bottom left), as --trace-widgets prints the widgets' touch areas.
DISC="640 300"
PLAY_BUTTON="1221 360"  # the shop's, at its right edge
NORMAL_CARD="300 452"   # the leftmost mode card
PAUSE="1227 667"        # the round's pause toggle, top right
RESUME="508 360"
RESTART="640 360"
QUIT="771 360"
# The timeline. A menu visit's disc press at D: the shop is open D+90 (D+230 on the first visit after the
# lesson, whose shop shows its hint first), the cards D+155 after the play button; a round starts 244 frames
# after its card's press, and 245 after a restart's. Menus after a finished round are left 400 to 500 frames
# after their entry, once the menu character's fanfare is over (a disc press would cut it short).
DISCS=(230 4910 9570 16075)  # rounds 1, 2, 3 and 5; round 4 is the restarted third
FIRST_SHOP_WAIT=260
SHOP_WAIT=120
CARD_WAIT=100
PAUSED_AFTER=1500  # frames into rounds 2, 3 and 5
PAUSE_FOR=120
FRAMES=18600

# play START [CUT]: normal_round.script's play for a round starting at START, up to CUT.
play() { shifted "$here/normal_round.script" "$@"; }
visit() {
    tap "$1" $DISC
    tap $(($1 + $2)) $PLAY_BUTTON
    tap $(($1 + $2 + CARD_WAIT)) $NORMAL_CARD
    echo "# start $(($1 + $2 + CARD_WAIT + 244))"
}
start_of() { echo $(($1 + $2 + CARD_WAIT + 244)); }

s1=$(start_of "${DISCS[0]}" $FIRST_SHOP_WAIT)
s2=$(start_of "${DISCS[1]}" $SHOP_WAIT)
s3=$(start_of "${DISCS[2]}" $SHOP_WAIT)
s4=$((s3 + PAUSED_AFTER + PAUSE_FOR + 245))
s5=$(start_of "${DISCS[3]}" $SHOP_WAIT)
p2=$((s2 + PAUSED_AFTER)) p3=$((s3 + PAUSED_AFTER)) p5=$((s5 + PAUSED_AFTER))
rm -rf "$data"
mkdir -p "$data"
{
    visit "${DISCS[0]}" $FIRST_SHOP_WAIT; play $s1
    visit "${DISCS[1]}" $SHOP_WAIT; play $s2; tap $p2 $PAUSE; tap $((p2 + PAUSE_FOR)) $RESUME
    visit "${DISCS[2]}" $SHOP_WAIT; play $s3 $p3; tap $p3 $PAUSE; tap $((p3 + PAUSE_FOR)) $RESTART
    play $s4
    visit "${DISCS[3]}" $SHOP_WAIT; play $s5 $p5; tap $p5 $PAUSE; tap $((p5 + PAUSE_FOR)) $QUIT
} | grep -v '^#' | sort -s -n -k1,1 > "$data/five_rounds.script"

# A played-in saved game: the lesson's round counted, its bonus paid. Seed 13 lays out rooms where the scripted
# play scores in four of the rounds, the best of them not the last.
run() {
    rm -rf "$data/run"
    mkdir -p "$data/run/files"
    printf 'boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32 ; TutorialsRewarder : 1 : System.Int32 ; Coins : 40 : System.Int32' \
        > "$data/run/files/PlayerPrefs.txt"
    "$game" --headless --data-dir "$data/run" --trace-events --seed 13 --script "$data/five_rounds.script" \
        --frames $FRAMES "$@" 2>/dev/null
}
out=$(run)
prefs="$data/run/files/PlayerPrefs.txt"
frames_of() { echo "$out" | grep -- "$1" | sed 's/^event frame=\([0-9]*\) .*/\1/' | tr '\n' ' ' | sed 's/ $//'; }

starts=$(frames_of "id=15 name=StartGame")
[ "$starts" = "$s1 $s2 $s3 $s4 $s5" ] || fail "rounds started at frames $starts, the script is timed for $s1 $s2 $s3 $s4 $s5"
[ "$(frames_of "id=17 name=Pause")" = "$((p2 + 5)) $((p3 + 5)) $((p5 + 5))" ] || fail "pauses at $(frames_of "id=17 name=Pause")"
[ "$(frames_of "id=18 name=Resume")" = "$((p2 + PAUSE_FOR + 5))" ] || fail "resumes at $(frames_of "id=18 name=Resume")"
# Rounds 1, 2 and 4 end by the clock (round 2 paused for 2 s of it); 3 and 5 are left through the pause screen.
overs=($(frames_of "id=16 name=GameOver"))
[ "${#overs[@]}" -eq 3 ] || fail "game over at frames ${overs[*]}"
for r in "$s1 ${overs[0]} 0" "$s2 ${overs[1]} $PAUSE_FOR" "$s4 ${overs[2]} 0"; do
    set -- $r
    frozen=$(echo "$out" | awk -v from="$1" -v to="$2" -F'[= ]' '/name=TimerSleepStarted/ && $3 >= from && $3 <= to {
        split($0, v, "value="); s += v[2] } END { print int(s * 60) }')
    length=$(($2 - $1 - $3))
    [ "$length" -ge 3595 ] && [ "$length" -le $((3605 + frozen)) ] || fail "the round from frame $1 lasted $length frames"
done
exits=($(frames_of "id=8 name=ExitGame"))
entries=($(frames_of "id=3 name=EnterMenu"))
[ "${#exits[@]}" -eq 5 ] && [ "${#entries[@]}" -eq 5 ] || fail "${#exits[@]} rounds left, ${#entries[@]} menus entered"
# The restart leaves the round and enters the next 0.5 s later, without the menu.
[ "${exits[2]}" -eq $((p3 + PAUSE_FOR + 5)) ] || fail "the restart left round 3 at frame ${exits[2]}"
# Here-strings rather than pipes from echo where the reader may stop early: an echo ended by SIGPIPE fails
# the pipeline.
restart_entry=$(awk -v f="${exits[2]}" -F'[= ]' '/id=7 name=EnterGame/ && $3 > f && !found { print $3; found = 1 }' <<< "$out")
[ "$restart_entry" -eq $((exits[2] + 30)) ] || fail "the restarted round was entered at frame $restart_entry"
[ "${entries[3]}" -gt "$s4" ] || fail "a menu was entered between the restart and the restarted round's end"
[ "${exits[4]}" -eq $((p5 + PAUSE_FOR + 5)) ] && [ "${entries[4]}" -eq $((exits[4] + 30)) ] ||
    fail "the quit left round 5 at frame ${exits[4]}, the menu came at ${entries[4]}"
# A pause-quit records without a new score: no NewScore in its exit frame.
if grep -q "^event frame=${exits[4]} .* name=NewScore" <<< "$out"; then fail "the pause-quit raised NewScore"; fi

# Each menu after a finished round cheers it once, and the disc is pressed after the cheer; the menu after the
# quit cheers at most once.
leaves=($(frames_of "id=4 name=ExitMenu"))
for i in 1 2 3 4; do
    from=${entries[$i]} to=${leaves[$i]:-$FRAMES}
    fanfares=$(echo "$out" | awk -v a="$from" -v b="$to" -F'[= ]' '/ id=45 name=Fanfare / && $3 >= a && $3 < b' | wc -l)
    over=$(echo "$out" | awk -v a="$from" -v b="$to" -F'[= ]' '/ id=47 name=FanfareOver/ && $3 >= a && $3 < b' | wc -l)
    if [ "$i" -lt 4 ]; then
        [ "$fanfares" -eq 1 ] && [ "$over" -eq 1 ] || fail "the menu from frame $from had $fanfares fanfares, $over ends"
    else
        [ "$fanfares" -le 1 ] && [ "$over" -le 1 ] || fail "the menu after the quit had $fanfares fanfares, $over ends"
    fi
done

# What the rounds printed, against the saved game.
scores=($(echo "$out" | sed -n 's/^final score: \([0-9]*\)$/\1/p'))
banked=($(echo "$out" | sed -n 's/^coins banked: \([0-9]*\)$/\1/p'))
[ "${#scores[@]}" -eq 5 ] && [ "${#banked[@]}" -eq 5 ] || fail "${#scores[@]} final scores, ${#banked[@]} coins banked lines"
# A round left through the pause screen banks nothing.
[ "${banked[2]}" -eq 0 ] && [ "${banked[4]}" -eq 0 ] || fail "the restart banked ${banked[2]}, the quit ${banked[4]}"
high=0 coins=40
for i in 0 1 2 3 4; do
    [ "${scores[$i]}" -gt "$high" ] && high=${scores[$i]}
    coins=$((coins + banked[i]))
done
[ "$high" -gt 0 ] || fail "no round scored"
[ "$(pref "$prefs" HighScore)" = "$high" ] || fail "saved HighScore $(pref "$prefs" HighScore), the rounds scored ${scores[*]}"
[ "$(pref "$prefs" LastScore)" = "${scores[4]}" ] || fail "saved LastScore $(pref "$prefs" LastScore), the last round ${scores[4]}"
[ "$(pref "$prefs" Coins)" = "$coins" ] || fail "saved Coins $(pref "$prefs" Coins), 40 and banked ${banked[*]}"
[ "$(pref "$prefs" RoundCount)" = 6 ] || fail "saved RoundCount $(pref "$prefs" RoundCount) after five rounds onto 1"

# Once more with the same seed, the development traces on (their lines left out): the same run.
again=$(run --trace-widgets --trace-outfit | grep -v -e '^widget' -e '^outfit')
[ "$again" = "$out" ] || fail "the second run, traced, played differently: $(diff <(echo "$out") <(echo "$again") | head -5)"
echo "PASS: scores ${scores[*]}, banked ${banked[*]}, HighScore $high, LastScore ${scores[4]}, Coins $coins, RoundCount 6"
