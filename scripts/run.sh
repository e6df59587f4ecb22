#!/usr/bin/env bash
# Installs what is missing, builds the program, starts the local database (demo data in a
# new one), writes the local fixed folder (setup.ini, key file, report templates) and opens
# the client.  The database keeps running after the client ends:
#   scripts/run.sh --stop     stops it.
# TRAINING_PORT sets the database's TCP port (default 54329).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

port=${TRAINING_PORT:-54329}
var="$root/var"
mkdir -p "$var"

# The cluster lives in var/ when the server's user can reach it, else in /var/tmp.
pgdata="$var/pgdata"
if [ "$(id -u)" -eq 0 ] && ! runuser -u postgres -- test -x "$var" 2>/dev/null; then
  pgdata="/var/tmp/training-pgdata"
fi
if [ "${1:-}" = --stop ]; then
  scripts/pg.sh stop "$pgdata"
  echo "The local database ($pgdata) is stopped."
  exit 0
fi

# One start makes things ready at a time (installing, building, the cluster, its role and
# database): a second start at the same moment says so, waits until the first is ready, then
# finds everything made and opens its own client.
exec 9>"$var/run.lock"
if ! flock -n 9; then
  echo "Another start is making the local database and the program ready; waiting for it..." >&2
  flock 9
fi

scripts/setup.sh
scripts/build.sh training trscramble
scripts/pg.sh init "$pgdata" "$port"
scripts/pg.sh start "$pgdata" "$port"

fixed="$var/fixed"
mkdir -p "$fixed/report"
chmod 700 "$fixed"
# Secrets of the local installation: made once, kept in the fixed folder, readable by the
# owner only from the moment they exist.  A password file is complete or absent, never empty.
umask 077
[ -f "$fixed/scrambler.key" ] || echo 1739204857 > "$fixed/scrambler.key"
export ZELK_KEYFILE="$fixed/scrambler.key"
. scripts/lib.sh
if [ ! -s "$fixed/db.password" ]; then
  fit_login "" random > "$fixed/db.password.new"
  mv -f "$fixed/db.password.new" "$fixed/db.password"
fi
chmod 600 "$fixed/scrambler.key" "$fixed/db.password"
app_user=$(fit_login training_app)
app_password=$(cat "$fixed/db.password")

TRAINING_ROLE_PASSWORD=$app_password scripts/pg.sh role "$pgdata" "$port" "$app_user"
PGHOST="$pgdata" PGPORT="$port" PGUSER=postgres db/load.sh --demo --client "$app_user" training

export ZELK_HOME="$fixed"
export ODBCINI="$fixed/odbc.ini" ODBCSYSINI="$fixed"
touch "$fixed/odbcinst.ini"
if [ -d report/templates ]; then cp -f report/templates/*.rpt "$fixed/report/" 2>/dev/null || true; fi
[ -f "$fixed/back.bmp" ] || cp -f core/resources/back.bmp "$fixed/back.bmp" 2>/dev/null || true

scramble="${BUILD_DIR:-build}/core/trscramble"
cat > "$fixed/setup.ini" <<INI
[Setup]
AppName=Training and Development
Module=TRN
DataSourceName=TrainingLocal
UserId=$(printf '%s\n' "$app_user" | "$scramble" -)
Password=$(printf '%s\n' "$app_password" | "$scramble" -)
Database=training
Description=Local training database
Server=127.0.0.1
Port=$port
[Date]
Separator=/
Format=DD/MM/YYYY
Mask=##/##/####
[Time]
Format=24H
[StringKey]
UcaseKey=FALSE
INI
chmod 600 "$fixed/setup.ini"

flock -u 9
exec 9>&-

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "The database is running on port $port. No display is set: open the client on a desktop," >&2
  echo "or under Xvfb with: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi
echo "The local database runs on port $port and keeps running after the client ends;" \
     "scripts/run.sh --stop stops it." >&2
# Title bars, stacking and the focus of the program's windows come from a window manager:
# on an X display without one (Xvfb), scripts/wm.sh starts one.
if [ -n "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec scripts/wm.sh "${BUILD_DIR:-build}/app/training"
fi
exec "${BUILD_DIR:-build}/app/training"
