-- Indexes of a company database, run after create1.sql.
-- Windows-1250 text; statements end with ";"; lines beginning with "--" are comments.
CREATE INDEX CEGI1 ON CEG (EV);

-- ---- Chart of accounts, work numbers ----------------------------------------

CREATE UNIQUE INDEX IF NOT EXISTS GYUJTOKI1 ON GYUJTOK (EV, GYAZON);
CREATE UNIQUE INDEX IF NOT EXISTS MUNKASZAI1 ON MUNKASZA (EV, GYAZON);
CREATE INDEX IF NOT EXISTS MSZFKSZI1 ON MSZFKSZ (EV, MSZ);

-- ---- Posting lines -----------------------------------------------------------

CREATE INDEX IF NOT EXISTS BIZTETI1 ON BIZTET (EV, TIPUS, BIZSZAM, SORSZAM);
CREATE INDEX IF NOT EXISTS BIZTETI2 ON BIZTET (KONT1);
CREATE INDEX IF NOT EXISTS BIZTETI3 ON BIZTET (KONT2);
-- The stock of an account in a year (average exchange rate).
CREATE INDEX IF NOT EXISTS BIZTETI4 ON BIZTET (EV, KONT1);
CREATE INDEX IF NOT EXISTS BIZTETI5 ON BIZTET (EV, KONT2);
-- The record files' key 1 of the lines: a voucher's lines by journal first.
CREATE INDEX IF NOT EXISTS BIZTETREK1 ON BIZTET (TIPUS, EV, BIZSZAM, SORSZAM);

-- ---- Economic events and the journals' default lines -------------------------

CREATE INDEX IF NOT EXISTS GAZDESI1 ON GAZDES (EV, TULAJ, AZON, SORSZAM);
CREATE INDEX IF NOT EXISTS GAZDESI2 ON GAZDES (EV, AZON);

-- ---- Journals ----------------------------------------------------------------

CREATE UNIQUE INDEX IF NOT EXISTS BIZTIPI1 ON BIZTIP (EV, AZON);

-- ---- Voucher headers ---------------------------------------------------------

CREATE UNIQUE INDEX IF NOT EXISTS BIZFEJI1 ON BIZFEJ (EV, TIPUS, BIZSZAM);
CREATE INDEX IF NOT EXISTS BIZFEJI2 ON BIZFEJ (EBIZSZAM);

-- ---- Settlement: the lines that link a voucher ------------------------------

CREATE INDEX IF NOT EXISTS BIZTETKAPCS ON BIZTET (KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ);

-- ---- Partners ---------------------------------------------------------------

CREATE UNIQUE INDEX IF NOT EXISTS PARTNERI1 ON PARTNER (PAZON);
CREATE INDEX IF NOT EXISTS PARTNERI2 ON PARTNER (PNEV1);

-- ---- VAT analytics of the vouchers -------------------------------------------

CREATE INDEX IF NOT EXISTS AFA2002I1 ON AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM);
CREATE INDEX IF NOT EXISTS AFA2002I2 ON AFA2002 (TELJDAT);

-- ---- Voucher attachments --------------------------------------------------------

CREATE INDEX IF NOT EXISTS MELLEKLI1 ON MELLEKL (EV, TIPUS, BIZSZAM, SORSZAM);

-- ---- Voucher stores under way ------------------------------------------------

CREATE UNIQUE INDEX IF NOT EXISTS BIZFUGGI1 ON BIZFUGG (ZAR);
