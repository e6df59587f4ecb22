#!/usr/bin/env bash
# Creates the database from nothing, or upgrades it in place without losing data.
#   db/load.sh [--demo] [--client ROLE] DBNAME
# Connection: the usual libpq variables (PGHOST, PGPORT, PGUSER) name a superuser, which owns
# what the load creates.  ROLE is the workstations' shared login role (--owner is its older
# spelling).
#
# Subsystem order: db, then each subsystem as listed below.  A load runs four passes:
#  1. Schema files, <sub>/sql/schema/NNN_name.sql (tables, keys, indexes, column changes), in
#     subsystem order then file name.  Each is applied once, in one transaction together with
#     its row in kv_schemaversion; a file recorded there is never run again, so a landed schema
#     file is never edited: a change is a new file.
#  2. Every other <sub>/sql/*.sql (functions, views, seed texts written with ON CONFLICT ... DO
#     UPDATE), re-applied on every load in the same order, each file in one transaction.  A
#     function whose arguments or result change needs a DROP FUNCTION IF EXISTS first.
#  3. With --demo, db/demo and each subsystem's sql/demo, each file once and only into a new
#     database (see below).
#  4. The rights, set afresh for everything the passes made (db/rights.sql).
# A file that fails leaves nothing of itself applied; the load stops there and names it.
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

if ! psql -X -tA -d postgres -v db="$DB" <<<"SELECT 1 FROM pg_database WHERE datname = :'db'" | grep -q 1; then
  createdb "$DB"
fi

export LC_ALL=C   # file names sort byte by byte
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"

# run_file FILE [more psql arguments]: the file, then anything the arguments add, in one
# transaction; a failure stops the load with a clear message.
run_file() {
  local f=$1; shift
  psql -X -q -d "$DB" -v ON_ERROR_STOP=1 --single-transaction -f "$f" "$@" >/dev/null \
    || { echo "load failed in ${f#"$here"/}: nothing of that file was applied; the load stopped there" >&2
         exit 1; }
}

psql -X -q -d "$DB" -v ON_ERROR_STOP=1 >/dev/null <<'SQL'
-- The schema files applied to this database, by subsystem and file name.
CREATE TABLE IF NOT EXISTS kv_schemaversion (
  subsystem text NOT NULL,
  filename  text NOT NULL,
  appliedat timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (subsystem, filename)
);
SQL
applied=$(psql -X -tA -d "$DB" -c "SELECT subsystem || '/' || filename FROM kv_schemaversion")

for s in "${SUBSYSTEMS[@]}"; do
  for f in "$here/$s"/sql/schema/*.sql; do
    [ -e "$f" ] || continue
    name=$(basename "$f")
    grep -qxF "$s/$name" <<<"$applied" && continue
    # The file and its record commit together: a second loader racing this one fails on the
    # record's key and rolls its copy back.
    run_file "$f" -v sub="$s" -v name="$name" -f - \
      <<<"INSERT INTO kv_schemaversion (subsystem, filename) VALUES (:'sub', :'name');"
  done
done

for s in "${SUBSYSTEMS[@]}"; do
  for f in "$here/$s"/sql/*.sql; do [ -e "$f" ] && run_file "$f"; done
done

if [ "$demo" = 1 ]; then
  # Demo rows go into a new database only (one without an organisation yet), or into one
  # that has its demo from this loader.  Each file runs once, recorded in kv_schemaversion as
  # "<sub>/demo" like a schema file: rows an office added, changed or deleted stay as they are.
  demo_applied=$(psql -X -tA -d "$DB" -c "SELECT subsystem || '/' || filename FROM kv_schemaversion
                                          WHERE subsystem LIKE '%/demo'")
  if [ -z "$demo_applied" ] && [ "$(psql -X -tA -d "$DB" -c 'SELECT count(*) FROM ox_organisation')" != 0 ]; then
    echo "demo rows not loaded: database $DB holds data of its own" >&2
  else
    for s in "${SUBSYSTEMS[@]}"; do
      d="$here/$s/sql/demo"; [ "$s" = db ] && d="$here/db/demo"
      for f in "$d"/*.sql; do
        [ -e "$f" ] || continue
        name=$(basename "$f")
        grep -qxF "$s/demo/$name" <<<"$demo_applied" && continue
        run_file "$f" -v sub="$s/demo" -v name="$name" -f - \
          <<<"INSERT INTO kv_schemaversion (subsystem, filename) VALUES (:'sub', :'name');"
      done
    done
  fi
fi

# The workstations' role executes the system's functions and nothing else (db/rights.sql).
run_file "$here/db/rights.sql" -v client="$client"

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
