#include "customerfirm/reconciliation.h"

#include "core/platform/paths.h"
#include "core/report/wreport.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/datetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace wz {

namespace {

const QString kColumns = QStringLiteral("bizszam, kapcsbiz_ev, kapcsbiz_bsz, kapcsbiz_tip, datum2,"
                                        " pazon, pnev1, irsz, varos, cim, osszegdev, feldolgdat");
const QString kMarked = QStringLiteral("T.JELLEG = 'BA' AND T.SZOVEG LIKE ") + SqlLikePrefix(QStringLiteral("[=]"));

QString Period(const QString &column, const QDate &from, const QDate &to)
{
    return column + QStringLiteral(" BETWEEN ") + FormatSqlDate(from) + QStringLiteral(" AND ") +
           FormatSqlDate(to);
}

} // namespace

QString ProcessingDateText(const QDate &date)
{
    return DateDisplayText(date);
}

void CreateReconciliationTable(TUniSQLDatabase &db)
{
    if (TableExists(db, kReconciliationTable))
        return;
    SqlExec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS VELMORAPUEGY (bizszam char(10),"
                               " kapcsbiz_ev integer, kapcsbiz_bsz char(10), kapcsbiz_tip char(2),"
                               " datum2 date, pazon char(8), pnev1 char(40), irsz char(10),"
                               " varos char(35), cim char(40), osszegdev numeric(14,2),"
                               " feldolgdat char(10))"));
    SqlExecIgnoringErrors(db, {QStringLiteral("CREATE INDEX velmorapuegyi1 ON VELMORAPUEGY (datum2)")});
}

void UpgradeReconciliationTable(TUniSQLDatabase &db, const QDate &today)
{
    if (!TableExists(db, kReconciliationTable) ||
        !ColumnType(db, kReconciliationTable, QStringLiteral("feldolgdat")).isEmpty())
        return;
    SqlExec(db, QStringLiteral("ALTER TABLE VELMORAPUEGY ADD feldolgdat char(10)"));
    SqlExec(db, QStringLiteral("UPDATE VELMORAPUEGY SET feldolgdat = ") +
                    SqlText(ProcessingDateText(today)));
}

QString ReconciliationWorkTable(const QString &workstationKey)
{
    return WorkTableName(QStringLiteral("wpugyipazon"), workstationKey);
}

void BuildReconciliationPartners(TUniSQLDatabase &db, const QDate &from, const QDate &to,
                                 const QString &workstationKey)
{
    const QString name = ReconciliationWorkTable(workstationKey);
    DropWorkTable(db, name);
    SqlExec(db, QStringLiteral("CREATE TABLE %1 (pazon char(8), pnev1 char(40), irsz char(10),"
                               " varos char(35), cim char(40))")
                    .arg(QuoteSqlIdentifier(name)));
    SqlExec(db, QStringLiteral("INSERT INTO %1 (pazon, pnev1, irsz, varos, cim) SELECT DISTINCT"
                               " P.PAZON, P.PNEV1, P.IRSZ, P.VAROS, P.CIM FROM BIZTET T JOIN BIZFEJ F"
                               " ON F.EV = T.EV AND F.TIPUS = T.TIPUS AND F.BIZSZAM = T.BIZSZAM JOIN"
                               " PARTNER P ON P.PAZON = T.PAZON WHERE %2 AND %3 ORDER BY P.PNEV1")
                    .arg(QuoteSqlIdentifier(name), kMarked, Period(QStringLiteral("F.DATUM2"), from, to)));
}

void RemoveReconciliationPartner(TUniSQLDatabase &db, const QString &workstationKey,
                                 const QString &partner)
{
    SqlExec(db, QStringLiteral("DELETE FROM %1 WHERE pazon = ")
                        .arg(QuoteSqlIdentifier(ReconciliationWorkTable(workstationKey))) +
                    SqlText(partner));
}

int OpeningYear(TUniSQLDatabase &db, const QDate &to)
{
    const int year = to.year();
    return SqlHasRow(db, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE TIPUS = 'NY' AND EV = %1 LIMIT 1")
                             .arg(year))
               ? year
               : year - 1;
}

