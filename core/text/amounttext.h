// Amount texts of the amount fields: reading what the bookkeeper typed and
// showing a value through a display format. No widget needed, so the rules
// are tested on their own.
#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace wz {

// The decimal separator every form uses.
inline constexpr QChar AmountDecimalSeparator = u'.';
// Thousands separator of the amount display (the Hungarian workstation's blank).
inline constexpr QChar AmountThousandSeparator = u' ';

// Default display format of an amount field: thousands separators, two
// decimals, a minus sign for negatives.
inline const QString DefaultAmountDisplayFormat = QStringLiteral(",0.00;-,0.00");

// Reads an amount field's text: negative when it holds a "-" or a "("
// anywhere; the number is the text's digits and decimal separators in order,
// everything else dropped. Empty when no number is left ("", "-", "1.2.3").
std::optional<double> ParseAmountText(const QString &text);

// Formats a value through a picture of up to three sections
// (positive;negative;zero): "0" and "#" digit places, "." the decimal point,
// "," anywhere asks for thousands separators, quoted or other characters are
// copied. The negative section shows the absolute value; a value that rounds
// to zero uses the zero section (or the first). A half of the last place goes
// away from zero (0.125 shows 0.13 at two places).
QString FormatAmountPicture(double value, const QString &picture);

// Shortest decimal form of a number, as the calculator shows its result.
QString ShortestNumberText(double value);

// A number typed in C notation ("12.5", "-3", "1e+20"), blanks around allowed.
std::optional<double> ParseNumberText(const QString &text);

} // namespace wz
