#!/usr/bin/env bash
# layers.sh itself: on a small made-up source tree it accepts includes that
# point down the layers and rejects, one at a time, each kind of include
# that points up (core → core, core → windows, widgets → a window folder, a
# window folder → the shell or another window folder) and every "..".
set -euo pipefail
: "${TOVEX_SOURCE:?}"
check="$TOVEX_SOURCE/tests/scripts/layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# A file in the made-up tree that includes the given header.
lay() { mkdir -p "$tree/src/$(dirname "$1")"; printf '#include %s\n' "$2" > "$tree/src/$1"; }

fresh() {
  rm -rf "$tree/src"
  lay calendar/Day.cpp '"platform/IniFile.h"'
  lay charts/Grid.cpp '"cases/MRecordBase.h"'
  lay widgets/Box.cpp '"charts/MXianLiuPan.h"'
  lay cases/ui/Pane.cpp '"widgets/UpDown.h"'
  lay cases/ui/Tree.cpp '"cases/ui/Pane.h"'
  lay charts/ui/View.cpp '"widgets/CanvasView.h"'
  lay ui/Main.cpp '"cases/ui/Pane.h"'
  lay app/gui/main.cpp '"ui/Main.h"'
  lay app/gui/Std.cpp '<vector>'
}

failures=0
fresh
if ! out=$(TOVEX_SOURCE="$tree" bash "$check" 2>&1); then
  echo "FAIL: a tree whose includes all point down is rejected:"; echo "$out"; failures=$((failures + 1))
fi

# file, include, words the report must contain
while IFS='|' read -r file include expected; do
  fresh
  lay "$file" "$include"
  if out=$(TOVEX_SOURCE="$tree" bash "$check" 2>&1); then
    echo "FAIL: $file including $include passes"; failures=$((failures + 1))
  elif [[ "$out" != *"$expected"* ]]; then
    echo "FAIL: $file including $include: expected \"$expected\", got:"; echo "$out"; failures=$((failures + 1))
  fi
done <<'CASES'
calendar/Up.cpp|"chart/ChartRequest.h"|of a higher layer
calendar/Rel.cpp|"../chart/ChartRequest.h"|relative include
platform/Rel.h|<../charts/MonthPage.h>|relative include
charts/Up.cpp|"widgets/UpDown.h"|of a higher layer
cases/Up.cpp|"cases/ui/Pane.h"|of a higher layer
widgets/Up.cpp|"charts/ui/TFrmZhouYi.h"|of a higher layer
widgets/Shell.cpp|"ui/TFrmMain.h"|of a higher layer
cases/ui/Shell.cpp|"ui/TFrmMain.h"|of a higher layer
cases/ui/Beside.cpp|"charts/ui/TFrmZhouYi.h"|of another window folder
input/ui/Beside.cpp|"cases/ui/CaseCommands.h"|of another window folder
ui/App.cpp|"app/gui/Args.h"|of a higher layer
CASES

if [ "$failures" -ne 0 ]; then
  echo "$failures cases of layers.sh went wrong"
  exit 1
fi
echo "layers.sh accepts includes down the layers and rejects every kind pointing up"
