#include "vouchers/invoices/voucherpartner.h"

#include "core/nav/navcommunication.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/partners/partnercode.h"

namespace wz {

namespace {

const QString kFoundColumns =
    QStringLiteral("PAZON, PNEV1, PNEV2, ADOSZAM_1, EUADOSZAM, IRSZ, VAROS, CIM");

QString Without(QString text, const QString &characters)
{
    for (const QChar c : characters)
        text.remove(c);
    return text;
}

QList<FoundPartner> FindPartners(TUniSQLDatabase &company, const QString &condition)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("SELECT ") + kFoundColumns + QStringLiteral(" FROM PARTNER WHERE ") +
             condition);
    q.Open();
    QList<FoundPartner> out;
    for (q.First(); !q.Eof(); q.Next())
        out.append({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                    q.Fields(3).AsString(), q.Fields(4).AsString(), q.Fields(5).AsString(),
                    q.Fields(6).AsString(), q.Fields(7).AsString()});
    return out;
}

// The ten columns' placeholders (":BANKSZ" before ":BANK", which begins it).
QList<SqlParam> PanelParams(const PartnerPanel &panel)
{
    return {{"PNEV1", panel.name1},        {"PNEV2", panel.name2},
            {"BANKSZ", panel.bankAccount}, {"BANK", panel.bank},
            {"ADOSZAM", panel.taxNumber},  {"IRSZ", panel.postcode},
            {"ORSZAG", panel.country},     {"VAROS", panel.town},
            {"CIM", panel.address},        {"EUADOSZAM", panel.euTaxNumber}};
}

// The server waits for a busy lock this many seconds (its own default is a day).
constexpr int kPartnerLockWaitSeconds = 20;

} // namespace

bool IsEvaTaxNumber(const QString &taxNumber)
{
    const QString t = taxNumber.leftJustified(12, QLatin1Char(' '));
    return (t[8] == QLatin1Char('-') && t[9] == QLatin1Char('3')) ||
           (t[8] == QLatin1Char('3') && t[11] == QLatin1Char(' '));
}

std::optional<VoucherPartner> ReadVoucherPartner(TUniSQLDatabase &company,
                                                 const QString &normalizedCode)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral(
        "SELECT PNEV1, PNEV2, IRSZ, VAROS, CIM, ORSZAG, ADOSZAM_1, EUADOSZAM, BANK, BANKSZ1_1,"
        " BANKSZ2, HATIDO, FIZMOD, PENZNEM, ADOTIPUS FROM PARTNER WHERE PAZON=':PAZON'"));
    q.SetParamText("PAZON", StoredPartnerCode(normalizedCode));
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    VoucherPartner p;
    PartnerPanel &f = p.panel;
    f.name1 = q.Fields(0).AsString();
    f.name2 = q.Fields(1).AsString();
    f.postcode = q.Fields(2).AsString();
    f.town = q.Fields(3).AsString();
    f.address = q.Fields(4).AsString();
    f.country = q.Fields(5).AsString();
    f.taxNumber = q.Fields(6).AsString();
    f.euTaxNumber = IsEvaTaxNumber(f.taxNumber) ? QStringLiteral("EVA") : q.Fields(7).AsString();
    f.bank = q.Fields(8).AsString().trimmed();
    f.bankAccount = q.Fields(9).AsString().trimmed();
    p.bankAccount2 = q.Fields(10).AsString().trimmed();
    p.paymentDays = q.Fields(11).AsInteger();
    p.paymentMode = q.Fields(12).AsString().trimmed();
    p.currency = q.Fields(13).AsString();
    p.taxType = q.Fields(14).AsString().trimmed();
    return p;
}

PartnerPayment PaymentOfPartner(const VoucherPartner &partner, const QString &voucherMode,
                                bool cashJournal)
{
    PartnerPayment out;
    out.days = cashJournal ? 0 : partner.paymentDays;
    out.mode = (partner.paymentMode.isEmpty() ? voucherMode : partner.paymentMode).left(2);
    if (out.days == 0 && (out.mode == QLatin1String("01") || out.mode == QLatin1String("04")))
        out.days = 10;
    return out;
}

QList<FoundPartner> FindPartnersByName(TUniSQLDatabase &company, const QString &name)
{
    const QString cleaned = Without(name.trimmed(), QStringLiteral(" ."));
    if (cleaned.isEmpty())
        return {};
    // A typed "%" or "_" is a character of the name, not a wildcard.
    const QString pattern = cleaned.size() < 2 ? SqlLikePrefix(cleaned) : SqlLikeContains(cleaned);
    return FindPartners(company,
                        QStringLiteral("UPPER(REPLACE(REPLACE(CONCAT(IFNULL(PNEV1,''), "
                                       "IFNULL(PNEV2,'')), ' ', ''), '.', '')) LIKE UPPER(") +
                            pattern + QStringLiteral(")"));
}

QList<FoundPartner> FindPartnersByTaxNumber(TUniSQLDatabase &company, const QString &taxNumber)
{
    const QString cleaned = Without(taxNumber, QStringLiteral(" -_")).left(8);
    if (cleaned.isEmpty())
        return {};
    return FindPartners(
        company, QStringLiteral("TRIM(ADOSZAM_1)<>'' AND LENGTH(TRIM(ADOSZAM_1))>=8 AND "
                                "UPPER(LEFT(REPLACE(REPLACE(ADOSZAM_1, ' ', ''), '-', ''), 8))"
                                " LIKE UPPER(") +
                     SqlLikeWhole(cleaned) + QStringLiteral(") LIMIT 2"));
}

