// The check of a dump before it is loaded: what the dump programs write
// (ours today, and the older ones' archives) passes; a statement that acts
// beyond the database's own tables, or a command of the client, anywhere,
// is refused with its line.
#include "core/sql/dumpcheck.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

const char kMariaDbDump[] = R"(/*M!999999\- enable the sandbox mode */ 
-- MariaDB dump 10.19  Distrib 10.11.19-MariaDB, for debian-linux-gnu (x86_64)
--
-- Host: 127.0.0.1    Database: wzunodat001
-- ------------------------------------------------------
-- Server version	10.11.19-MariaDB-0+deb12u1

/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;
/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */;
/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */;
/*!40101 SET NAMES utf8mb4 */;
/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */;
/*!40103 SET TIME_ZONE='+00:00' */;
/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;
/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;
/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;
/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */;

--
-- Table structure for table `partner`
--

DROP TABLE IF EXISTS `partner`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `partner` (
  `PAZON` char(8) NOT NULL DEFAULT '',
  `PNEV1` varchar(40) DEFAULT NULL,
  `X` decimal(10,2) DEFAULT -1.50,
  `D` date DEFAULT '1900-01-01',
  `M` timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  `J` longtext CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT NULL CHECK (json_valid(`J`)),
  `B` longblob,
  PRIMARY KEY (`PAZON`),
  UNIQUE KEY `PARTNERI2` (`PNEV1`(10),`PAZON`),
  KEY `PARTNERI3` (`D`) USING BTREE
) ENGINE=Aria DEFAULT CHARSET=latin2 COLLATE=latin2_hungarian_ci PAGE_CHECKSUM=1 COMMENT='Partnerek; -- */';
/*!40101 SET character_set_client = @saved_cs_client */;

LOCK TABLES `partner` WRITE;
/*!40000 ALTER TABLE `partner` DISABLE KEYS */;
INSERT INTO `partner` VALUES
('A1','O\'Reilly; \\! touch /tmp/x; -- /* \"q\"',1.50,'2024-01-01','2024-01-01 00:00:00',NULL,_binary 'a\0b'),
('A2','system id; DROP DATABASE x;',-0.01,'2000-02-29','2024-01-01 00:00:00','{}',0x00FF),
('A3','It''s `here`',1e-3,'',DEFAULT,X'41',NULL);
/*!40000 ALTER TABLE `partner` ENABLE KEYS */;
UNLOCK TABLES;
/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;

/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;
/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */;
/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */;
/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */;
/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;

-- Dump completed on 2026-12-18 10:08:31
)";

// What the older editions' dump program wrote.
const char kOldDump[] = R"(# MySQL dump 8.23
#
# Host: localhost    Database: wzunodat001
#--------------------------------------------------------
# Server version	4.0.18-nt

#
# Table structure for table 'afa2002'
#

DROP TABLE IF EXISTS afa2002;
CREATE TABLE afa2002 (
  EV int(4) NOT NULL default '0',
  AFAKULCS decimal(6,2) default NULL,
  KEY AFA2002I1 (EV,AFAKULCS)
) TYPE=MyISAM;

INSERT INTO afa2002 VALUES (2002,25.00);
INSERT INTO afa2002 (EV, AFAKULCS) VALUES (2003,NULL),(2004,+5);
SET FOREIGN_KEY_CHECKS=0;
SET NAMES latin2;
SET AUTOCOMMIT=0;
SET SQL_MODE="NO_AUTO_VALUE_ON_ZERO, NO_ENGINE_SUBSTITUTION";
SET SQL_MODE='';
COMMIT;
INSERT INTO afa2002 VALUES (2005,27.00))";

TEST(DumpCheck, WhatTheDumpProgramsWritePasses)
{
    for (const char *script : {kMariaDbDump, kOldDump, "", "-- nothing but a comment\n", ";;"}) {
        const DumpVerdict v = CheckDumpScript(script);
        EXPECT_TRUE(v.accepted) << v.line << ": " << v.reason.toStdString() << "\n"
                                << v.statement.toStdString();
    }
}

