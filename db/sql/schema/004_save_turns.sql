-- The save turns (db/sql/08_save_turn.sql).
--   kv_turn_owner  the write functions whose saves take turns, with the parts of their key:
--                  written afresh at every load from db/sql/08_save_turn.sql; nobody else
--                  writes them.
--   kv_turn_held   the turns each transaction holds, one row a turn, counted so that no
--                  transaction holds more than a save needs.  The rows of a transaction that
--                  rolled back go with it; those of a committed one are swept by later turns.
--                  Unlogged: nothing in it outlives the server's transactions.
CREATE TABLE IF NOT EXISTS kv_turn_owner (
  fname text PRIMARY KEY CHECK (fname = lower(fname)),
  parts text[] NOT NULL CHECK (cardinality(parts) BETWEEN 1 AND 8)
);

CREATE UNLOGGED TABLE IF NOT EXISTS kv_turn_held (
  xact xid8 NOT NULL,
  turn bigint NOT NULL,
  PRIMARY KEY (xact, turn)
);
