#pragma once
// The year the ledger benchmarks run on: 500 accounts (classes 1-9 and
// their two-digit groups collective), `lines` posting lines in vouchers of
// ten lines, months 0-13, every 97th line cancelled. Made once per database.

#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"

#include <QString>

#include "support/benchrun.h"
#include "support/companybench.h"

#include <cstdio>

namespace benchsupport {

// The code of ordinary account i (0..449): class, group, two digits.
inline const char *const kLeafCode =
    "CONCAT(1 + (%1) DIV 50, 1 + ((%1) DIV 10) %% 5, LPAD(1 + (%1) %% 10, 2, '0'))";

inline QString Sql(QString text)
{
    return text.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

inline void GenerateLedgerYear(TUniSQLDatabase &db, int year, int lines)
{
    if (wz::SqlInteger(db, QStringLiteral("SELECT COUNT(*) FROM BIZTET")) == lines)
        return;
    std::printf("generating %d posting lines...\n", lines);
    wz::SqlExec(db, QStringLiteral("DELETE FROM BIZTET; DELETE FROM BIZFEJ; DELETE FROM GYUJTOK"));
    wz::SqlExec(db, Sql(QStringLiteral(
                            "INSERT INTO GYUJTOK (EV, GYAZON, TIPUS, GYNEV) SELECT %1, seq, 'LC', "
                            "CONCAT('Számlaosztály ', seq) FROM seq_1_to_9"))
                        .arg(year));
    wz::SqlExec(
        db, Sql(QStringLiteral("INSERT INTO GYUJTOK (EV, GYAZON, TIPUS, GYNEV) SELECT %1, "
                               "CONCAT(1 + seq DIV 5, 1 + seq %% 5), 'LC', CONCAT('Csoport ', seq) "
                               "FROM seq_0_to_44"))
                .arg(year));
    wz::SqlExec(db,
                Sql(QStringLiteral("INSERT INTO GYUJTOK (EV, GYAZON, TIPUS, GYNEV) SELECT %1, ") +
                    QString::fromLatin1(kLeafCode).arg(QStringLiteral("seq")) +
                    QStringLiteral(", '', CONCAT('Főkönyvi számla ', seq) FROM seq_0_to_449"))
                    .arg(year));
    const int vouchers = (lines + 9) / 10;
    wz::SqlExec(db, Sql(QStringLiteral(
                            "INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, PENZNEM, "
                            "JELLEG) SELECT ELT(1 + seq %% 4, 'KI', 'BE', 'PT', 'VE'), %1, "
                            "LPAD(seq, 10, '0'), seq %% 14, '2024-01-01' + INTERVAL (seq %% 366) "
                            "DAY, '2024-01-01' + INTERVAL (seq %% 366) DAY, 'HUF', "
                            "ELT(1 + seq %% 4, 'KI', 'BE', 'PT', 'VE') FROM seq_0_to_%2"))
                        .arg(year)
                        .arg(vouchers - 1));
    wz::SqlExec(db, Sql(QStringLiteral(
                            "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, PAZON, "
                            "KONT1, KONT2, JELLEG, HIBAJEL, PNZNEM) SELECT "
                            "ELT(1 + (seq DIV 10) %% 4, 'KI', 'BE', 'PT', 'VE'), %1, "
                            "LPAD(seq DIV 10, 10, '0'), seq %% 10 + 1, (seq DIV 10) %% 14, "
                            "(seq * 7919 %% 10000000) / 100, (seq * 7919 %% 10000000) / 100, "
                            "LPAD((seq DIV 10) %% 5000, 8, '0'), ") +
                        QString::fromLatin1(kLeafCode).arg(QStringLiteral("seq * 31 %% 450")) +
                        QStringLiteral(", ") +
                        QString::fromLatin1(kLeafCode).arg(QStringLiteral("seq * 17 %% 450")) +
                        QStringLiteral(", ELT(1 + (seq DIV 10) %% 4, 'KI', 'BE', 'PT', 'VE'), "
                                       "IF(seq %% 97 = 0, 'S', ''), 'HUF' FROM seq_0_to_%2"))
                        .arg(year)
                        .arg(lines - 1));
}

// The company `database` of a ledger benchmark with its generated year.
inline void OpenLedgerYear(TUniSQLDatabase &db, const BenchArgs &args, const char *database,
                           int year)
{
    ConnectBenchCompany(db, args.host, args.port, database);
    GenerateLedgerYear(db, year, args.size);
}

} // namespace benchsupport

using benchsupport::GenerateLedgerYear;
using benchsupport::OpenLedgerYear;
