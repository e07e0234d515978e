#!/usr/bin/env bash
# Every include in src/ points down the layers or within one:
#   platform < calendar < chart < input < cases < charts < windows < app.
# The build refuses such includes in what it compiles for each layer; this
# also catches a header that only higher layers include, and paths with "..".
set -euo pipefail
: "${TOVEX_SOURCE:?}"
cd "$TOVEX_SOURCE/src"
grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' . |
  awk -F: '
    function rank(path) {
      sub(/^\.\//, "", path)
      if (path ~ /^app\//) return 7
      if (path ~ /^ui\// || path ~ /\/ui\//) return 6
      split(path, part, "/")
      if (part[1] in order) return order[part[1]]
      return -1
    }
    BEGIN { order["platform"] = 0; order["calendar"] = 1; order["chart"] = 2; order["input"] = 3
            order["cases"] = 4; order["charts"] = 5; order["cli"] = 7; bad = 0 }
    {
      file = $1; line = $2
      text = $0; sub(/^[^"]*"/, "", text); sub(/".*$/, "", text)
      if (text ~ /\.\./) { print "src/" substr(file, 3) ":" line ": relative include \"" text "\""; bad = 1; next }
      if (text !~ /\//) next
      from = rank(file); to = rank(text)
      if (from >= 0 && to > from) {
        print "src/" substr(file, 3) ":" line ": includes \"" text "\" of a higher layer"; bad = 1
      }
    }
    END { exit bad }'
echo "no include points up the layers"
