#include "customerfirm/formvelmoradorva.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

TformVelmoraDorva::TformVelmoraDorva(TUniSQLDatabase &company, QWidget *parent, const QDate &today)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("formVelmoraDorva"));
    setWindowTitle(QStringLiteral("VELMORA DORVA adatfeladás V0.95"));
    DorvaSettings s = DorvaDefaults(today);
    LoadDorvaSettings(s, DorvaSettingsFile());

    SpinEv = MakeSpinBox(this, "SpinEv", 1900, 2200, s.year);
    SpinHo = MakeSpinBox(this, "SpinHo", 1, 12, s.month);
    EditKolTart = MakeLineEdit(this, "EditKolTart", 8);
    EditKolKov = MakeLineEdit(this, "EditKolKov", 8);
    CheckBeruhazas = new QCheckBox(QStringLiteral("Beruházások"), this);
    CheckBeruhazas->setObjectName(QStringLiteral("CheckBeruhazas"));
    EditBerTart = MakeLineEdit(this, "EditBerTart", 8);
    CheckPenztar = new QCheckBox(QStringLiteral("Pénztár"), this);
    CheckPenztar->setObjectName(QStringLiteral("CheckPenztar"));
    EditPnzKov = MakeLineEdit(this, "EditPnzKov", 8);
    CheckPartner =
        new QCheckBox(QStringLiteral("Csak azok a bizonylatok amiknél van partner megadva"), this);
    CheckPartner->setObjectName(QStringLiteral("CheckPartner"));
    EditOutPath = MakeLineEdit(this, "EditOutPath");
    BtnF2 = MakeDialogButton(this, "BtnF2", QStringLiteral("F2"));
    BtnF2->setShortcut(QKeySequence(Qt::Key_F2));
    EditFileName = MakeReadOnlyField(this, "EditFileName", 260);
    EditTartozik = MakeReadOnlyField(this, "EditTartozik", 80);
    EditKovetel = MakeReadOnlyField(this, "EditKovetel", 80);
    BtnInditas = MakeFormButton(this, "BtnInditas", QStringLiteral("&Indítás"));
    BtnMegsem = MakeFormButton(this, "BtnMegsem", QStringLiteral("&Mégsem"));

    EditKolTart->setText(s.costDebit);
    EditKolKov->setText(s.supplierCredit);
    EditBerTart->setText(s.investmentDebit);
    EditPnzKov->setText(s.cashCredit);
    EditOutPath->setText(s.outPath);

    auto *intro = new QLabel(
        QStringLiteral("A program a bejövő számlák, ill. bejövő helyesbítések azon tételsorait "
                       "szerepelteti az exportban, amiknek a kontírozása megfelel az itt "
                       "megadottaknak. Ezen kívűl választható a beruházások, illetve a "
                       "pénztárban nyílvántartott tételek szerepeltetése is."),
        this);
    intro->setWordWrap(true);
    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Könyvelési év:"), this), row, 0);
    grid->addWidget(SpinEv, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("hónap:"), this), row, 2);
    grid->addWidget(SpinHo, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Költség számlák:"), this), row++, 0);
    grid->addWidget(new QLabel(QStringLiteral("Tartozik:"), this), row, 0);
    grid->addWidget(EditKolTart, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Követel:"), this), row, 2);
    grid->addWidget(EditKolKov, row++, 3);
    grid->addWidget(CheckBeruhazas, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("Tartozik:"), this), row, 2);
    grid->addWidget(EditBerTart, row++, 3);
    grid->addWidget(CheckPenztar, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("Követel:"), this), row, 2);
    grid->addWidget(EditPnzKov, row++, 3);
    grid->addWidget(EditTartozik, row, 1);
    grid->addWidget(EditKovetel, row++, 3);
    grid->addWidget(CheckPartner, row++, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Eredmény xls könyvtára:"), this), row, 0);
    grid->addWidget(EditOutPath, row, 1, 1, 2);
    grid->addWidget(BtnF2, row++, 3);
    grid->addWidget(new QLabel(QStringLiteral("fájlnév::"), this), row, 0);
    grid->addWidget(EditFileName, row++, 1, 1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addLayout(MakeButtonRow({BtnInditas, BtnMegsem}));

    for (QLineEdit *e : {EditKolTart, EditKolKov, EditBerTart, EditPnzKov})
        connect(e, &QLineEdit::textChanged, this, [this] { ShowPrefixes(); });
    for (QCheckBox *c : {CheckBeruhazas, CheckPenztar})
        connect(c, &QCheckBox::toggled, this, [this] { ShowPrefixes(); });
    for (QSpinBox *sb : {SpinEv, SpinHo})
        connect(sb, &QSpinBox::valueChanged, this, [this] { ShowFileName(); });
    connect(BtnF2, &QPushButton::clicked, this, [this] { BtnF2Click(); });
    connect(BtnInditas, &QPushButton::clicked, this, [this] { BtnInditasClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    ShowPrefixes();
    ShowFileName();
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

DorvaSettings TformVelmoraDorva::Settings() const
{
    DorvaSettings s;
    s.year = SpinEv->value();
    s.month = SpinHo->value();
    s.costDebit = EditKolTart->text();
    s.supplierCredit = EditKolKov->text();
    s.investments = CheckBeruhazas->isChecked();
    s.investmentDebit = EditBerTart->text();
    s.cash = CheckPenztar->isChecked();
    s.cashCredit = EditPnzKov->text();
    s.partnerOnly = CheckPartner->isChecked();
    s.outPath = EditOutPath->text();
    return s;
}

void TformVelmoraDorva::ShowPrefixes()
{
    const DorvaSettings s = Settings();
    EditTartozik->setText(DorvaDebitPrefixes(s));
    EditKovetel->setText(DorvaCreditPrefixes(s));
}

void TformVelmoraDorva::ShowFileName()
{
    EditFileName->setText(DorvaFileName(SpinEv->value(), SpinHo->value()));
}

void TformVelmoraDorva::BtnF2Click()
{
    QFileDialog dialog(this, QString(), DorvaFolder(EditOutPath->text()));
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EditOutPath->setText(dialog.selectedFiles().first());
}

void TformVelmoraDorva::BtnInditasClick()
{
    try {
        RunDorvaExport(m_company, Settings());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace wz
