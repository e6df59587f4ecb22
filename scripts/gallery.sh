#!/usr/bin/env bash
# Opens every registered screen (and each list's edit screen on its first demo row) and runs
# every report template on the demo data, as the demo administrator, in a throwaway database;
# writes one PNG per screen, each template's PDF and a PNG of its first page, and index.html
# into OUTDIR (default gallery/).  Lists every failure by name and exits non-zero when any.
#   scripts/gallery.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --walk ]; then
  . scripts/lib.sh
  in_test_database scripts/gallery.sh --walk "${1:-gallery}"
fi

out=$2
bin="${BUILD_DIR:-build}/app/trscreens_tests"
rm -f "$out"/*.png "$out"/*.pdf "$out"/*.log "$out/failures.txt" "$out/progress.txt" "$out/index.html"
export GALLERY_DIR="$out"

# The screens, started again after the one a crash stopped at.
resume=""
while :; do
  rc=0
  GALLERY_RESUME_AFTER="$resume" "$bin" --gtest_filter='DemoWalk.EveryScreen*' >>"$out/walk.log" 2>&1 || rc=$?
  [ "$rc" = 0 ] || [ -s "$out/failures.txt" ] || echo "screens: the walk failed (see walk.log)" >> "$out/failures.txt"
  at=$(cat "$out/progress.txt" 2>/dev/null || true)
  [ -n "$at" ] || break
  echo "$at: the program crashed or stopped while opening it" >> "$out/failures.txt"
  resume=$at
  : > "$out/progress.txt"
done
"$bin" --gtest_filter='DemoWalk.EveryTemplate*' >"$out/reports.log" 2>&1 \
  || grep -q . "$out/failures.txt" 2>/dev/null \
  || echo "reports: the run failed (see reports.log)" >> "$out/failures.txt"

for pdf in "$out"/*.pdf; do
  [ -e "$pdf" ] || continue
  pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" "${pdf%.pdf}-page1"
done

{
  echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Screens and reports</title>'
  echo '<style>body{font-family:sans-serif} figure{display:inline-block;margin:8px;vertical-align:top}'
  echo 'img{max-width:400px;border:1px solid #888} .fail{color:#b00}</style></head><body>'
  echo '<h1>Screens and reports on the demo data</h1>'
  if [ -s "$out/failures.txt" ]; then
    echo '<h2 class="fail">Failures</h2><ul class="fail">'
    sed -e 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/^/<li>/; s/$/<\/li>/' "$out/failures.txt"
    echo '</ul>'
  fi
  echo '<h2>Screens</h2>'
  for png in "$out"/*.png; do
    name=$(basename "$png" .png)
    case "$name" in *-page1) continue ;; esac
    echo "<figure><a href=\"$name.png\"><img src=\"$name.png\" alt=\"$name\"></a><figcaption>$name</figcaption></figure>"
  done
  echo '<h2>Reports (first page)</h2>'
  for png in "$out"/*-page1.png; do
    [ -e "$png" ] || continue
    name=$(basename "$png" -page1.png)
    echo "<figure><a href=\"$name.pdf\"><img src=\"$name-page1.png\" alt=\"$name\"></a><figcaption>$name</figcaption></figure>"
  done
  echo '</body></html>'
} > "$out/index.html"

echo "gallery written to $out/index.html"
if [ -s "$out/failures.txt" ]; then
  echo "failures:" >&2
  cat "$out/failures.txt" >&2
  exit 1
fi
