#include "vouchers/postinglines/postingrows.h"

#include "core/controls/currencyedit.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/partners/formpartnerek.h"

#include "core/text/amounttext.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace wz {

QWidget *PostingRows::Field(int row, PostingField field) const
{
    switch (field) {
    case PostingField::Year:
        return EditEv[row];
    case PostingField::Journal:
        return EditNaplo[row];
    case PostingField::Number:
        return EditBizszam[row];
    case PostingField::Amount:
        return EditOsszeg[row];
    case PostingField::Debit:
        return EditTartozik[row];
    case PostingField::Credit:
        return EditKovetel[row];
    case PostingField::WorkNumber:
        return EditMunkaszam[row];
    case PostingField::Text:
        return EditSzoveg;
    case PostingField::Partner:
        return EditPartner;
    }
    return nullptr;
}

bool PostingRows::Locate(const QObject *w, int currentRow, int &row, PostingField &field) const
{
    if (w == EditSzoveg || w == EditPartner) {
        row = currentRow;
        field = w == EditSzoveg ? PostingField::Text : PostingField::Partner;
        return true;
    }
    for (int r = 0; r < Rows; ++r)
        for (int f = 1; f <= 7; ++f)
            if (Field(r, PostingField(f)) == w) {
                row = r;
                field = PostingField(f);
                return true;
            }
    return false;
}

void PostingRows::MakeRowFields(QWidget *form, QObject *filter, int textLength)
{
    for (int r = 0; r < Rows; ++r) {
        const QString n = QString::number(r + 1);
        EditEv[r] = PostingLineEdit(QStringLiteral("EditEv") + n, 4, form);
        EditNaplo[r] = PostingLineEdit(QStringLiteral("EditNaplo") + n, 4, form);
        EditBizszam[r] = PostingLineEdit(QStringLiteral("EditBizszam") + n, 14, form);
        EditOsszeg[r] = new TCurrencyEdit(form);
        EditOsszeg[r]->setObjectName(QStringLiteral("EditOsszeg") + n);
        EditOsszeg[r]->SetDisplayFormat(QStringLiteral(",0.00"));
        EditTartozik[r] = PostingLineEdit(QStringLiteral("EditTartozik") + n, 8, form);
        EditKovetel[r] = PostingLineEdit(QStringLiteral("EditKovetel") + n, 8, form);
        EditMunkaszam[r] = PostingLineEdit(QStringLiteral("EditMunkaszam") + n, 12, form);
        for (int f = 1; f <= 7; ++f)
            Field(r, PostingField(f))->installEventFilter(filter);
    }
    EditSzoveg = PostingLineEdit(QStringLiteral("EditSzoveg"), textLength, form);
    EditPartner = PostingLineEdit(QStringLiteral("EditPartner"), 12, form);
    EditSzoveg->installEventFilter(filter);
    EditPartner->installEventFilter(filter);
}

void PostingRows::ShowLine(int row, const TKontirRekord &r, AmountMode mode) const
{
    EditEv[row]->setText(r.KAPCSBIZ_EV.trimmed() == QLatin1String("0") ? QString() : r.KAPCSBIZ_EV);
    EditNaplo[row]->setText(r.KAPCSBIZ_TIP);
    EditBizszam[row]->setText(QString(r.KAPCSBIZ_BSZ).replace(QLatin1Char('/'), QLatin1Char('\\')));
    EditOsszeg[row]->SetValue(AmountOfMode(r, mode));
    EditTartozik[row]->setText(r.KONT1);
    EditKovetel[row]->setText(r.KONT2);
    EditMunkaszam[row]->setText(r.GYAZON1);
}

void PostingRows::TakeLine(int row, TKontirRekord &r) const
{
    r.KAPCSBIZ_EV = EditEv[row]->text().trimmed();
    r.KAPCSBIZ_TIP = EditNaplo[row]->text().trimmed().toUpper();
    r.KAPCSBIZ_BSZ = CleanLineText(EditBizszam[row]->text().trimmed());
    r.KONT1 = EditTartozik[row]->text().trimmed();
    r.KONT2 = EditKovetel[row]->text().trimmed();
    r.GYAZON1 = EditMunkaszam[row]->text().trimmed().toUpper();
    r.SZOVEG = EditSzoveg->text();
    r.PAZON = EditPartner->text().trimmed();
}

bool ChooseIntoLine(TUniSQLDatabase &company, const QString &year, PostingField field,
                    TKontirRekord &r)
{
    switch (field) {
    case PostingField::Journal: {
        QString code = r.KAPCSBIZ_TIP;
        ChooseJournal(company, year, code);
        if (!code.isEmpty())
            r.KAPCSBIZ_TIP = code;
        return true;
    }
    case PostingField::Debit:
    case PostingField::Credit: {
        QString &account = field == PostingField::Debit ? r.KONT1 : r.KONT2;
        const QString chosen = ChooseAccountFrom(company, year, account);
        if (!chosen.isEmpty())
            account = chosen.trimmed();
        return true;
    }
    case PostingField::Partner: {
        const QString code = ChoosePartner(QString());
        if (!code.isEmpty())
            r.PAZON = PartnerCodeForDisplay(code);
        return true;
    }
    default:
        return false;
    }
}

PostingTab InvoicePostingTab(PostingField from, bool back, bool linksAllowed, bool partnerEnabled)
{
    const PostingField last = partnerEnabled ? PostingField::Partner : PostingField::Text;
    const PostingField first = linksAllowed ? PostingField::Year : PostingField::Amount;
    if (!back && from == last)
        return {1, first};
    if (back && from == first)
        return {-1, last};
    const PostingField next = PostingField(int(from) + (back ? -1 : 1));
    if (next == PostingField::Partner && !partnerEnabled)
        return {0, back ? PostingField::Text : next};
    return {0, next};
}

QString AmountModeCaption(AmountMode mode)
{
    switch (mode) {
    case AmountMode::Voucher:
        return QStringLiteral("Bizonylat pénznemében");
    case AmountMode::Base:
        return QStringLiteral("Alap pénznemben");
    case AmountMode::Linked:
        return QStringLiteral("Kapcsbiz pénznemben");
    }
    return QString();
}

QPushButton *PostingButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit *PostingLineEdit(const QString &name, int length, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    return e;
}

QLineEdit *PostingHeaderField(const char *name, int width, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setEnabled(false);
    e->setFixedWidth(width);
    return e;
}

double TypedCellAmount(const TCurrencyEdit *e)
{
    const std::optional<double> v = ParseAmountText(e->text());
    return v ? *v : e->Value();
}

void SelectTemplatePlaceholder(QLineEdit *e)
{
    const QString t = e->text();
    const int star = t.indexOf(QLatin1Char('*'));
    if (star < 0)
        return;
    int end = star;
    while (end < t.size() && t[end] == QLatin1Char('*'))
        ++end;
    QTimer::singleShot(0, e, [e, star, end] { e->setSelection(star, end - star); });
}

bool IsWindowSwitch(const QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace wz
