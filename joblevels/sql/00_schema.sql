-- The tables of this subsystem, applied before its functions.
\ir schema/001_joblevels.sql
