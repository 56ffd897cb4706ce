#pragma once
// The five short code lists of the program folder that the partner, voucher
// and company forms fill their choice lists from, and the editor's rules for
// them: bank names are cut to 10 characters, and the country list keeps the
// generated EUorszagok.ini in step.

#include <QString>
#include <QStringList>

class QWidget;

namespace wz {

enum class CodeList { Banks, Currencies, Countries, Languages, PaymentMethods };

struct CodeListInfo {
    QString caption;   // the editor's caption
    QString file;      // in the program folder
    QStringList hints; // the three hint lines of the caller
};
CodeListInfo CodeListInfoOf(CodeList list);

// Trims every bank name and cuts those longer than 10 characters; gives the
// cut names, one per cut line.
QStringList TrimBankNames(QStringList &lines);

// "EUOrszagok=" followed by the first two characters and "," of every
// country line marked "(EU)", in list order.
QString EuCountriesLine(const QStringList &countryLines);
// Rewrites EUorszagok.ini of the program folder from the country lines.
bool WriteEuCountries(const QStringList &countryLines);

// The editor on one list, as the menu items run it: load, show modally,
// store on OK (banks cut first, one message per cut name); the country
// list rewrites EUorszagok.ini from the lines shown, also without OK.
void EditCodeList(QWidget *owner, CodeList list);

} // namespace wz
