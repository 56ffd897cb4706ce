#include "exchange/handoverimport.h"

#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/money.h"
#include "exchange/handoverformat.h"
#include "masterdata/companies/companydata.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QFile>
#include <QMap>

#include <cmath>

namespace wz {

namespace {

namespace h = handover;
namespace a = handover::attr;

const QString kNoVoucherNumber = QStringLiteral("0000000000");

QString Sql(const QString &text, int width)
{
    return SqlText(text.left(width));
}
QString Num(double x)
{
    return QString::number(x, 'f', 2);
}
QString Int(int x)
{
    return QString::number(x);
}
QString Ch(QChar c)
{
    return SqlText(QString(c));
}

bool ForintCurrency(const QString &currency)
{
    return currency == QLatin1String("HUF") || currency == QLatin1String("FT ") ||
           currency == QLatin1String("FT");
}

QString Currency(const QString &attribute)
{
    const QString c = attribute.left(3);
    return c.trimmed() == QLatin1String("FT") ? QStringLiteral("HUF") : c;
}

QString KeyText(const VoucherKey &k)
{
    return QString::number(k.year) + QLatin1Char(' ') + k.journal + QLatin1Char(' ') + k.number;
}

void AddKey(QList<VoucherKey> &keys, const VoucherKey &k)
{
    if (k.year != 0 && !k.journal.trimmed().isEmpty() && !k.number.trimmed().isEmpty() &&
        !keys.contains(k))
        keys.append(k);
}

bool AccountBegins(const QString &account, const char *prefix)
{
    return account.startsWith(QLatin1String(prefix));
}

} // namespace

VoucherKey ImportVoucher::Key() const
{
    return {header.EV, header.TIPUS.trimmed(), header.BIZSZAM.trimmed()};
}

TFeladasImportState::TFeladasImportState()
{
    Reset();
}

void TFeladasImportState::Reset()
{
    paymentModeText.clear();
    voucher = ImportVoucher{};
    voucher.header.EV = 1;
    voucher.header.BIZSZAM = kNoVoucherNumber;
    line = ImportLineRow{};
    lineOpen = false;
    mode = options.mode == kImportModeMltk ? kImportModeMlt : options.mode;
}

std::function<void(const VoucherKey &, const QString &)> &HandoverImportStepHook()
{
    static std::function<void(const VoucherKey &, const QString &)> hook;
    return hook;
}

struct TFeladasImportHandler::Impl {
    TFeladasImportHandler &e;
    TUniSQLDatabase &company;
    TUniSQLDatabase &master;
    TFeladasImportState &s;
    bool inVoucher = false;
    // The closed VAT period of a year, read once a run: it changes only when
    // a final VAT listing is made, not while vouchers are imported.
    QMap<QString, QDate> closedPeriods{};
    // Journal kinds and template rows by year and journal, read once a run
    // (a journal missing here is looked for again under the lock).
    QMap<QString, QString> journalKinds{};
    QMap<QString, QList<QStringList>> templates{};

    QString attr(QLatin1String name) const { return e.SaxAttrValue(name); }
    double amount(QLatin1String name) const { return HandoverAmount(attr(name)); }

    void status(const QString &text) const
    {
        if (s.status)
            s.status(text);
    }
    bool ask(const QString &l1, const QString &l2, const QString &l3, const QString &caption) const
    {
        return s.ask && s.ask(l1, l2, l3, caption);
    }
    void step(const QString &name) const
    {
        if (HandoverImportStepHook())
            HandoverImportStepHook()(s.voucher.Key(), name);
    }

    // --- gathering -------------------------------------------------------

    double convert(double value) const
    {
        const ImportHeaderRow &hd = s.voucher.header;
        if (ForintCurrency(hd.PENZNEM))
            return value;
        const std::optional<double> ft =
            ConvertToHuf(master, hd.PENZNEM, s.options.rateBank, s.options.rateKind, hd.DATUM1,
                         value, s.askRate);
        return ft.value_or(0);
    }

    // The journal of KEV and KNAPLO: its kind, or the one it gets when added.
    void journalCheck(const QString &kind, const QString &name)
    {
        ImportVoucher &v = s.voucher;
        const QString cacheKey =
            Int(HandoverInteger(attr(a::KEV))) + QLatin1Char('|') + attr(a::KNAPLO).left(2);
        std::optional<QString> stored;
        if (journalKinds.contains(cacheKey))
            stored = journalKinds.value(cacheKey);
        else {
            stored = SqlValue(company, QStringLiteral("SELECT JELLEG FROM BIZTIP WHERE EV=") +
                                           Int(HandoverInteger(attr(a::KEV))) +
                                           QStringLiteral(" AND AZON=") + Sql(attr(a::KNAPLO), 2));
            if (stored)
                journalKinds.insert(cacheKey, *stored);
        }
        v.journalMissing = !stored.has_value();
        v.journalKind = stored ? stored->trimmed() : kind;
        v.journalName = name;
    }

    // The first two rows of the journal's "_Tétel" template of the year.
    void templateAccounts()
    {
        const QString cacheKey =
            Int(HandoverInteger(attr(a::KEV))) + QLatin1Char('|') + attr(a::KNAPLO).left(8);
        if (!templates.contains(cacheKey))
            templates.insert(
                cacheKey,
                SqlTextRows(company,
                            QStringLiteral("SELECT TARTOZIK, KOVETEL FROM GAZDES WHERE TULAJ=") +
                                Sql(attr(a::KNAPLO), 8) +
                                QStringLiteral(" AND AZON='_Tétel' AND EV=") +
                                Int(HandoverInteger(attr(a::KEV))) +
                                QStringLiteral(" ORDER BY SORSZAM LIMIT 2")));
        const QList<QStringList> rows = templates.value(cacheKey);
        for (int i = 0; i < rows.size() && i < 2; ++i) {
            s.templateDebit[i] = rows.at(i).value(0).trimmed().left(8);
            s.templateCredit[i] = rows.at(i).value(1).trimmed().left(8);
        }
    }

