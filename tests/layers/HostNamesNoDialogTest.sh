#!/usr/bin/env bash
# The host knows no package's dialog: no file of host/ names a box, a control, a role, a class
# or a text of the package we ship (its dialog, its editor, the mapping it edits). The names
# come from the package's own sources, so that one added there is looked for too:
#   - every object of the dialog's form description, every name the mapping's classes publish
#     (but DataSource and DataField, which the platform's data access publishes too) and every
#     class the package defines, as whole words;
#   - every name the dialog's class publishes (its handlers, its ErrorText), quoted, as code
#     would look one up;
#   - every caption of the form description but the few words any dialog shows ("OK",
#     "Cancel", "=", the group caption "Items " and the platform's "DataSource"), and the
#     fixed parts of the texts the package writes (its messages, split at their %s and %d).
# Run with the tree's root; with a second argument, the folder to look in instead of host/
# (the test's own check that it finds a name where one is).
set -euo pipefail
root=$1
where=${2:-$root/host}
package=("$root/mapping_model" "$root/mapping_editor" "$root/registration" "$root/splash")
form="$root/resources/TSFIELDMAPPINGEDIT.dfm"
published='\.[A-Za-z]*(Property|Field|Method)\("[A-Za-z0-9_]+"'

words=$( {
    sed -nE 's/^ *(object|inherited) ([A-Za-z0-9_]+):.*/\2/p' "$form"
    grep -rhoE "$published" "$root/mapping_model" | sed -E 's/.*\("//; s/"$//' | grep -vxE 'DataSource|DataField'
    grep -rhoE 'BRELT_DEFINE_CLASS\(T[A-Za-z0-9_]+' "${package[@]}" | sed 's/BRELT_DEFINE_CLASS(//'
} | sort -u)
quoted=$(grep -rhoE "$published" "$root/mapping_editor" "$root/registration" | sed -E 's/.*\("//; s/"$//' | sort -u)
texts=$( {
    sed -nE "s/^ *Caption = '(.*)'$/\1/p" "$form" | grep -vxE 'OK|Cancel|=|Items |DataSource'
    grep -rhoE '"[^"]* [^"]*"' "$root/mapping_editor" "$root/registration" | sed -E 's/^"//; s/"$//' |
        sed -E 's/%[sd]/\n/g' | sed -E 's/^ +//; s/ +$//' | awk 'length($0) >= 6'
} | sort -u)
[[ $(wc -l <<<"$words") -gt 40 && $(wc -l <<<"$quoted") -gt 10 && $(wc -l <<<"$texts") -gt 20 ]] ||
    { echo "too few names found in the package's sources: the patterns no longer fit them" >&2; exit 1; }

found=0
look() { # grep options, pattern, what it is
    local hits
    if hits=$(grep -rn --include='*.cpp' --include='*.h' --include='*.txt' $1 -- "$2" "$where"); then
        echo "$hits" | sed "s/^/$3: /"
        found=1
    fi
}
while IFS= read -r w; do look -w "$w" "names the package's '$w'"; done <<<"$words"
while IFS= read -r q; do look -F "\"$q\"" "looks up the package's '$q'"; done <<<"$quoted"
while IFS= read -r t; do look -F "$t" "writes the package's text '$t'"; done <<<"$texts"
exit $found
