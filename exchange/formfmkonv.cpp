#include "exchange/formfmkonv.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wz {

TfrmFmkonv::TfrmFmkonv(Tfmkonva &map, QWidget *parent) : QDialog(parent), m_map(map)
{
    setObjectName(QStringLiteral("frmFmkonv"));
    setWindowTitle(QStringLiteral("Fizetési mód konverzió"));
    stgFizmod = new QTableWidget(0, 2, this);
    stgFizmod->setObjectName(QStringLiteral("stgFizmod"));
    stgFizmod->setSelectionMode(QAbstractItemView::SingleSelection);
    stgFizmod->verticalHeader()->hide();
    std::tie(bbnRendben, bbnMegsem) = MakeOkCancelButtons(this, "bbnRendben", "bbnMegsem");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(stgFizmod);
    layout->addLayout(MakeButtonRow({bbnRendben, bbnMegsem}));

    connect(stgFizmod, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { stgFizmodSelectCell(row, column); });
    connect(bbnRendben, &QPushButton::clicked, this, [this] { bbnRendbenClick(); });
    connect(bbnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
    FillGrid();
}

void TfrmFmkonv::FormCreate()
{
    stgFizmod->setHorizontalHeaderLabels(
        {QStringLiteral("Wzuno fiz. mód"), QStringLiteral("Lenvaro fiz. mód")});
    stgFizmod->horizontalHeader()->setStretchLastSection(true);
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TfrmFmkonv::FillGrid()
{
    stgFizmod->setRowCount(int(m_map.size()));
    for (int row = 0; row < m_map.size(); ++row) {
        const PaymentModeEntry &entry = m_map[row];
        auto *own = new QTableWidgetItem(entry.line.isEmpty() ? entry.code : entry.line);
        own->setFlags(Qt::ItemIsEnabled);
        stgFizmod->setItem(row, 0, own);
        stgFizmod->setItem(row, 1, new QTableWidgetItem(entry.codes));
    }
    stgFizmod->resizeColumnToContents(0);
    if (!m_map.isEmpty())
        stgFizmod->setCurrentCell(0, 1);
}

void TfrmFmkonv::stgFizmodSelectCell(int row, int column)
{
    if (row >= 0 && column == 0)
        stgFizmod->setCurrentCell(row, 1);
}

void TfrmFmkonv::bbnRendbenClick()
{
    // Moving the cursor off the cell takes in what is being typed there.
    const int current = stgFizmod->currentRow();
    stgFizmod->setCurrentCell(-1, -1);
    stgFizmod->setCurrentCell(current, 1);
    if (!ConfirmBox(QStringLiteral("Biztosan kívánja tárolni a beállításokat?"),
                    QStringLiteral("FIGYELEM!")))
        return;
    Tfmkonva map;
    for (int row = 0; row < stgFizmod->rowCount(); ++row) {
        const QString line = stgFizmod->item(row, 0)->text().trimmed();
        const QString code = line.left(2).trimmed();
        if (code.isEmpty())
            continue;
        map.append({code, stgFizmod->item(row, 1)->text(), line});
    }
    m_map = map;
    QApplication::beep();
    accept();
}

int EditPaymentModeMap(Tfmkonva &map, QWidget *parent)
{
    TfrmFmkonv form(map, parent);
    return ExecModal(form);
}

} // namespace wz