    void beginVoucher(ImportVoucherKind kind)
    {
        const FeladasImportOptions &o = s.options;
        s.voucher = ImportVoucher{};
        s.voucher.kind = kind;
        s.voucher.write = true;
        ++s.voucherCount;
        s.vatRowNumber = 0;
        s.forintVat = 0;
        s.lineNumber = 0;
        s.attachmentNumber = 1;
        s.currentPartner = -1;
        s.line = ImportLineRow{};
        s.lineOpen = false;
        s.mode = s.mode == kImportModeMltk ? s.mode : o.mode;
        ImportHeaderRow &hd = s.voucher.header;
        hd.DATUM1 = hd.DATUM2 = hd.DATUM3 = QDate(1900, 1, 1);
        hd.EV = HandoverInteger(attr(a::KEV));
        hd.HO = HandoverInteger(attr(a::KHO));
        hd.TIPUS = attr(a::KNAPLO).left(2);
        hd.SZOVEG[0] = attr(a::SZOVEG).left(60);
        inVoucher = true;
    }

    // The closed VAT period and the existing voucher: may clear the write flag.
    void periodAndExistence(const QString &dateText)
    {
        ImportVoucher &v = s.voucher;
        const ImportHeaderRow &hd = v.header;
        const QString keyText = KeyText(v.Key());
        const QString year = dateText.left(4);
        if (!closedPeriods.contains(year))
            closedPeriods.insert(year, ClosedVatPeriodEnd(company, year));
        const QDate end = closedPeriods.value(year);
        if (end.isValid() && end >= hd.DATUM1)
            v.write = ask(QStringLiteral("A bizonylat lezárt áfa időszakba kerülne."),
                          keyText + QStringLiteral(" Teljesítés: ") + dateText +
                              QStringLiteral("   Áfa kimutatás: ") +
                              end.toString(QStringLiteral("yyyy.MM.dd")),
                          QStringLiteral("\r\nKívánja a bizonylatot rögzíteni?"),
                          QStringLiteral("Figyelem!"));
        if (!v.write)
            return;
        v.existedAtQuestion =
            SqlHasRow(company, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE ") +
                                   VoucherKeyCondition(v.Key()));
        if (!v.existedAtQuestion)
            return;
        const QString mode = s.options.overwriteMode.trimmed().toUpper();
        if (mode == QLatin1String("T"))
            v.write = false;
        else if (mode == QLatin1String("K"))
            v.write = ask(QStringLiteral("Bizonylat már létezik."), keyText,
                          QStringLiteral("Felül akarja írni?"), QStringLiteral("Figyelem"));
    }

    void startInvoice()
    {
        beginVoucher(ImportVoucherKind::Invoice);
        ImportVoucher &v = s.voucher;
        ImportHeaderRow &hd = v.header;
        s.paymentModeText.clear();
        v.creditedInvoice.clear();
        journalCheck(QStringLiteral("KI"), QStringLiteral("Kimenő számla"));
        templateAccounts();
        hd.BIZSZAM = attr(a::SZMSZAM).left(10);
        if (s.mode == kImportModeMlt && hd.BIZSZAM.contains(QLatin1Char('G')))
            s.mode = kImportModeMltk;
        s.paymentModeText = attr(a::FIZMOD).trimmed();
        if (s.paymentModeText.size() == 1)
            s.paymentModeText.prepend(QLatin1Char('0'));
        hd.EBIZSZAM = attr(a::EBIZSZAM).left(60);
        if (hd.EBIZSZAM.isEmpty() || hd.EBIZSZAM.at(0) == QLatin1Char(' '))
            hd.EBIZSZAM = attr(a::BIZAZON).left(60);
        hd.SZOVEG[2] = hd.EBIZSZAM;
        hd.DATUM1 = ReadHandoverDate(attr(a::TELJESITES));
        hd.DATUM2 = ReadHandoverDate(attr(a::KELTE));
        hd.DATUM3 = ReadHandoverDate(attr(a::FIZHAT));
        hd.ADATOK = attr(a::FIZMOD).left(2);
        hd.PENZNEM = Currency(attr(a::PENZNEM));
        hd.SZOVEG[1] = attr(a::MUNKASZAM).left(60);
        hd.kisadozo = attr(a::KISADOZO).trimmed() == QLatin1String("I") ? QStringLiteral("I")
                                                                          : QString();
        if (s.mode == kImportModeMlt || s.mode == kImportModeMltk)
            hd.SZOVEG[1] = (attr(a::MEGJEGYZES) + QString(12, QLatin1Char(' ')) +
                            QStringLiteral(" -- ") + attr(a::KOZL3))
                               .left(60);
        if (s.options.paymentModeConversion && !hd.ADATOK.trimmed().isEmpty())
            hd.ADATOK = ConvertPaymentMode(s.options.paymentModeMap, hd.ADATOK);
        hd.JELLEG = v.journalKind.left(2);
        if (attr(a::JELLEG).trimmed() == h::KindCreditNote &&
            (hd.JELLEG.startsWith(QLatin1Char('K')) || hd.JELLEG.startsWith(QLatin1Char('B'))))
            hd.JELLEG = hd.JELLEG.left(1) + QLatin1Char('J');
        hd.LEV3 = QStringLiteral("N");
        hd.FELH = QStringLiteral("XML");
        s.forintVat = amount(a::AFAHUF);
        if (s.voucherCount == 1 &&
            !ask(QStringLiteral("Első bizonylat:"), KeyText(v.Key()),
                 QStringLiteral("Folytatja a beolvasást?"), QStringLiteral("Figyelem"))) {
            s.continueFlag = false;
            inVoucher = false;
            return;
        }
        const TBigIniFile ini(ExchangeDifferenceFile(s.options.companyAlias));
        s.gainAccount = ini.ReadString(QStringLiteral("2008"), QStringLiteral("NYERESEG"), QString());
        s.lossAccount = ini.ReadString(QStringLiteral("2008"), QStringLiteral("VESZTESEF"), QString());
        periodAndExistence(attr(a::TELJESITES));
    }

