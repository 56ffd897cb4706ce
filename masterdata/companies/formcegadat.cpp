#include "masterdata/companies/formcegadat.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/text/datetext.h"
#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/nav/navclient.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/textfile.h"
#include "masterdata/common/askyear.h"
#include "masterdata/companies/companydata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

namespace {

constexpr int kCloseDelayMs = 500;
const char *const kSecretColumns[3] = {"TECPSW", "TECSNK", "TECREK"};

QComboBox *comboBox(const char *name, const QStringList &items, bool editable, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setEditable(editable);
    return c;
}

QLabel *label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

int monthValue(const QLineEdit *e)
{
    return e->text().trimmed().toInt(); // empty: 0
}

QDate dateValue(const TdateEdit *e)
{
    if (IsEmptyDateText(e->text()))
        return EmptyDate();
    return ParseDateText(e->text().left(10)).value_or(EmptyDate());
}

} // namespace

void ShowCompanyData()
{
    TFormDB *dm = FormDB();
    if (dm == nullptr)
        return;
    const QString year = AskYear(QStringLiteral("Cég adatok"));
    if (year.isEmpty())
        return;
    try {
        ShowCompanyDataOfYear(year.toInt(), dm->DB1);
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
    }
}

void ShowCompanyDataOfYear(int year, TUniSQLDatabase &company)
{
    if (!company.Connected())
        company.Connect();
    if (!ReduceToOneCompanyYearRow(company, year, [year](const QList<CompanyYearRowChoice> &rows) {
            return AskWhichCompanyYearRowToKeep(year, rows);
        }))
        return;
    TFormCegadat form(year, company);
    ExecModal(form);
}

