#!/usr/bin/env bash
# Keeps the database of a release for the upgrade test (core/tests/dbupgrade_test.cpp): the
# commit's own db/load.sh --demo, then an office's rows (core/tests/data/dumps/office-rows.sql),
# dumped as plain SQL without owners or rights into core/tests/data/dumps/COMMIT.sql.gz.
#   scripts/keepdump.sh COMMIT
# Connection: the usual libpq variables (PGHOST, PGPORT, PGUSER) name a superuser, e.g. after
# eval "$(scripts/devdb.sh)": PGHOST=$TRAINING_TEST_HOST PGPORT=$TRAINING_TEST_PORT PGUSER=postgres.
# Keep one for every change of the schema or of a function's signature that lands.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse --short "${1:?commit}")
tmp=$(mktemp -d)
db="keepdump_$commit"
cleanup() {
  dropdb --if-exists "$db" >/dev/null 2>&1 || true
  git worktree remove --force "$tmp/tree" >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap cleanup EXIT
git worktree add --detach "$tmp/tree" "$commit" >/dev/null
dropdb --if-exists "$db" >/dev/null 2>&1
createdb "$db"
"$tmp/tree/db/load.sh" --demo "$db"
psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f core/tests/data/dumps/office-rows.sql >/dev/null
pg_dump --no-owner --no-privileges -d "$db" | gzip -9n > "core/tests/data/dumps/$commit.sql.gz"
echo "core/tests/data/dumps/$commit.sql.gz"
