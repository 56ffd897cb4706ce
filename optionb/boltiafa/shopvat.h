#pragma once
// Shop average VAT: a shop books its takings gross; the VAT payable on the
// takings of the year so far follows from the shares of the purchases by
// VAT rate (opening stock and purchases, less the closing stock in
// December), capped, less what the earlier months booked. The month's
// amount is booked as BLTAFA<month> under the voucher tables' lock, and the
// listing goes to BOLTIAFA.TXT. One workstation at a time (run "boltiafa"):
// each month builds on the earlier months' vouchers.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

inline const QString kShopVatRunName = QStringLiteral("boltiafa");
inline const QString kShopVatBusyText = QStringLiteral(
    "A bolti átlag ÁFA számítás egy másik munkaállomáson éppen fut, próbálja meg később!");
inline const QString kShopVatEarlyYearText =
    QStringLiteral("A bolti átlag ÁFA 2003 előtti évre nem számolható!");

struct ShopVatParams {
    int year = QDate::currentDate().year();
    int month = 1;
    QString journal = QStringLiteral("V1");
    double lambda = 1;
    QString mgRate = QStringLiteral("12");
    QString bfsz = QStringLiteral("913"), bfszd = QStringLiteral("914");
    QString efsz = QStringLiteral("261"), efszd;
    QString afafsz = QStringLiteral("467");
    double open0 = 0, openR = 0, openN = 0, openT = 0;
    // Month 12: the closing stock, when the closing-stock form was confirmed.
    bool closingConfirmed = false;
    double close0 = 0, closeR = 0, closeN = 0, closeT = 0;
    QString companyName, user, version;
    QString textFile; // BOLTIAFA.TXT of the workstation folder
};

enum class ShopVatClass { Zero, Reduced, Normal };
// 20 and above normal, above 0 below 20 reduced, 0 and no number the 0 % class.
ShopVatClass ShopVatRateClass(const QString &rate);

struct ShopVatResult {
    double k = 0, s0 = 0, sR = 0, sN = 1;
    double vR = 0, vN = 0, v = 0;
    bool capped = false;
    double m = 0;          // payable of the month, after the tobacco reduction
    double cumulative = 0; // M + E before the tobacco reduction
    double t = 0, r = 0;   // tobacco share and reduction
};

// The computation from the cumulative purchases by class (CN holds the
// tobacco), the tobacco CT, the takings S and the VAT already booked E.
ShopVatResult ComputeShopVat(double c0, double cR, double cN, double cT, double s, double e,
                             double lambda, int year);

struct ShopVatOutcome {
    bool ran = false;
    QString message;
    QStringList lines; // the listing, as written to the text file
    ShopVatResult result;
    double s = 0, e = 0;
};

// The whole run; `progress` gets the headers read and their count.
ShopVatOutcome RunShopVat(TUniSQLDatabase &db, const ShopVatParams &params,
                          const std::function<void(int done, int total)> &progress = {});

} // namespace wz
