#!/usr/bin/env bash
# Two loads of one new database at once: the first makes and loads it, the second says that
# the database is being made, waits for the first, and then finds it loaded.  Run by ctest
# inside scripts/test.sh, against its cluster (TRAINING_TEST_HOST, TRAINING_TEST_PORT).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
export PGHOST=${TRAINING_TEST_HOST:?run inside scripts/test.sh} PGPORT=${TRAINING_TEST_PORT:?} PGUSER=postgres
db="load_race_$$"
out=$(mktemp -d)
cleanup() {
  psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $db" >/dev/null 2>&1 || true
  rm -rf "$out"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; for f in "$out"/*.log; do echo "--- $f" >&2; cat "$f" >&2; done; exit 1; }

# The lock a load holds from its start, in the cluster's postgres database.
held() {
  psql -X -tA -d postgres -c "SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database
                               WHERE l.locktype = 'advisory' AND l.granted AND d.datname = 'postgres'"
}

"$here/db/load.sh" --demo "$db" >"$out/first.log" 2>&1 & first=$!
for _ in $(seq 1 300); do
  [ "$(held)" -ge 1 ] && break
  sleep 0.1
done
[ "$(held)" -ge 1 ] || fail "the first load never took its lock"
"$here/db/load.sh" --demo "$db" >"$out/second.log" 2>&1 & second=$!

rc1=0; wait "$first" || rc1=$?
rc2=0; wait "$second" || rc2=$?
[ "$rc1" = 0 ] || fail "the first load ended with $rc1"
[ "$rc2" = 0 ] || fail "the second load ended with $rc2"
grep -q "database $db is being made or upgraded by another load; waiting for it to finish" "$out/second.log" \
  || fail "the second load did not say that the database is being made"
if grep -qi "error\|duplicate key" "$out/first.log" "$out/second.log"; then fail "a load reported an error"; fi
# Made once, loaded whole, the demo rows once.
[ "$(psql -X -tA -d "$db" -c "SELECT count(*) > 0 FROM kv_schemaversion WHERE subsystem LIKE '%/demo'")" = t ] \
  || fail "the demo rows were not recorded"
[ "$(psql -X -tA -d "$db" -c "SELECT count(*) FROM kv_schemaversion GROUP BY subsystem, filename HAVING count(*) > 1")" = "" ] \
  || fail "a file was recorded twice"
echo "one load made $db, the other waited for it"
