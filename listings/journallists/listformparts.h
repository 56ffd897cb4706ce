#pragma once
// The parts the listing forms share: the year and month fields with the OK
// and close buttons, the list-date field, the partner and amount-limit
// fields, the month and date checks and the run of a list under the
// hourglass.

#include <QString>

#include <functional>

class QDialog;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class TUniSQLDatabase;

namespace wz {

class TCurrencyEdit;
class TdateEdit;

TdateEdit *MakeListDateEdit(QWidget *parent, const char *name);
// "from" "-tól" "to" "-ig" (months or dates).
QHBoxLayout *MakeListMonthRow(QWidget *form, QWidget *from, QWidget *to);
// "from" "-" "to".
QHBoxLayout *MakeListDashRow(QWidget *form, QWidget *from, QWidget *to);
// The year field "EditEv" (1900..2200), this year.
QSpinBox *MakeListYear(QDialog *form);
// OK and "&Bezárás" (which rejects).
void MakeListButtons(QDialog *form, QPushButton *&ok, QPushButton *&close);
// Year, months 0..14, OK and "&Bezárás".
void MakeListPeriod(QDialog *form, QSpinBox *&year, QSpinBox *&from, QSpinBox *&to,
                    QPushButton *&ok, QPushButton *&close);
// The fields above the buttons, the standard set-up and the help context.
void FinishListForm(QDialog *form, QFormLayout *fields, QPushButton *ok, QPushButton *close,
                    int helpContext);
// This year, months 0 to 14, the focus on the year.
void ResetListPeriod(QSpinBox *year, QSpinBox *from, QSpinBox *to);
// "Hibás a hónap megadása!" with the focus on the upper month when it is
// below the lower one.
bool ListMonthsValid(QSpinBox *from, QSpinBox *to);
// The journal field with its "F2" button (F2 in the field or the button runs
// `choose`) as one row.
QHBoxLayout *MakeListJournalRow(QDialog *form, QLineEdit *&journal, QPushButton *&button,
                                const std::function<void()> &choose);
// The journal chooser of the year's journals; the focus back on the field.
void ChooseListJournal(TUniSQLDatabase &company, const QSpinBox *year, QLineEdit *journal);
// The voucher-date range "from - to", January 1 to today after a reset.
QHBoxLayout *MakeListDateRange(QWidget *form, TdateEdit *&from, TdateEdit *&to);
void ResetListDateRange(TdateEdit *from, TdateEdit *to);
// "Hibás a dátum megadása megadása!" with the focus on the upper date when
// the range is out of order.
bool ListDatesValid(TdateEdit *from, TdateEdit *to);
// The date range in order and a journal given, each told with the focus on
// its field.
bool ListJournalAndDatesValid(QLineEdit *journal, TdateEdit *from, TdateEdit *to);
// The partner code field (F2 or the button runs `choose`), its "F2" button
// "BtnPazon" and the name label "LabelPnev" as one row.
QHBoxLayout *MakeListPartnerRow(QDialog *form, const char *name, QLineEdit *&code,
                                QPushButton *&button, QLabel *&partnerName,
                                const std::function<void()> &choose);
// The amount limit "ceOsszeg" with its starting value.
TCurrencyEdit *MakeListLimitEdit(QWidget *form, double value);
// The partner field left: its text normalised ("123456-78") and the
// partner's name beside it, empty when there is none.
void ShowListPartnerName(TUniSQLDatabase &company, QLineEdit *code, QLabel *name);
// The partner chooser; its answer written as six characters, "-" and two,
// then the field left as above.
void ChooseListPartner(TUniSQLDatabase &company, QLineEdit *code, QLabel *name);

// Runs the writing of a list with the hourglass on an open connection;
// false (and the data layer's message shown) when the server refused it.
bool RunListWrite(TUniSQLDatabase &company, const std::function<void()> &write);

} // namespace wz
