#pragma once
// The six rows of a posting-line form and the text and partner fields below
// them, as the invoice and the bank posting forms show the places of a
// TKontirRekordok: each row holds the linked voucher's year, journal and
// number, the amount of the chosen mode, the debit and credit accounts and
// the work number; the current line's text and partner are edited below.

#include "masterdata/postinglines/kontirrekordok.h"
#include "vouchers/postinglines/invoicepostinglines.h"

#include <QString>

#include <array>

class QEvent;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace wz {

class TCurrencyEdit;

class PostingRows {
public:
    static constexpr int Rows = 6;

    std::array<QLineEdit *, Rows> EditEv{};
    std::array<QLineEdit *, Rows> EditNaplo{};
    std::array<QLineEdit *, Rows> EditBizszam{};
    std::array<TCurrencyEdit *, Rows> EditOsszeg{};
    std::array<QLineEdit *, Rows> EditTartozik{};
    std::array<QLineEdit *, Rows> EditKovetel{};
    std::array<QLineEdit *, Rows> EditMunkaszam{};
    QLineEdit *EditSzoveg = nullptr;
    QLineEdit *EditPartner = nullptr;

    // The field widget of a row (0..5) and field.
    QWidget *Field(int row, PostingField field) const;
    // The row and field of a widget; the text and the partner are those of
    // `currentRow`.
    bool Locate(const QObject *w, int currentRow, int &row, PostingField &field) const;

protected:
    // Makes the fields, named "EditEv1" ... "EditPartner", with `form` as
    // their parent and `filter` seeing their events.
    void MakeRowFields(QWidget *form, QObject *filter, int textLength);
    // A line into row `row`, with the amount of the mode.
    void ShowLine(int row, const TKontirRekord &r, AmountMode mode) const;
    // The texts of row `row` (and the text and partner) back into the line;
    // the amount is the caller's.
    void TakeLine(int row, TKontirRekord &r) const;
};

// F2 in the journal, account or partner field: the chooser's answer into the
// line (nothing changes when nothing was chosen). False for a field without
// such a chooser.
bool ChooseIntoLine(TUniSQLDatabase &company, const QString &year, PostingField field,
                    TKontirRekord &r);

// Where Tab (back: Shift+Tab) takes the cursor of the invoice posting form:
// the next field of the line; past the line's last field (the partner, or
// the text when the partner is locked) the first field of the next line
// (the year, or the amount when lines link no voucher), and back before the
// first field the last of the line above.
struct PostingTab {
    int lineStep = 0; // -1, 0 or 1
    PostingField field = PostingField::Amount;
};
PostingTab InvoicePostingTab(PostingField from, bool back, bool linksAllowed, bool partnerEnabled);

// The caption of the amount column in a mode.
QString AmountModeCaption(AmountMode mode);

// A button of a posting form: no focus of its own, so that pressing it
// leaves the cursor in the field it was in.
QPushButton *PostingButton(const QString &caption, const char *name, QWidget *parent);
QLineEdit *PostingLineEdit(const QString &name, int length, QWidget *parent);
// A header value shown read-only above the rows.
QLineEdit *PostingHeaderField(const char *name, int width, QWidget *parent);

// What an amount field holds now: the text as typed, read as the field will
// read it when it is left.
double TypedCellAmount(const TCurrencyEdit *e);
// The run of "*" of a template account selected, so that typing replaces it.
void SelectTemplatePlaceholder(QLineEdit *e);
// Focus going to or coming from a message window: no field is entered or left.
bool IsWindowSwitch(const QEvent *event);

} // namespace wz
