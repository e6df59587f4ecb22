-- Who may enter training needs where and when: the cost centres of each user and the users
-- whom a period's lock does not bind.

-- The one check of a cost-centre right, for every function that reads or writes the data of
-- one cost centre (training needs, their employees and figures, the budget, the training data
-- report by cost centre): refuses (42501) a cost centre of the organisation that is not among
-- the logged-in user's rights, as the screens' cost-centre lists (the needs screen's
-- COSTCENTER, the report's FIN) offer only those.  A blank cost centre names none (no cost
-- centre has a blank code, so nothing is kept under it) and passes: the screen of a user
-- without cost centres sends it, and gets nothing.  The owner passes.
CREATE OR REPLACE FUNCTION kv_require_cost_centre(p_regisno text, p_costcode text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE cc text := kv_arg_text(p_costcode);
BEGIN
  IF cc <> '' AND NOT kv_caller_is_owner()
     AND NOT EXISTS (SELECT 1 FROM kv_userassignfinance f
                      WHERE f.userid = kv_session_user()::citext
                        AND f.regisno = kv_arg_text(p_regisno)::citext
                        AND f.costcode = cc::citext) THEN
    RAISE EXCEPTION 'You are not allowed to do this: cost centre % is not one of yours', cc
          USING ERRCODE = '42501';
  END IF;
END $$;

-- SELORG   the organisations (name, code in the last 20 characters)
-- SELUSER  the users, each item the bare user id (its first and last 10 characters both
--          give the id)
-- SELDETAIL_A / SELDETAIL_S  the organisation's cost-centre codes the user lacks / has
CREATE OR REPLACE FUNCTION sp_kv_seluserassignfinance(p_userid text, p_regisno text, p_kind text)
RETURNS SETOF text[] LANGUAGE plpgsql STABLE AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_seluserassignfinance');
DECLARE
  k text := upper(kv_arg_text(p_kind));
  usr citext := kv_arg_text(p_userid)::citext;
  org citext := kv_arg_text(p_regisno)::citext;
BEGIN
  -- The organisations and users are read by the unlock users screen (TS06) as well; a user's
  -- cost centres only by the user cost centres screen (524).
  IF k NOT IN ('SELORG', 'SELUSER') THEN
    PERFORM kv_require_any_task('{524}');
  END IF;
  IF k = 'SELORG' THEN
    RETURN QUERY SELECT ARRAY[kv_item_r(o.orgname, o.regisno::text, 20)]
                   FROM ox_organisation o ORDER BY o.orgname, o.regisno;
  ELSIF k = 'SELUSER' THEN
    RETURN QUERY SELECT ARRAY[u.userid::text] FROM ox_users u ORDER BY u.userid;
  ELSIF k IN ('SELDETAIL_A', 'SELDETAIL_S') THEN
    RETURN QUERY
      SELECT ARRAY[c.costcode::text]
        FROM yv_costcentre c
       WHERE c.regisno = org
         AND EXISTS (SELECT 1 FROM kv_userassignfinance f
                      WHERE f.userid = usr AND f.regisno = c.regisno AND f.costcode = c.costcode)
             = (k = 'SELDETAIL_S')
       ORDER BY c.costcode;
  ELSE
    RAISE EXCEPTION 'cost centre rights kind "%" is not known', kv_arg_text(p_kind) USING ERRCODE = '22023';
  END IF;
END $$;

-- DEL every right of the user in the organisation; ADD one cost centre.  A replacement locks
-- the user's row first, so two workstations' replacements of one user do not merge.  Only a
-- logged-in user holding the task of the user cost centres screen (524) may change rights.
-- Both take the turn of the user and organisation (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insdeluserassignfinance', '{code,org}');
CREATE OR REPLACE FUNCTION sp_kv_insdeluserassignfinance(p_userid text, p_regisno text,
                                                        p_costcode text, p_mode text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdeluserassignfinance');
DECLARE
  m text := upper(kv_arg_text(p_mode));
  usr citext := kv_arg_req(p_userid, 10, 'user')::citext;
  org citext := kv_arg_req(p_regisno, 20, 'organisation')::citext;
BEGIN
  PERFORM kv_require_task('524');
  IF m IN ('DEL', 'ADD') THEN
    PERFORM kv_take_turn('sp_kv_insdeluserassignfinance', ARRAY[p_userid, p_regisno]);
  END IF;
  IF m = 'DEL' THEN
    PERFORM 1 FROM ox_users WHERE userid = usr FOR NO KEY UPDATE;   -- a login held open keeps a key share
    DELETE FROM kv_userassignfinance WHERE userid = usr AND regisno = org;
  ELSIF m = 'ADD' THEN
    INSERT INTO kv_userassignfinance (userid, regisno, costcode)
    VALUES (usr, org, kv_arg_req(p_costcode, 10, 'cost centre')::citext);
  ELSE
    RAISE EXCEPTION 'cost centre rights mode "%" is not known', kv_arg_text(p_mode) USING ERRCODE = '22023';
  END IF;
END $$;

-- SEL the exempt user ids of an organisation and year; DEL all of them; ADD one.  A
-- replacement locks the period's row first.  DEL and ADD need a logged-in user holding the
-- task of the unlock users screen (TS06), and take the turn of the organisation and year
-- (db/sql/08_save_turn.sql).
INSERT INTO kv_turn_owner (fname, parts) VALUES ('sp_kv_insdelselunlockuser', '{org,int}');
CREATE OR REPLACE FUNCTION sp_kv_insdelselunlockuser(p_regisno text, p_year text, p_userid text,
                                                    p_mode text)
RETURNS SETOF text[] LANGUAGE plpgsql AS $$
DECLARE kv_admitted boolean := kv_guard('sp_kv_insdelselunlockuser');
DECLARE
  m text := upper(kv_arg_text(p_mode));
  org citext := kv_arg_req(p_regisno, 20, 'organisation')::citext;
  y integer := kv_arg_year(p_year);
BEGIN
  IF m = 'SEL' THEN
    RETURN QUERY SELECT ARRAY[u.userid::text] FROM kv_unlockuser u
                  WHERE u.regisno = org AND u.year = y ORDER BY u.userid;
  ELSIF m = 'DEL' THEN
    PERFORM kv_require_task('TS06');
    PERFORM kv_take_turn('sp_kv_insdelselunlockuser', ARRAY[p_regisno, p_year]);
    PERFORM 1 FROM wn_tnaperiod WHERE regisno = org AND year = y FOR NO KEY UPDATE;
    DELETE FROM kv_unlockuser WHERE regisno = org AND year = y;
  ELSIF m = 'ADD' THEN
    PERFORM kv_require_task('TS06');
    PERFORM kv_take_turn('sp_kv_insdelselunlockuser', ARRAY[p_regisno, p_year]);
    INSERT INTO kv_unlockuser (regisno, year, userid)
    VALUES (org, y, kv_arg_req(p_userid, 10, 'user')::citext);
  ELSE
    RAISE EXCEPTION 'exemption mode "%" is not known', kv_arg_text(p_mode) USING ERRCODE = '22023';
  END IF;
END $$;