    void startBank()
    {
        beginVoucher(ImportVoucherKind::Bank);
        ImportVoucher &v = s.voucher;
        ImportHeaderRow &hd = v.header;
        v.creditedInvoice.clear();
        journalCheck(QStringLiteral("BA"), QStringLiteral("Bankkivonat"));
        templateAccounts();
        hd.BIZSZAM = attr(a::BVSZAM).left(10);
        hd.DATUM1 = hd.DATUM2 = hd.DATUM3 = ReadHandoverDate(attr(a::KELTE));
        hd.PENZNEM = Currency(attr(a::PENZNEM));
        const double opening = amount(a::NYITO);
        hd.FT[0] = hd.DEV[0] = hd.FT[1] = hd.DEV[1] = opening;
        hd.JELLEG = v.journalKind.left(2);
        hd.LEV3 = QStringLiteral("N");
        hd.FELH = QStringLiteral("XML");
        periodAndExistence(attr(a::KELTE));
    }

    void startGeneral()
    {
        beginVoucher(ImportVoucherKind::GeneralJournal);
        ImportVoucher &v = s.voucher;
        ImportHeaderRow &hd = v.header;
        v.creditedInvoice.clear();
        journalCheck(QStringLiteral("VE"), QStringLiteral("Vegyes bizonylat"));
        hd.BIZSZAM = attr(a::BIZSZAM).left(10);
        hd.DATUM1 = hd.DATUM2 = ReadHandoverDate(attr(a::KELTE));
        hd.DATUM3 = ReadHandoverDate(attr(a::FIZHAT));
        hd.EBIZSZAM = attr(a::EBIZSZAM).left(60);
        hd.ADATOK = attr(a::FIZMOD).left(2);
        hd.PENZNEM = Currency(attr(a::PENZNEM));
        hd.JELLEG = hd.TIPUS.trimmed() == QLatin1String("NY") ? QStringLiteral("NY")
                                                               : QStringLiteral("VE");
        periodAndExistence(attr(a::KELTE));
    }

    void startLine(const QString &name)
    {
        const ImportHeaderRow &hd = s.voucher.header;
        s.line = ImportLineRow{};
        ImportLineRow &l = s.line;
        l.SORSZAM = ++s.lineNumber;
        l.HO = hd.HO;
        l.JELLEG = hd.JELLEG;
        l.DEV = amount(a::DEV);
        l.FT = amount(a::HUF);
        l.KONT1 = attr(a::T).left(8);
        l.KONT2 = attr(a::K).left(8);
        l.SZOVEG = attr(a::SZOVEG).left(30);
        s.lineOpen = true;
        if (name == h::VTETEL) {
            l.GYAZON1 = attr(a::MSZ).left(12);
            s.currentPartner = -1;
        } else if (name == h::BTETEL) {
            s.currentPartner = -1;
            if (s.mode == kImportModeMlt)
                l.SZOVEG = hd.SZOVEG[0].left(30);
            const QString irany = attr(a::IRANY).trimmed();
            const bool debit = irany == h::BankDebit || irany == h::DirectionOut;
            l.IRANY = debit ? QStringLiteral("-") : QStringLiteral("+");
            const double lineAmount = ForintCurrency(hd.PENZNEM) ? l.FT : l.DEV;
            ImportHeaderRow &w = s.voucher.header;
            w.FT[1] += debit ? -lineAmount : lineAmount;
            w.DEV[1] += debit ? -lineAmount : lineAmount;
        } else {
            invoiceLine();
        }
    }

    void invoiceLine()
    {
        ImportHeaderRow &hd = s.voucher.header;
        ImportLineRow &l = s.line;
        l.partner = s.currentPartner;
        l.KAPCSBIZ_EV = hd.EV;
        l.FT = ForintCurrency(hd.PENZNEM) ? l.DEV : amount(a::HUF);
        l.OSSZEGDEV = ForintCurrency(hd.PENZNEM) ? l.FT : l.DEV;
        const QString kontir = attr(a::KONTIR).trimmed();
        if (kontir == h::DefaultNetAccounts)
            l.KONT1 = s.templateDebit[0], l.KONT2 = s.templateCredit[0];
        else if (kontir == h::DefaultVatAccounts)
            l.KONT1 = s.templateDebit[1], l.KONT2 = s.templateCredit[1];
        l.GYAZON1 = attr(a::MSZ).left(12);
        if (l.GYAZON1.isEmpty())
            l.GYAZON1 = hd.SZOVEG[1].left(12);
        l.IRANY = AccountBegins(l.KONT1, "38") ? QStringLiteral("+") : QStringLiteral("-");
        if (hd.EBIZSZAM.startsWith(QLatin1String("ZZ-")) && AccountBegins(l.KONT2, "467"))
            l.FT = s.forintVat;
        if (!AccountBegins(l.KONT1, "46") && !AccountBegins(l.KONT2, "46")) {
            hd.DEV[0] += l.DEV;
            hd.FT[0] += l.FT;
        }
        if (std::fabs(l.FT) < 0.01 && std::fabs(l.DEV) > 0.01)
            l.FT = convert(l.DEV);
        if (std::fabs(l.FT) < 0.01 && std::fabs(l.DEV) > 0.01) {
            s.log << QStringLiteral("Forint érték nincs megadva: ") + hd.TIPUS + QLatin1Char(' ') +
                         hd.BIZSZAM;
            l.FT = 0;
        }
        auto pairs = [&l](const char *x, const char *y) {
            return (AccountBegins(l.KONT1, x) && AccountBegins(l.KONT2, y)) ||
                   (AccountBegins(l.KONT1, y) && AccountBegins(l.KONT2, x));
        };
        if (!pairs("361", "467") && !pairs("4661", "361"))
            hd.DEV[1] += l.DEV;
        hd.DEV[2] += l.DEV;
        hd.FT[1] += l.FT;
        hd.FT[2] += l.FT;
        if (s.mode == kImportModeMltk) {
            const int at = hd.SZOVEG[1].indexOf(QLatin1String(" -- "));
            const QString account =
                at >= 0 ? hd.SZOVEG[1].mid(at + 4, 20).trimmed().left(8) : QString();
            if (l.KONT1.trimmed().isEmpty())
                l.KONT1 = account;
            if (l.KONT2.trimmed().isEmpty())
                l.KONT2 = account;
        }
    }