QList<FoundPartner> FindPartnersByEuTaxNumber(TUniSQLDatabase &company, const QString &euTaxNumber)
{
    const QString cleaned = Without(euTaxNumber, QStringLiteral(" -_"));
    if (cleaned.isEmpty())
        return {};
    return FindPartners(company,
                        QStringLiteral("TRIM(EUADOSZAM)<>'' AND UPPER(REPLACE(REPLACE(EUADOSZAM,"
                                       " ' ', ''), '-', '')) LIKE UPPER(") +
                            SqlLikeWhole(cleaned) + QStringLiteral(") LIMIT 2"));
}

QString PartnerListText(const QList<FoundPartner> &partners, PartnerListKind kind)
{
    QString out;
    for (const FoundPartner &p : partners) {
        out += kind == PartnerListKind::Name ? ShownPartnerCode(p.code) : p.code;
        const QString tax = kind == PartnerListKind::EuTaxNumber ? p.euTaxNumber : p.taxNumber;
        for (const QString &field : {p.name1, p.name2, tax, p.postcode, p.town, p.address})
            out += QLatin1Char(' ') + field;
        out += QStringLiteral("\r\n");
    }
    return out;
}

QString NewPartnerCodeAfter(const QStringList &codesHighestFirst)
{
    for (const QString &raw : codesHighestFirst) {
        const QString code = raw.trimmed();
        if (code.isEmpty())
            continue;
        const bool letter = !code[0].isDigit();
        bool ok = false;
        const qlonglong n = (letter ? code.mid(1) : code).toLongLong(&ok);
        if (!ok)
            continue;
        QString text = QStringLiteral("%1").arg(n + 100, 8, 10, QLatin1Char('0'));
        if (text.size() > 8)
            throw EDatabaseError(QStringLiteral("Nincs több szabad partnerkód!"));
        text.replace(6, 2, QStringLiteral("00"));
        if (letter)
            text[0] = code[0];
        return text;
    }
    return QStringLiteral("00000200");
}

PartnerPanel WithoutApostrophes(PartnerPanel p)
{
    for (QString *f : {&p.name1, &p.name2, &p.postcode, &p.town, &p.address, &p.country,
                       &p.taxNumber, &p.euTaxNumber, &p.bank, &p.bankAccount})
        f->remove(QLatin1Char('\''));
    return p;
}

QString CreateVoucherPartner(TUniSQLDatabase &company, const PartnerPanel &panel,
                             const NewPartnerVoucherData &voucher)
{
    TTableLock lock(company, QStringLiteral("LOCK TABLES PARTNER WRITE"),
                    TableLockWait::Once(kPartnerLockWaitSeconds));
    QStringList codes;
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("SELECT PAZON FROM PARTNER ORDER BY PAZON DESC"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        codes.append(q.Fields(0).AsString());
    const QString code = NewPartnerCodeAfter(codes);
    SqlExec(
        company,
        QStringLiteral("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2, BANK, BANKSZ1_1, ADOSZAM_1, IRSZ,"
                       " ORSZAG, VAROS, CIM, EUADOSZAM, EVALL, BANKSZ2, BANKSZ3, MEGYE, JELLEG,"
                       " FIZMOD, HATIDO, PENZNEM, NYELV, MEGJ, AMENTES, ALLAPOT, FELDAT, MODDAT,"
                       " FELH, GEP, PENZFORGAFA, ADOTIPUS) VALUES (':PAZON', ':PNEV1', ':PNEV2',"
                       " ':BANK', ':BANKSZ', ':ADOSZAM', ':IRSZ', ':ORSZAG', ':VAROS', ':CIM',"
                       " ':EUADOSZAM', 'N', '', '', '', '', ':FIZMOD', :HATIDO, ':PENZNEM', 'HU',"
                       " '', 'N', '', CURDATE(), CURDATE(), ':FELH', '', 'N', '')"),
        PanelParams(panel) + QList<SqlParam>{{"PAZON", code},
                                             {"FIZMOD", voucher.paymentModeText},
                                             {"HATIDO", QString::number(voucher.paymentDays)},
                                             {"PENZNEM", voucher.currency},
                                             {"FELH", voucher.user}});
    lock.Unlock();
    return code;
}

void UpdateVoucherPartner(TUniSQLDatabase &company, const QString &storedCode,
                          const PartnerPanel &panel)
{
    SqlExec(company,
            QStringLiteral("UPDATE PARTNER SET PNEV1=':PNEV1', PNEV2=':PNEV2', BANK=':BANK',"
                           " BANKSZ1_1=':BANKSZ', ADOSZAM_1=':ADOSZAM', IRSZ=':IRSZ',"
                           " ORSZAG=':ORSZAG', VAROS=':VAROS', CIM=':CIM', EUADOSZAM=':EUADOSZAM',"
                           " MODDAT=CURDATE() WHERE PAZON=':PAZON'"),
            PanelParams(panel) + QList<SqlParam>{{"PAZON", storedCode}});
}

void TakeTaxpayerData(const TtaxpayerData &taxpayer, PartnerPanel &panel)
{
    panel.name1 = taxpayer.taxpayerName;
    panel.country = taxpayer.countryCode;
    panel.postcode = taxpayer.postalCode;
    panel.town = taxpayer.city;
    panel.address = taxpayer.address;
}

} // namespace wz
