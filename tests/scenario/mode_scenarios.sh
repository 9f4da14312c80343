#!/usr/bin/env bash
# Every mode played end to end from one launch each, headless, through scripted touches on a 1280x720 screen:
# the menu's play disc, the gear shop's play button and the mode's card, the round played with that mode's
# keyboard play, its end (the clock, the wrecked car, or for Pointless, which has none, the pause screen's
# quit), then the menu's result (its roll and fanfare, the result it shows) and the saved records. Each mode's whole output (events, outfit, final lines)
# is played again by the other preset's build (Release against the sanitizer build), or by this build again
# where that one is missing or out of date, and must match line for line.
# Arguments: this build's game, the other build's game, the source folder, a scratch folder, then the modes
# to play (all five by default).
set -euo pipefail
game="$1"
other="$2"
source="$3"
data="$4"
shift 4
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/prefs.sh"
source "$here/timeline.sh"
source "$here/other_build.sh"
fail() { echo "FAIL: $mode: $*"; exit 1; }

# mode: card x (the cards' row is at y 452; --trace-widgets), keyboard play, seed, how the round ends.
# Seed 9 lays out a first room where the Normal play scores; the first-person play is the same keys, which
# steer differently there (Left and Right turn the view).
declare -A CARD=([normal]=300 [printer]=508 [car]=724 [pointless]=924 [fps]=1132)
declare -A PLAY=([normal]=normal_round [printer]=printer_round [car]=car_round [pointless]=normal_round
                 [fps]=normal_round)