    void startPartner()
    {
        ImportVoucher &v = s.voucher;
        ImportHeaderRow &hd = v.header;
        const bool mlt = s.mode == kImportModeMlt;
        const bool byCodeMode = s.mode == kImportModeNormal ||
                                (mlt && s.paymentModeText != QLatin1String("00"));
        ImportPartnerRow p;
        p.PAZON = byCodeMode ? attr(a::AZON).trimmed().left(8) : QString();
        p.byName = p.PAZON.isEmpty() || s.options.partnerMatching == 1;
        if (p.byName)
            p.PAZON.clear();
        p.store = !mlt || s.paymentModeText == QLatin1String("00");
        p.PNEV1 = attr(a::PNEV1).trimmed().left(40);
        p.PNEV2 = attr(a::PNEV2).left(39);
        p.BANK = attr(a::BANK).left(10);
        p.BANKSZ1_1 = attr(a::BANKSZ1_1).left(30);
        p.BANKSZ2 = attr(a::BANKSZ2).left(30);
        p.BANKSZ3 = attr(a::BANKSZ3).left(30);
        p.ADOSZAM_1 = attr(a::ADOSZAM).left(15);
        p.EUADOSZAM = attr(a::EUADOSZAM).left(16);
        p.IRSZ = attr(a::IRSZ).left(10);
        p.ORSZAG = attr(a::ORSZAG).left(2);
        p.MEGYE = attr(a::MEGYE).left(2);
        p.VAROS = attr(a::VAROS).left(35);
        p.CIM = attr(a::CIM).left(40);
        p.JELLEG = attr(a::JELLEG).left(2);
        p.FIZMOD = attr(a::FIZMOD).left(2);
        p.HATIDO = HandoverInteger(attr(a::HATIDO));
        p.PENZNEM = Currency(attr(a::PENZNEM));
        p.NYELV = attr(a::NYELV).left(2);
        p.MEGJ = attr(a::MEGJ).left(80);
        p.AMENTES = attr(a::AMENTES).left(1);
        p.ALLAPOT = attr(a::ALLAPOT).left(1);
        p.ADOTIPUS = attr(a::ADOTIPUS).trimmed().left(20);
        p.PENZFORGAFA =
            attr(a::PENZFORGAFA).trimmed().toUpper() == QLatin1String("I") ? u'I' : u'N';
        if (s.options.paymentModeConversion && !p.FIZMOD.trimmed().isEmpty())
            p.FIZMOD = ConvertPaymentMode(s.options.paymentModeMap, p.FIZMOD);
        s.partner = p;
        v.partners.append(p);
        const int index = int(v.partners.size()) - 1;

        // The line's partner.
        if (mlt && s.paymentModeText != QLatin1String("00")) {
            s.currentPartner = -1;
            s.line.partner = -1;
            s.line.PAZON.clear();
            const QString wanted = hd.SZOVEG[1].mid(2, 2) + QLatin1Char(':');
            const int at = s.options.workNumberPartners.indexOf(wanted);
            if (at >= 0)
                s.line.PAZON = s.options.workNumberPartners.mid(at + 3, 8);
        } else {
            s.currentPartner = index;
            s.line.partner = index;
        }
        if (mlt || s.mode == kImportModeMltk) {
            hd.SZOVEG[0] = p.PNEV1;
            const QString place = QStringLiteral("HELY: ") + p.IRSZ + QLatin1Char(' ') + p.VAROS;
            hd.SZOVEG[2] = (hd.SZOVEG[2].trimmed().isEmpty()
                                ? place
                                : QStringLiteral("EIBSZ: ") + hd.SZOVEG[2] +
                                      QStringLiteral(" - ") + place)
                               .left(60);
        }
    }

    void startAttachment()
    {
        if (!s.options.attachmentTable || !inVoucher)
            return;
        ImportAttachmentRow r;
        r.SORSZAM = s.attachmentNumber++;
        r.KOD = attr(a::KOD).left(8);
        r.STOL = attr(a::TOL).left(20);
        r.SIG = attr(a::IG).left(20);
        s.voucher.attachments.append(r);
    }

    // --- end tags --------------------------------------------------------

    void endLine(const QString &name)
    {
        if (!s.lineOpen)
            return;
        s.lineOpen = false;
        ImportLineRow &l = s.line;
        if (!inVoucher) {
            s.log << QStringLiteral("Inicializálatlan BIZTET kiirási kisérlet: ") +
                         s.voucher.header.BIZSZAM;
            return;
        }
        if (name == h::SZTETEL) {
            if (l.DEV > 0 || l.DEV <= -0.01)
                s.voucher.lines.append(l);
            return;
        }
        if (l.DEV > 0 && l.FT <= 0)
            l.FT = convert(l.DEV);
        if (name == h::BTETEL && !l.KAPCSBIZ_BSZ.trimmed().isEmpty())
            l.partnerOfLink = true;
        s.voucher.lines.append(l);
    }

    void endInvoice()
    {
        ImportVoucher &v = s.voucher;
        ImportHeaderRow &hd = v.header;
        status(QStringLiteral("Számla a ") + hd.BIZSZAM);
        if (v.lines.isEmpty() && v.write) {
            ImportLineRow l;
            l.SORSZAM = 1;
            l.HO = hd.HO;
            l.JELLEG = hd.JELLEG;
            l.KAPCSBIZ_EV = hd.EV;
            l.HIBAJEL = QStringLiteral("S");
            v.lines.append(l);
        }
        status(QStringLiteral("Számla b ") + hd.BIZSZAM);
        if (hd.DEV[0] > 0 && hd.FT[0] <= 0)
            for (int i = 0; i < 3; ++i)
                hd.FT[i] = convert(hd.DEV[i]);
        if (v.write)
            BalanceForintVat(s);
        store();
        if (v.write)
            status(QStringLiteral("Számla e ") + hd.BIZSZAM);
    }

