#include "vouchers/postinglines/voucherpostinglines.h"

#include "core/sql/unisqldataset.h"
#include "vouchers/postinglines/bankpostinglines.h"
#include "vouchers/postinglines/postinglinechecks.h"

#include <algorithm>

namespace wz {

void ReadPostingVoucherHeader(Tunisqldataset &header, PostingVoucherHeader &h)
{
    h.year = header.FieldByName(QStringLiteral("EV")).AsInteger();
    h.journal = header.FieldByName(QStringLiteral("TIPUS")).AsString().trimmed();
    h.number = header.FieldByName(QStringLiteral("BIZSZAM")).AsString().trimmed();
    h.month = header.FieldByName(QStringLiteral("HO")).AsInteger();
    h.date2 = header.FieldByName(QStringLiteral("DATUM2")).AsDate();
    h.currency = header.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed();
}

VoucherPostingLines::VoucherPostingLines(TUniSQLDatabase &company, TKontirRekordok &lines, int year,
                                         bool strictWorkNumbers)
    : m_company(company), m_lines(lines), m_lookups(company, year),
      m_strictWorkNumbers(strictWorkNumbers)
{
    LineCount = BankLineCountOnOpening(m_lines);
}

void VoucherPostingLines::Reach(int place)
{
    LineCount = std::max(LineCount, std::min(place, Limit()));
}

double VoucherPostingLines::Shown(int place, AmountMode mode) const
{
    return AmountOfMode(m_lines[place], mode);
}

FieldOutcome VoucherPostingLines::JournalLeft(int place)
{
    const QString code = m_lines[place].KAPCSBIZ_TIP.trimmed();
    if (code.isEmpty() || m_lookups.JournalExists(code))
        return {};
    return {false, QStringLiteral("Nem jó Kapcsolodó biz. napló !"), {}};
}

FieldOutcome VoucherPostingLines::WorkNumberLeft(int place)
{
    return WorkNumberOfLineLeft(m_lookups, m_lines[place], m_strictWorkNumbers);
}

FieldOutcome VoucherPostingLines::PartnerLeft(int place, const QString &typed,
                                              PostingPartner *shown)
{
    return PartnerOfLineLeft(m_lookups, m_lines[place], typed, shown);
}

void VoucherPostingLines::OwnAmountsFromDev()
{
    for (int place = 1; place <= LineCount; ++place)
        if (m_lines[place].KAPCSBIZ_BSZ.trimmed().isEmpty())
            m_lines[place].OSSZEGDEV = m_lines[place].DEV;
}

QString VoucherPostingLines::VoucherPartner(bool firstWhenVatLineHasNone) const
{
    QString partner = m_vatLine > 0 ? m_lines[m_vatLine].PAZON.trimmed() : QString();
    const bool lookFurther = m_vatLine == 0 || firstWhenVatLineHasNone;
    for (int place = 1; place <= LineCount && lookFurther && partner.isEmpty(); ++place)
        partner = m_lines[place].PAZON.trimmed();
    return partner;
}

} // namespace wz
