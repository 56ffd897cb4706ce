#pragma once
// The hand-over file ("könyvelési feladás"): the names of its elements and
// attributes and the forms of its values, for the writer and the reader
// alike. The file is read by the system's own lenient reader (TSAXparser),
// never by a validating parser, and other installations read what this
// system writes, so the forms below are kept exactly:
//
//   text     trimmed, a double quote becomes an apostrophe, in double quotes;
//            no character or entity references either way
//   date     "yyyy.mm.dd"; read by character positions 1-4, 6-7 and 9-10
//   year     right-aligned in 4, month right-aligned in 2 (" 3")
//   amounts  a line's right-aligned in 14 with two decimals; a VAT amount in
//            its shortest decimal form; a statement's opening balance in 23
//            characters of exponential form (" 1.25000000000000E+0003")
//
// Texts are the system's own code page (Windows-1250) under an ISO-8859-1
// declaration, as other installations expect them. A file whose first line
// names "8859" is read unchanged; any other is taken for code page 852 (the
// older DOS edition's tools).

#include <QByteArray>
#include <QDate>
#include <QLatin1String>
#include <QString>

#include <optional>

namespace wz::handover {

// Elements.
inline constexpr QLatin1String FELADAS{"FELADAS"};
inline constexpr QLatin1String CEG{"CEG"};
inline constexpr QLatin1String SZAMLA{"SZAMLA"};
inline constexpr QLatin1String VEGYES{"VEGYES"};
inline constexpr QLatin1String BANK{"BANK"};
inline constexpr QLatin1String SZTETEL{"SZTETEL"};
inline constexpr QLatin1String VTETEL{"VTETEL"};
inline constexpr QLatin1String BTETEL{"BTETEL"};
inline constexpr QLatin1String KAPCSBIZ{"KAPCSBIZ"};
inline constexpr QLatin1String PARTNER{"PARTNER"};
inline constexpr QLatin1String AFA{"AFA"};
inline constexpr QLatin1String AFATAJ{"AFATAJ"};
inline constexpr QLatin1String JOVAIRTSZLA{"JOVAIRTSZLA"};
inline constexpr QLatin1String SZUMMA{"SZUMMA"};
inline constexpr QLatin1String MELLEKLET{"MELLEKLET"}; // also read in other letter cases
inline constexpr QLatin1String ARFOLYAM{"ARFOLYAM"};

// Attributes, by the elements that carry them.
namespace attr {
// CEG
inline constexpr QLatin1String NEV{"NEV"};
inline constexpr QLatin1String ADOSZ{"ADOSZ"};
// SZAMLA, VEGYES, BANK
inline constexpr QLatin1String SZMSZAM{"SZMSZAM"};
inline constexpr QLatin1String BIZSZAM{"BIZSZAM"};
inline constexpr QLatin1String BVSZAM{"BVSZAM"};
inline constexpr QLatin1String KELTE{"KELTE"};
inline constexpr QLatin1String PENZNEM{"PENZNEM"};
inline constexpr QLatin1String KEV{"KEV"};
inline constexpr QLatin1String KHO{"KHO"};
inline constexpr QLatin1String KNAPLO{"KNAPLO"};
inline constexpr QLatin1String FIZHAT{"FIZHAT"};
inline constexpr QLatin1String FIZMOD{"FIZMOD"};
inline constexpr QLatin1String TELJESITES{"TELJESITES"};
inline constexpr QLatin1String EBIZSZAM{"EBIZSZAM"};
inline constexpr QLatin1String SZOVEG{"SZOVEG"};
inline constexpr QLatin1String IRANY{"IRANY"};
inline constexpr QLatin1String JELLEG{"JELLEG"};
inline constexpr QLatin1String STORNO{"STORNO"};
inline constexpr QLatin1String NYITO{"NYITO"};
inline constexpr QLatin1String BIZAZON{"BIZAZON"};
inline constexpr QLatin1String MUNKASZAM{"MUNKASZAM"};
inline constexpr QLatin1String KISADOZO{"KISADOZO"};
inline constexpr QLatin1String AFAHUF{"AFAHUF"};
inline constexpr QLatin1String MEGJEGYZES{"MEGJEGYZES"};
inline constexpr QLatin1String KOZL3{"KOZL3"};
inline constexpr QLatin1String AFATipus{"AFATipus"};
// SZTETEL, VTETEL, BTETEL (and IRANY, SZOVEG above)
inline constexpr QLatin1String HUF{"HUF"};
inline constexpr QLatin1String DEV{"DEV"};
inline constexpr QLatin1String T{"T"};
inline constexpr QLatin1String K{"K"};
inline constexpr QLatin1String LIKVBIZ{"LIKVBIZ"};
inline constexpr QLatin1String MSZ{"MSZ"};
inline constexpr QLatin1String KONTIR{"KONTIR"};
// KAPCSBIZ (KEV, KNAPLO above), JOVAIRTSZLA
inline constexpr QLatin1String SZLASZAM{"SZLASZAM"};
// PARTNER (JELLEG, FIZMOD, PENZNEM above)
inline constexpr QLatin1String AZON{"AZON"};
inline constexpr QLatin1String PNEV1{"PNEV1"};
inline constexpr QLatin1String PNEV2{"PNEV2"};
inline constexpr QLatin1String BANK{"BANK"};
inline constexpr QLatin1String BANKSZ1_1{"BANKSZ1_1"};
inline constexpr QLatin1String BANKSZ2{"BANKSZ2"};
inline constexpr QLatin1String BANKSZ3{"BANKSZ3"};
inline constexpr QLatin1String ADOSZAM{"ADOSZAM"};
inline constexpr QLatin1String IRSZ{"IRSZ"};
inline constexpr QLatin1String ORSZAG{"ORSZAG"};
inline constexpr QLatin1String MEGYE{"MEGYE"};
inline constexpr QLatin1String VAROS{"VAROS"};
inline constexpr QLatin1String CIM{"CIM"};
inline constexpr QLatin1String NYELV{"NYELV"};
inline constexpr QLatin1String MEGJ{"MEGJ"};
inline constexpr QLatin1String AMENTES{"AMENTES"};
inline constexpr QLatin1String ALLAPOT{"ALLAPOT"};
inline constexpr QLatin1String HATIDO{"HATIDO"};
inline constexpr QLatin1String EUADOSZAM{"EUADOSZAM"};
inline constexpr QLatin1String ADOTIPUS{"ADOTIPUS"};
inline constexpr QLatin1String PENZFORGAFA{"PENZFORGAFA"};
// AFA, AFATAJ (IRANY, JELLEG, PENZFORGAFA above)
inline constexpr QLatin1String AFAALAP{"AFAALAP"};
inline constexpr QLatin1String OSSZEG{"OSSZEG"};
inline constexpr QLatin1String AFAKULCS{"AFAKULCS"};
inline constexpr QLatin1String AFAERTEK{"AFAERTEK"};
inline constexpr QLatin1String RELACIO{"RELACIO"};
inline constexpr QLatin1String TARGYIE{"TARGYIE"};
inline constexpr QLatin1String APPORT{"APPORT"};
inline constexpr QLatin1String AFAKIMDAT{"AFAKIMDAT"};
// SZUMMA
inline constexpr QLatin1String NEMAFAS{"NEMAFAS"};
inline constexpr QLatin1String ALAP0{"ALAP0"};
inline constexpr QLatin1String ALAP12{"ALAP12"};
inline constexpr QLatin1String ALAP25{"ALAP25"};
inline constexpr QLatin1String ALAP27{"ALAP27"};
inline constexpr QLatin1String AFA12{"AFA12"};
inline constexpr QLatin1String AFA25{"AFA25"};
inline constexpr QLatin1String AFA27{"AFA27"};
inline constexpr QLatin1String alanyimentes{"alanyimentes"};
// MELLEKLET
inline constexpr QLatin1String KOD{"KOD"};
inline constexpr QLatin1String TOL{"TOL"};
inline constexpr QLatin1String IG{"IG"};
} // namespace attr

// Values with a meaning of their own.
inline constexpr QLatin1String DirectionIn{"BE"};  // SZAMLA IRANY, BTETEL IRANY
inline constexpr QLatin1String DirectionOut{"KI"}; // SZAMLA IRANY, BTETEL IRANY
inline constexpr QLatin1String BankDebit{"TERHELES"};
inline constexpr QLatin1String KindCreditNote{"JOVAIRO"};
inline constexpr QLatin1String KindNormal{"NORMAL"};
inline constexpr QLatin1String Yes{"IGEN"};
inline constexpr QLatin1String No{"NEM"};
inline constexpr QLatin1String VatPayable{"FIZ"};
inline constexpr QLatin1String VatDeductible{"LEV"};
inline constexpr QLatin1String VatCorrection{"LEVHELYESB"};
inline constexpr QLatin1String DefaultNetAccounts{"DEFNETTO"};
inline constexpr QLatin1String DefaultVatAccounts{"DEFAFA"};

// The first lines of a file.
inline constexpr QLatin1String Declaration{"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"};
inline constexpr QLatin1String DocumentType{"<!DOCTYPE FELADAS SYSTEM \"FELADAS.DTD\">"};
// The DTD named there, as the program folder holds it.
inline constexpr QLatin1String DtdFileName{"feladas.dtd"};

// Code pages of the reader (SaxCodePage).
inline constexpr int CodePage8859 = 8859; // taken unchanged
inline constexpr int CodePage852 = 852;   // converted from code page 852

} // namespace wz::handover