    void endBank()
    {
        ImportVoucher &v = s.voucher;
        if (v.lines.isEmpty()) {
            if (v.write)
                s.log << QStringLiteral("Bizonylatfejhez nincs bizonylattétel: ") +
                             QString::number(v.header.EV) + QStringLiteral("  ") + v.header.TIPUS +
                             QLatin1Char(' ') + v.header.BIZSZAM;
            v.write = false; // the stored statement stays as it was
        }
        store();
        if (v.write)
            status(QStringLiteral("Számla ") + v.header.BIZSZAM);
    }

    void endGeneral()
    {
        store();
        if (s.voucher.write)
            status(QStringLiteral("vegyes ") + s.voucher.header.BIZSZAM);
    }

    // --- the write -------------------------------------------------------

    QString lockStatement() const
    {
        QString lock = kVoucherStoreLock + QStringLiteral(", PARTNER WRITE");
        if (s.options.attachmentTable)
            lock += QStringLiteral(", MELLEKL WRITE");
        return lock;
    }

    // The next partner code: the largest numeric code plus 100.
    QString newPartnerCode()
    {
        const std::optional<QString> largest =
            SqlValue(company, QStringLiteral("SELECT MAX(PAZON) FROM PARTNER WHERE PAZON <="
                                             " '99999999' AND PAZON REGEXP '^[0-9]+$'"));
        qlonglong next = (largest ? largest->trimmed().toLongLong() : 0) + 100;
        for (;; next += 100) {
            if (next > 99999999)
                throw EMessageError(kNoFreePartnerCode);
            const QString code = QStringLiteral("%1").arg(next, 8, 10, QLatin1Char('0'));
            if (!SqlHasRow(company, QStringLiteral("SELECT 1 FROM PARTNER WHERE PAZON=") +
                                        SqlText(code)))
                return code;
        }
    }

    // The voucher's partners under the lock; their codes in order.
    QStringList storePartners()
    {
        static const QStringList columns{
            QStringLiteral("PNEV1"),   QStringLiteral("PNEV2"),     QStringLiteral("EVALL"),
            QStringLiteral("BANK"),    QStringLiteral("BANKSZ1_1"), QStringLiteral("BANKSZ2"),
            QStringLiteral("BANKSZ3"), QStringLiteral("ADOSZAM_1"), QStringLiteral("IRSZ"),
            QStringLiteral("ORSZAG"),  QStringLiteral("MEGYE"),     QStringLiteral("VAROS"),
            QStringLiteral("CIM"),     QStringLiteral("JELLEG"),    QStringLiteral("FIZMOD"),
            QStringLiteral("HATIDO"),  QStringLiteral("PENZNEM"),   QStringLiteral("NYELV"),
            QStringLiteral("MEGJ"),    QStringLiteral("AMENTES"),   QStringLiteral("ALLAPOT"),
            QStringLiteral("FELDAT"),  QStringLiteral("MODDAT"),    QStringLiteral("FELH"),
            QStringLiteral("GEP"),     QStringLiteral("EUADOSZAM"), QStringLiteral("PENZFORGAFA"),
            QStringLiteral("ADOTIPUS")};
        QStringList codes;
        for (const ImportPartnerRow &p : s.voucher.partners) {
            QString code = p.PAZON;
            if (p.byName) {
                const std::optional<QString> found = SqlValue(
                    company, QStringLiteral("SELECT PAZON FROM PARTNER WHERE PNEV1=") +
                                 Sql(p.PNEV1, 40) + QStringLiteral(" ORDER BY PAZON LIMIT 1"));
                code = found ? found->trimmed() : newPartnerCode();
            }
            codes << code;
            if (!p.store || code.isEmpty())
                continue;
            const bool exists = SqlHasRow(
                company, QStringLiteral("SELECT 1 FROM PARTNER WHERE PAZON=") + Sql(code, 8));
            if (exists && s.options.partnerOverwrite) {
                QStringList sets;
                const QStringList literals = partnerLiterals(p);
                for (int i = 0; i < columns.size(); ++i)
                    if (columns.at(i) != QLatin1String("FELDAT"))
                        sets << columns.at(i) + QLatin1Char('=') + literals.at(i);
                SqlExec(company, QStringLiteral("UPDATE PARTNER SET ") + sets.join(QLatin1Char(',')) +
                                     QStringLiteral(" WHERE PAZON=") + Sql(code, 8));
            } else if (!exists) {
                SqlExec(company, QStringLiteral("INSERT INTO PARTNER (PAZON,") +
                                     columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                     Sql(code, 8) + QLatin1Char(',') +
                                     partnerLiterals(p).join(QLatin1Char(',')) + QLatin1Char(')'));
            }
            status(QStringLiteral("Partner ") + code);
        }
        return codes;
    }

    QStringList partnerLiterals(const ImportPartnerRow &p) const
    {
        return {Sql(p.PNEV1, 40),     Sql(p.PNEV2, 39),   SqlText(QString()), Sql(p.BANK, 10),
                Sql(p.BANKSZ1_1, 30), Sql(p.BANKSZ2, 30), Sql(p.BANKSZ3, 30), Sql(p.ADOSZAM_1, 15),
                Sql(p.IRSZ, 10),      Sql(p.ORSZAG, 2),   Sql(p.MEGYE, 2),    Sql(p.VAROS, 35),
                Sql(p.CIM, 40),       Sql(p.JELLEG, 2),   Sql(p.FIZMOD, 2),   Int(p.HATIDO),
                Sql(p.PENZNEM, 3),    Sql(p.NYELV, 2),    Sql(p.MEGJ, 80),    Sql(p.AMENTES, 1),
                Sql(p.ALLAPOT, 1),    FormatSqlDate({}),  FormatSqlDate({}),  SqlText(QString()),
                SqlText(QString()),   Sql(p.EUADOSZAM, 16), Ch(p.PENZFORGAFA), Sql(p.ADOTIPUS, 20)};
    }

