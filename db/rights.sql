-- The rights of the workstations' shared role (psql variable "client", '' for none), set
-- after every load (db/load.sh) and by the test harness after a fixture replaced a function.
--  * A function the client calls (named sp_..., or kv_rpt_... for a report's data, with a row
--    in the rights map kv_function_right that is not a helper's) runs with its owner's rights
--    (SECURITY DEFINER), a fixed search_path and a lock_timeout of its own (a lock that another
--    connection holds is waited for five seconds at most, then the call fails with 55P03,
--    whatever the caller set), and only the client role may execute it; its first step is the
--    guard (kv_guard, db/sql/01_guard.sql).
--  * The functions that run many calls of one client function in one statement (listed in
--    rights_invoker below) keep the caller's rights (SECURITY INVOKER): they call only what
--    the caller may call, whereas with the owner's rights they would let the client reach
--    every helper.  The client executes them, and the helper that builds their statement.
--  * Every other function is a helper of those: nobody but the owner executes it, and it runs
--    inside a client function's rights and search_path.
--  * Tables, views and sequences: no rights for the client role or PUBLIC; a new table gets
--    none either.  The client makes no temporary tables and creates nothing.
-- Only what differs is changed, so a second run is quick; with the variable functions_only
-- set, only the functions are looked at.
SET client_min_messages = warning;
DROP TABLE IF EXISTS pg_temp.rights_functions;
DROP TABLE IF EXISTS pg_temp.rights_invoker;
-- The client's functions that run with the caller's rights.
CREATE TEMP TABLE rights_invoker (name name PRIMARY KEY);
INSERT INTO rights_invoker VALUES
  ('kv_call_rows'),       -- many calls of one write function, in one statement
  ('kv_check_rows'),      -- many calls of one check function, in one statement
  ('kv_rows_statement'),  -- the statement of those two calls (reads the catalogue only)
  ('kv_rows_companion');  -- the statement of a function's companion for many rows (the same)
CREATE TEMP TABLE rights_functions AS
SELECT p.oid::regprocedure AS sig,
       p.proname ~* '^(sp_|kv_rpt_)'
       AND EXISTS (SELECT 1 FROM kv_function_right r
                    WHERE r.fname = lower(p.proname) AND r.needs <> 'helper') AS entry,
       p.proname IN (SELECT name FROM rights_invoker) AS invoker,
       p.prosecdef AS definer, p.proconfig AS config, p.proacl AS acl
  FROM pg_proc p
 WHERE p.pronamespace = 'public'::regnamespace AND p.prokind IN ('f', 'p')
   AND NOT EXISTS (SELECT 1 FROM pg_depend d
                    WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e');
SELECT format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', sig) FROM rights_functions
 WHERE acl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(acl) a WHERE a.grantee = 0) \gexec
SELECT format('ALTER FUNCTION %s SECURITY DEFINER SET search_path = public, pg_temp SET lock_timeout = %L',
              sig, '5s')
  FROM rights_functions
 WHERE entry AND NOT (definer AND coalesce(config @> ARRAY['search_path=public, pg_temp', 'lock_timeout=5s'], false)) \gexec
SELECT format('ALTER FUNCTION %s SECURITY INVOKER', sig) FROM rights_functions
 WHERE invoker AND definer \gexec
SELECT format('REVOKE EXECUTE ON FUNCTION %s FROM %I', sig, :'client') FROM rights_functions
 WHERE NOT (entry OR invoker) AND :'client' <> ''
   AND has_function_privilege(:'client'::name, sig::oid, 'EXECUTE') \gexec
SELECT format('GRANT EXECUTE ON FUNCTION %s TO %I', sig, :'client') FROM rights_functions
 WHERE (entry OR invoker) AND :'client' <> ''
   AND NOT has_function_privilege(:'client'::name, sig::oid, 'EXECUTE') \gexec
DROP TABLE pg_temp.rights_functions, pg_temp.rights_invoker;
\if :{?functions_only}
\else
-- A function made later by the owner (this role) is executable by nobody until granted: the
-- global default (not one per schema, which cannot take away the global grant to PUBLIC).
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM PUBLIC;
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
SELECT format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database()) \gexec
SELECT format('REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %I', :'client'),
       format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM %I', :'client'),
       format('GRANT USAGE ON SCHEMA public TO %I', :'client'),
       format('REVOKE CREATE ON SCHEMA public FROM %I', :'client'),
       format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), :'client'),
       format('REVOKE CREATE, TEMPORARY ON DATABASE %I FROM %I', current_database(), :'client'),
       -- settings the role may have given itself for this database go at every load
       format('ALTER ROLE %I IN DATABASE %I RESET ALL', :'client', current_database())
 WHERE :'client' <> '' \gexec
-- No large objects in this database for anyone but the owner: they need no table right, so
-- the shared role could otherwise store as much as it likes.  Only a superuser may change
-- these system functions' rights; the loader warns otherwise (db/load.sh).
SELECT format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', p.oid::regprocedure)
  FROM pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace
   AND p.proname IN ('lo_creat', 'lo_create', 'lo_import', 'lo_from_bytea')
   AND (SELECT rolsuper FROM pg_roles WHERE rolname = current_user)
   AND (p.proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(p.proacl) a
                                     WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE')) \gexec
-- No advisory locks either: a lock the shared role took and kept (a login's key, a save's
-- key) would stop other users' logins and saves.  The system's functions that take them run
-- as the owner, which keeps the right.
SELECT format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', p.oid::regprocedure)
  FROM pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace
   AND p.proname ~ '^pg_(try_)?advisory(_xact)?_lock(_shared)?$'
   AND (SELECT rolsuper FROM pg_roles WHERE rolname = current_user)
   AND (p.proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(p.proacl) a
                                     WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE')) \gexec
-- The owners of the system's functions keep them when they are not superusers (a function made
-- by an earlier load of another role keeps that owner).
SELECT format('GRANT EXECUTE ON FUNCTION %s TO %I', p.oid::regprocedure, o.owner::regrole)
  FROM pg_proc p,
       (SELECT DISTINCT f.proowner AS owner FROM pg_proc f
         WHERE f.pronamespace = 'public'::regnamespace
           AND NOT (SELECT rolsuper FROM pg_roles WHERE oid = f.proowner)) o
 WHERE p.pronamespace = 'pg_catalog'::regnamespace
   AND p.proname ~ '^pg_(try_)?advisory(_xact)?_lock(_shared)?$'
   AND (SELECT rolsuper FROM pg_roles WHERE rolname = current_user)
   AND NOT has_function_privilege(o.owner, p.oid, 'EXECUTE') \gexec
\endif
