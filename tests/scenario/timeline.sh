# Writing touch and key timelines for the scenarios (the --script format: "FRAME press|release|tap FINGER X Y",
# "FRAME keydown|keyup KEY", pixels from the bottom left).

# tap FRAME X Y: finger 0 down at FRAME and up three frames later.
tap() { echo "$1 press 0 $2 $3"; echo "$(($1 + 3)) release 0 $2 $3"; }

# shifted SCRIPT START [CUT]: a round's keyboard play, written for a round whose countdown ends at frame 405,
# moved to a round starting at START and cut at CUT, where the keys still held are let go.
shifted() {
    sed 's/ *#.*//' "$1" | awk -v by="$(($2 - 405))" -v cut="${3:-999999999}" '
        /^[0-9]/ {
            f = $1 + by
            if (f >= cut) next
            if ($2 == "keydown") held[$3] = 1
            else if ($2 == "keyup") delete held[$3]
            $1 = f
            print
        }
        END { for (k in held) print cut, "keyup", k }' | sort -s -k1,1n -k3,3
}
