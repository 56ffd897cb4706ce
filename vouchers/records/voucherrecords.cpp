#include "vouchers/records/voucherrecords.h"

#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/voucherkey.h"

namespace wz {

VoucherRecordFiles::~VoucherRecordFiles()
{
    for (IsFileVar *file : {&partner, &header, &lines, &journal})
        CloseIs(*file);
}

void OpenRecordFile(IsFileVar &file, TUniSQLDatabase *const *variable, const QString &table,
                    RecordBuffer &buffer)
{
    OpenIsOnDatabase(file, variable, table, kRecordBufferLength, buffer.data());
    if (!IsStatus)
        throw EDatabaseError(table + QStringLiteral(": a rekord fájl nem nyitható meg"));
}

void OpenVoucherRecordFiles(VoucherRecordFiles &files, TUniSQLDatabase &company)
{
    files.connection = &company;
    OpenRecordFile(files.partner, &files.connection, QStringLiteral("PARTNER"),
                   files.partnerRecord);
    OpenRecordFile(files.header, &files.connection, QStringLiteral("BIZFEJ"), files.headerRecord);
    OpenRecordFile(files.lines, &files.connection, QStringLiteral("BIZTET"), files.lineRecord);
    OpenRecordFile(files.journal, &files.connection, QStringLiteral("BIZTIP"), files.journalRecord);

    SetIsKey(*files.partner, 1, {"PAZON"});
    SetIsKey(*files.partner, 2, {"ADOSZAM_1"});
    SetIsKey(*files.partner, 3, {"BANKSZ1_1"});
    SetIsKey(*files.partner, 4, {"PNEV1"});
    SetIsKey(*files.header, 1, {"TIPUS", "EV", "BIZSZAM"});
    SetIsKey(*files.header, 2, {"EBIZSZAM"});
    SetIsKey(*files.lines, 1, {"TIPUS", "EV", "BIZSZAM", "SORSZAM"});
    SetIsKey(*files.lines, 2, {"PAZON", "EV", "BIZSZAM"});
    SetIsKey(*files.lines, 3, {"GYAZON1", "EV", "BIZSZAM"});
    SetIsKey(*files.lines, 4, {"KAPCSBIZ_EV"});
    SetIsKey(*files.lines, 5, {"KONT1", "EV", "BIZSZAM"});
    SetIsKey(*files.lines, 6, {"KONT2", "EV", "BIZSZAM"});
    SetIsKey(*files.journal, 1, {"EV", "AZON"});
}

namespace {

void CopyVoucherKeyOfRecord(const is_File &from, is_File &to)
{
    to.SetInteger("EV", from.GetInteger("EV"));
    to.SetText("TIPUS", from.GetText("TIPUS"));
    to.SetText("BIZSZAM", from.GetText("BIZSZAM"));
}

} // namespace

void FindFirstVoucherLine(VoucherRecordFiles &files)
{
    is_File &h = *files.header;
    is_File &l = *files.lines;
    CopyVoucherKeyOfRecord(h, l);
    l.SetInteger("SORSZAM", 0);
    GetGreaterOrEqualIs(files.lines, 1);
    IsStatus = IsStatus && l.GetInteger("EV") == h.GetInteger("EV") &&
               l.GetText("TIPUS").trimmed() == h.GetText("TIPUS").trimmed() &&
               l.GetText("BIZSZAM").trimmed() == h.GetText("BIZSZAM").trimmed();
}

void ReadHeaderOfLine(VoucherRecordFiles &files)
{
    CopyVoucherKeyOfRecord(*files.lines, *files.header);
    GetEqualIs(files.header, 1);
}

bool LineBelongsToHeader(const VoucherRecordFiles &files)
{
    const is_File &h = *files.header;
    const is_File &l = *files.lines;
    return l.GetInteger("EV") == h.GetInteger("EV") && l.GetText("TIPUS") == h.GetText("TIPUS") &&
           l.GetText("BIZSZAM") == h.GetText("BIZSZAM");
}

void FindLinePartner(VoucherRecordFiles &files)
{
    is_File &l = *files.lines;
    is_File &p = *files.partner;
    p.SetText("PAZON", l.GetText("PAZON"));
    GetEqualIs(files.partner, 1);
    if (!IsStatus) {
        // Line 1 of the settled voucher is looked up aside, so the line
        // file keeps its set and its place in the caller's walk.
        const VoucherKey settled{l.GetInteger("KAPCSBIZ_EV"), l.GetText("KAPCSBIZ_TIP").left(2),
                                 l.GetText("KAPCSBIZ_BSZ").left(10)};
        const std::optional<QString> code =
            SqlValue(*l.Database(), QStringLiteral("SELECT PAZON FROM BIZTET WHERE ") +
                                        VoucherKeyCondition(settled) +
                                        QStringLiteral(" AND SORSZAM=1 LIMIT 1"));
        IsStatus = false;
        if (code) {
            p.SetText("PAZON", *code);
            GetEqualIs(files.partner, 1);
        }
    }
    if (!IsStatus) {
        p.SetText("PAZON", QString(8, QLatin1Char(' ')));
        p.SetText("PNEV1", QString(40, QLatin1Char(' ')));
    }
}

} // namespace wz
