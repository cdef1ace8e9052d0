#!/usr/bin/env bash
# The README's layout table against the tree: every folder of the sources, three levels deep
# (the fuzz targets' corpora aside, which the fuzz row names as one), is named by the table,
# and every folder the table names exists. A folder is named by a row of its own (`host/dialog/`),
# by a deeper row (`platform/rtl/` names `platform`), or in the row of its nearest named parent
# by its last name (`live/` in the row of `platform/db/`).
set -euo pipefail
root=$1
readme="$root/README.md"

# The table's rows: "FOLDER<TAB>the rest of the row".
rows=$(sed -n '/^## Layout/,/^## /p' "$readme" | grep -E '^\| `[^`]+/` \|' |
       sed -E 's/^\| `([^`]+)\/` \|(.*)$/\1\t\2/')
[[ -n "$rows" ]] || { echo "$readme: no layout table under '## Layout'" >&2; exit 1; }

row_of() { awk -F'\t' -v f="$1" '$1 == f { print $2; found = 1 } END { exit !found }' <<<"$rows"; }

failed=0
while IFS= read -r folder; do
    row_of "$folder" >/dev/null && continue
    # A deeper row names its parents.
    if awk -F'\t' -v f="$folder/" 'index($1 "/", f) == 1 { found = 1 } END { exit !found }' <<<"$rows"; then
        continue
    fi
    named=0
    parent=$folder
    while [[ "$parent" == */* ]]; do
        parent=${parent%/*}
        if row=$(row_of "$parent"); then
            # The folder's path below that parent, in backticks, ends with a slash.
            below=${folder#"$parent"/}
            [[ "$row" == *"\`$below/\`"* || "$row" == *"\`${folder##*/}/\`"* ]] && named=1
            break
        fi
    done
    if (( ! named )); then
        echo "README.md: the layout table does not name $folder/"
        failed=1
    fi
done < <(cd "$root" && find . -mindepth 1 -maxdepth 3 -type d \
             \( \( -name '.*' ! -name .ci \) -o -path './build*' -o -path './fuzz/corpus/*' \) -prune -o \
             -type d -print | sed 's#^\./##' | sort)

while IFS=$'\t' read -r folder _; do
    if [[ ! -d "$root/$folder" ]]; then
        echo "README.md: the layout table names $folder/, which is not a folder of the tree"
        failed=1
    fi
done <<<"$rows"
exit "$failed"
