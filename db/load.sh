#!/usr/bin/env bash
# Creates the database from nothing, or upgrades it in place without losing data.
#   db/load.sh [--demo] [--client ROLE] DBNAME
# Connection: the usual libpq variables (PGHOST, PGPORT, PGUSER) name a superuser, which owns
# what the load creates.  ROLE is the workstations' shared login role (--owner is its older
# spelling).
#
# Subsystem order: db, then each subsystem as listed below.  A load runs four passes, all in
# one transaction: a load that fails anywhere leaves the database exactly as it was, catalogue
# and rows, so the workstations can go on with the client they have; the failing file, line
# and statement are named.
#  1. Schema files, <sub>/sql/schema/NNN_name.sql (tables, keys, indexes, column changes), in
#     subsystem order then file name.  Each is applied once, together with its row in
#     kv_schemaversion; a file recorded there is never run again, so a landed schema file is
#     never edited: a change is a new file.
#  2. Every other <sub>/sql/*.sql (functions, views, seed texts written with ON CONFLICT ... DO
#     UPDATE), re-applied on every load in the same order.  A function whose arguments or
#     result change is dropped first with kv_drop_function (db/sql/00_base.sql), which drops
#     the views and functions built on it too; the load fails unless later files make each of
#     them again.
#  3. With --demo, db/demo and each subsystem's sql/demo, each file once and only into a new
#     database (see below).
#  4. The rights, set afresh for everything the passes made (db/rights.sql).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

demo=0; client=""
while [ $# -gt 1 ]; do
  case "$1" in
    --demo) demo=1; shift ;;
    --client|--owner) client=$2; shift 2 ;;
    *) break ;;
  esac
done
DB=${1:?database name}

SUBSYSTEMS=(db core courses providers scheduling joblevels needs attendance evaluation costs
            competency positions appraisal reports doctitles)

# One load of a database at a time, from its start: a session of the cluster's postgres
# database holds a lock named after the database for as long as this load runs.  A second
# load of the same database (two starts at once, the first making it new) says so and waits
# for the first to finish, then finds the database made and upgrades it, which changes
# nothing.  The session, and with it the lock, ends with this script.
coproc GATE { psql -X -q -tA -d postgres -v db="$DB" 2>&1; }
gate() {   # gate SQL: runs SQL in the gate's session, prints its one line of answer
  printf '%s\n' "$1" >&"${GATE[1]}"
  local answer
  IFS= read -r answer <&"${GATE[0]}" || answer="the postgres database cannot be reached"
  printf '%s\n' "$answer"
}
lock_args="hashtext('db/load.sh'), hashtext(:'db')"
free=$(gate "SELECT pg_try_advisory_lock($lock_args);")
if [ "$free" = f ]; then
  echo "database $DB is being made or upgraded by another load; waiting for it to finish" >&2
  free=$(gate "SELECT true FROM pg_advisory_lock($lock_args);")
fi
if [ "$free" != t ]; then
  echo "load failed: $free" >&2
  exit 1
fi
if [ "$(gate "SELECT count(*) FROM pg_database WHERE datname = :'db';")" = 0 ]; then
  createdb "$DB"
fi

export LC_ALL=C   # file names sort byte by byte
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"

# psql_quote TEXT: TEXT as a single-quoted argument of a psql backslash command.
psql_quote() { printf "'%s'" "${1//\'/\'\'}"; }

