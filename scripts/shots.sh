#!/usr/bin/env bash
# Pictures of the screens a training coordinator uses most, on the demo data, as the X server
# shows them at 800 x 600 and at 1280 x 1024 (Xvfb with a window manager): one PNG per screen
# and size, <screen>-<width>x<height>.png, in OUTDIR (default shots/).
#   scripts/shots.sh [OUTDIR]
# SHOTS_SCREENS=frmCostType,frmGrpPositionComp scripts/shots.sh takes those screens instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --take ]; then
  . scripts/lib.sh
  in_test_database scripts/shots.sh --take "${1:-shots}"
fi

export SHOTS_DIR=$2 QT_QPA_PLATFORM=xcb
rc=0
for size in 800x600 1280x1024; do
  env -u DISPLAY WM_SCREEN="${size}x24" scripts/wm.sh "${BUILD_DIR:-build}/app/trshots" || rc=1
done
echo "pictures written to $SHOTS_DIR"
exit "$rc"
