#!/usr/bin/env bash
# Control of a private PostgreSQL 15 cluster.
#   pg.sh init  DATADIR PORT     create the cluster (superuser "postgres", trusted on its socket)
#   pg.sh start DATADIR PORT     start it (socket in DATADIR, TCP on 127.0.0.1:PORT), allowing
#                                PG_MAX_CONNECTIONS connections (300: an office of 200
#                                workstations beside the tools, bench/office_bench); a
#                                transaction left idle for PG_IDLE_XACT_TIMEOUT (60s) is ended
#                                with its connection, so the locks it holds go
#   pg.sh stop  DATADIR          stop it
#   pg.sh role  DATADIR PORT ROLE   create or update the client's login role, with the
#                                   password in TRAINING_ROLE_PASSWORD
# The server refuses to run as root; as root it runs as the "postgres" user.
set -euo pipefail

PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

cmd=${1:?usage: pg.sh init|start|stop|role DATADIR [PORT]}
DATADIR=${2:?data folder}

case "$cmd" in
  init)
    PORT=${3:?port}
    if [ -f "$DATADIR/PG_VERSION" ]; then exit 0; fi
    mkdir -p "$DATADIR"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$DATADIR"; fi
    chmod 700 "$DATADIR"
    as_server_user "$PGBIN/initdb" -D "$DATADIR" -U postgres -E UTF8 --locale=C.UTF-8 \
      --auth-local=trust --auth-host=scram-sha-256 >/dev/null
    {
      echo "port = $PORT"
      echo "listen_addresses = '127.0.0.1'"
      echo "unix_socket_directories = '$DATADIR'"
      echo "max_connections = ${PG_MAX_CONNECTIONS:-300}"
      echo "max_locks_per_transaction = 64"
      echo "idle_in_transaction_session_timeout = '${PG_IDLE_XACT_TIMEOUT:-60s}'"
      if [ "${PG_FAST:-0}" = 1 ]; then
        echo "fsync = off"
        echo "synchronous_commit = off"
        echo "full_page_writes = off"
      fi
    } | as_server_user tee -a "$DATADIR/postgresql.conf" >/dev/null
    ;;
  start)
    PORT=${3:-}
    if as_server_user "$PGBIN/pg_ctl" -D "$DATADIR" status >/dev/null 2>&1; then
      # Already running: it must be on the port the caller is about to use.
      if [ -n "$PORT" ] && ! grep -qx "$PORT" <(sed -n 4p "$DATADIR/postmaster.pid"); then
        echo "the cluster in $DATADIR runs on port $(sed -n 4p "$DATADIR/postmaster.pid"), not $PORT; stop it first" >&2
        exit 1
      fi
      exit 0
    fi
    # The caller's port wins over the one the cluster was created with; so do the connection
    # limit, the room of the lock table and the end of idle transactions, also for a cluster
    # made before they were set.  The lock table holds 64 locks a connection; a transaction
    # holds at most 8 save turns (kv_turn_limit, db/sql/08_save_turn.sql), so every connection
    # holding as many takes an eighth of it, and new connections always find room.
    as_server_user "$PGBIN/pg_ctl" -D "$DATADIR" -l "$DATADIR/server.log" -w -t 60 \
      -o "${PORT:+-p $PORT }-c max_connections=${PG_MAX_CONNECTIONS:-300} -c max_locks_per_transaction=64 -c idle_in_transaction_session_timeout=${PG_IDLE_XACT_TIMEOUT:-60s}" \
      start >/dev/null
    ;;
  stop)
    if [ -f "$DATADIR/postmaster.pid" ]; then
      as_server_user "$PGBIN/pg_ctl" -D "$DATADIR" -m fast -w stop >/dev/null || true
    fi
    ;;
  role)
    PORT=${3:?port}; ROLE=${4:?role}
    # The password comes in TRAINING_ROLE_PASSWORD and reaches psql through the environment,
    # never a command line (which every local user can read); the server does not log it.
    : "${TRAINING_ROLE_PASSWORD:?TRAINING_ROLE_PASSWORD must hold the password of the role}"
    TRAINING_ROLE_PASSWORD=$TRAINING_ROLE_PASSWORD psql -X -q -h "$DATADIR" -p "$PORT" -U postgres \
      -d postgres -v ON_ERROR_STOP=1 -v role="$ROLE" <<'SQL'
\getenv pass TRAINING_ROLE_PASSWORD
SET log_statement = 'none';
SET log_min_error_statement = 'panic';
SELECT format('CREATE ROLE %I LOGIN', :'role')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'role') \gexec
SELECT format('ALTER ROLE %I LOGIN PASSWORD %L', :'role', :'pass') \gexec
SQL
    ;;
  *) echo "unknown command $cmd" >&2; exit 2 ;;
esac