# The whole load as one psql script, run in one transaction: each schema and demo file is
# looked up in kv_schemaversion inside that transaction (after a lock that makes a second
# loader of this database wait for the first), so what is applied and what is recorded
# always agree.
script() {
  cat <<'SQL'
\set ON_ERROR_STOP 1
\set ECHO errors
BEGIN;
SELECT pg_advisory_xact_lock(hashtext('db/load.sh'));
-- The schema files applied to this database, by subsystem and file name.
CREATE TABLE IF NOT EXISTS kv_schemaversion (
  subsystem text NOT NULL,
  filename  text NOT NULL,
  appliedat timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (subsystem, filename)
);
SQL
  local s f d
  # once SUBSYSTEM-KEY FILE: the file unless kv_schemaversion records it, then its record.
  once() {
    printf '\\set sub %s\n\\set name %s\n' "$(psql_quote "$1")" "$(psql_quote "$(basename "$2")")"
    printf '%s\n' "SELECT NOT EXISTS (SELECT 1 FROM kv_schemaversion WHERE subsystem = :'sub' AND filename = :'name') AS todo \\gset"
    printf '\\if :todo\n\\i %s\n' "$(psql_quote "$2")"
    printf '%s\n\\endif\n' "INSERT INTO kv_schemaversion (subsystem, filename) VALUES (:'sub', :'name');"
  }
  for s in "${SUBSYSTEMS[@]}"; do
    for f in "$here/$s"/sql/schema/*.sql; do [ -e "$f" ] && once "$s" "$f"; done
  done
  for s in "${SUBSYSTEMS[@]}"; do
    for f in "$here/$s"/sql/*.sql; do [ -e "$f" ] && printf '\\i %s\n' "$(psql_quote "$f")"; done
  done
  # What a file dropped together with a function whose signature changed, the later files
  # made again (kv_drop_function, db/sql/00_base.sql).
  echo "SELECT kv_dropped_remade();"
  if [ "$demo" = 1 ]; then
    # Demo rows go into a new database only (one without an organisation yet), or into one
    # that has its demo from this loader.  Each file runs once, recorded in kv_schemaversion
    # as "<sub>/demo" like a schema file: rows an office added, changed or deleted stay as
    # they are.
    cat <<'SQL'
SELECT NOT EXISTS (SELECT 1 FROM kv_schemaversion WHERE subsystem LIKE '%/demo')
       AND EXISTS (SELECT 1 FROM ox_organisation) AS demo_refused \gset
\if :demo_refused
\warn 'demo rows not loaded: database ' :'DBNAME' ' holds data of its own'
\else
SQL
    for s in "${SUBSYSTEMS[@]}"; do
      d="$here/$s/sql/demo"; [ "$s" = db ] && d="$here/db/demo"
      for f in "$d"/*.sql; do [ -e "$f" ] && once "$s/demo" "$f"; done
    done
    echo '\endif'
  fi
  # The workstations' role executes the system's functions and nothing else (db/rights.sql).
  printf '\\i %s\nCOMMIT;\n' "$(psql_quote "$here/db/rights.sql")"
}

# A load that fails leaves the database exactly as it was (catalogue and rows): the failing
# file and statement are named and nothing of the load stays.
log=$(mktemp); trap 'rm -f "$log"' EXIT
if ! script | psql -X -q -d "$DB" -v client="$client" -f - >/dev/null 2>"$log"; then
  where=$(sed -n 's/^psql:\(.*\):\([0-9]*\): ERROR: .*/\1 (line \2)/p' "$log" | head -1)
  echo "load failed${where:+ in ${where#"$here"/}}: nothing of the load was applied; the database is as it was" >&2
  cat "$log" >&2
  exit 1
fi
cat "$log" >&2

# The login functions tell a connection from a later one with the same process number by its
# start time, which the server shows only to a superuser or a member of pg_read_all_stats.
if [ "$(psql -X -tA -d "$DB" -c "SELECT rolsuper OR pg_has_role(current_user, 'pg_read_all_stats', 'USAGE')
                                  FROM pg_roles WHERE rolname = current_user")" != t ]; then
  echo "warning: $(psql -X -tA -d "$DB" -c 'SELECT current_user') owns the functions but is neither a superuser nor a" \
       "member of pg_read_all_stats: no login can succeed until a superuser grants it pg_read_all_stats" >&2
fi
if [ "$(psql -X -tA -d "$DB" -c "SELECT rolsuper FROM pg_roles WHERE rolname = current_user")" != t ]; then
  echo "warning: the load did not run as a superuser, so the workstations' role may still create large objects" \
       "in $DB; a superuser's load takes that right away (db/rights.sql)" >&2
fi
