-- Tables of a company database, run by the data module when it creates one.
-- Windows-1250 text; statements end with ";"; lines beginning with "--" are comments.

-- CEG: the company's own data, one row per accounting year. The technical
-- user's secrets are stored encrypted, hence the wider columns.
CREATE TABLE CEG (
  EV integer,
  CEGNEV1 char(40), CEGNEV2 char(40),
  IRSZ char(10), VAROS char(35), UTCA char(40),
  ADOSZAM char(15), CEGJEGYZ char(20), CEGVEZETO char(40),
  ALAKULT date, BEJEGYZ date, UGYINT char(40),
  ARFBANK char(10), ARFTIP integer,
  AFA1Tip integer, AFA1TOL integer, AFA1IG integer,
  AFA2Tip integer, AFA2TOL integer, AFA2IG integer,
  AFA3Tip integer, AFA3TOL integer, AFA3IG integer,
  AFA4Tip integer, AFA4TOL integer, AFA4IG integer,
  TORZSTOKE numeric(14,2), BANKNEV char(20), BANKSZLA char(30), TARTALEK char(20),
  CSAKHUF char(1), PENZFORGAFA char(1), ADOTIPUS char(20),
  TECUSR char(40), TECPSW varchar(160), TECSNK varchar(160), TECREK varchar(160),
  TECVAT char(40)
);

-- ---- Chart of accounts, work numbers ----------------------------------------