namespace wz {

// --- writing ---------------------------------------------------------------

// The text trimmed, each double quote an apostrophe, in double quotes.
QString QuoteXmlValue(const QString &text);
// "yyyy.mm.dd"; no date (an invalid one) as the empty date 1900.01.01.
QString HandoverDateText(const QDate &date);
// The year right-aligned in 4, the month (0-15) in 2 characters.
QString HandoverYearText(int year);
QString HandoverMonthText(int month);
// Right-aligned in 14 with two decimals: "      -5.00".
QString HandoverLineAmount(double amount);
// The shortest decimal form, no exponent, no trailing zeros: "0.1", "27".
QString HandoverVatAmount(double amount);
// Blank or minus, one digit, ".", 14 digits, "E", sign, 4 exponent digits.
QString HandoverOpeningBalance(double amount);

// --- reading ---------------------------------------------------------------

// A decimal number with "." as its point, leading (and trailing) blanks and
// an exponent allowed; an empty text is 0. Empty (no value) for anything
// else, such as "12a" or "1 234,50".
std::optional<double> ReadHandoverNumber(const QString &text);
// The same with 0 for a text that is no number.
double HandoverAmount(const QString &text);
// A whole number (a year, a month, a term): the number read, cut to a
// whole; 0 for a text that is no number.
int HandoverInteger(const QString &text);
// Year from characters 1-4, month from 6-7, day from 9-10, whatever stands
// between; today for a text that gives no valid date.
QDate ReadHandoverDate(const QString &text);
// The code page by the file's first line: "8859" in it keeps the values
// unchanged, anything else means code page 852.
int HandoverCodePage(const QByteArray &firstLine);
// The same for a file (852 when it cannot be read).
int HandoverFileCodePage(const QString &fileName);

} // namespace wz
