#!/usr/bin/env bash
# Checks that no file includes a layer above its own.
#
#   scripts/check-layers.sh LAYERS ROOT
#
# LAYERS is the file that the build writes (build/layers.txt, see cmake/BreltLayers.cmake):
# one line per layer, "FOLDER: FOLDER...", the folders that the layer may include besides its
# own. A file belongs to the deepest layer folder that holds it, and an include "PATH" to the
# deepest layer folder that PATH starts with; files and includes outside every layer (tests,
# fuzz targets, benchmarks, system headers) are not checked. A Qt header (<QWidget>,
# <QtCore/...>) is of the pseudo-layer <Qt>, which only a layer that links Qt reaches. Prints one line per include that
# goes up or sideways, naming the file and the line, and exits 1 when there is any.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 LAYERS ROOT" >&2
    exit 2
fi
layers_file=$1
root=$2
[[ -r "$layers_file" ]] || { echo "$layers_file: cannot be read" >&2; exit 2; }
[[ -d "$root" ]] || { echo "$root: is not a folder" >&2; exit 2; }

declare -A allowed=()
while IFS= read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    folder=${line%%:*}
    allowed[$folder]="${allowed[$folder]:-} ${line#*:}"
done <"$layers_file"
(( ${#allowed[@]} > 0 )) || { echo "$layers_file: names no layer" >&2; exit 2; }

# The layer folders, deepest first.
mapfile -t folders < <(for folder in "${!allowed[@]}"; do echo "${#folder} $folder"; done | sort -rn | cut -d' ' -f2-)

# The deepest layer folder that holds $1, in REPLY; "" when none does.
layer_of() {
    local folder
    REPLY=""
    for folder in "${folders[@]}"; do
        if [[ "$1" == "$folder"/* ]]; then
            REPLY=$folder
            return
        fi
    done
}

violations=0
for folder in "${!allowed[@]}"; do
    [[ -d "$root/$folder" ]] || continue
    while IFS= read -r -d '' file; do
        relative=${file#"$root"/}
        layer_of "$relative"
        own=$REPLY
        [[ "$own" == "$folder" ]] || continue # a deeper layer checks it
        while IFS=: read -r number included; do
            layer_of "$included"
            target=$REPLY
            [[ -z "$target" || "$target" == "$own" ]] && continue
            if [[ " ${allowed[$own]} " != *" $target "* ]]; then
                echo "$relative:$number: includes $included, of layer $target, which layer $own does not link"
                violations=$((violations + 1))
            fi
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
                 sed -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1:\2/')
        if [[ " ${allowed[$own]} " != *" <Qt> "* ]]; then
            while IFS=: read -r number included; do
                echo "$relative:$number: includes <$included>, a Qt header, which layer $own does not link"
                violations=$((violations + 1))
            done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q[A-Za-z]' "$file" |
                     sed -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]+)>.*/\1:\2/')
        fi
    done < <(find "$root/$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

if (( violations > 0 )); then
    echo "$violations include(s) of a layer above their own, or of Qt outside the layers that link it" >&2
    exit 1
fi