    // The number of the invoice a credit note credits, as stored.
    QString creditedNumber(const VoucherKey &key)
    {
        const QString credited = s.voucher.creditedInvoice.trimmed();
        if (SqlHasRow(company, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE ") +
                                   VoucherKeyCondition({key.year, key.journal, credited})))
            return credited;
        const std::optional<QString> byPartnerNumber = SqlValue(
            company, QStringLiteral("SELECT BIZSZAM FROM BIZFEJ WHERE EBIZSZAM=") +
                         Sql(credited, 60) + QStringLiteral(" ORDER BY EV, TIPUS, BIZSZAM LIMIT 1"));
        if (byPartnerNumber)
            return byPartnerNumber->trimmed();
        s.log << QStringLiteral("Nincs meg a jóváirt bizonylat: ") + key.journal +
                     QLatin1Char(' ') + key.number + QStringLiteral(" / ") + credited;
        return credited;
    }

    void insertLines(const VoucherKey &key, const QList<ImportLineRow> &lines)
    {
        if (lines.isEmpty())
            return;
        const ImportHeaderRow &hd = s.voucher.header;
        QStringList rows;
        for (const ImportLineRow &l : lines)
            rows << QLatin1Char('(') +
                        QStringList{Sql(hd.TIPUS, 2),    Int(hd.EV),          Sql(hd.BIZSZAM, 10),
                                    Int(l.SORSZAM),      Int(l.HO),           Num(l.FT),
                                    Num(l.DEV),          Sql(l.PAZON, 8),     Sql(l.GYAZON1, 12),
                                    Int(l.KAPCSBIZ_EV),  Sql(l.KAPCSBIZ_TIP, 2),
                                    Sql(l.KAPCSBIZ_BSZ, 10), Sql(l.KONT1, 8), Sql(l.KONT2, 8),
                                    Sql(l.JELLEG, 2),    Sql(l.SZOVEG, 40),   Sql(l.IRANY, 1),
                                    Sql(l.HIBAJEL, 1),   Num(l.OSSZEGDEV),
                                    FormatSqlDate(QDate::currentDate())}
                            .join(QLatin1Char(',')) +
                        QLatin1Char(')');
        Q_UNUSED(key);
        SqlExec(company, QStringLiteral("INSERT INTO BIZTET (TIPUS,EV,BIZSZAM,SORSZAM,HO,FT,DEV,"
                                        "PAZON,GYAZON1,KAPCSBIZ_EV,KAPCSBIZ_TIP,KAPCSBIZ_BSZ,KONT1,"
                                        "KONT2,JELLEG,SZOVEG,IRANY,HIBAJEL,OSSZEGDEV,FELDAT) VALUES ") +
                             rows.join(QLatin1Char(',')));
    }

    void insertHeader()
    {
        const ImportHeaderRow &hd = s.voucher.header;
        SqlExec(company,
                QStringLiteral("INSERT INTO BIZFEJ (TIPUS,EV,BIZSZAM,EBIZSZAM,HO,DATUM1,DATUM2,"
                               "DATUM3,FT1,FT2,FT3,FT4,PENZNEM,DEV1,DEV2,DEV3,DEV4,SZOVEG1,SZOVEG2,"
                               "SZOVEG3,SZOVEG4,KONYVELENDO,ADATOK,LEV3,FELH,JELLEG,kisadozo)"
                               " VALUES (") +
                    QStringList{Sql(hd.TIPUS, 2),        Int(hd.EV),
                                Sql(hd.BIZSZAM, 10),     Sql(hd.EBIZSZAM, 60),
                                Int(hd.HO),              FormatSqlDate(hd.DATUM1),
                                FormatSqlDate(hd.DATUM2), FormatSqlDate(hd.DATUM3),
                                Num(hd.FT[0]),           Num(hd.FT[1]),
                                Num(hd.FT[2]),           Num(hd.FT[3]),
                                Sql(hd.PENZNEM, 3),      Num(hd.DEV[0]),
                                Num(hd.DEV[1]),          Num(hd.DEV[2]),
                                Num(hd.DEV[3]),          Sql(hd.SZOVEG[0], 60),
                                Sql(hd.SZOVEG[1], 60),   Sql(hd.SZOVEG[2], 60),
                                Sql(hd.SZOVEG[3], 60),   Int(1),
                                Sql(hd.ADATOK, 2),       Sql(hd.LEV3, 1),
                                Sql(hd.FELH, 6),         Sql(hd.JELLEG, 2),
                                Sql(hd.kisadozo, 1)}
                        .join(QLatin1Char(',')) +
                    QLatin1Char(')'));
    }

    void insertVatRows()
    {
        const ImportHeaderRow &hd = s.voucher.header;
        QStringList rows;
        for (const ImportVatRow &r : s.voucher.vatRows)
            rows << QLatin1Char('(') +
                        QStringList{Int(hd.EV),          Sql(hd.TIPUS, 2),   Sql(hd.BIZSZAM, 10),
                                    Int(r.SORSZAM),      Sql(r.TELJDAT, 8),  Sql(r.AFATIPUS, 4),
                                    Sql(r.AFASZ, 2),     Num(r.BRUTTODEV),   Num(r.NETTODEV),
                                    Num(r.AFADEV),       Sql(r.PENZNEM, 3),  Num(r.BRUTTOFT),
                                    Num(r.NETTOFT),      Num(r.AFAFT),       Ch(r.TE),
                                    Ch(r.APPORT),        Ch(r.EU),           Ch(r.EVA),
                                    Ch(r.MEGOSZT),       Sql(r.EBIZSZAM, 60), Sql(r.ELVIKIMUT, 8),
                                    Sql(r.TENYLKIMUT, 8), Sql(r.FL, 1),      Sql(r.TARTALEK, 10),
                                    Ch(r.PENZFORGAFA)}
                            .join(QLatin1Char(',')) +
                        QLatin1Char(')');
        if (rows.isEmpty())
            return;
        SqlExec(company, QStringLiteral("INSERT INTO AFA2002 (EV,NAPLO,BIZSZAM,SORSZAM,TELJDAT,"
                                        "AFATIPUS,AFASZ,BRUTTODEV,NETTODEV,AFADEV,PENZNEM,BRUTTOFT,"
                                        "NETTOFT,AFAFT,TE,APPORT,EU,EVA,MEGOSZT,EBIZSZAM,ELVIKIMUT,"
                                        "TENYLKIMUT,FL,TARTALEK,PENZFORGAFA) VALUES ") +
                             rows.join(QLatin1Char(',')));
    }

