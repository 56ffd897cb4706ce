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