TFormCegadat::TFormCegadat(int year, TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_year(year), m_company(company)
{
    setObjectName(QStringLiteral("FormCegadat"));
    setWindowTitle(QStringLiteral("Cég adatok ") + QString::number(year));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelEdit"));
    auto *grid = new QGridLayout(panel);

    EditEV = MakeLineEdit(panel, "EditEV", 4);
    EditEV->setReadOnly(true);
    EditCEGNEV1 = MakeLineEdit(panel, "EditCEGNEV1", 40);
    EditCEGNEV2 = MakeLineEdit(panel, "EditCEGNEV2", 40);
    EditIRSZ = MakeLineEdit(panel, "EditIRSZ", 10);
    EditVAROS = MakeLineEdit(panel, "EditVAROS", 35);
    EditUTCA = MakeLineEdit(panel, "EditUTCA", 40);
    EditADOSZAM = MakeLineEdit(panel, "EditADOSZAM", 15);
    EditCEGJEGYZ = MakeLineEdit(panel, "EditCEGJEGYZ", 20);
    EditCEGVEZETO = MakeLineEdit(panel, "EditCEGVEZETO", 40);
    DateALAKULT = new TdateEdit(panel);
    DateALAKULT->setObjectName(QStringLiteral("DateALAKULT"));
    DateBEJEGYZ = new TdateEdit(panel);
    DateBEJEGYZ->setObjectName(QStringLiteral("DateBEJEGYZ"));
    EditUGYINT = MakeLineEdit(panel, "EditUGYINT", 40);

    LoadStringsFromFile(m_banks, ProgramPath(QStringLiteral("Bankok.ini")));
    for (QString &b : m_banks)
        b = b.trimmed();
    m_banks.removeAll(QString());
    ComboARFBANK = comboBox("ComboARFBANK", m_banks, true, panel);
    ComboARFBANK->lineEdit()->setMaxLength(10);
    ComboARFTIP = comboBox("ComboARFTIP", RateKindItems(), false, panel);
    // The lists of parts 2-4 take the items of part 1.
    auto *validator = new QIntValidator(-99, 99, this);
    for (int n = 0; n < 4; ++n) {
        ComboAFATip[n] = comboBox(QStringLiteral("ComboAFA%1Tip").arg(n + 1).toLatin1().constData(),
                                  VatFrequencyItems(), false, panel);
        EditAFATOL[n] = MakeLineEdit(
            panel, QStringLiteral("EditAFA%1TOL").arg(n + 1).toLatin1().constData(), 3);
        EditAFAIG[n] =
            MakeLineEdit(panel, QStringLiteral("EditAFA%1IG").arg(n + 1).toLatin1().constData(), 3);
        EditAFATOL[n]->setValidator(validator);
        EditAFAIG[n]->setValidator(validator);
    }
    EditTORZSTOKE = new TCurrencyEdit(panel);
    EditTORZSTOKE->setObjectName(QStringLiteral("EditTORZSTOKE"));
    ComboBANKNEV = comboBox("ComboBANKNEV", m_banks, true, panel);
    ComboBANKNEV->lineEdit()->setMaxLength(20);
    EditBANKSZLA = MakeLineEdit(panel, "EditBANKSZLA", 30);
    EditTARTALEK = MakeLineEdit(panel, "EditTARTALEK", 20);
    CheckCSAKHUF = new QCheckBox(QStringLiteral("Csak HUF forgalma van"), panel);
    CheckCSAKHUF->setObjectName(QStringLiteral("CheckCSAKHUF"));
    CheckPENZFORGAFA = new QCheckBox(QStringLiteral("Pénzforgalmi ÁFA"), panel);
    CheckPENZFORGAFA->setObjectName(QStringLiteral("CheckPENZFORGAFA"));
    ComboADOTIPUS = comboBox("ComboADOTIPUS", TaxationKindItems(), false, panel);
    EditVESZTESEF = MakeLineEdit(panel, "EditVESZTESEF", 8);
    EditNYERESEG = MakeLineEdit(panel, "EditNYERESEG", 8);

    int row = 0;
    grid->addWidget(label(QStringLiteral("Könyvelési év"), panel), row, 0);
    grid->addWidget(EditEV, row++, 1);
    grid->addWidget(label(QStringLiteral("Cég neve"), panel), row, 0);
    grid->addWidget(EditCEGNEV1, row++, 1, 1, 3);
    grid->addWidget(EditCEGNEV2, row++, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Székhely Irsz."), panel), row, 0);
    grid->addWidget(EditIRSZ, row, 1);
    grid->addWidget(label(QStringLiteral("Település"), panel), row, 2);
    grid->addWidget(EditVAROS, row++, 3);
    grid->addWidget(label(QStringLiteral("Cím"), panel), row, 0);
    grid->addWidget(EditUTCA, row++, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Adósz."), panel), row, 0);
    grid->addWidget(EditADOSZAM, row, 1);
    grid->addWidget(label(QStringLiteral("Cégj.szám"), panel), row, 2);
    grid->addWidget(EditCEGJEGYZ, row++, 3);
    grid->addWidget(label(QStringLiteral("Ügyvezető"), panel), row, 0);
    grid->addWidget(EditCEGVEZETO, row, 1);
    grid->addWidget(label(QStringLiteral("Ügyintéző:"), panel), row, 2);
    grid->addWidget(EditUGYINT, row++, 3);
    grid->addWidget(label(QStringLiteral("Alakult"), panel), row, 0);
    grid->addWidget(DateALAKULT, row, 1);
    grid->addWidget(label(QStringLiteral("Bejegyezve:"), panel), row, 2);
    grid->addWidget(DateBEJEGYZ, row++, 3);
    grid->addWidget(label(QStringLiteral("Törzs tőke"), panel), row, 0);
    grid->addWidget(EditTORZSTOKE, row++, 1);

    auto *rate = new QHBoxLayout;
    rate->addWidget(label(QStringLiteral("Számv.törv.szrt.Árfolyam számítás a"), panel));
    rate->addWidget(ComboARFBANK);
    rate->addWidget(label(QStringLiteral("pénzintézet"), panel));
    rate->addWidget(ComboARFTIP);
    rate->addWidget(label(QStringLiteral("árfolyamán"), panel));
    grid->addLayout(rate, row++, 0, 1, 4);

    auto *vat = new QGroupBox(QStringLiteral("ÁFA bev. gyakorisága"), panel);
    auto *vatGrid = new QGridLayout(vat);
    vatGrid->addWidget(label(QStringLiteral("Hónap"), vat), 0, 1);
    vatGrid->addWidget(label(QStringLiteral("-tól"), vat), 0, 2);
    vatGrid->addWidget(label(QStringLiteral("-ig"), vat), 0, 3);
    for (int n = 0; n < 4; ++n) {
        vatGrid->addWidget(ComboAFATip[n], n + 1, 0);
        vatGrid->addWidget(EditAFATOL[n], n + 1, 2);
        vatGrid->addWidget(EditAFAIG[n], n + 1, 3);
    }
    grid->addWidget(vat, row++, 0, 1, 4);

    grid->addWidget(label(QStringLiteral("ÁFA forintositáshoz  Bank név:"), panel), row, 0);
    grid->addWidget(ComboBANKNEV, row, 1);
    grid->addWidget(label(QStringLiteral("Bank Szla.szám:"), panel), row, 2);
    grid->addWidget(EditBANKSZLA, row++, 3);
    grid->addWidget(label(QStringLiteral("EU Adószám:"), panel), row, 0);
    grid->addWidget(EditTARTALEK, row, 1);
    grid->addWidget(CheckCSAKHUF, row++, 3);
    grid->addWidget(CheckPENZFORGAFA, row, 1);
    grid->addWidget(label(QStringLiteral("Adózási tipus"), panel), row, 2);
    grid->addWidget(ComboADOTIPUS, row++, 3);

    auto *diff = new QGroupBox(QStringLiteral("Számviteli tv. és ÁFA tv. eltérése miatti"), panel);
    auto *diffRow = new QHBoxLayout(diff);
    // The loss goes to the debit side, the profit to the credit side.
    diffRow->addWidget(label(QStringLiteral("Veszteség:"), diff));
    diffRow->addWidget(EditVESZTESEF);
    diffRow->addWidget(label(QStringLiteral("Nyereség:"), diff));
    diffRow->addWidget(EditNYERESEG);
    grid->addWidget(diff, row++, 0, 1, 4);

    GroupNav = new QGroupBox(QStringLiteral("NAV online számla"), panel);
    GroupNav->setObjectName(QStringLiteral("GroupNav"));
    auto *nav = new QGridLayout(GroupNav);
    EditTECUSR = MakeLineEdit(GroupNav, "EditTECUSR", 40);
    EditTECPSW = MakeLineEdit(GroupNav, "EditTECPSW", 40);
    EditTECSNK = MakeLineEdit(GroupNav, "EditTECSNK", 40);
    EditTECREK = MakeLineEdit(GroupNav, "EditTECREK", 40);
    EditTECVAT = MakeLineEdit(GroupNav, "EditTECVAT", 40);
    for (QLineEdit *secret : {EditTECPSW, EditTECSNK, EditTECREK})
        secret->setEchoMode(QLineEdit::Password);
    nav->addWidget(label(QStringLiteral("Technikai felhasználó:"), GroupNav), 0, 0);
    nav->addWidget(EditTECUSR, 0, 1);
    nav->addWidget(label(QStringLiteral("jelszó:"), GroupNav), 1, 0);
    nav->addWidget(EditTECPSW, 1, 1);
    nav->addWidget(label(QStringLiteral("aláírási kulcs:"), GroupNav), 2, 0);
    nav->addWidget(EditTECSNK, 2, 1);
    nav->addWidget(label(QStringLiteral("cserekulcs:"), GroupNav), 3, 0);
    nav->addWidget(EditTECREK, 3, 1);
    nav->addWidget(label(QStringLiteral("tech.felh. adószáma:"), GroupNav), 4, 0);
    nav->addWidget(EditTECVAT, 4, 1);
    grid->addWidget(GroupNav, row++, 0, 1, 4);

    std::tie(BtnOK, BtnCancel) = MakeOkCancelButtons(this, "BtnOK", "BtnCancel");
    auto *buttons = MakeButtonRow({BtnOK, BtnCancel});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });

    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, 3000);
}

