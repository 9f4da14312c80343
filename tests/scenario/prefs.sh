# Reading and setting entries of a saved game (files/PlayerPrefs.txt: "KEY : VALUE : TYPE" entries joined by
# " ; "), for the scenarios. Keys and values here never hold the escaped ':' or ';'.

# pref FILE KEY: the entry's value, empty when the key is missing.
pref() {
    awk -v key="$2" 'BEGIN { RS = " ; "; FS = " : " } { sub(/\n$/, "") } $1 == key { print $2; exit }' "$1"
}

# pref_set FILE KEY VALUE TYPE: replaces the entry, or adds it at the end.
pref_set() {
    awk -v key="$2" -v value="$3" -v type="$4" '
        BEGIN { RS = " ; "; FS = " : "; ORS = "" }
        { sub(/\n$/, "") }
        $1 == key { $0 = key " : " value " : " type; done = 1 }
        { out = out (NR > 1 ? " ; " : "") $0 }
        END { if (!done) out = out (NR > 0 ? " ; " : "") key " : " value " : " type; print out }' "$1" > "$1.new"
    mv "$1.new" "$1"
}
