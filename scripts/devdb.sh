#!/usr/bin/env bash
# For developers: a long-lived test cluster, so single test binaries can be run by hand.
#   eval "$(TRAINING_DEV_PORT=45432 scripts/devdb.sh)"   then   build/core/trcore_tests --gtest_filter=...
# Reloads the template database on every call.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${TRAINING_DEV_PORT:-45432}
base=/tmp/training-devdb-$port
pgdata=$base/pg

mkdir -p "$base" && chmod 755 "$base"
PG_FAST=1 scripts/pg.sh init "$pgdata" "$port" >&2
scripts/pg.sh start "$pgdata" "$port" >&2
. scripts/lib.sh
export ZELK_KEYFILE=$base/scrambler.key
(umask 077 && echo 1739204857 > "$ZELK_KEYFILE") && chmod 600 "$ZELK_KEYFILE"
user=$(fit_login training_test); password=$(fit_login devpassword)
TRAINING_ROLE_PASSWORD=$password scripts/pg.sh role "$pgdata" "$port" "$user" >&2
psql -X -q -h "$pgdata" -p "$port" -U postgres -d postgres -v role="$user" >/dev/null <<'SQL'
-- The shared role creates nothing: the harness makes each test's database as the owner.
SELECT format('ALTER ROLE %I NOCREATEDB', :'role') \gexec
SQL
for t in training_tmpl training_demo; do
  psql -X -q -h "$pgdata" -p "$port" -U postgres -d postgres -c "DROP DATABASE IF EXISTS $t" >/dev/null 2>&1 || \
    psql -X -q -h "$pgdata" -p "$port" -U postgres -d postgres -c "ALTER DATABASE $t IS_TEMPLATE false" -c "DROP DATABASE $t" >/dev/null
done
PGHOST="$pgdata" PGPORT="$port" PGUSER=postgres db/load.sh --client "$user" training_tmpl >&2
# The same with the demo data on top.
psql -X -q -h "$pgdata" -p "$port" -U postgres -d postgres -c "CREATE DATABASE training_demo TEMPLATE training_tmpl" >/dev/null
PGHOST="$pgdata" PGPORT="$port" PGUSER=postgres db/load.sh --demo --client "$user" training_demo >&2
for t in training_tmpl training_demo; do
  psql -X -q -h "$pgdata" -p "$port" -U postgres -d postgres -c "ALTER DATABASE $t WITH IS_TEMPLATE true" >/dev/null
done
# Each value quoted for the shell that evaluates this line.
printf 'export TRAINING_TEST_HOST=%q TRAINING_TEST_TCPHOST=127.0.0.1 TRAINING_TEST_PORT=%q TRAINING_TEST_USER=%q TRAINING_TEST_PASSWORD=%q TRAINING_TEST_TEMPLATE=training_tmpl TRAINING_TEST_DEMO_TEMPLATE=training_demo TRAINING_SOURCE_DIR=%q QT_QPA_PLATFORM=offscreen\n' \
  "$pgdata" "$port" "$user" "$password" "$(pwd)"