void TFormCegadat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFormCegadat::FormActivate()
{
    try {
        EnsureHufOnlyColumn(m_company);
        OpenCompanyYear(Ceg, m_company, m_year);
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    const ExchangeDifferenceAccounts a =
        ReadExchangeDifferenceAccounts(ProgramSettings().CompanyAlias, QString::number(m_year));
    EditVESZTESEF->setText(a.loss);
    EditNYERESEG->setText(a.profit);
    BtnOK->setText(OkButtonCaption());
    StartEdit();
}

void TFormCegadat::StartEdit()
{
    try {
        if (Ceg.IsEmpty()) {
            AppendCompanyYear(Ceg, m_company, m_year);
        } else {
            Ceg.Edit();
        }
        TSqlField &bank = Ceg.FieldByName(QStringLiteral("BANKNEV"));
        if (!m_banks.contains(bank.AsString().trimmed()))
            bank.SetAsString(QStringLiteral("OTP"));
        LoadFields();
    } catch (const EMessageError &e) {
        Ceg.Cancel();
        ShowError(e.Message());
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    m_editing = true;
    EditCEGNEV1->setFocus();
}

void TFormCegadat::LoadFields()
{
    auto text = [this](const char *name) {
        TSqlField *f = Ceg.FindField(QString::fromLatin1(name));
        return f ? f->AsString().trimmed() : QString();
    };
    auto integer = [this](const QString &name) {
        TSqlField *f = Ceg.FindField(name);
        return f ? f->AsInteger() : 0;
    };
    EditEV->setText(QString::number(m_year));
    EditCEGNEV1->setText(text("CEGNEV1"));
    EditCEGNEV2->setText(text("CEGNEV2"));
    EditIRSZ->setText(text("IRSZ"));
    EditVAROS->setText(text("VAROS"));
    EditUTCA->setText(text("UTCA"));
    EditADOSZAM->setText(text("ADOSZAM"));
    EditCEGJEGYZ->setText(text("CEGJEGYZ"));
    EditCEGVEZETO->setText(text("CEGVEZETO"));
    DateALAKULT->SetValue(Ceg.FieldByName(QStringLiteral("ALAKULT")).AsDate());
    DateBEJEGYZ->SetValue(Ceg.FieldByName(QStringLiteral("BEJEGYZ")).AsDate());
    EditUGYINT->setText(text("UGYINT"));
    ComboARFBANK->setCurrentText(text("ARFBANK"));
    ComboARFTIP->setCurrentIndex(qBound(0, integer(QStringLiteral("ARFTIP")), 2));
    for (int n = 0; n < 4; ++n) {
        ComboAFATip[n]->setCurrentIndex(
            qBound(0, integer(QStringLiteral("AFA%1Tip").arg(n + 1)), 5));
        EditAFATOL[n]->setText(QString::number(integer(QStringLiteral("AFA%1TOL").arg(n + 1))));
        EditAFAIG[n]->setText(QString::number(integer(QStringLiteral("AFA%1IG").arg(n + 1))));
    }
    EditTORZSTOKE->SetValue(Ceg.FieldByName(QStringLiteral("TORZSTOKE")).AsFloat());
    ComboBANKNEV->setCurrentText(text("BANKNEV"));
    EditBANKSZLA->setText(text("BANKSZLA"));
    EditTARTALEK->setText(text("TARTALEK"));
    CheckCSAKHUF->setChecked(text("CSAKHUF") == QLatin1String("I"));
    CheckPENZFORGAFA->setChecked(text("PENZFORGAFA") == QLatin1String("I"));
    ComboADOTIPUS->setCurrentIndex(ComboADOTIPUS->findText(text("ADOTIPUS")));

    EditTECUSR->setText(text("TECUSR"));
    QLineEdit *secrets[3] = {EditTECPSW, EditTECSNK, EditTECREK};
    bool unreadable = false;
    for (int i = 0; i < 3; ++i) {
        const QString stored = text(kSecretColumns[i]);
        m_unreadableSecret[i].clear();
        try {
            secrets[i]->setText(RevealTechnicalUserSecret(stored));
        } catch (const std::runtime_error &) {
            secrets[i]->clear();
            m_unreadableSecret[i] = stored;
            unreadable = true;
        }
    }
    EditTECVAT->setText(text("TECVAT").left(8));
    if (unreadable)
        ShowError(QStringLiteral("A technikai felhasználó titkos adatai nem olvashatók a "
                                 "program kulcsfájljával."),
                  QStringLiteral("Adja meg újra a jelszót és a kulcsokat!"));
}

QString TFormCegadat::SecretToStore(int index, const QLineEdit *edit) const
{
    const QString typed = edit->text().trimmed();
    // Left empty while the stored value could not be read: it stays.
    if (typed.isEmpty() && !m_unreadableSecret[index].isEmpty())
        return m_unreadableSecret[index];
    return ProtectTechnicalUserSecret(typed);
}

bool TFormCegadat::StoreFields()
{
    // The secrets first: without the key file nothing is stored in clear.
    QString secrets[3];
    const QLineEdit *edits[3] = {EditTECPSW, EditTECSNK, EditTECREK};
    try {
        for (int i = 0; i < 3; ++i)
            secrets[i] = SecretToStore(i, edits[i]);
    } catch (const std::runtime_error &e) {
        ShowError(QStringLiteral("A technikai felhasználó titkos adatai nem tárolhatók!"),
                  QString::fromUtf8(e.what()));
        return false;
    }
    auto set = [this](const char *name, const QString &value) {
        Ceg.FieldByName(QString::fromLatin1(name)).SetAsString(value);
    };
    set("CEGNEV1", EditCEGNEV1->text());
    set("CEGNEV2", EditCEGNEV2->text());
    set("IRSZ", EditIRSZ->text());
    set("VAROS", EditVAROS->text());
    set("UTCA", EditUTCA->text());
    set("ADOSZAM", EditADOSZAM->text());
    set("CEGJEGYZ", EditCEGJEGYZ->text());
    set("CEGVEZETO", EditCEGVEZETO->text());
    set("UGYINT", EditUGYINT->text());
    set("ARFBANK", ComboARFBANK->currentText().trimmed());
    Ceg.FieldByName(QStringLiteral("ARFTIP")).SetAsInteger(ComboARFTIP->currentIndex());
    for (int n = 0; n < 4; ++n) {
        Ceg.FieldByName(QStringLiteral("AFA%1Tip").arg(n + 1))
            .SetAsInteger(qMax(0, ComboAFATip[n]->currentIndex()));
        Ceg.FieldByName(QStringLiteral("AFA%1TOL").arg(n + 1))
            .SetAsInteger(monthValue(EditAFATOL[n]));
        Ceg.FieldByName(QStringLiteral("AFA%1IG").arg(n + 1))
            .SetAsInteger(monthValue(EditAFAIG[n]));
    }
    Ceg.FieldByName(QStringLiteral("TORZSTOKE")).SetAsFloat(EditTORZSTOKE->Value());
    set("BANKNEV", ComboBANKNEV->currentText().trimmed());
    set("BANKSZLA", EditBANKSZLA->text());
    set("TARTALEK", EditTARTALEK->text());
    set("CSAKHUF", CheckCSAKHUF->isChecked() ? QStringLiteral("I") : QStringLiteral("N"));
    set("PENZFORGAFA", CheckPENZFORGAFA->isChecked() ? QStringLiteral("I") : QStringLiteral("N"));
    set("ADOTIPUS", ComboADOTIPUS->currentText());
    set("TECUSR", EditTECUSR->text().trimmed());
    set("TECPSW", secrets[0]);
    set("TECSNK", secrets[1]);
    set("TECREK", secrets[2]);
    set("TECVAT", EditTECVAT->text().trimmed().left(8));
    return true;
}

bool TFormCegadat::StoreDates()
{
    for (TdateEdit *d : {DateALAKULT, DateBEJEGYZ}) {
        // A part-typed date takes the cursor back without a message; a whole
        // one that does not exist says why.
        if (!d->Complete() && !d->Readable()) {
            d->setFocus();
            return false;
        }
        if (!CheckDateField(d))
            return false;
    }
    Ceg.FieldByName(QStringLiteral("ALAKULT")).SetAsDate(dateValue(DateALAKULT));
    Ceg.FieldByName(QStringLiteral("BEJEGYZ")).SetAsDate(dateValue(DateBEJEGYZ));
    return true;
}

void TFormCegadat::TestTechnicalUser()
{
    NavTechnicalUser user;
    user.login = EditTECUSR->text().trimmed();
    if (user.login.isEmpty())
        return;
    user.password = EditTECPSW->text().trimmed();
    user.signingKey = EditTECSNK->text().trimmed();
    user.exchangeKey = EditTECREK->text().trimmed();
    user.taxNumber = EditTECVAT->text().trimmed().left(8);
    NavCommunicationType *client = NavClient();
    if (client != nullptr)
        SetNavTechnicalUser(*client, user);
    const QString failed =
        QStringLiteral("Nem sikerült csatlakozni a NAV online számla szolgáltatásához!");
    try {
        if (IsNavConfigured(client) && IsTaxNumberValid(client, user.taxNumber)) {
            ShowInfo(QStringLiteral("Sikerült csatlakozni a NAV online számla szolgáltatásához!"),
                     QStringLiteral("ÜZENET"));
            return;
        }
    } catch (const NavError &e) {
        // The service's own answer says why: it is not an invalid tax number.
        ShowError(failed, e.text());
        return;
    }
    ShowError(QStringLiteral("Hibás kitöltés"), failed);
}

void TFormCegadat::BtnOKClick()
{
    if (!m_editing)
        return;
    WriteExchangeDifferenceAccounts(
        ProgramSettings().CompanyAlias, QString::number(m_year),
        {EditVESZTESEF->text().trimmed(), EditNYERESEG->text().trimmed()});
    try {
        if (!StoreFields())
            return;
        TestTechnicalUser();
        if (!StoreDates())
            return;
    } catch (const EMessageError &e) {
        // A column the table lacks (an old database): the edit stays open.
        ShowError(e.Message());
        return;
    }

    CompanyYearEntry entry;
    entry.year = QString::number(m_year);
    for (int n = 0; n < 4; ++n) {
        entry.monthFrom[n] = monthValue(EditAFATOL[n]);
        entry.monthTo[n] = monthValue(EditAFAIG[n]);
    }
    entry.cashBasisVat = CheckPENZFORGAFA->isChecked();
    entry.taxationKind = ComboADOTIPUS->currentText();
    const CompanyYearCheck check = CheckCompanyYear(entry);
    if (check.Failed()) {
        ShowError(check.text, check.detail);
        using F = CompanyYearCheck::Field;
        switch (check.field) {
        case F::MonthFrom:
            EditAFATOL[check.part]->setFocus();
            break;
        case F::MonthTo:
            EditAFAIG[check.part]->setFocus();
            break;
        case F::CashBasisVat:
            CheckPENZFORGAFA->setFocus();
            break;
        case F::TaxationKind:
            ComboADOTIPUS->setFocus();
            break;
        case F::None:
            break;
        }
        return;
    }
    Ceg.FieldByName(QStringLiteral("CSAKHUF"))
        .SetAsString(CheckCSAKHUF->isChecked() ? QStringLiteral("I") : QStringLiteral("N"));
    ProgramSettings().CompanyHufOnly = CheckCSAKHUF->isChecked();
    EndEdit(true);
}

void TFormCegadat::BtnCancelClick()
{
    if (m_editing)
        EndEdit(false);
}

void TFormCegadat::EndEdit(bool save)
{
    m_editing = false;
    if (save) {
        try {
            Ceg.Post();
        } catch (const EDatabaseError &e) {
            Ceg.Cancel();
            ShowError(QStringLiteral("A cégadatok nem lettek elmentve!"), e.Message());
        }
    } else {
        Ceg.Cancel();
    }
    BtnOK->setEnabled(false);
    BtnCancel->setEnabled(false);
    QTimer::singleShot(kCloseDelayMs, this, [this] { accept(); });
}

} // namespace wz