CREATE TABLE IF NOT EXISTS GYUJTOK (
  EV integer NOT NULL DEFAULT 0,
  GYAZON char(8) NOT NULL DEFAULT '',
  TIPUS char(2) NOT NULL DEFAULT '',
  GYNEV char(60) NOT NULL DEFAULT '',
  GYTULAJ char(3) NOT NULL DEFAULT '',
  JELLEG char(2) NOT NULL DEFAULT '',
  PARTNERKELL char(1) NOT NULL DEFAULT '',
  KLTVKELL char(1) NOT NULL DEFAULT '',
  TARTOZIK_0 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_1 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_2 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_3 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_4 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_5 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_6 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_7 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_8 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_9 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_10 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_11 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_12 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_13 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_14 numeric(14,2) NOT NULL DEFAULT 0,
  TARTOZIK_15 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_0 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_1 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_2 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_3 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_4 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_5 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_6 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_7 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_8 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_9 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_10 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_11 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_12 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_13 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_14 numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL_15 numeric(14,2) NOT NULL DEFAULT 0,
  MERLEGSORT char(6) NOT NULL DEFAULT '',
  MERLEGSORK char(6) NOT NULL DEFAULT '',
  TARTALEK char(5) NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS MUNKASZA (
  EV integer NOT NULL DEFAULT 0,
  GYAZON char(12) NOT NULL DEFAULT '',
  GYNEV char(40) NOT NULL DEFAULT '',
  GYTULAJ char(10) NOT NULL DEFAULT '',
  ALLAPOT char(1) NOT NULL DEFAULT 'N',
  TARTOZIK numeric(14,2) NOT NULL DEFAULT 0,
  KOVETEL numeric(14,2) NOT NULL DEFAULT 0,
  FELDAT date NOT NULL DEFAULT '1900-01-01',
  MODDAT date NOT NULL DEFAULT '1900-01-01',
  FELH char(6) NOT NULL DEFAULT '',
  GEP char(1) NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS MSZFKSZ (
  EV integer NOT NULL DEFAULT 0,
  MSZ char(12) NOT NULL DEFAULT '',
  FKSZ char(8) NOT NULL DEFAULT ''
);

-- ---- Posting lines -----------------------------------------------------------

CREATE TABLE IF NOT EXISTS BIZTET (
  TIPUS char(2) NOT NULL DEFAULT '',
  EV integer NOT NULL DEFAULT 0,
  BIZSZAM char(10) NOT NULL DEFAULT '',
  SORSZAM integer NOT NULL DEFAULT 0,
  HO integer NOT NULL DEFAULT 0,
  FT numeric(14,2) NOT NULL DEFAULT 0,
  DEV numeric(14,2) NOT NULL DEFAULT 0,
  PAZON char(8) NOT NULL DEFAULT '',
  GYAZON1 char(12) NOT NULL DEFAULT '',
  GYAZON2 char(12) NOT NULL DEFAULT '',
  GYAZON3 char(12) NOT NULL DEFAULT '',
  KAPCSBIZ_EV integer NOT NULL DEFAULT 0,
  KAPCSBIZ_TIP char(2) NOT NULL DEFAULT '',
  KAPCSBIZ_BSZ char(10) NOT NULL DEFAULT '',
  KONT1 char(8) NOT NULL DEFAULT '',
  KONT2 char(8) NOT NULL DEFAULT '',
  KONT3 char(8) NOT NULL DEFAULT '',
  KONT4 char(8) NOT NULL DEFAULT '',
  JELLEG char(2) NOT NULL DEFAULT '',
  SZOVEG char(40) NOT NULL DEFAULT '',
  IRANY char(1) NOT NULL DEFAULT '',
  HIBAJEL char(1) NOT NULL DEFAULT '',
  PNZNEM char(3) NOT NULL DEFAULT '',
  OSSZEGDEV numeric(14,2) NOT NULL DEFAULT 0,
  FELDAT date NOT NULL DEFAULT '1900-01-01',
  MODDAT date NOT NULL DEFAULT '1900-01-01',
  FELH char(6) NOT NULL DEFAULT '',
  GEP char(1) NOT NULL DEFAULT ''
);

-- ---- Economic events and the journals' default lines -------------------------

CREATE TABLE IF NOT EXISTS GAZDES (
  EV smallint NOT NULL DEFAULT 0,
  TULAJ char(8) NOT NULL DEFAULT '',
  AZON char(8) NOT NULL DEFAULT '',
  JELLEG char(3) NOT NULL DEFAULT '',
  SORSZAM smallint NOT NULL DEFAULT 0,
  SZOVEG char(40) NOT NULL DEFAULT '',
  TARTOZIK char(8) NOT NULL DEFAULT '',
  KOVETEL char(8) NOT NULL DEFAULT '',
  KEPLET char(20) NOT NULL DEFAULT '',
  TARTALEK char(20) NOT NULL DEFAULT ''
);

-- ---- Journals ----------------------------------------------------------------

CREATE TABLE IF NOT EXISTS BIZTIP (
  EV integer NOT NULL DEFAULT 0,
  AZON char(2) NOT NULL DEFAULT '',
  JELLEG char(2) NOT NULL DEFAULT '',
  NEV char(59) NOT NULL DEFAULT '',
  TELJKELTE char(1) NOT NULL DEFAULT 'N',
  AUTOSZAM char(1) NOT NULL DEFAULT 'N',
  SZAMFORMA char(10) NOT NULL DEFAULT '',
  KOVSZAM char(10) NOT NULL DEFAULT '',
  AFATIPUS char(4) NOT NULL DEFAULT '',
  DEFAFASZ integer NOT NULL DEFAULT 0,
  PENZNEM char(3) NOT NULL DEFAULT 'HUF',
  SZAMLAZO char(1) NOT NULL DEFAULT '',
  FORINTOSITAS integer NOT NULL DEFAULT 0,
  AFADATUM integer NOT NULL DEFAULT 0,
  FELDAT date NOT NULL DEFAULT '1900-01-01',
  MODDAT date NOT NULL DEFAULT '1900-01-01',
  FELH char(6) NOT NULL DEFAULT '',
  GEP char(1) NOT NULL DEFAULT ''
);

-- ---- Voucher headers ---------------------------------------------------------

CREATE TABLE IF NOT EXISTS BIZFEJ (
  TIPUS char(2) NOT NULL DEFAULT '',
  EV integer NOT NULL DEFAULT 0,
  BIZSZAM char(10) NOT NULL DEFAULT '',
  EBIZSZAM char(60) NOT NULL DEFAULT '',
  HO integer NOT NULL DEFAULT 0,
  DATUM1 date NOT NULL DEFAULT '1900-01-01',
  DATUM2 date NOT NULL DEFAULT '1900-01-01',
  DATUM3 date NOT NULL DEFAULT '1900-01-01',
  FT1 numeric(14,2) NOT NULL DEFAULT 0,
  FT2 numeric(14,2) NOT NULL DEFAULT 0,
  FT3 numeric(14,2) NOT NULL DEFAULT 0,
  FT4 numeric(14,2) NOT NULL DEFAULT 0,
  PENZNEM char(3) NOT NULL DEFAULT 'HUF',
  DEV1 numeric(14,2) NOT NULL DEFAULT 0,
  DEV2 numeric(14,2) NOT NULL DEFAULT 0,
  DEV3 numeric(14,2) NOT NULL DEFAULT 0,
  DEV4 numeric(14,2) NOT NULL DEFAULT 0,
  SZOVEG1 char(60) NOT NULL DEFAULT '',
  SZOVEG2 char(60) NOT NULL DEFAULT '',
  SZOVEG3 char(60) NOT NULL DEFAULT '',
  SZOVEG4 char(60) NOT NULL DEFAULT '',
  KONYVELENDO integer NOT NULL DEFAULT 0,
  ALL1 char(1) NOT NULL DEFAULT '',
  ALL2 char(1) NOT NULL DEFAULT '',
  KKAMAT double NOT NULL DEFAULT 0,
  ADATOK char(2) NOT NULL DEFAULT '',
  UTALAS char(1) NOT NULL DEFAULT '',
  FELSZOLITAS char(1) NOT NULL DEFAULT '',
  TARDEX char(1) NOT NULL DEFAULT '',
  PERES char(1) NOT NULL DEFAULT '',
  ATVETT char(1) NOT NULL DEFAULT '',
  EGYEBADATOK char(31) NOT NULL DEFAULT '',
  LEV3 char(1) NOT NULL DEFAULT '',
  FELDAT date NOT NULL DEFAULT '1900-01-01',
  MODDAT date NOT NULL DEFAULT '1900-01-01',
  FELH char(6) NOT NULL DEFAULT '',
  GEP char(1) NOT NULL DEFAULT '',
  JELLEG char(2) NOT NULL DEFAULT '',
  kisadozo char(1) NOT NULL DEFAULT ''
);

-- ---- Partners ---------------------------------------------------------------
-- The column order is part of the format: the change log copies rows by position.

CREATE TABLE IF NOT EXISTS PARTNER (
  PAZON char(8),
  PNEV1 char(40),
  PNEV2 char(39),
  EVALL char(1),
  BANK char(10),
  BANKSZ1_1 char(30),
  BANKSZ2 char(30),
  BANKSZ3 char(30),
  ADOSZAM_1 char(15),
  IRSZ char(10),
  ORSZAG char(2),
  MEGYE char(2),
  VAROS char(35),
  CIM char(40),
  JELLEG char(2),
  FIZMOD char(2),
  HATIDO integer,
  PENZNEM char(3),
  NYELV char(2),
  MEGJ char(80),
  AMENTES char(1),
  ALLAPOT char(1),
  FELDAT date,
  MODDAT date,
  FELH char(6),
  GEP char(1),
  EUADOSZAM char(16),
  PENZFORGAFA char(1),
  ADOTIPUS char(20)
);

-- ---- VAT analytics of the vouchers -------------------------------------------

-- AFA2002: a voucher's VAT lines under its key (NAPLO is the journal code);
-- amounts in the voucher's currency (DEV) and in forints (FT); TELJDAT and
-- ELVIKIMUT the VAT date as yyyymmdd; TENYLKIMUT the VAT statement that closed
-- the line; TARTALEK two blanks and the partner code.
CREATE TABLE IF NOT EXISTS AFA2002 (
  EV integer NOT NULL DEFAULT 0,
  NAPLO char(2) NOT NULL DEFAULT '',
  BIZSZAM char(10) NOT NULL DEFAULT '',
  SORSZAM integer NOT NULL DEFAULT 0,
  TELJDAT char(8) NOT NULL DEFAULT '',
  AFATIPUS char(4) NOT NULL DEFAULT '',
  AFASZ char(2) NOT NULL DEFAULT '',
  BRUTTODEV numeric(14,2) NOT NULL DEFAULT 0,
  NETTODEV numeric(14,2) NOT NULL DEFAULT 0,
  AFADEV numeric(14,2) NOT NULL DEFAULT 0,
  PENZNEM char(3) NOT NULL DEFAULT 'HUF',
  BRUTTOFT numeric(14,2) NOT NULL DEFAULT 0,
  NETTOFT numeric(14,2) NOT NULL DEFAULT 0,
  AFAFT numeric(14,2) NOT NULL DEFAULT 0,
  TE char(1) NOT NULL DEFAULT '',
  APPORT char(1) NOT NULL DEFAULT '',
  EU char(1) NOT NULL DEFAULT '',
  EVA char(1) NOT NULL DEFAULT '',
  MEGOSZT char(1) NOT NULL DEFAULT '',
  EBIZSZAM char(60) NOT NULL DEFAULT '',
  ELVIKIMUT char(8) NOT NULL DEFAULT '',
  TENYLKIMUT char(8) NOT NULL DEFAULT '',
  FL char(1) NOT NULL DEFAULT '',
  TARTALEK char(10) NOT NULL DEFAULT '',
  PENZFORGAFA char(1) NOT NULL DEFAULT 'N'
);

-- ---- Code table: the month lock of each year --------------------------------

-- PKOD: KODTIP "HO", KODAZ the year, KODMEGN one character per posting month
-- 0 to 14 ("I" closed, "N" open).
CREATE TABLE IF NOT EXISTS PKOD (
  KODTIP char(2) NOT NULL DEFAULT '',
  KODAZ char(6) NOT NULL DEFAULT '',
  KODMEGN char(60) NOT NULL DEFAULT ''
);

-- ---- Voucher attachments: numbered forms used by a voucher --------------------

CREATE TABLE IF NOT EXISTS MELLEKL (
  ev integer,
  tipus char(2),
  bizszam char(10),
  sorszam integer,
  kod char(8),
  stol char(20) NOT NULL DEFAULT '0',
  sig char(20) NOT NULL DEFAULT '0'
);

-- ---- Voucher stores under way ------------------------------------------------

-- BIZFUGG: a voucher store that has begun and not ended. ZAR names the server
-- lock that the storing session holds; MUVELET "U" a new voucher, "M" rows of a
-- stored voucher replaced (the old rows in MENTES); LEPES "E" while writing,
-- "T" once every row is written; TABLAZAR "I" when written under the voucher
-- tables' lock; KOVSZAM the journal's next number once the voucher is whole.
CREATE TABLE IF NOT EXISTS BIZFUGG (
  ZAR char(32) NOT NULL DEFAULT '',
  MUVELET char(1) NOT NULL DEFAULT '',
  LEPES char(1) NOT NULL DEFAULT '',
  TABLAZAR char(1) NOT NULL DEFAULT '',
  EV integer NOT NULL DEFAULT 0,
  TIPUS char(2) NOT NULL DEFAULT '',
  BIZSZAM char(10) NOT NULL DEFAULT '',
  KOVSZAM char(10) NOT NULL DEFAULT '',
  MENTES longtext,
  FELDAT datetime
);
