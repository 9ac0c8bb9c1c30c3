#!/bin/bash
# The core's folders are layers: each includes only its own folder and the
# folders below it. Prints every include that runs up the order and fails if
# there is one.
#   base < text < display < command < files < edit < editor
set -u
core="${1:-$(dirname "$0")/../core}"
order=(base text display command files edit editor)

rank() {
    local i
    for i in "${!order[@]}"; do
        [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

status=0
for dir in "$core"/*/; do
    from=$(basename "$dir")
    from_rank=$(rank "$from")
    if [ "$from_rank" -lt 0 ]; then
        echo "core/$from: a folder missing from the layer order"
        status=1
        continue
    fi
    while IFS= read -r hit; do
        file=${hit%%:*}
        to=$(sed -n 's/.*#include "core\/\([a-z_]*\)\/.*/\1/p' <<<"$hit")
        to_rank=$(rank "$to")
        if [ "$to_rank" -lt 0 ] || [ "$to_rank" -gt "$from_rank" ]; then
            echo "core/$from/$(basename "$file"): includes core/$to, above core/$from"
            status=1
        fi
    done < <(grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"core/' "$dir"* 2>/dev/null)
done
[ "$status" -eq 0 ] && echo "core includes follow the layer order"
exit "$status"
