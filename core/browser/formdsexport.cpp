#include "core/browser/formdsexport.h"

#include "core/browser/datasetexport.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>
#include <tuple>

namespace wz {

namespace {

QCheckBox *Check(const char *caption, QWidget *parent)
{
    auto *c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setChecked(true);
    return c;
}

} // namespace

TFormDSExport::TFormDSExport(Tunisqldataset &dataset, const QString &title, QWidget *parent)
    : QDialog(parent), m_dataset(dataset), m_title(title)
{
    setObjectName(QStringLiteral("FormDSExport"));
    setWindowTitle(QStringLiteral("Dataset Export"));
    CBForma = new QComboBox(this);
    CBForma->setObjectName(QStringLiteral("CBForma"));
    CBForma->addItems({QStringLiteral("XML"), QStringLiteral("CSV"), QStringLiteral("HTM")});
    EditOnev = new QLineEdit(title, this);
    EditOnev->setObjectName(QStringLiteral("EditOnev"));
    BtnTallozas = new QPushButton(QStringLiteral("Tallózás"), this);

    GroupCsv = new QGroupBox(QStringLiteral("CSV opciók"), this);
    CBCSVMezonevek = Check("Első sorba mező nevek", GroupCsv);
    CBCSVidezojel = Check("Karakteres adatok idézőjelbe", GroupCsv);
    RBCSVpontosvesszo = new QRadioButton(QStringLiteral("Elválasztó jel: pontosvessző"), GroupCsv);
    RBCSVtabulator = new QRadioButton(QStringLiteral("Elválasztó jel:TAB"), GroupCsv);
    RBCSVpontosvesszo->setChecked(true);
    auto *csv = new QVBoxLayout(GroupCsv);
    for (QWidget *w : std::initializer_list<QWidget *>{CBCSVMezonevek, CBCSVidezojel,
                                                       RBCSVpontosvesszo, RBCSVtabulator})
        csv->addWidget(w);

    GroupXml = new QGroupBox(QStringLiteral("XML opciók"), this);
    RBXMLalap = new QRadioButton(QStringLiteral("Alap"), GroupXml);
    RBXMLTable = new QRadioButton(QStringLiteral("Table ( HTM TABLE -hoz hasonló )"), GroupXml);
    RBXMLTable->setChecked(true);
    auto *xml = new QVBoxLayout(GroupXml);
    xml->addWidget(RBXMLalap);
    xml->addWidget(RBXMLTable);

    GroupHtm = new QGroupBox(QStringLiteral("HTM opciók"), this);
    CBHTMFejlec = Check("Fejléc szöveg megjelenitése", GroupHtm);
    CBHTMOszlopfejlec = Check("Oszlop fejlécek", GroupHtm);
    CBHTMCenter = Check("Középre igazitás", GroupHtm);
    auto *htm = new QVBoxLayout(GroupHtm);
    for (QWidget *w : std::initializer_list<QWidget *>{CBHTMFejlec, CBHTMOszlopfejlec, CBHTMCenter})
        htm->addWidget(w);

    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
    // Enter presses the focused or the first button, as Qt's dialogs do.
    for (QPushButton *b : {BtnOK, BtnMegsem})
        b->setAutoDefault(true);

    auto *file = new QHBoxLayout;
    file->addWidget(CBForma);
    file->addWidget(EditOnev, 1);
    file->addWidget(BtnTallozas);
    auto *groups = new QHBoxLayout;
    groups->addWidget(GroupXml);
    groups->addWidget(GroupCsv);
    groups->addWidget(GroupHtm);
    auto *buttons = MakeButtonRow({BtnOK, BtnMegsem});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // sizes itself to its contents

    connect(CBForma, &QComboBox::currentIndexChanged, this, &TFormDSExport::FormatChanged);
    connect(BtnTallozas, &QPushButton::clicked, this, &TFormDSExport::BtnTallozasClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFormDSExport::BtnOKClick);
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    PrepareFormKeepColors(this);

    CBForma->setCurrentIndex(0);
    FormatChanged();
    CBForma->setFocus();
}

QString TFormDSExport::FileNameWithExtension(const QString &name, const QString &format)
{
    const QString extension = QLatin1Char('.') + format;
    return name.toUpper().contains(extension.toUpper()) ? name : name + extension;
}

void TFormDSExport::FormatChanged()
{
    const QString format = CBForma->currentText();
    GroupXml->setEnabled(format == QLatin1String("XML"));
    GroupCsv->setEnabled(format == QLatin1String("CSV"));
    GroupHtm->setEnabled(format == QLatin1String("HTM"));
}

void TFormDSExport::BtnTallozasClick()
{
    const QString format = CBForma->currentText();
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(format);
    dialog.setNameFilters({format + QStringLiteral(" fájlok (*.") + format + QLatin1Char(')'),
                           QStringLiteral("Minden fájl (*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EditOnev->setText(dialog.selectedFiles().first());
}

void TFormDSExport::BtnOKClick()
{
    const QString format = CBForma->currentText();
    const QString fileName = FileNameWithExtension(EditOnev->text(), format);
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (format == QLatin1String("XML"))
            ExportDataSetXml(m_dataset, fileName, RBXMLTable->isChecked(), m_title);
        else if (format == QLatin1String("CSV"))
            ExportDataSetCsv(m_dataset, fileName,
                             RBCSVtabulator->isChecked() ? QChar('\t') : QChar(';'),
                             CBCSVidezojel->isChecked(), CBCSVMezonevek->isChecked());
        else
            ExportDataSetHtml(m_dataset, fileName, m_title, CBHTMCenter->isChecked(),
                              CBHTMOszlopfejlec->isChecked());
        QApplication::restoreOverrideCursor();
    } catch (const std::exception &e) {
        // The dialog stays open and nothing is reported as done.
        QApplication::restoreOverrideCursor();
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    accept();
    ShowInfo(QStringLiteral("Adatok exportálva."), windowTitle());
}

} // namespace wz
