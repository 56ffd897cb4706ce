#pragma once
// The late-payment interest's parameters and booking accounts, kept in
// <company alias>tardex2013.ini in the program folder; amounts as
// hundredths.

#include <QString>

namespace wz {

class TBigIniFile;

struct TardexParams {
    int year = 2013;
    int halfYear = 0; // 0 first, 1 second
    QString currency = QStringLiteral("HUF");
    QString partner; // empty: every partner
    QString partnerName;
    bool outgoing = true;      // "Kimenő": customers' invoices
    bool hungarianOnly = true; // "Magyar partnerek"
    int delayCounting = 0;     // 0 from the due date, 1 from the end of the grace period
    double percent1 = 0;       // partners with a tax number
    double percent2 = 0;       // partners without
    double recoveryEur = 0;
    int grace1 = 0; // domestic
    int grace2 = 0; // foreign

    int LastMonth() const { return halfYear == 0 ? 6 : 12; }
    QString FirstDay() const; // "2013-01-01"
    QString LastDay() const;  // "2013-06-30"
    // "KK", the currency and the half-year's number: KKHUF1.
    QString BookingBase() const;
};

struct TardexBookingAccounts {
    int journalIndex = 0;
    QString base;
    QString t1, k1; // interest on late settlements
    QString t2, k2; // recovery cost
    QString t3, k3; // interest on items open at the half-year's end
};

QString TardexSettingsPath();

// [INI] without the partner and the country choice, which every showing resets.
void ReadTardexParams(const TBigIniFile &ini, TardexParams &params);
void WriteTardexParams(TBigIniFile &ini, const TardexParams &params);
TardexBookingAccounts ReadTardexAccounts(const TBigIniFile &ini);
void WriteTardexAccounts(TBigIniFile &ini, const TardexBookingAccounts &accounts);

// An amount of the edit as the file keeps it, and back.
int ToHundredths(double value);
double FromHundredths(int value);

} // namespace wz
