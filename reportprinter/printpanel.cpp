#include "reportprinter/printpanel.h"

#include "reportprinter/currentprinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A margin field as a decimal number ("," taken as the decimal point too).
bool readDecimal(const QString &text, double &value)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

QSpinBox *spin(QWidget *parent, int max)
{
    auto *s = new QSpinBox(parent);
    s->setRange(0, max);
    return s;
}

} // namespace

TPrintValues PanelPrintValues(const QString &top, const QString &left, int xPercent, int yPercent,
                              int fontPercent, double screenScale)
{
    TPrintValues v;
    double felso = 0, bal = 0;
    if (readDecimal(top, felso) && readDecimal(left, bal)) {
        v.ox = felso * 210 / 100;
        v.oy = bal * 280 / 100;
    } else {
        v.ox = v.oy = 4;
    }
    v.f = fontPercent / 100.0;
    v.xFactor = xPercent / 100.0 / screenScale;
    v.yFactor = yPercent / 100.0 / screenScale;
    return v;
}

TPrintPanel::TPrintPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PrintPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    gbRange = new QGroupBox(QStringLiteral("Nyomtatandó tartomány"), this);
    rbAll = new QRadioButton(QStringLiteral("&Minden Lap"), gbRange);
    rbPages = new QRadioButton(QStringLiteral("&Oldalak"), gbRange);
    edFrom = spin(gbRange, 32000);
    edTo = spin(gbRange, 32000);
    auto *range = new QGridLayout(gbRange);
    range->addWidget(rbAll, 0, 0, 1, 4);
    range->addWidget(rbPages, 1, 0);
    range->addWidget(edFrom, 1, 1);
    range->addWidget(new QLabel(QStringLiteral("-tól"), gbRange), 1, 2);
    range->addWidget(edTo, 1, 3);
    range->addWidget(new QLabel(QStringLiteral("-ig"), gbRange), 1, 4);

    gbCopies = new QGroupBox(QStringLiteral("Másolatok"), this);
    edCopies = spin(gbCopies, 10);
    edCopies->setValue(1);
    (new QHBoxLayout(gbCopies))->addWidget(edCopies);

    cbMode = new QComboBox(this);
    cbMode->addItem(QStringLiteral("Grafikus"));
    cbPrinter = new QComboBox(this);
    btnSetup = new QPushButton(QStringLiteral("..."), this);
    cbExtended = new QCheckBox(QStringLiteral("Kiterjesztett nyomtatóbeállítások"), this);
    edTop = new QLineEdit(this);
    edLeft = new QLineEdit(this);
    edX = spin(this, 400);
    edY = spin(this, 400);
    edFont = spin(this, 400);
    btnPrint = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    btnPrint->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Mégsem"), this);
    btnStore = new QPushButton(QStringLiteral("Tárolás"), this);
    btnStore->hide();

    auto *grid = new QGridLayout;
    int row = 0;
    auto *modeLabel = new QLabel(QStringLiteral("Mód:"), this);
    grid->addWidget(modeLabel, row, 0);
    grid->addWidget(cbMode, row++, 1, 1, 3);
    auto *printerLabel = new QLabel(QStringLiteral("&Nyomtató:"), this);
    printerLabel->setBuddy(cbPrinter);
    grid->addWidget(printerLabel, row, 0);
    grid->addWidget(cbPrinter, row, 1, 1, 2);
    grid->addWidget(btnSetup, row++, 3);
    grid->addWidget(cbExtended, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Felső margó %"), this), row, 0);
    grid->addWidget(edTop, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bal margó %"), this), row, 2);
    grid->addWidget(edLeft, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Méretezés X %"), this), row, 0);
    grid->addWidget(edX, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y %"), this), row, 2);
    grid->addWidget(edY, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Betü méret %:"), this), row, 0);
    grid->addWidget(edFont, row++, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnStore);
    buttons->addWidget(btnCancel);

    auto *top = new QHBoxLayout;
    top->addWidget(gbRange);
    top->addWidget(gbCopies);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(rbAll, &QRadioButton::toggled, this, &TPrintPanel::UpdateRange);
    connect(rbPages, &QRadioButton::toggled, this, &TPrintPanel::UpdateRange);
}

void TPrintPanel::UpdateRange()
{
    edFrom->setEnabled(!rbAll->isChecked());
    edTo->setEnabled(!rbAll->isChecked());
}

void TPrintPanel::Load(const TFtPreviewSettings &s)
{
    rbAll->setChecked(s.allPages);
    rbPages->setChecked(!s.allPages && s.range);
    edFrom->setValue(s.from);
    edTo->setValue(s.to);
    cbPrinter->clear();
    cbPrinter->addItems(PrinterNames());
    cbPrinter->setCurrentText(ChosenPrinterName());
    cbExtended->setChecked(s.pbSetupEnable);
    edTop->setText(s.top);
    edLeft->setText(s.left);
    edX->setValue(s.xMultiplier);
    edY->setValue(s.yMultiplier);
    edFont->setValue(s.fontPercent);
    UpdateRange();
}

void TPrintPanel::Store(TFtPreviewSettings &s) const
{
    s.allPages = rbAll->isChecked();
    s.range = rbPages->isChecked();
    s.from = edFrom->value();
    s.to = edTo->value();
    s.copies = edCopies->value();
    s.xMultiplier = edX->value();
    s.yMultiplier = edY->value();
    s.fontPercent = edFont->value();
    s.top = edTop->text();
    s.left = edLeft->text();
    s.printerName = cbPrinter->currentText();
    s.pbSetupEnable = cbExtended->isChecked();
}

TPrintValues TPrintPanel::Values(double screenScale) const
{
    return PanelPrintValues(edTop->text(), edLeft->text(), edX->value(), edY->value(),
                            edFont->value(), screenScale);
}
