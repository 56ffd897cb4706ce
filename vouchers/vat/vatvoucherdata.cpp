#include "vouchers/vat/vatvoucherdata.h"

#include "core/sql/unisqlquery.h"
#include "core/sql/voucherkey.h"

namespace wz {

std::optional<VatJournalRow> ReadVatJournalRow(TUniSQLDatabase &company, int year,
                                               const QString &journal)
{
    TUniSQLQuery sqlBiztip;
    sqlBiztip.SetDatabase(&company);
    sqlBiztip.SetSQL(QStringLiteral(
        "SELECT SZAMLAZO, FORINTOSITAS, JELLEG FROM BIZTIP WHERE EV=:EV AND AZON=':AZON'"));
    sqlBiztip.SetParamText(QStringLiteral("AZON"), journal);
    sqlBiztip.SetParamText(QStringLiteral("EV"), QString::number(year));
    sqlBiztip.Open();
    if (sqlBiztip.IsEmpty())
        return std::nullopt;
    VatJournalRow row;
    row.szamlazo = sqlBiztip.FieldByName(QStringLiteral("SZAMLAZO")).AsString();
    row.forintositas = sqlBiztip.FieldByName(QStringLiteral("FORINTOSITAS")).AsInteger();
    row.jelleg = sqlBiztip.FieldByName(QStringLiteral("JELLEG")).AsString();
    return row;
}

double ReadVoucherDev2(TUniSQLDatabase &company, int year, const QString &journal,
                       const QString &voucherNumber)
{
    TUniSQLQuery sqlBizfejDev2;
    sqlBizfejDev2.SetDatabase(&company);
    sqlBizfejDev2.SetSQL(QStringLiteral("SELECT DEV2 FROM BIZFEJ WHERE ") +
                         VoucherKeyCondition({year, journal, voucherNumber}));
    sqlBizfejDev2.Open();
    return sqlBizfejDev2.IsEmpty() ? 0 : sqlBizfejDev2.Fields(0).AsFloat();
}

} // namespace wz
