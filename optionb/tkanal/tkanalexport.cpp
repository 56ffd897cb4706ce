#include "optionb/tkanal/tkanalexport.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/worktable.h"
#include "core/text/textfile.h"

#include <QDateTime>
#include <QFile>

namespace wz {

namespace {

const QString kCustomerSupplier =
    QStringLiteral("(%1 LIKE '31%' OR %1 LIKE '44%' OR %1 LIKE '45%')");

// The starting date of a kind that has one (invoices, openings and the like).
QString SettleDateSql(const QString &alias)
{
    return QStringLiteral("CASE WHEN %1.JELLEG LIKE 'K%' OR %1.JELLEG IN ('BE','BJ','NY')"
                          " THEN DATE_FORMAT(%1.DATUM3, '%Y.%m.%d') ELSE '0000.00.00' END")
        .arg(alias);
}

QString DateSql(const QString &column)
{
    return QStringLiteral("DATE_FORMAT(%1, '%Y.%m.%d')").arg(column);
}

QString VoucherRefSql(const QString &year, const QString &journal, const QString &number)
{
    return QStringLiteral("CONCAT(%1, ' ', TRIM(%2), ' ', TRIM(%3))").arg(year, journal, number);
}

} // namespace

QStringList TkanalStepLabels()
{
    return {QStringLiteral("Táblák létrehozása"),
            QStringLiteral("Partner adatok exportálása"),
            QStringLiteral("Számlatükör adatok exportálása"),
            QStringLiteral("Inditó bizonylat adatok exportálása"),
            QStringLiteral("Kiegyenlitő bizonylat adatok exportálása"),
            QStringLiteral("NULL értékek javítása"),
            QStringLiteral("Táblák indexelése"),
            QStringLiteral("Leválogatás információk elmentése")};
}

QString TkanalLineKeySql(const QString &alias, const QString &side)
{
    return QStringLiteral("CONCAT(%1.EV, RPAD(%1.TIPUS, 2, ' '), RPAD(TRIM(%1.BIZSZAM), 10, ' '),"
                          " LPAD(%1.SORSZAM, 5, '0'), '%2')")
        .arg(alias, side);
}

TkanalOutcome ExportTkanal(TUniSQLDatabase &server, TUniSQLDatabase &target,
                           TUniSQLDatabase &company, const TkanalRequest &request,
                           const std::function<void(const QString &label)> &step)
{
    TkanalOutcome out;
    // The names reach the statements only as checked identifiers.
    if (!IsSqlIdentifier(request.companyDatabase) || !IsSqlIdentifier(request.target)) {
        out.message = QStringLiteral("Hibás adatbázis név: ") + request.companyDatabase;
        return out;
    }
    const QString co = QuoteSqlIdentifier(request.companyDatabase) + QLatin1Char('.');
    const QString y = QString::number(request.year);
    const QString y1 = QString::number(request.openingsCarry ? request.year : request.year - 1);
    const QStringList labels = TkanalStepLabels();
    auto at = [&](int n) {
        if (step)
            step(labels.at(n));
    };
    try {
        if (!server.Connected())
            server.Connect();
        if (!SqlHasRow(server,
                       QStringLiteral("SHOW DATABASES LIKE ") + SqlLikeWhole(request.target)))
            SqlExec(server, QStringLiteral("CREATE DATABASE IF NOT EXISTS ") +
                                QuoteSqlIdentifier(request.target));
        if (!target.Connected() || target.Databasename != request.target) {
            target.Disconnect();
            target.Databasename = request.target;
            target.Connect();
        }
        TNamedRunLock lock(target, QStringLiteral("export"));
        if (!lock.Held()) {
            out.message = QStringLiteral(
                "A TKANAL export egy másik munkaállomáson éppen fut, próbálja meg később!");
            return out;
        }
        if (!company.Connected())
            company.Connect();

        at(0);
        const QStringList tables{
            QStringLiteral("TKB (SORSZ char(22), PKOD char(10), EV char(4), FKSZ char(8),"
                           " IBSZ char(22), IDATUM char(10), IOSSZEG numeric(14,2),"
                           " IOSSZDEV numeric(14,2), IDEV char(3), SDAT char(10), IFIZMOD char(2),"
                           " KBSZ char(22), KDATUM char(10), KOSSZEG numeric(14,2),"
                           " KOSSZDEV numeric(14,2), KDEV char(3), HO numeric(2))"),
            QStringLiteral("TKBJEL (SORSZ char(22), IBJELLEG char(2), KBJELLEG char(2))"),
            QStringLiteral("TKSZT (EV char(4), FKSZ char(8), CSOMOPONT char(1), MEGNEV char(40),"
                           " TARTALEK char(20))"),
            QStringLiteral("TKP (PKOD char(10), PNEV char(40), PIRSZ char(12), PVAROS char(40),"
                           " PCIM char(40), PADO char(20), PBANK char(20), PBANKSZ char(30),"
                           " PENZNEM char(3), NYELV char(2), HATI numeric(3,0), TARTALEK char(20),"
                           " MANAGER char(8))"),
            QStringLiteral("TKINFO (CEGNEV char(40), CEGASZ char(11), DBNAME char(40),"
                           " FRISSITVE char(20), TARTALEK1 char(40), TARTALEK2 char(40),"
                           " TARTALEK3 char(40))")};
        for (const QString &t : tables) {
            DropWorkTable(target, t.section(QLatin1Char(' '), 0, 0));
            SqlExec(target, QStringLiteral("CREATE TABLE ") + t);
        }

        at(1);
        SqlExec(target, QStringLiteral(
                            "INSERT INTO TKP (PKOD, PNEV, PIRSZ, PVAROS, PCIM, PADO, PBANK,"
                            " PBANKSZ, PENZNEM, NYELV, HATI, TARTALEK, MANAGER) SELECT PAZON,"
                            " REPLACE(REPLACE(PNEV1, ';', ','), '\"', ''''), IRSZ, VAROS, CIM,"
                            " ADOSZAM_1, BANK, BANKSZ1_1, PENZNEM, NYELV, HATIDO, '', '' FROM ") +
                            co + QStringLiteral("PARTNER ORDER BY PAZON"));
        // A company without bonus contracts has no managers.
        if (TableExists(company, QStringLiteral("PKIEG"))) {
            TWorkTable work(company, QStringLiteral("WPKIEG_MAXEV"), request.workstationKey);
            SqlExec(company, QStringLiteral("CREATE TABLE ") + work.Sql() +
                                 QStringLiteral(" AS SELECT PAZON, MAX(EVIG) AS MAXEV FROM PKIEG"
                                                " GROUP BY PAZON"));
            SqlExec(company, QStringLiteral("CREATE INDEX WPKIEG1 ON ") + work.Sql() +
                                 QStringLiteral(" (PAZON)"));
            SqlExec(target, QStringLiteral("UPDATE TKP JOIN ") + co + work.Sql() +
                                QStringLiteral(" W ON W.PAZON=TKP.PKOD JOIN ") + co +
                                QStringLiteral("PKIEG P ON P.PAZON=W.PAZON AND P.EVIG=W.MAXEV"
                                               " SET TKP.MANAGER=P.MANAGER"));
        }

        at(2);
        SqlExec(target, QStringLiteral("INSERT INTO TKSZT (EV, FKSZ, CSOMOPONT, MEGNEV, TARTALEK)"
                                       " SELECT EV, GYAZON, IF(TIPUS='LC', 'T', 'F'), GYNEV, ' '"
                                       " FROM ") +
                            co + QStringLiteral("GYUJTOK WHERE EV BETWEEN ") + y1 +
                            QStringLiteral(" AND ") + y + QStringLiteral(" ORDER BY EV, GYAZON"));

        const QString lines = QStringLiteral(" FROM ") + co + QStringLiteral("BIZTET T JOIN ") +
                              co +
                              QStringLiteral("BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND"
                                             " F.BIZSZAM=T.BIZSZAM");
        const QString settled = QStringLiteral(" LEFT JOIN ") + co +
                                QStringLiteral("BIZFEJ S ON S.EV=T.KAPCSBIZ_EV AND"
                                               " S.TIPUS=T.KAPCSBIZ_TIP AND"
                                               " S.BIZSZAM=T.KAPCSBIZ_BSZ");
        const QString years = QStringLiteral(" WHERE T.EV BETWEEN ") + y1 +
                              QStringLiteral(" AND ") + y + QStringLiteral(" AND F.ALL1<>'S'");
        const QString live = QStringLiteral(" AND T.HIBAJEL<>'S'");
        struct Side {
            QString mark, account, amounts;
        };
        const Side sides[] = {
            {QStringLiteral("T"), QStringLiteral("T.KONT1"), QStringLiteral("T.FT, T.DEV, 0, 0")},
            {QStringLiteral("K"), QStringLiteral("T.KONT2"), QStringLiteral("0, 0, T.FT, T.DEV")}};
        const QString tkbColumns = QStringLiteral(
            "INSERT INTO TKB (SORSZ, PKOD, EV, FKSZ, IBSZ, IDATUM, IOSSZEG, IOSSZDEV, KOSSZEG,"
            " KOSSZDEV, IDEV, SDAT, IFIZMOD, KBSZ, KDATUM, KDEV, HO) SELECT ");

        at(3);
        const QString starting = QStringLiteral(" AND T.KAPCSBIZ_BSZ=''");
        for (const Side &s : sides) {
            const QString where =
                years + starting + QStringLiteral(" AND ") + kCustomerSupplier.arg(s.account);
            SqlExec(target,
                    tkbColumns + TkanalLineKeySql(QStringLiteral("T"), s.mark) +
                        QStringLiteral(", T.PAZON, F.EV, ") + s.account + QStringLiteral(", ") +
                        VoucherRefSql(QStringLiteral("F.EV"), QStringLiteral("F.TIPUS"),
                                      QStringLiteral("F.BIZSZAM")) +
                        QStringLiteral(", ") + DateSql(QStringLiteral("F.DATUM2")) +
                        QStringLiteral(", ") + s.amounts + QStringLiteral(", F.PENZNEM, ") +
                        SettleDateSql(QStringLiteral("F")) +
                        QStringLiteral(", F.ADATOK, '', '', '', F.HO") + lines + where + live);
            SqlExec(target,
                    QStringLiteral("INSERT INTO TKBJEL (SORSZ, IBJELLEG, KBJELLEG) SELECT ") +
                        TkanalLineKeySql(QStringLiteral("T"), s.mark) +
                        QStringLiteral(", F.JELLEG, ''") + lines + where);
        }

        at(4);
        const QString settling = QStringLiteral(" AND T.KAPCSBIZ_BSZ<>''");
        for (const Side &s : sides) {
            const QString where =
                years + settling + QStringLiteral(" AND ") + kCustomerSupplier.arg(s.account);
            SqlExec(target,
                    tkbColumns + TkanalLineKeySql(QStringLiteral("T"), s.mark) +
                        QStringLiteral(", T.PAZON, F.EV, ") + s.account + QStringLiteral(", ") +
                        VoucherRefSql(QStringLiteral("T.KAPCSBIZ_EV"),
                                      QStringLiteral("T.KAPCSBIZ_TIP"),
                                      QStringLiteral("T.KAPCSBIZ_BSZ")) +
                        QStringLiteral(", ") + DateSql(QStringLiteral("S.DATUM2")) +
                        QStringLiteral(", ") + s.amounts + QStringLiteral(", S.PENZNEM, ") +
                        SettleDateSql(QStringLiteral("S")) + QStringLiteral(", '', ") +
                        VoucherRefSql(QStringLiteral("F.EV"), QStringLiteral("F.TIPUS"),
                                      QStringLiteral("F.BIZSZAM")) +
                        QStringLiteral(", ") + DateSql(QStringLiteral("F.DATUM2")) +
                        QStringLiteral(", F.PENZNEM, F.HO") + lines + settled + where + live);
            SqlExec(target,
                    QStringLiteral("INSERT INTO TKBJEL (SORSZ, IBJELLEG, KBJELLEG) SELECT ") +
                        TkanalLineKeySql(QStringLiteral("T"), s.mark) +
                        QStringLiteral(", S.JELLEG, F.JELLEG") + lines + settled + where);
        }

        at(5);
        SqlExec(target, QStringLiteral("UPDATE TKBJEL SET IBJELLEG='' WHERE IBJELLEG IS NULL"));
        // The items of the year before count as opening items.
        SqlExec(target, QStringLiteral("UPDATE TKB SET EV='") + y +
                            QStringLiteral("', HO=0 WHERE EV<'") + y + QStringLiteral("'"));

        at(6);
        QFile script(request.indexScript);
        if (!request.indexScript.isEmpty() && script.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(script.read(1024 * 1024));
            for (const QString &statement : text.split(QLatin1Char(';')))
                if (!statement.trimmed().isEmpty())
                    SqlExec(target, statement.trimmed());
        }

        at(7);
        SqlExec(target,
                QStringLiteral("INSERT INTO TKINFO (CEGNEV, CEGASZ, DBNAME, FRISSITVE, TARTALEK1,"
                               " TARTALEK2, TARTALEK3) VALUES (") +
                    SqlText(request.companyName) + QStringLiteral(", '', ") +
                    SqlText(request.companyDatabase) + QStringLiteral(", ") +
                    SqlText(QDateTime::currentDateTime().toString(
                        QStringLiteral("yyyy.MM.dd hh:mm:ss"))) +
                    QStringLiteral(", '', '', '')"));
    } catch (const EMessageError &e) {
        out.message = e.Message();
        return out;
    }
    out.done = true;
    return out;
}

} // namespace wz
