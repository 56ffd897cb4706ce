#include "mainwindow/admin/formdevvalto.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/sql/sqlerror.h"
#include "core/text/amounttext.h"
#include "core/text/textfile.h"
#include "mainwindow/admin/currencyconverter.h"
#include "masterdata/rates/formarfoly.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wz {

namespace {

QComboBox *ListCombo(QWidget *parent, const char *name, const QString &file)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    QStringList lines;
    LoadStringsFromFile(lines, ProgramPath(file));
    combo->addItems(lines);
    return combo;
}

// The rate kind's letter for the converter: sell, buy, middle.
QString KindOf(int index)
{
    static const char *const kinds[] = {"E", "V", "K"};
    return QString::fromLatin1(kinds[qBound(0, index, 2)]);
}

} // namespace

TFormDevValto::TFormDevValto(TUniSQLDatabase &master, TUniSQLDatabase *company, QWidget *parent)
    : QDialog(parent), m_master(master), m_company(company)
{
    setObjectName(QStringLiteral("FormDevValto"));
    setWindowTitle(QStringLiteral("Devciza váltó"));
    ComboBank = ListCombo(this, "ComboBank", QStringLiteral("Bankok.ini"));
    ComboTipus = new QComboBox(this);
    ComboTipus->setObjectName(QStringLiteral("ComboTipus"));
    ComboTipus->addItems(
        {QStringLiteral("Eladási"), QStringLiteral("Vételi"), QStringLiteral("Közép")});
    EditDatum = new TdateEdit(this);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    EditDatum->SetValue(QDate::currentDate());
    ComboPenznem = ListCombo(this, "ComboPenznem", QStringLiteral("penzek.ini"));
    EditOsszeg = new TCurrencyEdit(this);
    EditOsszeg->setObjectName(QStringLiteral("EditOsszeg"));
    EditOsszeg->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    EditOsszeg->SetValue(1);
    Grid = new QTableWidget(0, 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Érték"), QStringLiteral("Pénznem")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 160);
    BtnArfolyamok = MakeDialogButton(this, "BtnArfolyamok", QStringLiteral("Árolyamok kezelése"));
    BtnBezaras = MakeDialogButton(this, "BtnBezaras", QStringLiteral("&Bezárás"));

    auto *inputs = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBank, ComboTipus, EditDatum,
                                                       ComboPenznem, EditOsszeg})
        inputs->addWidget(w);
    inputs->addWidget(new QLabel(QStringLiteral("="), this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(Grid);
    layout->addLayout(MakeButtonRow({BtnArfolyamok, BtnBezaras}));
    resize(620, 360);

    for (QComboBox *combo : {ComboBank, ComboTipus, ComboPenznem})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { Recalculate(); });
    // While a field is typed in, and again when it is left.
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{EditDatum, EditOsszeg})
        connect(edit, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    connect(EditDatum, &TdateEdit::Exited, this, [this] { Recalculate(); });
    connect(EditOsszeg, &TCurrencyEdit::Exited, this, [this] { Recalculate(); });
    connect(BtnArfolyamok, &QPushButton::clicked, this,
            [this] { ShowExchangeRates(m_master, m_company); });
    connect(BtnBezaras, &QPushButton::clicked, this, &QDialog::accept);
    PrepareFormKeepColors(this);
    Recalculate();
}

void TFormDevValto::Recalculate()
{
    Grid->setRowCount(0);
    QList<ConvertedAmount> rows;
    try {
        // The amount as typed so far; a text that is no amount counts as 0.
        const double amount = ParseAmountText(EditOsszeg->text()).value_or(0.0);
        rows = ConvertAmount(m_master, ComboBank->currentText(), KindOf(ComboTipus->currentIndex()),
                             EditDatum->Value(), ComboPenznem->currentText(), amount);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    Grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        auto *value = new QTableWidgetItem(
            FormatAmountPicture(rows[row].value, QStringLiteral(",0.0000;-,0.0000")));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid->setItem(row, 0, value);
        Grid->setItem(row, 1, new QTableWidgetItem(rows[row].currency));
    }
}

} // namespace wz
