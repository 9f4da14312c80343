#!/usr/bin/env bash
# A Normal round played through the scripted keyboard fingers, headless: the real path from keys to the move
# stick and the attack area to the character. The player wrecks props in the first room, breaks its door,
# enters room 2 and scores, collecting coins and power-ups on its way (the double score and the diamond on
# the first room's run, the coins wrecks throw, the spawners' power-ups further on); the round ends 60 s after
# it started, and a second run with the same seed scores and credits the same. Seed 5 lays out a first room
# the scripted path wrecks before it reaches the door.
set -euo pipefail
game="$1"
data="$2"
script="$3"
fail() { echo "FAIL: $*"; exit 1; }

play() {
    rm -rf "$data"
    mkdir -p "$data/files"
    printf 'boots : 1 : System.Int32 ; RoundCount : 1 : System.Int32 ; TutorialsRewarder : 1 : System.Int32 ; Coins : 40 : System.Int32' \
        > "$data/files/PlayerPrefs.txt"
    "$game" --headless --data-dir "$data" --trace-events --start normal --seed 5 --script "$script" --frames 4300
}

run=$(play)
# A here-string, not a pipe: grep leaving at its first match would end echo with SIGPIPE, failing the pipeline.
frame_of() { grep -m1 "$1" <<< "$run" | sed 's/^event frame=\([0-9]*\) .*/\1/'; }
start=$(frame_of "id=15 name=StartGame")
over=$(frame_of "id=16 name=GameOver")
door=$(frame_of "message=DoorBreak")
room2=$(frame_of "name=ScoreMultiplierChange value=1.100")
first_score=$(frame_of "name=AddScore value=")
[ -n "$start" ] && [ -n "$over" ] || fail "the round did not start and end: $run"
[ -n "$door" ] || fail "no door was broken"
[ -n "$room2" ] && [ "$room2" -eq "$door" ] || fail "room 2 was not entered when the first door broke"
[ -n "$first_score" ] && [ "$first_score" -lt "$door" ] || fail "nothing worth points was wrecked in the first room"
# 60 s of play at 60 frames a second, give or take the frame the clock runs out in.
length=$((over - start))
[ "$length" -ge 3595 ] && [ "$length" -le 3605 ] || fail "the round lasted $length frames"

total=$(echo "$run" | sed -n 's/.*name=AddScore value=\([0-9]*\).*/\1/p' | awk "{s+=\$1} END {print s+0}")
final=$(echo "$run" | sed -n 's/^final score: \([0-9]*\)$/\1/p')
[ "$(echo "$final" | wc -l)" -eq 1 ] && [ -n "$final" ] || fail "expected one final score line: $(echo "$run" | grep final || true)"
[ "$final" -gt 0 ] || fail "the final score is $final"
[ "$final" -eq "$total" ] || fail "final score $final, points added $total"
# The running score's rolls wait on nothing, so they post nothing.
empty=$(echo "$run" | grep -c '^event .* id=0 ' || true)
[ "$empty" -eq 0 ] || fail "$empty empty events on the bus"

# Coins on the way: the pickups on the run, the coins wrecks throw (pulled in by the magnet) and the door coin
# of room 2; and at least one power-up.
coins=$(echo "$run" | sed -n 's/.*name=CoinsReceived value=\([0-9]*\).*/\1/p' | awk "{s+=\$1} END {print s+0}")
pickups=$(echo "$run" | grep -c 'name=CoinsReceived' || true)
powerups=$(echo "$run" | grep -c 'name=ActivatePoweUp' || true)
timed=$(echo "$run" | grep -cE 'name=(DoublePointsStarted|DoubleSpeedStarted|DoubleSizeStarted|TimerSleepStarted)' || true)
[ "$pickups" -ge 3 ] && [ "$coins" -gt 0 ] || fail "$pickups coin pickups credited $coins coins"
[ "$powerups" -ge 1 ] && [ "$timed" -ge 1 ] || fail "no power-up was picked up ($powerups pickups, $timed timed)"

# The wallet banks what its counter counted (from a second after the countdown) once, and the saved balance
# is the balance before plus that.
banked=$(echo "$run" | sed -n 's/^coins banked: \([0-9]*\)$/\1/p')
[ "$(echo "$banked" | wc -l)" -eq 1 ] && [ -n "$banked" ] || fail "expected one coins banked line"
[ "$banked" -gt 0 ] && [ "$banked" -le "$coins" ] || fail "banked $banked of $coins coins credited"
saved=$(tr ';' '\n' < "$data/files/PlayerPrefs.txt" | sed -n 's/^ *Coins : \([0-9-]*\) : .*/\1/p')
[ "$saved" = "$((40 + banked))" ] || fail "saved Coins $saved after banking $banked onto 40"

again_run=$(play)
again=$(echo "$again_run" | sed -n 's/^final score: \([0-9]*\)$/\1/p')
again_coins=$(echo "$again_run" | sed -n 's/.*name=CoinsReceived value=\([0-9]*\).*/\1/p' | awk "{s+=\$1} END {print s+0}")
[ "$again" = "$final" ] || fail "the same seed scored $final, then $again"
[ "$again_coins" = "$coins" ] || fail "the same seed credited $coins coins, then $again_coins"
echo "PASS: final score $final, first door at frame $door, coins credited $coins in $pickups pickups, banked $banked, $powerups power-ups"