declare -A SEED=([normal]=9 [printer]=5 [car]=5 [pointless]=5 [fps]=5)
modes=("$@")
[ ${#modes[@]} -gt 0 ] || modes=(normal printer car pointless fps)

# The timeline: the disc at 230, the shop's play button once the shop (with its hint, the first visit after
# the lesson) is open, the card once the cards are in; the countdown ends 244 frames after the card's press.
DISC=230 PLAY_BUTTON=490 CARD_AT=590 START=834
PAUSE="1227 667" QUIT="771 360"
PAUSED_AFTER=1500 PAUSE_FOR=120
FRAMES=5300  # the longest round, Printer Jam's 60 s with a freeze, and the menu's fanfare after it

timeline() {
    tap $DISC 640 300
    tap $PLAY_BUTTON 1221 360
    tap $CARD_AT "${CARD[$1]}" 452
    if [ "$1" = pointless ]; then
        local p=$((START + PAUSED_AFTER))
        shifted "$here/${PLAY[$1]}.script" $START $p
        tap $p $PAUSE
        tap $((p + PAUSE_FOR)) $QUIT
    else
        shifted "$here/${PLAY[$1]}.script" $START
    fi
}

# A played-in saved game (the lesson's round counted and its bonus paid), every mode unlocked and the first
# person card got.
run() {  # binary, folder, mode
    rm -rf "$2"
    mkdir -p "$2/files"
    printf '%s' 'boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32 ; TutorialsRewarder : 1 : System.Int32 ; '`
        `'Coins : 40 : System.Int32 ; fps : 1 : System.Int32 ; gameModeUnlocked2 : 1 : System.Int32 ; '`
        `'gameModeUnlocked3 : 1 : System.Int32 ; gameModeUnlocked4 : 1 : System.Int32' > "$2/files/PlayerPrefs.txt"
    "$1" --headless --data-dir "$2" --trace-events --trace-outfit --seed "${SEED[$3]}" --script "$data/$3.script" \
        --frames $FRAMES > "$2.out" 2> "$2.log"
}

replay="$game"
if why=$(other_build_stale "$other" "$source"); then
    echo "note: $why; each mode is replayed by this build instead"
else
    replay="$other"
fi

rm -rf "$data"
mkdir -p "$data"
for mode in "${modes[@]}"; do
    [ -n "${CARD[$mode]:-}" ] || { echo "FAIL: no mode '$mode'"; exit 1; }
    timeline "$mode" | sort -s -n -k1,1 > "$data/$mode.script"
    run "$game" "$data/$mode" "$mode" & mine=$!
    run "$replay" "$data/$mode-again" "$mode" & theirs=$!
    wait "$mine" || fail "$game failed: $(tail -n 5 "$data/$mode.log")"
    wait "$theirs" || fail "$replay failed: $(tail -n 5 "$data/$mode-again.log")"
    out=$(cat "$data/$mode.out")
    prefs="$data/$mode/files/PlayerPrefs.txt"
    frames_of() { { grep -- "$1" <<< "$out" || true; } | sed 's/^event frame=\([0-9]*\) .*/\1/' | tr '\n' ' ' | sed 's/ $//'; }

    [ "$(frames_of "id=15 name=StartGame")" = "$START" ] ||
        fail "rounds started at frames '$(frames_of "id=15 name=StartGame")', the script is timed for $START"
    view=$(grep -m1 '^outfit .* view=' <<< "$out" | sed 's/.* view=//')
    expected_view=third-person
    [ "$mode" = fps ] && expected_view=first-person
    [ "$view" = "$expected_view" ] || fail "the character was seen in '$view', not $expected_view"

    over=$(frames_of "id=16 name=GameOver")
    exit_frame=$(frames_of "id=8 name=ExitGame")
    entries=($(frames_of "id=3 name=EnterMenu"))
    [ "${#entries[@]}" -eq 2 ] && [ -n "$exit_frame" ] || fail "no way back to the menu: exits '$exit_frame', menus ${entries[*]}"
    [ "${entries[1]}" -eq $((exit_frame + 30)) ] || fail "the round was left at $exit_frame, the menu came at ${entries[1]}"
    final=$(sed -n 's/^final score: \([0-9]*\)$/\1/p' <<< "$out")
    banked=$(sed -n 's/^coins banked: \([0-9]*\)$/\1/p' <<< "$out")
    [ "$(wc -w <<< "$final")" -eq 1 ] && [ "$(wc -w <<< "$banked")" -eq 1 ] || fail "final scores '$final', banked '$banked'"
    added=$(sed -n 's/.*name=AddScore value=\([0-9]*\).*/\1/p' <<< "$out" | awk '{s += $1} END {print s + 0}')
    [ "$final" -eq "$added" ] || fail "final score $final, points added $added"

    # What the menu shows once its result stands (after the fanfare's roll): the round's score, the Car's time.
    shown=$(sed -n 's/^menu result: //p' <<< "$out")
    [ "$(wc -l <<< "$shown")" -eq 1 ] && [ -n "$shown" ] || fail "the menu showed '$shown'"

    if [ "$mode" = pointless ]; then
        # No end of its own: the pause screen's quit leaves it, without a new score or a menu fanfare; the
        # count so far is kept for the next Pointless round.
        [ -z "$over" ] || fail "a Pointless round ended by itself at frame $over"
        [ "$(frames_of "id=17 name=Pause")" = "$((START + PAUSED_AFTER + 5))" ] || fail "paused at $(frames_of "id=17 name=Pause")"
        [ "$exit_frame" -eq $((START + PAUSED_AFTER + PAUSE_FOR + 5)) ] || fail "the quit left the round at $exit_frame"
        if grep -qE "name=(NewScore|NewHighScore|Fanfare)( |$)" <<< "$out"; then fail "the quit raised a score or a fanfare"; fi
        [ "$final" -gt 0 ] || fail "nothing was wrecked"
        [ "$(pref "$prefs" endlesScore)" = "$final" ] || fail "saved endlesScore $(pref "$prefs" endlesScore), the round $final"
        [ -z "$(pref "$prefs" LastScore)$(pref "$prefs" HighScore)" ] || fail "a Pointless round saved a score"
        [ "$banked" -eq 0 ] || fail "a Pointless round banked $banked coins"
        [ "$shown" = 0 ] || fail "the menu showed '$shown' after a Pointless round, not the last saved score (none)"
    else
        [ -n "$over" ] && [ "$(wc -w <<< "$over")" -eq 1 ] || fail "game over at frames '$over'"
        [ "$exit_frame" -gt "$over" ] || fail "left at $exit_frame before the end at $over"
        # The result goes to the menu: NewScore as the round is left, then the menu rolls the saved LastScore
        # up (the roll's end) and cheers it once.
        grep -q "^event frame=$exit_frame .* name=NewScore" <<< "$out" || fail "no NewScore as the round was left"
        [ "$(pref "$prefs" LastScore)" = "$final" ] || fail "saved LastScore $(pref "$prefs" LastScore), the round $final"
        rolled=$(awk -v a="${entries[1]}" -F'[= ]' '/ id=41 name=StopUpdatingScores/ && $3 > a' <<< "$out" | wc -l)
        cheers=$(awk -v a="${entries[1]}" -F'[= ]' '/ id=45 name=Fanfare / && $3 > a' <<< "$out" | wc -l)
        ends=$(awk -v a="${entries[1]}" -F'[= ]' '/ id=47 name=FanfareOver/ && $3 > a' <<< "$out" | wc -l)
        [ "$rolled" -eq 1 ] && [ "$cheers" -eq 1 ] && [ "$ends" -eq 1 ] ||
            fail "the menu's result: $rolled rolls, $cheers fanfares, $ends ends"
        [ "$mode" = car ] || [ "$shown" = "$final" ] || fail "the menu showed '$shown', the round scored $final"
        case "$mode" in
            normal | fps)
                # 60 s of play, the seconds a watch froze the clock and those the doors added.
                added=$(sed -n 's/.*name=\(TimerSleepStarted\|AddTime\) value=\([0-9.]*\).*/\2/p' <<< "$out" |
                    awk '{s += $1} END {print int(s * 60)}')
                length=$((over - START))
                [ "$length" -ge 3595 ] && [ "$length" -le $((3605 + added)) ] || fail "the round lasted $length frames ($added added)"
                [ "$final" -gt 0 ] || fail "nothing was scored"
                [ "$(pref "$prefs" HighScore)" = "$final" ] || fail "saved HighScore $(pref "$prefs" HighScore), the round $final"
                ;;
            printer)
                [ "$final" -gt 0 ] || fail "no printer was wrecked"
                [ "$(pref "$prefs" hi_jam)" = "$final" ] || fail "saved hi_jam $(pref "$prefs" hi_jam), the round $final"
                [ -z "$(pref "$prefs" HighScore)" ] || fail "Printer Jam saved the Normal HighScore"
                ;;
            car)
                # The record is the stopwatch's time, the frames from the countdown's end to the wreck.
                last=$(pref "$prefs" last_time)
                expected=$(awk "BEGIN { printf \"%.3f\", ($over - $START) / 60 }")
                awk "BEGIN { d = $last - $expected; exit !(d < 0.1 && d > -0.1) }" || fail "last_time '$last', the round took $expected s"
                [ "$(pref "$prefs" hi_car)" = "$last" ] || fail "saved hi_car $(pref "$prefs" hi_car), last_time $last"
                grep -q "^event frame=$exit_frame .* name=NewHighScore" <<< "$out" || fail "the first wreck was no record"
                # Shown as minutes, seconds and tenths.
                time=$(awk "BEGIN { t = int(int($last * 100 + 0.5) / 10); printf \"%d:%02d:%d\", int(t / 600), int(t / 10) % 60, t % 10 }")
                [ "$shown" = "$time" ] || fail "the menu showed '$shown', the car's time is $time"
                ;;
        esac
    fi
    [ "$(pref "$prefs" RoundCount)" = 2 ] || fail "saved RoundCount $(pref "$prefs" RoundCount) after a round onto 1"
    [ "$(pref "$prefs" Coins)" = $((40 + banked)) ] || fail "saved Coins $(pref "$prefs" Coins), 40 and banked $banked"

    if ! cmp -s "$data/$mode.out" "$data/$mode-again.out"; then
        diff "$data/$mode.out" "$data/$mode-again.out" | head -8 || true
        fail "$replay played it differently (this build <, that one >)"
    fi
    echo "$mode: started $START, ended ${over:-by the quit at $exit_frame}, final score $final, banked $banked," \
        "$(grep -c '^event ' <<< "$out") events alike in $replay"
done
echo "PASS"
