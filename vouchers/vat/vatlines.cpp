#include "vouchers/vat/vatlines.h"

#include "core/forms/messages.h"
#include "core/sql/recordcolumns.h"
#include "core/sql/sqlerror.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "core/text/texthelpers.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/vat/vattypes.h"

#include <cmath>
#include <memory>

namespace wz {

namespace {

const QString kLinesHuf = QStringLiteral("HUF");

// The columns a line keeps as it was typed; the key, the date, the direction
// and the forint amounts are the voucher's and are written apart.
const RecordColumns<VatLineRecord> kTypedColumns{{"AFATIPUS", &VatLineRecord::AFATIPUS},
                                                 {"AFASZ", &VatLineRecord::AFASZ},
                                                 {"BRUTTODEV", &VatLineRecord::BRUTTODEV},
                                                 {"NETTODEV", &VatLineRecord::NETTODEV},
                                                 {"AFADEV", &VatLineRecord::AFADEV},
                                                 {"TE", &VatLineRecord::TE},
                                                 {"APPORT", &VatLineRecord::APPORT},
                                                 {"EU", &VatLineRecord::EU},
                                                 {"EVA", &VatLineRecord::EVA},
                                                 {"MEGOSZT", &VatLineRecord::MEGOSZT},
                                                 {"EBIZSZAM", &VatLineRecord::EBIZSZAM},
                                                 {"TENYLKIMUT", &VatLineRecord::TENYLKIMUT}};

// AFA2002 names the journal NAPLO.
QString LinesOf(const VoucherKey &key)
{
    return VoucherKeyCondition(key, {.journal = QStringLiteral("NAPLO")});
}

QString linesYes(bool on)
{
    return on ? QStringLiteral("I") : QStringLiteral("N");
}

} // namespace

bool VatLineRecord::IsUsed() const
{
    return !WithinCent(BRUTTODEV);
}

void VatLineRecord::ClearContent()
{
    AFATIPUS.clear();
    BRUTTODEV = NETTODEV = AFADEV = 0;
    TE.clear();
    APPORT.clear();
    EU.clear();
    EBIZSZAM.clear();
}

std::optional<double> VatRateNumber(const QString &rateText)
{
    bool ok = false;
    const double r = rateText.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(r))
        return std::nullopt;
    return r;
}

VatLineForints VatLineForintAmounts(const VatLineRecord &line, const QString &currency, double rate,
                                    const QString &direction, const QDate &vatDate)
{
    VatLineForints ft;
    ft.net = line.NETTODEV * rate;
    const std::optional<double> p = VatRateNumber(line.AFASZ);
    if (p && direction.left(1) == QLatin1String("L") && currency.trimmed() != kLinesHuf &&
        IsSelfAssessedVatType(line.AFATIPUS, vatDate)) {
        const double vat = *p * line.NETTODEV / 100;
        ft.vat = RoundHalfEven(vat * rate);
        ft.gross = RoundHalfEven((vat + line.NETTODEV) * rate);
    } else {
        ft.vat = line.AFADEV * rate;
        ft.gross = line.BRUTTODEV * rate;
    }
    return ft;
}

TAFArekordok::TAFArekordok(TUniSQLDatabase &company) : m_db(company)
{
    TableAFAANAL.SetDatabase(&company);
    TableAFAANAL.Tablename = QStringLiteral("AFA2002");
    TableAFAANAL.IndexFields = QStringLiteral("SORSZAM");
    QAFAdel.SetDatabase(&company);
    QAFA2002alter.SetDatabase(&company);
    QAFA2002alter.SetSQL(
        QStringLiteral("ALTER TABLE AFA2002 ADD EVA char(1), ADD MEGOSZT char(1)"));
    Clear();
}

void TAFArekordok::Clear()
{
    for (int k = 1; k <= LineCount; ++k) {
        m_records[k - 1] = VatLineRecord();
        m_records[k - 1].SORSZAM = QString::number(k);
    }
}

VatLineRecord &TAFArekordok::Record(int number)
{
    return m_records.at(number - 1);
}

const VatLineRecord &TAFArekordok::Record(int number) const
{
    return m_records.at(number - 1);
}

void TAFArekordok::OpenVoucher(const VoucherKey &key)
{
    TableAFAANAL.Close();
    TableAFAANAL.Filter = LinesOf(key);
    TableAFAANAL.Filtered = true;
    TableAFAANAL.Open();
}

