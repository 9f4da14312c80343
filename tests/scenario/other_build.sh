# The other preset's build of the game, for comparing runs across builds.

# other_build_stale GAME SOURCE: succeeds, printing why, when GAME cannot stand for the current code: missing,
# or older than a source or build file of the game (tests and benchmarks aside), so built from other code.
other_build_stale() {
    [ -x "$1" ] || { echo "no other build at $1"; return 0; }
    local newer
    newer=$(find "$2" \( -path "$2/build" -o -path "$2/.git" -o -path "$2/tests" -o -path "$2/bench" \) \
            -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name 'CMakeLists.txt' \) -newer "$1" -print -quit)
    [ -n "$newer" ] || return 1
    echo "$1 is older than $newer; rebuild that preset"
}
