-- Indexes of a company database, run after create1.sql.
-- Windows-1250 text; statements end with ";"; lines beginning with "--" are comments.
CREATE INDEX CEGI1 ON CEG (EV);
