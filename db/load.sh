#!/usr/bin/env bash
# Creates the database from nothing, or upgrades it in place without losing data.
#   db/load.sh [--demo] [--owner ROLE] DBNAME
# Connection: the usual libpq variables (PGHOST, PGPORT, PGUSER) name a superuser.
# Order: db/sql (base and shared tables), then each subsystem's sql/ in subsystem
# order, then, with --demo, db/demo and each subsystem's sql/demo.
# Every file is idempotent: CREATE ... IF NOT EXISTS, CREATE OR REPLACE, seeds with ON CONFLICT.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

demo=0; owner=""
while [ $# -gt 1 ]; do
  case "$1" in
    --demo) demo=1; shift ;;
    --owner) owner=$2; shift 2 ;;
    *) break ;;
  esac
done
DB=${1:?database name}

SUBSYSTEMS=(db core courses providers scheduling joblevels needs attendance evaluation costs
            competency positions appraisal reports doctitles)

if ! psql -X -tA -d postgres -v db="$DB" <<<"SELECT 1 FROM pg_database WHERE datname = :'db'" | grep -q 1; then
  createdb "$DB"
fi

# Each subsystem's tables (sql/schema) before its functions and seed texts (sql).
files=()
for s in "${SUBSYSTEMS[@]}"; do
  for f in "$here/$s"/sql/schema/*.sql "$here/$s"/sql/*.sql; do [ -e "$f" ] && files+=("$f"); done
done
if [ "$demo" = 1 ]; then
  for s in "${SUBSYSTEMS[@]}"; do
    d="$here/$s/sql/demo"; [ "$s" = db ] && d="$here/db/demo"
    for f in "$d"/*.sql; do [ -e "$f" ] && files+=("$f"); done
  done
fi

for f in "${files[@]}"; do
  psql -X -q -d "$DB" -v ON_ERROR_STOP=1 -c "SET client_min_messages = warning" -f "$f" >/dev/null \
    || { echo "load failed in ${f#$here/}" >&2; exit 1; }
done

if [ -n "$owner" ]; then
  psql -X -q -d "$DB" -v ON_ERROR_STOP=1 -v owner="$owner" <<'SQL' >/dev/null
SELECT format('GRANT USAGE ON SCHEMA public TO %I', :'owner') \gexec
SELECT format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %I', :'owner') \gexec
SELECT format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO %I', :'owner') \gexec
SELECT format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO %I', :'owner') \gexec
-- The client creates nothing but its session's temporary audit table: TEMP, never CREATE,
-- so it cannot put a schema or function ahead of these on the search path.
SELECT format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), :'owner') \gexec
SELECT format('REVOKE CREATE ON DATABASE %I FROM %I', current_database(), :'owner') \gexec
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
SQL
fi