void ProcessReconciliation(TUniSQLDatabase &db, const QDate &from, const QDate &to,
                           const QString &workstationKey, const QDate &processed,
                           const std::function<void()> &afterDelete)
{
    CreateReconciliationTable(db);
    const int openingYear = OpeningYear(db, to);
    const QString work = QuoteSqlIdentifier(ReconciliationWorkTable(workstationKey));
    const QString stamp = SqlText(ProcessingDateText(processed));
    const QString period = Period(QStringLiteral("datum2"), from, to);
    // The period's rows as they stand, put back when the processing fails.
    const QList<QStringList> old = SqlTextRows(
        db, QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM VELMORAPUEGY WHERE ") + period);

    const QString lock =
        QStringLiteral("LOCK TABLES VELMORAPUEGY WRITE, BIZTET AS T READ, BIZFEJ AS F READ,"
                       " PARTNER AS P READ, %1 AS W READ, BIZTET AS U READ, BIZFEJ AS G READ,"
                       " %1 AS X READ")
            .arg(work);
    auto restore = [&] {
        SqlExec(db, QStringLiteral("DELETE FROM VELMORAPUEGY WHERE ") + period);
        for (const QStringList &row : old) {
            QStringList values;
            for (int i = 0; i < row.size(); ++i) {
                const bool number = i == 1 || i == 10;
                values << (number ? QString::number(row.at(i).toDouble(), 'f', i == 1 ? 0 : 2)
                           : i == 4 && row.at(i).isEmpty() ? QStringLiteral("NULL")
                                                           : SqlText(row.at(i)));
            }
            SqlExec(db, QStringLiteral("INSERT INTO VELMORAPUEGY (") + kColumns +
                            QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) +
                            QLatin1Char(')'));
        }
    };
    WriteUnderTableLock(
        db, lock,
        [&] {
            SqlExec(db, QStringLiteral("DELETE FROM VELMORAPUEGY WHERE ") + period);
            if (afterDelete)
                afterDelete();
            // One statement, its second half under aliases of its own: Aria lost
            // the rows of a second INSERT ... SELECT under the same lock.
            SqlExec(db,
                    QStringLiteral("INSERT INTO VELMORAPUEGY (%1) SELECT T.BIZSZAM, T.KAPCSBIZ_EV,"
                                   " T.KAPCSBIZ_BSZ, T.KAPCSBIZ_TIP, F.DATUM2, W.pazon, W.pnev1,"
                                   " W.irsz, W.varos, W.cim, IF(T.IRANY = '+', T.OSSZEGDEV,"
                                   " -T.OSSZEGDEV), %2 FROM BIZTET T JOIN BIZFEJ F ON F.EV = T.EV"
                                   " AND F.TIPUS = T.TIPUS AND F.BIZSZAM = T.BIZSZAM JOIN %3 W ON"
                                   " W.pazon = T.PAZON WHERE %4 AND %5 AND F.ALL1 <> 'S'")
                            .arg(kColumns, stamp, work, kMarked,
                                 Period(QStringLiteral("F.DATUM2"), from, to)) +
                        QStringLiteral(" UNION ALL SELECT 'Nyitott', G.EV, G.BIZSZAM,"
                                       " G.TIPUS, %1, P.PAZON, MAX(P.PNEV1), MAX(P.IRSZ), MAX(P.VAROS),"
                                       " MAX(P.CIM), MAX(G.FT3 - G.FT4), %2 FROM BIZFEJ G JOIN BIZTET U"
                                       " ON U.EV = G.EV AND U.TIPUS = G.TIPUS AND U.BIZSZAM = G.BIZSZAM"
                                       " JOIN %3 X ON X.pazon = U.PAZON JOIN PARTNER P ON P.PAZON ="
                                       " U.PAZON WHERE G.JELLEG IN ('KI', 'KJ', 'NY') AND (U.KONT1 LIKE"
                                       " '311%' OR U.KONT2 LIKE '311%') AND G.ALL1 <> 'S' AND G.EV >= %4"
                                       " AND (ABS(G.FT4) < ABS(G.FT3) - 3 OR ABS(G.FT4) > ABS(G.FT3) +"
                                       " 3) GROUP BY G.EV, G.TIPUS, G.BIZSZAM, P.PAZON")
                            .arg(FormatSqlDate(to), stamp, work)
                            .arg(openingYear));
        },
        restore);
}