TEST(DumpCheck, AnythingBeyondTheDatabasesOwnTablesIsRefusedWithItsLine)
{
    const char *refused[] = {
        // The client's own commands.
        "\\! touch /tmp/x;",
        "INSERT INTO t VALUES (1)\\! touch /tmp/x",
        "system id > /tmp/x;",
        "source /etc/passwd;",
        "delimiter //",
        "/*M!999999\\- enable the sandbox mode */ DROP DATABASE x;",
        "/*!40101 \\! id */;",
        "/* \\! id */ SET NAMES utf8;",
        "-- \\! id\nSET NAMES utf8;",
        // Other databases.
        "USE mysql;",
        "CREATE DATABASE evil;",
        "DROP DATABASE wzuno2003;",
        "CREATE TABLE wzuno2003.rossz (a int);",
        "CREATE TABLE `wzuno2003`.`rossz` (a int);",
        "INSERT INTO mysql.user VALUES (1);",
        "DROP TABLE IF EXISTS t, other.t;",
        "LOCK TABLES mysql.user WRITE;",
        "RENAME TABLE t TO other.t;",
        "ALTER TABLE t RENAME other.t;",
        "CREATE TABLE t (a int) SELECT * FROM mysql.user;",
        "CREATE TABLE t AS SELECT 1;",
        "CREATE TABLE t LIKE mysql.user;",
        "INSERT INTO t SELECT * FROM mysql.user;",
        "CREATE TABLE t (a int, FOREIGN KEY (a) REFERENCES other.t (a));",
        // Users, grants, roles.
        "GRANT ALL ON *.* TO 'x'@'%';",
        "CREATE USER x IDENTIFIED BY 'y';",
        "SET PASSWORD = PASSWORD('x');",
        "SET PASSWORD FOR root = 'x';",
        "SET ROLE admin;",
        "SET DEFAULT ROLE admin;",
        // Files.
        "LOAD DATA INFILE '/etc/passwd' INTO TABLE t;",
        "SELECT * FROM t INTO OUTFILE '/tmp/x';",
        "SELECT 1 INTO DUMPFILE '/tmp/x';",
        "INSERT INTO t VALUES (LOAD_FILE('/etc/passwd'));",
        "INSERT INTO t VALUES (1), (now());",
        "INSERT INTO t VALUES ((SELECT 1));",
        "CREATE TABLE t (a int) DATA DIRECTORY='/tmp';",
        "CREATE TABLE t (a int) ENGINE=CONNECT TABLE_TYPE=DOS FILE_NAME='/etc/passwd';",
        "CREATE TABLE t (a int) ENGINE=MRG_MyISAM UNION=(other.t);",
        "CREATE TABLE t (a text DEFAULT (LOAD_FILE('/etc/passwd')));",
        "CREATE TABLE t (a int CHECK (sleep(5)));",
        "CREATE TABLE t (a int, KEY k (a(sleep(5))));",
        "CREATE TABLE t (a int) PARTITION BY HASH(a) (PARTITION p DATA DIRECTORY='/tmp');",
        // Server settings and the session's parsing.
        "SET GLOBAL general_log = 1;",
        "SET @@global.read_only = 1;",
        "SET SESSION sql_log_bin = 0;",
        "SET sql_mode = 'NO_BACKSLASH_ESCAPES';",
        "SET sql_mode = 'NO_BACKSLASH_E\\SCAPES';",
        "SET sql_mode = 'NO_AUTO_VALUE_ON_ZERO,ORACLE';",
        "SET @m = 'NO_BACKSLASH_ESCAPES'; SET sql_mode = @m;",
        "SET @m = @@time_zone; SET sql_mode = @m;",
        "SET NAMES gbk;",
        "SET character_set_client = sjis;",
        "SET @a = LOAD_FILE('/etc/passwd');",
        "SET STATEMENT max_statement_time=1 FOR SELECT 1;",
        "FLUSH PRIVILEGES;",
        "SHUTDOWN;",
        "KILL 1;",
        "INSTALL SONAME 'ha_connect';",
        "DO SLEEP(1);",
        "CALL p();",
        "PREPARE s FROM @q;",
        "SELECT 1;",
        // Definers' rights.
        "/*!50001 CREATE VIEW `v` AS SELECT 1 */;",
        "/*!50003 CREATE*/ /*!50017 DEFINER=`root`@`localhost`*/ /*!50003 TRIGGER t BEFORE "
        "INSERT ON x FOR EACH ROW SET @a=1 */;",
        "CREATE PROCEDURE p() SELECT 1;",
        "CREATE EVENT e ON SCHEDULE EVERY 1 DAY DO DROP DATABASE x;",
        // A statement hidden from the client or from this check.
        "/*!40101 SET NAMES utf8; DROP DATABASE x */;",
        "SET NAMES utf8 */;",
        "/* never ends",
        "INSERT INTO t VALUES ('never ends);",
        "--; DROP DATABASE x;",
        "INSERT INTO t VALUES (1)\x01;",
    };
    for (const char *bad : refused) {
        const QByteArray script = QByteArray("SET NAMES utf8mb4;\n-- a line\n") + bad + "\n";
        const DumpVerdict v = CheckDumpScript(script);
        EXPECT_FALSE(v.accepted) << bad;
        EXPECT_EQ(v.line, 3) << bad << " " << v.reason.toStdString();
        EXPECT_FALSE(v.reason.isEmpty()) << bad;
    }
}

TEST(DumpCheck, TheMessageNamesTheLineAndTheStatement)
{
    const DumpVerdict v = CheckDumpScript("SET NAMES utf8;\nINSERT INTO t VALUES (1);\n"
                                          "INSERT INTO t\n VALUES (1); GRANT ALL ON *.* TO x;");
    ASSERT_FALSE(v.accepted);
    EXPECT_EQ(v.line, 4);
    EXPECT_EQ(v.statement, "GRANT ALL ON *.* TO x;");
    const QString message = DumpRefusedMessage(v);
    EXPECT_TRUE(message.startsWith("A mentés nem tölthető vissza")) << message.toStdString();
    EXPECT_TRUE(message.contains("4. sorában")) << message.toStdString();
    EXPECT_TRUE(message.endsWith("GRANT ALL ON *.* TO x;")) << message.toStdString();

    const DumpVerdict missing = CheckDumpFile("/nincs/ilyen/dbment.sql");
    EXPECT_FALSE(missing.accepted);
    EXPECT_TRUE(DumpRefusedMessage(missing).startsWith("A mentés SQL állománya nem olvasható"));
}

} // namespace