    void insertAttachments(const VoucherKey &key, const QList<QStringList> &rows)
    {
        if (rows.isEmpty())
            return;
        QStringList values;
        for (const QStringList &r : rows)
            values << QStringLiteral("(%1,%2,%3,%4,%5,%6,%7)")
                          .arg(Int(key.year), Sql(key.journal, 2), Sql(key.number, 10),
                               Int(r.value(0).toInt()), Sql(r.value(1), 8), Sql(r.value(2), 20),
                               Sql(r.value(3), 20));
        SqlExec(company, QStringLiteral("INSERT INTO MELLEKL (ev,tipus,bizszam,sorszam,kod,stol,sig)"
                                        " VALUES ") +
                             values.join(QLatin1Char(',')));
    }

    // The voucher (or only its partners) under the lock, whole or not at all.
    void store(bool partnersOnly = false)
    {
        inVoucher = false;
        ImportVoucher &v = s.voucher;
        const bool writeVoucher = v.write && !partnersOnly;
        if (!writeVoucher && v.partners.isEmpty())
            return;
        const VoucherKey key = v.Key();
        const bool journaled = v.kind != ImportVoucherKind::Bank;
        std::unique_ptr<TPendingStore> pending;
        QList<QStringList> oldAttachments;
        bool attachmentsTouched = false;
        QList<VoucherKey> settle;
        QString skipped;
        try {
            WriteUnderTableLock(
                company, lockStatement(),
                [&] {
                    RecoverPendingStores(company);
                    const QStringList codes = storePartners();
                    if (!writeVoucher)
                        return;
                    step(QStringLiteral("locked"));
                    const QString keyWhere = VoucherKeyCondition(key);
                    const bool exists =
                        SqlHasRow(company, QStringLiteral("SELECT 1 FROM BIZFEJ WHERE ") + keyWhere);
                    if (exists && !v.existedAtQuestion &&
                        s.options.overwriteMode.trimmed().toUpper() != QLatin1String("E")) {
                        skipped = QStringLiteral("A bizonylatot közben egy másik munkaállomáson "
                                                 "rögzítették, nem lett felülírva: ") +
                                  KeyText(key);
                        return;
                    }
                    if (exists) {
                        pending = TPendingStore::ChangedRows(
                            company, key,
                            {QStringLiteral("BIZFEJ"), QStringLiteral("BIZTET"),
                             QStringLiteral("AFA2002")});
                        for (const QStringList &row : SqlTextRows(
                                 company,
                                 QStringLiteral("SELECT DISTINCT KAPCSBIZ_EV, KAPCSBIZ_TIP,"
                                                " KAPCSBIZ_BSZ FROM BIZTET WHERE ") +
                                     keyWhere))
                            AddKey(settle, {row.value(0).trimmed().toInt(),
                                            row.value(1).trimmed(), row.value(2).trimmed()});
                        SqlExec(company, QStringLiteral("DELETE FROM BIZFEJ WHERE ") + keyWhere);
                    } else {
                        // A new voucher: every row under its key is this store's own, and
                        // lines left without a header go with the store.
                        pending = TPendingStore::NewVoucher(company, key, QString());
                    }
                    SqlExec(company, QStringLiteral("DELETE FROM BIZTET WHERE ") + keyWhere);
                    DeleteVoucherVatRows(company, key);
                    if (s.options.attachmentTable && exists) {
                        oldAttachments = SqlTextRows(
                            company, QStringLiteral("SELECT sorszam, kod, stol, sig FROM MELLEKL"
                                                    " WHERE ") +
                                         keyWhere);
                        attachmentsTouched = true;
                        SqlExec(company, QStringLiteral("DELETE FROM MELLEKL WHERE ") + keyWhere);
                    }
                    step(QStringLiteral("deleted"));
                    if (v.journalMissing &&
                        !SqlHasRow(company, QStringLiteral("SELECT 1 FROM BIZTIP WHERE EV=") +
                                                Int(key.year) + QStringLiteral(" AND AZON=") +
                                                Sql(key.journal, 2)))
                        SqlExec(company,
                                QStringLiteral("INSERT INTO BIZTIP (EV,AZON,JELLEG,NEV,TELJKELTE,"
                                               "AUTOSZAM) VALUES (") +
                                    Int(key.year) + QLatin1Char(',') + Sql(key.journal, 2) +
                                    QLatin1Char(',') + Sql(v.journalKind, 2) + QLatin1Char(',') +
                                    Sql(v.journalName, 59) + QStringLiteral(",'N','N')"));
                    QList<ImportLineRow> lines = v.lines;
                    const QString credited =
                        v.creditedInvoice.trimmed().isEmpty() ? QString() : creditedNumber(key);
                    for (ImportLineRow &l : lines) {
                        if (l.partner >= 0 && l.partner < codes.size())
                            l.PAZON = codes.at(l.partner);
                        if (l.partnerOfLink) {
                            const std::optional<QString> code = SqlValue(
                                company,
                                QStringLiteral("SELECT PAZON FROM BIZTET WHERE ") +
                                    VoucherKeyCondition({l.KAPCSBIZ_EV, l.KAPCSBIZ_TIP.trimmed(),
                                                         l.KAPCSBIZ_BSZ.trimmed()}) +
                                    QStringLiteral(" ORDER BY SORSZAM LIMIT 1"));
                            if (code)
                                l.PAZON = code->trimmed();
                        }
                        if (!credited.isEmpty()) {
                            l.KAPCSBIZ_TIP = key.journal;
                            l.KAPCSBIZ_BSZ = credited;
                        }
                        AddKey(settle, {l.KAPCSBIZ_EV, l.KAPCSBIZ_TIP.trimmed(),
                                        l.KAPCSBIZ_BSZ.trimmed()});
                    }
                    insertLines(key, lines);
                    step(QStringLiteral("lines"));
                    insertHeader();
                    insertVatRows();
                    if (s.options.attachmentTable && !v.attachments.isEmpty()) {
                        attachmentsTouched = true;
                        QList<QStringList> rows;
                        for (const ImportAttachmentRow &r : v.attachments)
                            rows << QStringList{Int(r.SORSZAM), r.KOD, r.STOL, r.SIG};
                        insertAttachments(key, rows);
                    }
                    if (journaled)
                        AddKey(settle, key);
                    for (const VoucherKey &k : settle)
                        UpdateInvoiceSettlement(company, k.year, k.journal, k.number, false);
                    pending->Written();
                    step(QStringLiteral("written"));
                    pending->Finish();
                    pending.reset();
                },
                [&] {
                    if (pending) {
                        pending->Undo(settle);
                        pending.reset();
                    }
                    if (attachmentsTouched) {
                        SqlExec(company, QStringLiteral("DELETE FROM MELLEKL WHERE ") +
                                             VoucherKeyCondition(key));
                        insertAttachments(key, oldAttachments);
                    }
                });
        } catch (const EMessageError &err) {
            v.partners.clear();
            fail(key, err.Message());
            return;
        }
        v.partners.clear();
        if (partnersOnly)
            return;
        if (!skipped.isEmpty()) {
            s.log << skipped;
            v.write = false;
            return;
        }
        if (v.write)
            s.imported << key;
    }