int TAFArekordok::Load(int year, const QString &journal, const QString &voucherNumber,
                       QString &vatDateText)
{
    try {
        QAFA2002alter.ExecSQL();
        ShowError(ColumnsAddedText);
    } catch (const EDatabaseError &) {
        // The columns are there already.
    }

    const VoucherKey key{year, journal, voucherNumber};
    // A save of the voucher that was cut off is put right before it is read.
    RecoverPendingStores(m_db, key);
    OpenVoucher(key);
    // Older tables have no PENZFORGAFA; the record then keeps what it held.
    TSqlField *cashBasis = TableAFAANAL.FindField(QStringLiteral("PENZFORGAFA"));
    int count = 0;
    for (TableAFAANAL.First(); !TableAFAANAL.Eof() && count < LineCount; TableAFAANAL.Next()) {
        ++count;
        VatLineRecord &r = Record(count);
        r.EV = QString::number(year);
        r.NAPLO = journal;
        r.BIZSZAM = voucherNumber;
        r.SORSZAM = QString::number(count);
        kTypedColumns.Read(TableAFAANAL, r);
        r.FL = TableAFAANAL.FieldByName(QStringLiteral("FL")).AsString();
        if (cashBasis)
            r.PENZFORGAFA = cashBasis->AsString();
        vatDateText = TableAFAANAL.FieldByName(QStringLiteral("TELJDAT")).AsString();
    }
    const bool more = !TableAFAANAL.Eof();
    TableAFAANAL.Close();
    m_read = VoucherRowsRead{key, VoucherRowsChecksum(m_db, QStringLiteral("AFA2002"), key)};
    if (more)
        m_overLong = key;
    else if (m_overLong == key)
        m_overLong.reset();
    return count;
}

void TAFArekordok::Save(int year, const QString &journal, const QString &voucherNumber,
                        const QString &dateText, const QString &currency, double rate,
                        const QString &direction, const QString &partnerCode)
{
    // The lines beyond the 20th were never read: a rewrite would lose them.
    if (IsOverLong(year, journal, voucherNumber))
        throw EMessageError(TooManyLinesText);
    Record(1).PENZFORGAFA = linesYes(CashBasisVat);
    const bool huf = currency.trimmed() == kLinesHuf;
    if (huf)
        rate = 1;
    bool anyUsed = false;
    for (const VatLineRecord &r : m_records)
        anyUsed = anyUsed || r.IsUsed();
    // A rate that a cancelled or failed conversion left would turn every
    // forint amount into 0 or its negative.
    if (anyUsed && !(std::isfinite(rate) && rate > 0))
        throw EMessageError(BadRateText);

    const QString vatDate = StripDateSeparators(dateText);
    const QDate date = QDate::fromString(vatDate, QStringLiteral("yyyyMMdd"));
    const QString fl = direction.left(1);

    const VoucherKey key{year, journal, voucherNumber};
    // A new voucher's lines are part of its store; a stored voucher's are a
    // change of their own, refused when another workstation changed them.
    std::unique_ptr<TVoucherChange> change;
    if (!StoringNewVoucher(m_db, key)) {
        change = std::make_unique<TVoucherChange>(m_db, key, QStringList{QStringLiteral("AFA2002")},
                                                  m_read);
        if (change->Refused())
            throw EMessageError(change->Refusal());
    }
    QAFAdel.SetSQL(QStringLiteral("DELETE FROM AFA2002 WHERE ") + LinesOf(key));
    QAFAdel.ExecSQL();

    OpenVoucher(key);
    TSqlField *cashBasis = TableAFAANAL.FindField(QStringLiteral("PENZFORGAFA"));
    auto set = [this](const char *name, const QString &value) {
        TableAFAANAL.FieldByName(QString::fromLatin1(name)).SetAsString(value);
    };
    auto amount = [this](const char *name, double value) {
        TableAFAANAL.FieldByName(QString::fromLatin1(name)).SetAsFloat(value);
    };
    for (const VatLineRecord &r : m_records) {
        if (!r.IsUsed())
            continue;
        const VatLineForints ft = VatLineForintAmounts(r, currency, rate, fl, date);
        TableAFAANAL.Append();
        kTypedColumns.Write(TableAFAANAL, r);
        TableAFAANAL.FieldByName(QStringLiteral("EV")).SetAsInteger(year);
        set("NAPLO", journal);
        set("BIZSZAM", voucherNumber);
        TableAFAANAL.FieldByName(QStringLiteral("SORSZAM")).SetAsInteger(r.SORSZAM.toInt());
        set("TELJDAT", vatDate);
        set("PENZNEM", currency);
        amount("NETTOFT", ft.net);
        amount("AFAFT", ft.vat);
        amount("BRUTTOFT", ft.gross);
        set("ELVIKIMUT", vatDate);
        set("FL", fl);
        set("TARTALEK", QStringLiteral("  ") + partnerCode);
        if (cashBasis)
            cashBasis->SetAsString(Record(1).PENZFORGAFA);
        TableAFAANAL.Post();
    }
    TableAFAANAL.Close();
    if (change) {
        change->Pending().Written();
        change->Pending().Finish();
        m_read = VoucherRowsRead{key, VoucherRowsChecksum(m_db, QStringLiteral("AFA2002"), key)};
    }
}

bool TAFArekordok::IsOverLong(int year, const QString &journal, const QString &voucherNumber) const
{
    return m_overLong == VoucherKey{year, journal, voucherNumber};
}

} // namespace wz
