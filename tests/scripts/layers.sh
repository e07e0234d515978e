#!/usr/bin/env bash
# Every include in src/ points down the layers or within one:
#   platform < calendar < chart < input < cases < charts < widgets <
#   window folders (cases/ui, input/ui, charts/ui, …) < shell (ui/) < app.
# A window folder includes none of the others. The build refuses such
# includes in what it compiles for each layer; this also catches a header
# that only higher layers include, and paths with "..", which the compiler
# would resolve beside the including file, past the layers' include folders.
set -euo pipefail
: "${TOVEX_SOURCE:?}"
cd "$TOVEX_SOURCE/src"
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' --include='*.h' --include='*.cpp' . |
  awk -F: '
    # The folder a window file lies in (cases/ui for cases/ui/X.h).
    function folder(path) { sub(/^\.\//, "", path); sub(/\/[^\/]*$/, "", path); return path }
    function rank(path) {
      sub(/^\.\//, "", path)
      if (path ~ /^app\//) return 9
      if (path ~ /^ui\//) return 8
      if (path ~ /\/ui\//) return 7
      split(path, part, "/")
      if (part[1] in order) return order[part[1]]
      return -1
    }
    BEGIN { order["platform"] = 0; order["calendar"] = 1; order["chart"] = 2; order["input"] = 3
            order["cases"] = 4; order["charts"] = 5; order["widgets"] = 6; order["cli"] = 9; bad = 0 }
    {
      file = $1; line = $2
      text = $0; sub(/^[^"<]*["<]/, "", text); sub(/[">].*$/, "", text)
      where = "src/" substr(file, 3) ":" line
      if (text ~ /\.\./) { print where ": relative include \"" text "\""; bad = 1; next }
      if ($0 ~ /include[[:space:]]*</ || text !~ /\//) next
      from = rank(file); to = rank(text)
      if (from >= 0 && to > from) {
        print where ": includes \"" text "\" of a higher layer"; bad = 1
      } else if (from == 7 && to == 7 && folder(file) != folder(text)) {
        print where ": includes \"" text "\" of another window folder"; bad = 1
      }
    }
    END { exit bad }'
echo "no include points up the layers"
