#include "imports/formsapimport.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/voucherkey.h"
#include "core/text/textfile.h"
#include "imports/sapimport.h"
#include "masterdata/journals/formnaplok.h"
#include "masterdata/journals/journals.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

TFormSAPimport::TFormSAPimport(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormSAPimport"));
    setWindowTitle(QStringLiteral("SAPII adatimport"));
    EditFile = MakeLineEdit(this, "EditFile", 255);
    BtnTallozas = MakeDialogButton(this, "BtnTallozas", QStringLiteral("Tallózás"));
    SpinEv = MakeSpinBox(this, "SpinEv", 1900, 2200, QDate::currentDate().year());
    SpinHo = MakeSpinBox(this, "SpinHo", 0, 15, QDate::currentDate().month());
    EditNaplo = MakeLineEdit(this, "EditNaplo", 2);
    EditNaplo->setText(QStringLiteral("V1"));
    BtnNaplo = MakeDialogButton(this, "BtnNaplo", QStringLiteral("..."));
    EditBizszam = MakeLineEdit(this, "EditBizszam", 10);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem", OkButtonCaption());

    auto *grid = new QGridLayout;
    auto label = [this](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Beolvasandó fájl:"), EditFile), 0, 0);
    grid->addWidget(EditFile, 0, 1, 1, 2);
    grid->addWidget(BtnTallozas, 0, 3);
    grid->addWidget(label(QStringLiteral("Könyvelési év:"), SpinEv), 1, 0);
    grid->addWidget(SpinEv, 1, 1);
    grid->addWidget(label(QStringLiteral("Hónap:"), SpinHo), 2, 0);
    grid->addWidget(SpinHo, 2, 1);
    grid->addWidget(label(QStringLiteral("Napló:"), EditNaplo), 3, 0);
    auto *journalRow = new QHBoxLayout;
    journalRow->addWidget(EditNaplo);
    journalRow->addWidget(BtnNaplo);
    journalRow->addStretch(1);
    grid->addLayout(journalRow, 3, 1);
    grid->addWidget(label(QStringLiteral("Bizonylatszám:"), EditBizszam), 4, 0);
    grid->addWidget(EditBizszam, 4, 1);
    grid->setColumnStretch(2, 1);
    EditFile->setMinimumWidth(EditFile->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    EditNaplo->setMaximumWidth(EditNaplo->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) +
                               16);
    BtnNaplo->setFixedWidth(BtnNaplo->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    auto *layout = new QVBoxLayout(this);
    // As large as its controls.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));

    connect(BtnTallozas, &QPushButton::clicked, this, [this] { BtnTallozasClick(); });
    connect(BtnNaplo, &QPushButton::clicked, this, [this] { BtnNaploClick(); });
    connect(EditNaplo, &QLineEdit::editingFinished, this,
            [this] { EditNaplo->setText(EditNaplo->text().toUpper()); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    // FormCreate: the standard set-up.
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormSAPimport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormSAPimport::FormActivate()
{
    const QDate today = QDate::currentDate();
    SpinEv->setValue(today.year());
    SpinHo->setValue(today.month());
    SpinEv->setFocus();
}

void TFormSAPimport::BtnTallozasClick()
{
    QFileDialog dialog(this, QString(), QFileInfo(EditFile->text()).path());
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EditFile->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

void TFormSAPimport::BtnNaploClick()
{
    QString code = EditNaplo->text().trimmed().toUpper();
    ChooseJournalOfKind(m_company, QString::number(SpinEv->value()), QStringLiteral("VE"), code);
    EditNaplo->setText(code);
}

void TFormSAPimport::BtnOKClick()
{
    EditNaplo->setText(EditNaplo->text().toUpper());
    // Typed with "\", stored with "/".
    const VoucherKey key{
        SpinEv->value(), EditNaplo->text().trimmed(),
        EditBizszam->text().trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'))};
    const QString file = EditFile->text().trimmed();
    try {
        if (VoucherNumberStored(m_company, key)) {
            ShowError(kSapVoucherExists);
            return;
        }
        if (!QFileInfo(file).isFile()) {
            ShowError(QStringLiteral("Nincs ilyen fájl"));
            accept();
            return;
        }
        QStringList lines;
        LoadStringsFromFile(lines, file);
        const SapImportOutcome out =
            ImportSapVoucher(m_company, key, SpinHo->value(), lines,
                             [](const QString &journal) { return IsJournalAllowed(journal); });
        switch (out.status) {
        case SapImportStatus::VoucherExists:
            ShowError(kSapVoucherExists);
            return;
        case SapImportStatus::NoLines:
            ShowError(QStringLiteral("Nem volt feldolgozandó sor"),
                      QStringLiteral("Bizonylat nincs tárolva."));
            break;
        case SapImportStatus::Stored:
            ShowError(QStringLiteral("Beolvasva, feldolgozva ") + QString::number(out.lines) +
                          QStringLiteral("sor."),
                      QStringLiteral("Bizonylat tárolva."));
            break;
        case SapImportStatus::Refused:
            ShowError(out.error, QStringLiteral("Bizonylat nincs tárolva."));
            return;
        }
    } catch (const InOutError &e) {
        ShowError(QString::fromUtf8(e.what()), QStringLiteral("Bizonylat nincs tárolva."));
    } catch (const EMessageError &e) {
        ShowError(e.Message(), QStringLiteral("Bizonylat nincs tárolva."));
    }
    accept();
}

} // namespace wz
