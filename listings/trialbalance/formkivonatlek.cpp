#include "listings/trialbalance/formkivonatlek.h"

#include "core/browser/stringgridprint.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/forms/programprinter.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wz {

namespace {

constexpr int kHelpContext = 2150;

} // namespace

TFormKivonatlek::TFormKivonatlek(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormKivonatlek"));
    setWindowTitle(QStringLiteral("Fökönyvi kivonat"));

    EditGyazon = MakeReadOnlyField(this, "EditGyazon");
    EditGyazon->setMaximumWidth(110);
    EditGynev = MakeReadOnlyField(this, "EditGynev");
    LabelSzures = new QLabel(this);
    LabelSzures->setObjectName(QStringLiteral("LabelSzures"));

    Grid = new QTableWidget(kMonthGridRows, kMonthGridColumns, this);
    Grid->setObjectName(QStringLiteral("StringGrid1"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setTabKeyNavigation(false);
    Grid->setMinimumSize(640, 18 * 24 + 4);
    const QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    for (int r = 0; r < kMonthGridRows; ++r) {
        Grid->setRowHeight(r, 24);
        for (int c = 0; c < kMonthGridColumns; ++c) {
            auto *item = new QTableWidgetItem;
            if (r == 0 || c == 0 || r == kMonthGridRows - 1) {
                item->setBackground(palette().button());
                QFont bold = item->font();
                bold.setBold(r == 0 || r == kMonthGridRows - 1);
                item->setFont(bold);
            }
            if (r > 0 && c > 0) {
                item->setFont(fixed);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            Grid->setItem(r, c, item);
        }
    }

    BtnFirst = MakeFormButton(this, "BtnFirst", QStringLiteral("|<"));
    BtnPrior = MakeFormButton(this, "BtnPrior", QStringLiteral("<"));
    BtnNext = MakeFormButton(this, "BtnNext", QStringLiteral(">"));
    BtnLast = MakeFormButton(this, "BtnLast", QStringLiteral(">|"));
    for (QPushButton *b : {BtnFirst, BtnPrior, BtnNext, BtnLast})
        b->setFixedWidth(36);
    BtnUgras = MakeFormButton(this, "BtnUgras", QStringLiteral("F7 Ugrás fök.számhoz"));
    BtnNyomtat = MakeFormButton(this, "BtnNyomtat", QStringLiteral("Nyomtat"));
    BtnOK = MakeFormButton(this, "BtnOK", OkButtonCaption());
    BtnBezaras = MakeFormButton(this, "BtnBezaras", QStringLiteral("&Bezárás"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Fök.szám:"), this));
    top->addWidget(EditGyazon);
    top->addWidget(EditGynev, 1);
    auto *navigation = new QHBoxLayout;
    for (QPushButton *b : {BtnFirst, BtnPrior, BtnNext, BtnLast})
        navigation->addWidget(b);
    navigation->addSpacing(12);
    navigation->addWidget(LabelSzures, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(navigation);
    layout->addWidget(Grid, 1);
    layout->addLayout(MakeButtonRow({BtnUgras, BtnNyomtat, BtnOK, BtnBezaras}));

    connect(BtnFirst, &QPushButton::clicked, this, [this] { First(); });
    connect(BtnPrior, &QPushButton::clicked, this, [this] { Prior(); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(BtnLast, &QPushButton::clicked, this, [this] { Last(); });
    connect(BtnUgras, &QPushButton::clicked, this, [this] { BtnUgrasClick(); });
    connect(BtnNyomtat, &QPushButton::clicked, this, [this] { BtnNyomtatClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(BtnBezaras, &QPushButton::clicked, this, [this] { reject(); });
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnBezaras;
    KeysOf(this).keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kHelpContext);
}

bool TFormKivonatlek::FormKeyDown(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_F7:
        BtnUgrasClick();
        return true;
    case Qt::Key_Home:
        First();
        return true;
    case Qt::Key_End:
        Last();
        return true;
    case Qt::Key_PageDown:
        Next();
        return true;
    case Qt::Key_PageUp:
        Prior();
        return true;
    default:
        return false;
    }
}

void TFormKivonatlek::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFormKivonatlek::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int width = Grid->width() / 4 - 20;
    Grid->setColumnWidth(0, 80);
    for (int c = 1; c < kMonthGridColumns; ++c)
        Grid->setColumnWidth(c, std::max(width, 60));
}

void TFormKivonatlek::FormActivate()
{
    if (!Caption.isEmpty())
        setWindowTitle(Caption);
    LabelSzures->setText(Year + QLatin1Char(' ') + QString::number(FirstMonth) + QLatin1Char('-') +
                         QString::number(LastMonth) + QLatin1Char(' ') + Mask);
    m_accounts.clear();
    TUniSQLQuery q;
    try {
        if (!m_company.Connected())
            m_company.Connect();
        SqlOpen(q, m_company,
                QStringLiteral("SELECT * FROM ") + QuoteSqlIdentifier(SourceTable) +
                    QStringLiteral(" WHERE EV=:PEV ORDER BY GYAZON"),
                {{QStringLiteral("PEV"), QString::number(Year.toInt())}});
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        MoveTo(0);
        return;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        Account a;
        a.code = q.FieldByName(QStringLiteral("GYAZON")).AsString().trimmed();
        a.name = q.FieldByName(QStringLiteral("GYNEV")).AsString().trimmed();
        for (int m = 0; m < kPostingMonths; ++m) {
            a.buckets.debit[m] = q.FieldByName(QStringLiteral("TARTOZIK_%1").arg(m)).AsFloat();
            a.buckets.credit[m] = q.FieldByName(QStringLiteral("KOVETEL_%1").arg(m)).AsFloat();
        }
        m_accounts.push_back(std::move(a));
    }
    MoveTo(0);
    Grid->setFocus();
}

void TFormKivonatlek::MoveTo(int index)
{
    m_current = std::clamp(index, 0, RowCount());
    ShowCurrent();
}

void TFormKivonatlek::First()
{
    MoveTo(0);
}
void TFormKivonatlek::Prior()
{
    MoveTo(std::max(m_current - 1, 0));
}
void TFormKivonatlek::Next()
{
    MoveTo(std::min(m_current + 1, std::max(RowCount() - 1, 0)));
}
void TFormKivonatlek::Last()
{
    MoveTo(std::max(RowCount() - 1, 0));
}

void TFormKivonatlek::ShowCurrent()
{
    const bool onAccount = m_current < RowCount();
    const Account empty;
    const Account &a = onAccount ? m_accounts[m_current] : empty;
    EditGyazon->setText(a.code);
    EditGynev->setText(a.name);
    const auto texts = MonthGridTexts(a.buckets, FirstMonth, LastMonth);
    for (int r = 0; r < kMonthGridRows; ++r)
        for (int c = 0; c < kMonthGridColumns; ++c)
            Grid->item(r, c)->setText(onAccount || r == 0 || c == 0 ? texts[r][c] : QString());
}

void TFormKivonatlek::BtnUgrasClick()
{
    const QString code =
        InputText(QStringLiteral("Ugrás"), QStringLiteral("Főkönyvi számal:"), QString()).trimmed();
    if (code.isEmpty())
        return;
    int i = 0;
    while (i < RowCount() && m_accounts[i].code.toLatin1() < code.toLatin1())
        ++i;
    MoveTo(i);
}

QStringList TFormKivonatlek::PrintHeader() const
{
    QStringList lines{ProgramSettings().CompanyName};
    const QString caption = windowTitle();
    const int cut = caption.indexOf(QStringLiteral("(csak "));
    if (caption.toUpper().contains(QStringLiteral("PÉNZNEM"))) {
        if (cut < 0)
            lines << caption;
        else
            lines << caption.left(cut).trimmed() << caption.mid(cut);
    } else {
        lines << QStringLiteral("Fökönyvi Kivonat Havi bontásban");
    }
    lines << EditGyazon->text() + QLatin1Char(' ') + EditGynev->text();
    return lines;
}

void TFormKivonatlek::BtnNyomtatClick()
{
    QPrinter &printer = ProgramPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    TStringGridPrint print;
    print.IniDir = ProgramSettings().PrivateDir;
    print.SetSize(kMonthGridColumns, kMonthGridRows);
    for (int r = 0; r < kMonthGridRows; ++r)
        for (int c = 0; c < kMonthGridColumns; ++c)
            print.SetCell(c, r, Grid->item(r, c)->text().trimmed());
    print.Print(PrintHeader(), printer);
}

} // namespace wz
