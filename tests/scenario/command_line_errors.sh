#!/usr/bin/env bash
# Command lines the game must refuse: each one exits with code 2, prints nothing on standard output and says
# why on standard error, first line "ruckmill: ..."; a script that cannot be used says so in exactly one line.
set -uo pipefail
game="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/a-folder"
printf '0 wave 1 2 3\n' > "$work/not-a-script.txt"
export XDG_DATA_HOME="$work/data"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect <what stderr says> <stderr lines, or "any"> <arguments...>
expect() {
    local says="$1" lines="$2"
    shift 2
    local out err rc
    out=$("$game" --headless --frames 5 "$@" 2>"$work/stderr")
    rc=$?
    err=$(cat "$work/stderr")
    [ "$rc" -eq 2 ] || fail "$*: exit code $rc"
    [ -z "$out" ] || fail "$*: printed '$out'"
    case "$(echo "$err" | head -n1)" in
        "ruckmill: "*"$says"*) ;;
        *) fail "$*: stderr was '$err'" ;;
    esac
    [ "$lines" = any ] || [ "$(echo "$err" | wc -l)" -eq "$lines" ] || fail "$*: stderr was '$err'"
}

expect "--size" any --size 4294967297x720
expect "--size" any --size 16385x16385
expect "--step" any --step 1e-300
expect "--step" any --step inf
expect "--script needs a file" any --script ""
expect "it is a folder" 1 --script "$work/a-folder"
expect "no such file" 1 --script "$work/missing.txt"
expect "unknown action" 1 --script "$work/not-a-script.txt"
expect "--local-time wants" any --local-time "2026-02-30 10:00:00"
expect "--monkey wants a seed" 1 --monkey
expect "--monkey wants a seed" 1 --monkey -3
expect "--monkey wants a seed" 1 --monkey 4294967296
expect "--local-time wants" any --local-time "2026-03-02T10:00:00"
expect "--local-time needs" any --local-time
expect "--time-zone: no zone" any --time-zone "Nowhere/Atlantis"
expect "--time-zone: no zone" any --time-zone "../../etc/passwd"
expect "--dev-menu wants" any --dev-menu shop
expect "--soak wants a count" 1 --soak 0
expect "--soak wants a count" 1 --soak -3
expect "--soak wants a count" 1 --soak 100000
expect "--soak wants a count" 1 --soak

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
