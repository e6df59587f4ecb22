-- The decisions a participant save has deleted, kept until the same transaction writes its
-- employees again.  A table of its own rather than a temporary table made by each save: making
-- and dropping a table writes the system catalogues, and every other connection of the server
-- must then read that change, which an office of many workstations saving at once paid for
-- on every call.  Rows are found by their transaction alone (`xact`), so a row that outlives
-- its transaction is never read again; the next save to start clears it.  Unlogged: nothing
-- in it outlives a transaction, so nothing needs recovery.
CREATE UNLOGGED TABLE IF NOT EXISTS kv_participant_kept (
  xact      xid8    NOT NULL DEFAULT pg_current_xact_id(),
  regisno   citext  NOT NULL,
  courseid  citext  NOT NULL,
  datestart date    NOT NULL,
  batchid   integer NOT NULL,
  empid     citext  NOT NULL,
  status    text    NOT NULL,
  decidedby text,
  decidedat timestamp(0)
);
CREATE INDEX IF NOT EXISTS kv_participant_kept_emp ON kv_participant_kept (xact, empid);
