#pragma once
// The record files of the voucher tables (PARTNER, BIZFEJ, BIZTET, BIZTIP)
// with their keys, and the routines that move between a voucher's header,
// its lines and its partner through them. The netting runs and the
// hand-over files read and write vouchers this way.
//
//     VoucherRecordFiles files;
//     OpenVoucherRecordFiles(files, company);
//     files.header->SetText("TIPUS", "KO"); ... GetEqualIs(files.header, 1);
//     FindFirstVoucherLine(files);
//     while (IsStatus && LineBelongsToHeader(files)) { ...; GetNextIs(files.lines); }
//     CloseAllIs();
//
// Keys: PARTNER 1 PAZON, 2 ADOSZAM_1, 3 BANKSZ1_1, 4 PNEV1; BIZFEJ 1 TIPUS,
// EV, BIZSZAM, 2 EBIZSZAM; BIZTET 1 TIPUS, EV, BIZSZAM, SORSZAM, 2 PAZON, EV,
// BIZSZAM, 3 GYAZON1, EV, BIZSZAM, 4 KAPCSBIZ_EV, 5 KONT1, EV, BIZSZAM,
// 6 KONT2, EV, BIZSZAM; BIZTIP 1 EV, AZON.
//
// One set of files is open at a time: the record layer's table of open
// files holds their addresses, so the object must not move while open.

#include "core/sql/isfile.h"

#include <array>

class TUniSQLDatabase;

namespace wz {

// Room for the widest record of this schema's tables.
inline constexpr int kRecordBufferLength = 1024;
using RecordBuffer = std::array<unsigned char, kRecordBufferLength>;

struct VoucherRecordFiles {
    VoucherRecordFiles() = default;
    VoucherRecordFiles(const VoucherRecordFiles &) = delete;
    VoucherRecordFiles &operator=(const VoucherRecordFiles &) = delete;
    ~VoucherRecordFiles();

    TUniSQLDatabase *connection = nullptr;
    IsFileVar partner, header, lines, journal;
    RecordBuffer partnerRecord{}, headerRecord{}, lineRecord{}, journalRecord{};
};

// Opens one record file of `table` on the connection that *variable holds;
// EDatabaseError when it cannot be opened.
void OpenRecordFile(IsFileVar &file, TUniSQLDatabase *const *variable, const QString &table,
                    RecordBuffer &buffer);

// Binds the record layer to the company connection and opens the four
// files with their keys. EDatabaseError when a file cannot be opened.
void OpenVoucherRecordFiles(VoucherRecordFiles &files, TUniSQLDatabase &company);

// The header's first line in the BIZTET buffer (key 1 from line 0); IsStatus
// only when that line is the header's voucher's.
void FindFirstVoucherLine(VoucherRecordFiles &files);
// The header of the voucher in the BIZTET buffer, by BIZFEJ key 1.
void ReadHeaderOfLine(VoucherRecordFiles &files);
// The BIZTET buffer holds a line of the voucher in the BIZFEJ buffer.
bool LineBelongsToHeader(const VoucherRecordFiles &files);
// The partner of the line in the PARTNER buffer; a line without a known
// partner falls back to the partner of line 1 of the voucher it settles.
// The BIZTET file and its buffer are left as they were, so a walk over the
// lines goes on. Not found: IsStatus false and a blank PAZON and PNEV1 in
// the buffer.
void FindLinePartner(VoucherRecordFiles &files);

} // namespace wz
