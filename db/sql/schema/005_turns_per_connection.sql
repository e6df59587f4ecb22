-- The turns a transaction holds are counted in one row of its connection (db/sql/08_save_turn.sql)
-- rather than in a row a turn: each connection writes only its own row, so the count costs a
-- save no wait on another's and leaves nothing to sweep after each transaction.
--   kv_turn_held   one row a connection (its server process): the transaction that holds
--                  the turns and their hashes.  A row of a transaction that has ended counts
--                  nothing; its connection's next turn starts it afresh.  A rolled-back
--                  savepoint takes back what it added.  Unlogged: nothing in it outlives the
--                  server's transactions.
DROP TABLE IF EXISTS kv_turn_held;
CREATE UNLOGGED TABLE kv_turn_held (
  pid integer PRIMARY KEY,
  xact xid8 NOT NULL,
  turns bigint[] NOT NULL
);
