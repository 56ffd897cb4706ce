#pragma once
// The payment-method conversion of the hand-over import: files of the
// sibling invoicing program carry its own payment-method codes, this system
// its two-character codes of fizmod.ini. Each own code lists the other
// program's codes that stand for it ("3,4"); the lists are kept in
// [FIZMODKONV] of sema/<company database>/xmlimp.ini, one key per own code,
// and a code without a key takes its built-in list.
//
//     Tfmkonva map = LoadPaymentModeMap();
//     const QString own = ConvertPaymentMode(map, "4");   // "02"; "99" without a match

#include <QList>
#include <QString>
#include <QStringList>

namespace wz {

class TBigIniFile;

struct PaymentModeEntry {
    QString code;  // the own code: the first two characters of the line, trimmed
    QString codes; // the other program's codes, comma-separated, blanks allowed
    QString line;  // the fizmod.ini line, trimmed (code and name)

    bool operator==(const PaymentModeEntry &) const = default;
};
using Tfmkonva = QList<PaymentModeEntry>;

inline const QString kPaymentModeSection = QStringLiteral("FIZMODKONV");
// What a code that stands in no list becomes.
inline const QString kUnknownPaymentMode = QStringLiteral("99");

// The built-in list of an own code ("02": "3,4"); empty for any other code.
QString DefaultPaymentModeCodes(const QString &code);

// One entry per line of fizmod.ini that is not blank, in file order, its
// list from the settings' section or the built-in one.
Tfmkonva BuildPaymentModeMap(const QStringList &paymentModeLines, const TBigIniFile &settings);

// sema/<company database>/xmlimp.ini of the program folder.
QString XmlImportSettingsPath();
// The map of fizmod.ini of the program folder and the company's xmlimp.ini.
Tfmkonva LoadPaymentModeMap();
// Every entry's list, trimmed, under its own code.
void SavePaymentModeMap(const Tfmkonva &map, TBigIniFile &settings);

// The own code of the first entry whose list holds the code (blanks of the
// list ignored, the code trimmed); "99" when none does, and for a blank code.
QString ConvertPaymentMode(const Tfmkonva &map, const QString &code);

} // namespace wz
