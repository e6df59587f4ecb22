#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL cluster, loads the schema
# once into a template database, and runs every test (each test binary works in its own
# copy of the template).  Extra arguments go to ctest (for example -R Scrambler); with
# --run COMMAND [ARGS...] the command runs in place of ctest, with the same database.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/setup.sh
scripts/build.sh

tmp=$(mktemp -d /tmp/training-test.XXXXXX)
chmod 755 "$tmp"
pgdata="$tmp/pg"
cleanup() {
  scripts/pg.sh stop "$pgdata" || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# A free TCP port on the loopback.
port=""
for _ in $(seq 1 50); do
  candidate=$((20000 + RANDOM % 20000))
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
done
[ -n "$port" ] || { echo "no free port found" >&2; exit 1; }

PG_FAST=1 scripts/pg.sh init "$pgdata" "$port"
scripts/pg.sh start "$pgdata" "$port"

. scripts/lib.sh
export ZELK_KEYFILE="$tmp/scrambler.key"
(umask 077 && echo 1739204857 > "$ZELK_KEYFILE")
test_user=$(fit_login training_test)
test_password=$(fit_login "" random)
TRAINING_ROLE_PASSWORD=$test_password scripts/pg.sh role "$pgdata" "$port" "$test_user"
psql -X -q -h "$pgdata" -p "$port" -U postgres -d postgres -v role="$test_user" >/dev/null <<'SQL'
-- The shared role creates nothing: the harness makes each test's database as the owner.
SELECT format('ALTER ROLE %I NOCREATEDB', :'role') \gexec
SQL

PGHOST="$pgdata" PGPORT="$port" PGUSER=postgres db/load.sh --client "$test_user" training_tmpl
# A second template with the demo data on top, for the walk through every screen and report.
psql -X -q -h "$pgdata" -p "$port" -U postgres -d postgres \
  -c "CREATE DATABASE training_demo TEMPLATE training_tmpl" >/dev/null
PGHOST="$pgdata" PGPORT="$port" PGUSER=postgres db/load.sh --demo --client "$test_user" training_demo
for t in training_tmpl training_demo; do
  psql -X -q -h "$pgdata" -p "$port" -U postgres -d postgres \
    -c "ALTER DATABASE $t WITH IS_TEMPLATE true ALLOW_CONNECTIONS false" >/dev/null
done

export TRAINING_TEST_HOST="$pgdata" TRAINING_TEST_TCPHOST=127.0.0.1 TRAINING_TEST_PORT="$port"
export TRAINING_TEST_USER="$test_user" TRAINING_TEST_PASSWORD="$test_password"
export TRAINING_TEST_TEMPLATE=training_tmpl TRAINING_TEST_DEMO_TEMPLATE=training_demo TRAINING_SOURCE_DIR="$root"
export QT_QPA_PLATFORM=offscreen

if [ "${1:-}" = --run ]; then
  shift
  "$@"
else
  ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)" "$@"
fi
