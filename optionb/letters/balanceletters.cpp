#include "optionb/letters/balanceletters.h"

#include "core/platform/paths.h"
#include "core/report/wreport.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/datetext.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QWidget>

#include <cmath>

namespace wz {

QStringList PaymentMethodCodes(const QString &typed)
{
    QString bare = typed;
    bare.remove(QLatin1Char(' '));
    QStringList codes;
    for (const QString &c : bare.split(QLatin1Char(','), Qt::SkipEmptyParts))
        codes << c;
    return codes;
}

QString LanguageCode(const QString &line)
{
    return line.left(2).toUpper();
}

QString LetterTemplateName(bool reminder, bool envelope, const QString &language)
{
    if (reminder)
        return QStringLiteral("Felszol_") + language;
    return (envelope ? QStringLiteral("EgykozAblakos_") : QStringLiteral("Egykoz_")) + language;
}

QString LetterTemplateToEdit(const QString &programDir, const QString &companyAlias,
                             const QString &templateOverride, const QString &fileName)
{
    const QString own = ResolveIn(CompanyFolder(programDir, companyAlias), fileName);
    if (QFileInfo::exists(own))
        return own;
    const QString folder = templateOverride.isEmpty() ? programDir + QStringLiteral("sema/alap/")
                                                      : templateOverride;
    return ResolveIn(folder, fileName);
}

LetterHead LetterHeadOf(TUniSQLDatabase &company, int year)
{
    TUniSQLQuery q;
    // The year's row first; without one the newest.
    SqlOpen(q, company,
            QStringLiteral("SELECT CEGNEV1, CEGNEV2, IRSZ, VAROS, UTCA, BANKNEV, BANKSZLA FROM CEG"
                           " ORDER BY (EV = %1) DESC, EV DESC LIMIT 1")
                .arg(year));
    LetterHead h;
    if (q.Eof())
        return h;
    auto f = [&](const char *name) { return q.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    h.name = (f("CEGNEV1") + QLatin1Char(' ') + f("CEGNEV2")).trimmed();
    h.address = f("IRSZ") + QLatin1Char(' ') + f("VAROS") + QLatin1Char(' ') + f("UTCA");
    h.bank = f("BANKNEV") + QStringLiteral("  ") + f("BANKSZLA");
    h.city = f("VAROS");
    return h;
}

namespace {

const QString kInvoiceKinds = QStringLiteral("('KI','BE','NY','KJ')");

struct Side {
    QString account; // KONT1 (debit) or KONT2 (credit)
    QString target;  // TARTOZIK or KOVETEL
};

// The partner-side condition of one side: the account matches a ticked pattern.
QString AccountMatch(const QString &account, const LetterParams &p)
{
    QStringList patterns;
    if (p.customers)
        patterns << QStringLiteral("31%");
    if (!p.reminder && p.suppliers)
        patterns << QStringLiteral("454%") << QStringLiteral("455%");
    QStringList parts;
    for (const QString &pattern : patterns)
        parts << account + QStringLiteral(" LIKE ") + SqlText(pattern);
    return parts.isEmpty() ? QStringLiteral("FALSE") : QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

QList<LetterItem> CollectLetterItems(TUniSQLDatabase &company, const LetterParams &p,
                                     const QString &workstationKey)
{
    TWorkTable work(company, kLetterWorkTableStem, workstationKey);
    const QString table = work.Sql();
    SqlExec(company, QStringLiteral("CREATE TABLE %1 (PAZON char(8), FKSZ char(1), EV integer,"
                                    " TIPUS char(2), BIZSZAM char(10), PENZNEM char(3),"
                                    " TARTOZIK numeric(14,2), KOVETEL numeric(14,2))")
                         .arg(table));

    const QString due = FormatSqlDate(p.dueLimit);
    const QString performed = FormatSqlDate(p.performanceLimit);
    const QString y1 = QString::number(p.year1);
    const QString y2 = QString::number(p.year2);
    QString common = QStringLiteral("(T.HIBAJEL <> 'S' OR T.HIBAJEL IS NULL)");
    if (!p.partner.isEmpty())
        common += QStringLiteral(" AND T.PAZON = ") + SqlText(p.partner);
    const QString own = QStringLiteral("BIZTET T JOIN BIZFEJ F ON F.EV = T.EV AND F.TIPUS = T.TIPUS"
                                       " AND F.BIZSZAM = T.BIZSZAM");
    const QString linked = QStringLiteral("BIZTET T JOIN BIZFEJ L ON L.EV = T.KAPCSBIZ_EV AND"
                                          " L.TIPUS = T.KAPCSBIZ_TIP AND L.BIZSZAM = T.KAPCSBIZ_BSZ");
    const QString unlinkedLine = QStringLiteral("(T.KAPCSBIZ_BSZ = '' OR T.KAPCSBIZ_BSZ IS NULL)");
    const QString linkedLine = QStringLiteral("(T.KAPCSBIZ_BSZ <> '' AND T.KAPCSBIZ_BSZ IS NOT NULL)");
    const QString ownKey = QStringLiteral("T.EV, T.TIPUS, T.BIZSZAM");
    const QString linkedKey = QStringLiteral("T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ");
    const QString currency = p.reminder ? QStringLiteral(" AND %1.PENZNEM = ") + SqlText(p.currency)
                                        : QString();

    for (const Side &s : {Side{QStringLiteral("KONT1"), QStringLiteral("TARTOZIK")},
                          Side{QStringLiteral("KONT2"), QStringLiteral("KOVETEL")}}) {
        const QString base = common + QStringLiteral(" AND ") + AccountMatch(QStringLiteral("T.") + s.account, p);
        const QString amounts = s.target == QLatin1String("TARTOZIK") ? QStringLiteral("T.DEV, 0")
                                                                       : QStringLiteral("0, T.DEV");
        auto insert = [&](const QString &key, const QString &header, const QString &from,
                          const QString &where) {
            SqlExec(company,
                    QStringLiteral("INSERT INTO %1 (PAZON, FKSZ, EV, TIPUS, BIZSZAM, PENZNEM,"
                                   " TARTOZIK, KOVETEL) SELECT T.PAZON, LEFT(T.%2, 1), %3, %4.PENZNEM, %5"
                                   " FROM %6 WHERE %7")
                        .arg(table, s.account, key, header, amounts, from, base + QStringLiteral(" AND ") + where));
        };
        // Invoices and openings.
        QString invoices = QStringLiteral("T.JELLEG IN ") + kInvoiceKinds + QStringLiteral(" AND ") +
                           unlinkedLine + QStringLiteral(" AND F.DATUM3 <= ") + due;
        if (p.reminder)
            invoices += QStringLiteral(" AND T.EV >= ") + y1 + currency.arg(QStringLiteral("F"));
        else
            invoices += QStringLiteral(" AND T.EV BETWEEN %1 AND %2 AND F.DATUM1 <= %3").arg(y1, y2, performed);
        insert(ownKey, QStringLiteral("F"), own, invoices);
        // Unlinked lines of other kinds: only when asked for, never in a reminder.
        if (!p.reminder && p.unlinked)
            insert(ownKey, QStringLiteral("F"), own,
                   QStringLiteral("T.JELLEG NOT IN ") + kInvoiceKinds + QStringLiteral(" AND ") +
                       unlinkedLine + QStringLiteral(" AND T.EV BETWEEN %1 AND %2").arg(y1, y2));
        // Settlements, by the settled voucher.
        QString settlements = linkedLine + QStringLiteral(" AND T.KAPCSBIZ_EV >= ") + y1 +
                              QStringLiteral(" AND L.DATUM3 <= ") + due;
        if (p.reminder)
            settlements += currency.arg(QStringLiteral("L"));
        else
            settlements += QStringLiteral(" AND T.EV BETWEEN %1 AND %2 AND (L.JELLEG NOT IN %3 OR"
                                          " L.DATUM1 <= %4)")
                               .arg(y1, y2, kInvoiceKinds, performed);
        insert(linkedKey, QStringLiteral("L"), linked, settlements);
    }

    const QStringList methods = PaymentMethodCodes(p.methods);
    if (!p.reminder && p.moratorium > 0 && !methods.isEmpty())
        SqlExec(company,
                QStringLiteral("DELETE W FROM %1 W JOIN BIZFEJ B ON B.EV = W.EV AND B.TIPUS ="
                               " W.TIPUS AND B.BIZSZAM = W.BIZSZAM WHERE TRIM(B.ADATOK) <> '' AND"
                               " B.ADATOK IN (%2) AND DATE_ADD(B.DATUM3, INTERVAL %3 DAY) > %4")
                    .arg(table, SqlTextList(methods), QString::number(p.moratorium),
                         FormatSqlDate(p.letterDate)));

    QString order = QStringLiteral("W.PAZON, W.FKSZ, W.EV, W.TIPUS, W.BIZSZAM");
    if (p.orderByName && !p.reminder)
        order = QStringLiteral("MAX(P.PNEV1), MAX(P.PNEV2), ") + order;
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT W.PAZON, W.FKSZ, W.EV, W.TIPUS, W.BIZSZAM, W.PENZNEM,"
                           " SUM(W.TARTOZIK) AS SUMT, SUM(W.KOVETEL) AS SUMK, MAX(F.EBIZSZAM) AS"
                           " EBIZSZAM, MAX(F.DATUM1) AS DATUM1, MAX(F.DATUM2) AS DATUM2,"
                           " MAX(F.DATUM3) AS DATUM3, MAX(P.PNEV1) AS PNEV1, MAX(P.PNEV2) AS PNEV2,"
                           " MAX(P.IRSZ) AS IRSZ, MAX(P.VAROS) AS VAROS, MAX(P.CIM) AS CIM FROM %1 W"
                           " LEFT JOIN BIZFEJ F ON F.EV = W.EV AND F.TIPUS = W.TIPUS AND F.BIZSZAM ="
                           " W.BIZSZAM LEFT JOIN PARTNER P ON P.PAZON = W.PAZON GROUP BY W.PAZON,"
                           " W.FKSZ, W.EV, W.TIPUS, W.BIZSZAM, W.PENZNEM HAVING SUM(W.TARTOZIK) <>"
                           " SUM(W.KOVETEL) ORDER BY %2")
                .arg(table, order));
    QList<LetterItem> items;
    for (; !q.Eof(); q.Next()) {
        auto text = [&](const char *name) { return q.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
        auto date = [&](const char *name) { return q.FieldByName(QString::fromLatin1(name)).AsDate(); };
        LetterItem i;
        i.partner = text("PAZON");
        i.accountChar = text("FKSZ");
        i.year = text("EV").toInt();
        i.journal = text("TIPUS");
        i.number = text("BIZSZAM");
        i.currency = text("PENZNEM");
        i.debits = q.FieldByName(QStringLiteral("SUMT")).AsFloat();
        i.credits = q.FieldByName(QStringLiteral("SUMK")).AsFloat();
        const double diff = std::round((i.debits - i.credits) * 100.0) / 100.0;
        if (diff == 0)
            continue;
        i.receivable = diff > 0 ? diff : 0;
        i.liability = diff < 0 ? -diff : 0;
        i.documentNumber = text("EBIZSZAM");
        i.performed = date("DATUM1");
        i.dated = date("DATUM2");
        i.due = date("DATUM3");
        i.name1 = text("PNEV1");
        i.name2 = text("PNEV2");
        i.postcode = text("IRSZ");
        i.city = text("VAROS");
        i.street = text("CIM");
        items << i;
    }
    q.Close();
    work.Drop();
    return items;
}

namespace {

struct LetterTexts {
    QStringList intro;          // the letter's heading lines, the title first
    QStringList captions;       // column captions
    QString total, signature, performedBefore, performedAfter;
};

LetterTexts TextsOf(bool reminder, const QString &language)
{
    const QString rule = QStringLiteral("------------------------------------------------------------"
                                        "----------------------------------------");
    if (reminder) {
        if (language == QLatin1String("EN"))
            return {{rule, QStringLiteral("PAYMENT REMINDER"),
                     QStringLiteral("According to our records, the following amounts are due from you."),
                     QStringLiteral("Please take the necessary steps,")},
                    {QStringLiteral("Voucher"), QStringLiteral("Voucher date"), QStringLiteral("Due"),
                     QStringLiteral("Our receivable")},
                    QStringLiteral("Total:"), QStringLiteral("signature"), {}, {}};
        if (language == QLatin1String("GE"))
            return {{rule, QStringLiteral("ZAHLUNGSERINNERUNG"),
                     QStringLiteral("Laut unseren Aufzeichnungen bestehen Ihnen gegenüber folgende Forderungen."),
                     QStringLiteral("Bitte veranlassen Sie die notwendigen Schritte,")},
                    {QStringLiteral("Beleg"), QStringLiteral("Belegdatum"), QStringLiteral("Fällig"),
                     QStringLiteral("Unsere Forderung")},
                    QStringLiteral("Summe:"), QStringLiteral("Unterschrift"), {}, {}};
        return {{rule, QStringLiteral("FELSZÓLÍTÓ LEVÉL"),
                 QStringLiteral("Nyílvántartásunk szerint Önnel kapcsolatban a következő követeléseink állnak fenn."),
                 QStringLiteral("Kérjük a szükséges intézkedéseket tegyék meg,")},
                {QStringLiteral("Bizonylat"), QStringLiteral("Bizonylat kelte"),
                 QStringLiteral("Esedékesség"), QStringLiteral("Követelésünk")},
                QStringLiteral("Összesen:"), QStringLiteral("aláírás"), {}, {}};
    }
    if (language == QLatin1String("EN"))
        return {{rule, QStringLiteral("BALANCE CONFIRMATION (This is not a payment reminder)"),
                 QStringLiteral("According to our records, the following receivables and liabilities"),
                 QStringLiteral("are outstanding with you. Should you find any difference, please let us know,"),
                 QStringLiteral("and please take the necessary financial steps.")},
                {QStringLiteral("Voucher"), QStringLiteral("Performance"), QStringLiteral("Dated"),
                 QStringLiteral("Due"), QStringLiteral("Our receivable"), QStringLiteral("Our liability")},
                QStringLiteral("Total:"), QStringLiteral("signature"),
                QStringLiteral("The list above holds the open items performed before"), QString()};
    if (language == QLatin1String("GE"))
        return {{rule, QStringLiteral("SALDENMITTEILUNG (Keine Zahlungsaufforderung)"),
                 QStringLiteral("Laut unseren Aufzeichnungen bestehen Ihnen gegenüber folgende Forderungen"),
                 QStringLiteral("und Verbindlichkeiten. Falls Sie Abweichungen finden, teilen Sie uns diese bitte mit,"),
                 QStringLiteral("und treffen Sie die notwendigen finanziellen Maßnahmen.")},
                {QStringLiteral("Beleg"), QStringLiteral("Leistung"), QStringLiteral("Datum"),
                 QStringLiteral("Fällig"), QStringLiteral("Unsere Forderung"),
                 QStringLiteral("Unsere Verbindlichkeit")},
                QStringLiteral("Summe:"), QStringLiteral("Unterschrift"),
                QStringLiteral("Die obige Liste enthält die offenen Posten mit Leistung vor dem"), QString()};
    return {{rule, QStringLiteral("EGYENLEG KÖZLŐ LEVÉL (Nem fizetési felszólítás )"),
             QStringLiteral("Nyílvántartásunk szerint Önnel kapcsolatban a következő követeléseink és tartozásaink"),
             QStringLiteral("állnak fenn, ha eltérést találnak azt felénk jelezzék, valamint kérjük a szükséges pénzügyi  "),
             QStringLiteral("intézkedéseket tegyék meg,")},
            {QStringLiteral("Bizonylat"), QStringLiteral("Teljesítés"), QStringLiteral("Kelte"),
             QStringLiteral("Esedékesség"), QStringLiteral("Követelésünk"), QStringLiteral("Tartozásunk")},
            QStringLiteral("Összesen:"), QStringLiteral("aláírás"), QStringLiteral("A fenti lista"),
            QStringLiteral("-nél korábbi teljesítésű nyitott tételeket tartalmazza")};
}

constexpr int kLine = 16;
constexpr int kWidth = 616;
constexpr int kSlots = 5;

// The letter's bands: the partner group's header, detail and footer.
class LetterReport {
public:
    LetterReport(const LetterParams &p, const LetterOutput &out)
    {
        holder = new QWidget;
        holder->hide();
        report = NewNamed<TWreport>(holder, out.templateName);
        group = NewNamed<TWGroup>(report, QStringLiteral("WGroup1"));
        const QString language = out.templateName.section(QLatin1Char('_'), -1);
        const LetterTexts t = TextsOf(p.reminder, language);

        head = NewNamed<TWHeader>(group, QStringLiteral("WHeader1"));
        int top = 4;
        for (const char *id : {"WFCEGNEV", "WFCEGCIM", "WFBANK"}) {
            Field(head, QString::fromLatin1(id), 4, top, 400);
            top += kLine;
        }
        top += 8;
        Field(head, QStringLiteral("WFDPARTNEV"), 300, top, 300);
        if (out.envelope) {
            // The window of the envelope: the address on three lines.
            Field(head, QStringLiteral("WFDPARTIRSZ"), 300, top + kLine, 80);
            Field(head, QStringLiteral("WFDPARTVAROS"), 300, top + 2 * kLine, 300);
            Field(head, QStringLiteral("WFDPARTUTCA"), 300, top + 3 * kLine, 300);
            top += 4 * kLine;
        } else {
            Field(head, QStringLiteral("WFPARTCIM"), 300, top + kLine, 310);
            // The group e-mail reads the address parts on every page; the
            // printer does not clip a text to its field, so they stand in
            // the empty left margin of the code's row in the smallest type.
            for (const auto &[id, left] : {std::pair{"WFDPARTIRSZ", 4}, std::pair{"WFDPARTVAROS", 6},
                                           std::pair{"WFDPARTUTCA", 8}}) {
                auto *f = NewNamed<TWField>(head, QString::fromLatin1(id));
                f->setGeometry(left, top + 2 * kLine, 1, kLine);
                QFont tiny = f->font();
                tiny.setPointSize(1);
                f->setFont(tiny);
            }
            top += 2 * kLine;
        }
        Field(head, QStringLiteral("WFDPAZON"), 300, top + 2, 100);
        top += kLine + 8;
        for (const QString &line : t.intro) {
            Label(head, line, 4, top, 600);
            top += kLine;
        }
        top += 4;
        const QList<int> columns = p.reminder ? QList<int>{4, 150, 250, 380}
                                              : QList<int>{4, 150, 220, 290, 360, 460};
        for (int i = 0; i < t.captions.size(); ++i)
            Label(head, t.captions.at(i), columns.at(i), top, 100);
        head->resize(kWidth, top + kLine + 4);

        auto *detail = NewNamed<TWDetail>(group, QStringLiteral("WDetail1"));
        const QStringList ids = p.reminder
                                    ? QStringList{"BIZSZAM", "EBIZSZAM", "DATUM2", "DATUM3", "TEGY", "PENZNEM"}
                                    : QStringList{"BIZSZAM", "EBIZSZAM", "DATUM1", "DATUM2",
                                                  "DATUM3",  "TEGY",     "KEGY",   "PENZNEM"};
        const QList<int> cells = p.reminder ? QList<int>{4, 70, 250, 330, 380, 480}
                                            : QList<int>{4, 70, 150, 220, 290, 360, 460, 560};
        for (int i = 0; i < ids.size(); ++i)
            Field(detail, ids.at(i), cells.at(i), 1, i == 1 ? 78 : 66);
        detail->resize(kWidth, kLine + 2);

        foot = NewNamed<TWFooter>(group, QStringLiteral("WFooter1"));
        top = 4;
        Label(foot, t.intro.first(), 4, top, 600);
        top += kLine;
        Label(foot, t.total, 4, top, 80);
        if (p.reminder) {
            Field(foot, QStringLiteral("WFOSSZEG"), 380, top, 90);
            top += kLine;
        } else {
            for (int i = 1; i <= kSlots; ++i) {
                Field(foot, QStringLiteral("WFKOV%1").arg(i), 360, top, 90);
                Field(foot, QStringLiteral("WFTART%1").arg(i), 460, top, 90);
                Field(foot, QStringLiteral("WFPENZ%1").arg(i), 560, top, 40);
                top += kLine;
            }
            Label(foot, t.performedBefore, 4, top + 4, 90);
            Field(foot, QStringLiteral("WFTELJDAT"), 96, top + 4, 70);
            Label(foot, t.performedAfter, 168, top + 4, 400);
            top += kLine + 4;
        }
        Field(foot, QStringLiteral("WFKELT"), 4, top + 8, 300);
        Label(foot, QStringLiteral("..............................."), 400, top + 30, 180);
        Label(foot, t.signature, 450, top + 30 + kLine, 100);
        foot->resize(kWidth, top + 30 + 2 * kLine + 8);
    }
    ~LetterReport() { delete holder; }

    void Field(QWidget *band, const QString &id, int left, int top, int width)
    {
        auto *f = NewNamed<TWField>(band, id);
        f->setGeometry(left, top, width, kLine);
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
    TWGroup *group;
    TWHeader *head;
    TWFooter *foot;
    int labels = 0;
};

QString Amount(double value)
{
    return ReportCurrencyText(value, 2);
}

} // namespace

QString WriteLetterReport(const QList<LetterItem> &items, const LetterHead &head,
                          const LetterParams &p, const LetterOutput &out)
{
    LetterReport r(p, out);
    const QString templates = out.programDir + QStringLiteral("sema/alap");
    QDir().mkpath(templates);
    QDir().mkpath(out.privateDir);
    TWRPrinterPF printer;
    printer.OutputPrefix = out.privateDir;
    printer.ScaleToLayout();
    r.report->Printer = &printer;
    // A shipped or edited template stays; only its field list is renewed.
    if (QFileInfo::exists(ResolveIn(templates, out.templateName + QStringLiteral(".frm"))))
        r.report->WriteFieldList(templates, out.templateName);
    else
        r.report->WriteLayout(templates, out.templateName);

    r.Set(QStringLiteral("WFCEGNEV"), head.name);
    r.Set(QStringLiteral("WFCEGCIM"), head.address);
    r.Set(QStringLiteral("WFBANK"), head.bank);
    r.Set(QStringLiteral("WFTELJDAT"), DateDisplayText(p.performanceLimit));
    r.Set(QStringLiteral("WFKELT"), head.city + QStringLiteral(", ") + DateDisplayText(p.letterDate));

    auto openPartner = [&](const LetterItem &i) {
        // The stored code: the group e-mail looks the partner up by it.
        r.Set(QStringLiteral("WFDPAZON"), i.partner);
        r.Set(QStringLiteral("WFDPARTNEV"), i.name1);
        r.Set(QStringLiteral("WFDPARTIRSZ"), i.postcode);
        r.Set(QStringLiteral("WFDPARTVAROS"), i.city);
        r.Set(QStringLiteral("WFDPARTUTCA"), i.street);
        r.Set(QStringLiteral("WFPARTCIM"),
              i.postcode + QLatin1Char(' ') + i.city + QLatin1Char(' ') + i.street);
    };
    auto closePartner = [&](qsizetype first, qsizetype end) {
        double receivable = 0;
        QStringList currencies;
        QMap<QString, double> balance;
        for (qsizetype k = first; k < end; ++k) {
            const LetterItem &i = items.at(k);
            receivable += i.receivable;
            if (!currencies.contains(i.currency))
                currencies << i.currency;
            balance[i.currency] += i.receivable - i.liability;
        }
        r.Set(QStringLiteral("WFOSSZEG"), Amount(receivable));
        QStringList shown;
        for (const QString &c : currencies)
            if (std::abs(balance.value(c)) >= 0.005)
                shown << c;
        if (shown.size() > kSlots && out.tooManyCurrencies)
            out.tooManyCurrencies();
        for (int slot = 0; slot < kSlots; ++slot) {
            const QString c = shown.value(slot);
            const double b = c.isEmpty() ? 0 : balance.value(c);
            r.Set(QStringLiteral("WFKOV%1").arg(slot + 1), b > 0 ? Amount(b) : QString());
            r.Set(QStringLiteral("WFTART%1").arg(slot + 1), b < 0 ? Amount(-b) : QString());
            r.Set(QStringLiteral("WFPENZ%1").arg(slot + 1), c);
        }
    };
    qsizetype first = 0;
    if (!items.isEmpty())
        openPartner(items.first());
    r.report->BeginData(out.templateName);
    for (qsizetype k = 0; k < items.size(); ++k) {
        const LetterItem &i = items.at(k);
        if (k > 0 && i.partner != items.at(k - 1).partner) {
            closePartner(first, k);
            r.group->CloseGroups(printer);
            r.report->WriteRawLine(QStringLiteral("<NEWPAGE></NEWPAGE>"));
            openPartner(i);
            r.group->OpenGroups(printer);
            first = k;
        }
        r.Set(QStringLiteral("BIZSZAM"), i.journal + QLatin1Char('-') + i.number);
        r.Set(QStringLiteral("EBIZSZAM"), i.documentNumber);
        r.Set(QStringLiteral("DATUM1"), DateDisplayText(i.performed));
        r.Set(QStringLiteral("DATUM2"), DateDisplayText(i.dated));
        r.Set(QStringLiteral("DATUM3"), DateDisplayText(i.due));
        r.Set(QStringLiteral("TEGY"), Amount(i.receivable));
        r.Set(QStringLiteral("KEGY"), Amount(i.liability));
        r.Set(QStringLiteral("PENZNEM"), i.currency);
        r.group->ProcessRecord(printer);
    }
    closePartner(first, items.size());
    r.report->EndData();
    r.report->Printer = nullptr;
    return out.privateDir + out.templateName + QStringLiteral(".xml");
}

} // namespace wz