namespace {

constexpr int kLine = 16;
constexpr int kWidth = 616;

struct PuegyReport {
    PuegyReport()
    {
        holder = new QWidget;
        holder->hide();
        report = NewNamed<TWreport>(holder, QStringLiteral("PUEGY"));
        partner = NewNamed<TWGroup>(report, QStringLiteral("WGroup1"));
        auto *head = NewNamed<TWHeader>(partner, QStringLiteral("WHeader1"));
        head->RepeatNewpage = false;
        Label(head, QStringLiteral("Feladó:"), 4, 4, 60);
        int top = 4;
        for (const char *id : {"WFCEGNEV", "WFCEGVAROS", "WFCEGUTCA", "WFCEGIRSZ"}) {
            Field(head, QString::fromLatin1(id), 70, top, 260);
            top += kLine;
        }
        top += 8;
        Label(head, QStringLiteral("Címzett:"), 300, top, 60);
        for (const char *id : {"WFPNEV1", "WFPVAROS", "WFPCIM", "WFPIRSZ"}) {
            Field(head, QString::fromLatin1(id), 370, top, 240);
            top += kLine;
        }
        top += 8;
        Label(head, QStringLiteral("Vevőkód:"), 4, top, 60);
        Field(head, QStringLiteral("WFPAZON"), 70, top, 100);
        top += kLine + 4;
        Label(head, QStringLiteral("Tárgy:Pénzügyi egyeztetés, a beérkezett kiegyenlítések"
                                   " könyveléséről és az aktuális nyitott tételekről"),
              4, top, 600);
        top += kLine;
        Label(head, QStringLiteral("időszak:"), 4, top, 60);
        Field(head, QStringLiteral("WFIDOSZAK"), 70, top, 200);
        head->resize(kWidth, top + kLine + 8);

        block = NewNamed<TWGroup>(partner, QStringLiteral("WGroup2"));
        auto *blockHead = NewNamed<TWHeader>(block, QStringLiteral("WHeader2"));
        blockHead->RepeatNewpage = false;
        Field(blockHead, QStringLiteral("WFCIM1"), 4, 2, 600);
        Field(blockHead, QStringLiteral("WFCIM2"), 4, 2 + kLine, 600);
        const QList<int> columns{4, 110, 230, 350, 470};
        for (int i = 0; i < columns.size(); ++i)
            Field(blockHead, QStringLiteral("WFOSZLOP%1").arg(i + 1), columns.at(i), 4 + 2 * kLine, 110);
        blockHead->resize(kWidth, 8 + 3 * kLine);
        auto *detail = NewNamed<TWDetail>(block, QStringLiteral("WDetail1"));
        for (int i = 0; i < columns.size(); ++i)
            Field(detail, QStringLiteral("WFSOR%1").arg(i + 1), columns.at(i), 1, 110);
        detail->resize(kWidth, kLine + 2);
        auto *blockFoot = NewNamed<TWFooter>(block, QStringLiteral("WFooter2"));
        Field(blockFoot, QStringLiteral("WFOSSZESEN"), 4, 2, 100);
        Field(blockFoot, QStringLiteral("WFOSSZEG"), 110, 2, 110);
        blockFoot->resize(kWidth, kLine + 8);

        auto *foot = NewNamed<TWFooter>(partner, QStringLiteral("WFooter1"));
        Label(foot, QStringLiteral("Budapest,"), 4, 12, 70);
        Field(foot, QStringLiteral("WFFELDOLGDAT"), 76, 12, 100);
        // The signatory's name is a line of the template, filled in through its editor.
        Label(foot, QStringLiteral("................................"), 380, 44, 200);
        Label(foot, QStringLiteral("Gazdasági Igazgató"), 410, 44 + kLine, 160);
        foot->resize(kWidth, 50 + 2 * kLine);
    }
    ~PuegyReport() { delete holder; }
    void Field(QWidget *band, const QString &id, int left, int top, int width)
    {
        NewNamed<TWField>(band, id)->setGeometry(left, top, width, kLine);
    }
    void Label(QWidget *band, const QString &text, int left, int top, int width)
    {
        auto *l = NewNamed<TWLabel>(band, QStringLiteral("WLabel%1").arg(++labels));
        l->setGeometry(left, top, width, kLine);
        l->setText(text);
    }
    void Set(const QString &id, const QString &value)
    {
        if (auto *f = report->findChild<TWField *>(id))
            f->Hint = value;
    }
    QWidget *holder;
    TWreport *report;
    TWGroup *partner, *block;
    int labels = 0;
};

QString Amount(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

QString WriteReconciliationLetters(TUniSQLDatabase &db, const QDate &from, const QDate &to,
                                   const QString &partner, const ReconciliationTarget &target)
{
    if (!TableExists(db, kReconciliationTable))
        return QString();
    QString where = Period(QStringLiteral("R.datum2"), from, to);
    if (!partner.isEmpty())
        where += QStringLiteral(" AND R.pazon = ") + SqlText(partner);
    // Settlements first, then the open items; the settled invoice beside each line.
    const QList<QStringList> rows = SqlTextRows(
        db, QStringLiteral("SELECT R.pazon, R.pnev1, R.irsz, R.varos, R.cim, IF(R.bizszam ="
                           " 'Nyitott', 'Nyitott', '       ') AS fajta, IF(R.bizszam = 'Nyitott',"
                           " NULL, R.datum2) AS datum, R.osszegdev, R.kapcsbiz_bsz, B.DEV3,"
                           " B.DATUM3, R.feldolgdat, R.bizszam FROM VELMORAPUEGY R LEFT JOIN BIZFEJ"
                           " B ON B.EV = R.kapcsbiz_ev AND B.TIPUS = R.kapcsbiz_tip AND B.BIZSZAM ="
                           " R.kapcsbiz_bsz AND B.ALL1 <> 'S' WHERE ") +
                where +
                QStringLiteral(" ORDER BY R.pnev1, R.pazon, fajta, datum, R.bizszam"));
    if (rows.isEmpty())
        return QString();
    const QList<QStringList> company = SqlTextRows(
        db, QStringLiteral("SELECT CEGNEV1, VAROS, UTCA, IRSZ FROM CEG ORDER BY (EV = %1) DESC,"
                           " EV DESC LIMIT 1")
                .arg(from.year()));

    PuegyReport r;
    const QString templates = target.programDir + QStringLiteral("sema/alap");
    QDir().mkpath(templates);
    QDir().mkpath(target.privateDir);
    TWRPrinterPF printer;
    printer.OutputPrefix = target.privateDir;
    printer.ScaleToLayout();
    r.report->Printer = &printer;
    if (QFileInfo::exists(ResolveIn(templates, QStringLiteral("PUEGY.frm"))))
        r.report->WriteFieldList(templates, QStringLiteral("PUEGY"));
    else
        r.report->WriteLayout(templates, QStringLiteral("PUEGY"));

    const QStringList c = company.value(0);
    r.Set(QStringLiteral("WFCEGNEV"), c.value(0).trimmed());
    r.Set(QStringLiteral("WFCEGVAROS"), c.value(1).trimmed());
    r.Set(QStringLiteral("WFCEGUTCA"), c.value(2).trimmed());
    r.Set(QStringLiteral("WFCEGIRSZ"), c.value(3).trimmed());
    r.Set(QStringLiteral("WFIDOSZAK"), DateDisplayText(from) + QStringLiteral(" - ") + DateDisplayText(to));

    auto date = [](const QString &sql) { return DateDisplayText(QDate::fromString(sql, Qt::ISODate)); };
    auto openPartner = [&](const QStringList &row) {
        r.Set(QStringLiteral("WFPAZON"), row.at(0).trimmed());
        r.Set(QStringLiteral("WFPNEV1"), row.at(1).trimmed());
        r.Set(QStringLiteral("WFPIRSZ"), row.at(2).trimmed());
        r.Set(QStringLiteral("WFPVAROS"), row.at(3).trimmed());
        r.Set(QStringLiteral("WFPCIM"), row.at(4).trimmed());
        r.Set(QStringLiteral("WFFELDOLGDAT"), row.at(11).trimmed());
    };
    auto openBlock = [&](const QStringList &row) {
        const bool open = row.at(5) == QLatin1String("Nyitott");
        r.Set(QStringLiteral("WFCIM1"), open ? QStringLiteral("Nyitott tételek") : QString());
        r.Set(QStringLiteral("WFCIM2"),
              open ? QStringLiteral("A fenti beérkezett utalások lekönyvelése után az alábbi"
                                    " nyitott tételeket tartjuk nyílván:")
                   : QString());
        const QStringList titles =
            open ? QStringList{QStringLiteral("Nyitott összeg"), QStringLiteral("Számlaszám"),
                               QStringLiteral("Számla összege"), QStringLiteral("Számla esedékessége"),
                               QString()}
                 : QStringList{QStringLiteral("Bank dátum"), QStringLiteral("Összeg"),
                               QStringLiteral("Számlaszám"), QStringLiteral("Számla összege"),
                               QStringLiteral("Számla esedékessége")};
        for (int i = 0; i < titles.size(); ++i)
            r.Set(QStringLiteral("WFOSZLOP%1").arg(i + 1), titles.at(i));
    };
    double sum = 0;
    auto closeBlock = [&](const QStringList &row) {
        const bool open = row.at(5) == QLatin1String("Nyitott");
        r.Set(QStringLiteral("WFOSSZESEN"), open ? QString() : QStringLiteral("Összesen"));
        r.Set(QStringLiteral("WFOSSZEG"), open ? QString() : Amount(sum));
        sum = 0;
    };
    openPartner(rows.first());
    openBlock(rows.first());
    r.report->BeginData(QStringLiteral("PUEGY"));
    for (int k = 0; k < rows.size(); ++k) {
        const QStringList &row = rows.at(k);
        if (k > 0) {
            const QStringList &prev = rows.at(k - 1);
            if (row.at(0) != prev.at(0)) {
                closeBlock(prev);
                r.partner->CloseGroups(printer);
                r.report->WriteRawLine(QStringLiteral("<NEWPAGE></NEWPAGE>"));
                openPartner(row);
                openBlock(row);
                r.partner->OpenGroups(printer);
            } else if (row.at(5) != prev.at(5) || row.at(6) != prev.at(6)) {
                closeBlock(prev);
                r.block->CloseGroups(printer);
                openBlock(row);
                r.block->OpenGroups(printer);
            }
        }
        const bool open = row.at(5) == QLatin1String("Nyitott");
        const double amount = row.at(7).toDouble();
        const QString invoiceAmount = Amount(row.at(9).toDouble());
        const QString due = row.at(10).isEmpty() ? QString() : date(row.at(10));
        const QStringList cells =
            open ? QStringList{Amount(amount), row.at(8).trimmed(), invoiceAmount, due, QString()}
                 : QStringList{date(row.at(6)), Amount(amount), row.at(8).trimmed(), invoiceAmount, due};
        for (int i = 0; i < cells.size(); ++i)
            r.Set(QStringLiteral("WFSOR%1").arg(i + 1), cells.at(i));
        sum += amount;
        r.partner->ProcessRecord(printer);
    }
    closeBlock(rows.last());
    r.report->EndData();
    r.report->Printer = nullptr;
    return target.privateDir + QStringLiteral("PUEGY.xml");
}

QString ReconciliationTemplateToEdit(const ReconciliationTarget &target)
{
    const QString own = CompanyFolder(target.programDir, target.companyAlias);
    const QString alap = target.programDir + QStringLiteral("sema/alap/");
    if (!QFileInfo::exists(ResolveIn(own, QStringLiteral("PUEGY.frm")))) {
        QDir().mkpath(own);
        for (const QString &name : {QStringLiteral("PUEGY.frm"), QStringLiteral("PUEGY.def")}) {
            const QString source = ResolveIn(alap, name);
            if (QFileInfo::exists(source))
                QFile::copy(source, own + name);
        }
    }
    const QString file = ResolveIn(own, QStringLiteral("PUEGY.frm"));
    return QFileInfo::exists(file) ? file : QString();
}

} // namespace wz