    void fail(const VoucherKey &key, const QString &why)
    {
        s.continueFlag = false;
        s.voucher.write = false;
        s.error = QStringLiteral("A(z) ") + KeyText(key) +
                  QStringLiteral(" bizonylat tárolása nem sikerült, a beolvasás leállt.\r\n") + why;
        s.log << s.error;
        QStringList done;
        for (const VoucherKey &k : s.imported)
            done << KeyText(k);
        s.log << QStringLiteral("Beolvasott bizonylatok: ") +
                     (done.isEmpty() ? QStringLiteral("nincs") : done.join(QStringLiteral(", ")));
    }
};

TFeladasImportHandler::TFeladasImportHandler(TUniSQLDatabase &company, TUniSQLDatabase &master,
                                             TFeladasImportState &state)
    : d(new Impl{*this, company, master, state})
{
}

TFeladasImportHandler::~TFeladasImportHandler() = default;

void TFeladasImportHandler::StartElement(const QString &name, const TSaxAttributes &)
{
    TFeladasImportState &s = d->s;
    if (!s.continueFlag)
        return;
    if (name == h::SZAMLA)
        d->startInvoice();
    else if (name == h::BANK)
        d->startBank();
    else if (name == h::VEGYES)
        d->startGeneral();
    else if (name == h::SZTETEL || name == h::VTETEL || name == h::BTETEL)
        d->startLine(name);
    else if (name == h::KAPCSBIZ) {
        s.line.KAPCSBIZ_BSZ = d->attr(a::SZLASZAM).left(10);
        s.line.KAPCSBIZ_TIP = d->attr(a::KNAPLO).left(2);
        s.line.KAPCSBIZ_EV = HandoverInteger(d->attr(a::KEV));
    } else if (name == h::JOVAIRTSZLA)
        s.voucher.creditedInvoice = d->attr(a::SZLASZAM).left(10);
    else if (name.toUpper() == h::MELLEKLET)
        d->startAttachment();
    else if (name == h::PARTNER)
        d->startPartner();
    else if (name == h::AFA || name == h::AFATAJ) {
        if (d->inVoucher)
            AddVatRowFromElement(d->master, s, *this);
    } else if (name == h::SZUMMA) {
        if (d->inVoucher)
            AddVatRowsFromSummary(s, *this);
    }
}

void TFeladasImportHandler::EndElement(const QString &name)
{
    TFeladasImportState &s = d->s;
    if (s.progress)
        s.progress();
    if (!s.continueFlag)
        return;
    if (name == h::SZTETEL || name == h::VTETEL || name == h::BTETEL)
        d->endLine(name);
    else if (!d->inVoucher && name == h::PARTNER) {
        // A partner outside any voucher is stored on its own.
        d->store(true);
    } else if (d->inVoucher && name == h::SZAMLA)
        d->endInvoice();
    else if (d->inVoucher && name == h::BANK)
        d->endBank();
    else if (d->inVoucher && name == h::VEGYES)
        d->endGeneral();
}

bool ImportHandoverFile(TUniSQLDatabase &company, TUniSQLDatabase &master, const QString &fileName,
                        int codePage, TFeladasImportState &state)
{
    // Left set: the import's workstations run the same code page, and a
    // value put back here would reach a parse still under way on another thread.
    SaxCodePage = codePage;
    state.Reset();
    state.options.attachmentTable = state.options.attachmentTable ||
                                    TableExists(company, QStringLiteral("MELLEKL"));
    TFeladasImportHandler handler(company, master, state);
    TSAXparser parser;
    parser.Init();
    parser.SetContentHandler(&handler);
    bool ok = true;
    try {
        parser.Parse(fileName);
    } catch (const TSaxFileError &e) {
        state.error = e.Message();
        ok = false;
    }
    parser.Done();
    return ok && state.error.isEmpty();
}

} // namespace wz
