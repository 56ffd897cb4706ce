#include "masterdata/operators/formdolgozo.h"

#include "core/browser/fielddisplay.h"
#include "core/browser/quietscroll.h"
#include "core/browser/stringgridprint.h"
#include "core/dbcontrols/dbcheckbox.h"
#include "core/dbcontrols/dbedit.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "masterdata/operators/operatorpassword.h"
#include "masterdata/operators/operators.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include <tuple>

namespace wz {

namespace {

const QStringList kRightFields{QStringLiteral("JOGOK1"),    QStringLiteral("JOGOK2"),
                               QStringLiteral("JOGOK3"),    QStringLiteral("JOGOK4"),
                               QStringLiteral("JOGOK5"),    QStringLiteral("JOGOK6"),
                               QStringLiteral("NAPLOJOGOK")};

// Operator codes are typed in upper case.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

TDBEditBase *Edit(TDataSource &source, const char *field, QWidget *parent)
{
    auto *e = new TDBEditBase(parent);
    e->setObjectName(QStringLiteral("Edit") + QString::fromLatin1(field));
    e->SetDataSource(&source);
    e->SetDataField(QString::fromLatin1(field));
    return e;
}

TDBCheckBox *Right(TDataSource &source, const char *caption, const char *field, QWidget *parent)
{
    auto *c = new TDBCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QStringLiteral("CB") + QString::fromLatin1(field));
    c->SetDataSource(&source);
    c->SetDataField(QString::fromLatin1(field));
    return c;
}

QString Trimmed(TUniSQLTable &t, const QString &field)
{
    TSqlField *f = t.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

TFormDolgozo::TFormDolgozo(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormDolgozo"));
    setWindowTitle(QStringLiteral("Dolgozók"));
    EnsureOperatorsTable(company);

    TableDolgozo.SetDatabase(&company);
    TableDolgozo.Tablename = QStringLiteral("DOLGOZO");
    TableDolgozo.IndexFields = QStringLiteral("DOLGOZO");
    // The form's own events first; the data source chains itself behind them.
    TableDolgozo.AfterOpen = [this](Tunisqldataset &) {
        SetCaptions();
        SetBrowserButtons();
    };
    TableDolgozo.AfterScroll = [this](Tunisqldataset &) { SetBrowserButtons(); };
    TableDolgozo.AfterPost = [this](Tunisqldataset &) { SetBrowserButtons(); };
    TableDolgozo.AfterCancel = [this](Tunisqldataset &) { SetBrowserButtons(); };
    TableDolgozo.AfterInsert = [this](Tunisqldataset &) {
        for (int i = 1; i <= 6; ++i)
            TableDolgozo.FieldByName(QStringLiteral("JOGOK%1").arg(i)).SetAsString("N");
    };
    TableDolgozo.BeforePost = [this](Tunisqldataset &) { BeforePost(); };
    DataSource.SetDataSet(&TableDolgozo);

    TFieldDisplays &d = FieldDisplays(TableDolgozo);
    d.SetSecret(QStringLiteral("PSW"));
    for (int i = 1; i <= 10; ++i)
        d.SetVisible(QStringLiteral("JOGOK%1").arg(i), false);
    d.SetVisible(QStringLiteral("TARTJOGOK"), false);

    EditKod = Edit(DataSource, "DOLGOZO", this);
    EditKod->setValidator(new UpperCase(EditKod));
    EditNev = Edit(DataSource, "MEGN", this);
    EditEmail = Edit(DataSource, "EMAIL", this);
    EditTel = Edit(DataSource, "TEL", this);
    EditJelszo = MakeLineEdit(this, "EditJelszo");
    EditJelszo->setEchoMode(QLineEdit::Password);
    CBKonyvelo = Right(DataSource, "Könyvelő", "JOGOK1", this);
    CBAdmin = Right(DataSource, "Adminisztrátor", "JOGOK2", this);
    CBSales = Right(DataSource, "Sales menedzser", "JOGOK3", this);
    CBVezeto = Right(DataSource, "Vezető", "JOGOK4", this);
    LabelNaplok = new QLabel(
        QStringLiteral("Felvitel/módosítás az alábbi könyvelési naplók esetén engedélyezett:"),
        this);
    EditNaplok = Edit(DataSource, "NAPLOJOGOK", this);
    auto *hint = new QLabel(
        QStringLiteral("A naplókat vesszővel elválasztva kell felsorolni, pl. B1,K1,K2. "
                       "Ha csak a MIND szó van beírva, akkor minden naplóba engedélyezett "
                       "az írás."),
        this);
    hint->setWordWrap(true);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kód:"), EditKod);
    fields->addRow(QStringLiteral("Név:"), EditNev);
    fields->addRow(QStringLiteral("E-mail:"), EditEmail);
    fields->addRow(QStringLiteral("Telefon:"), EditTel);
    fields->addRow(QStringLiteral("Jelszó:"), EditJelszo);
    auto *rights = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{CBKonyvelo, CBAdmin, CBSales, CBVezeto})
        rights->addWidget(w);
    auto *buttons = MakeButtonRow({BtnOK, BtnMegsem});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(rights);
    layout->addWidget(LabelNaplok);
    layout->addWidget(EditNaplok);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, &TFormDolgozo::BtnOKClick);
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);

    Browser = new TDBBrowser(this);
    Browser->DataForm = this;
    Browser->DataSource = &DataSource;
    Browser->Title = QStringLiteral("Dolgozók");
    Browser->PrintEnabled = true;
    Browser->DeleteDialog = true;
    Browser->Extra1 = QStringLiteral("Adat import");
    Browser->onPrint = [this](QObject *) { PrintTable(); };

    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, 3850);
    OpenTable();
}

TFormDolgozo::~TFormDolgozo()
{
    TableDolgozo.Close();
}

void TFormDolgozo::OpenTable()
{
    TableDolgozo.Open();
}

bool TFormDolgozo::IsAdministrator() const
{
    return ProgramSettings().UserRights & kRightAdministrator;
}

bool TFormDolgozo::IsOwnRow()
{
    const QString user = ProgramSettings().CurrentUser.trimmed();
    return !user.isEmpty() && TableDolgozo.Active() && !TableDolgozo.IsEmpty() &&
           Trimmed(TableDolgozo, QStringLiteral("DOLGOZO")).compare(user, Qt::CaseInsensitive) == 0;
}

bool TFormDolgozo::MayEditRights()
{
    return IsAdministrator() || m_bootstrap;
}

void TFormDolgozo::SetBrowserButtons()
{
    if (!TableDolgozo.Active() || TableDolgozo.State() != TDataSetState::Browse)
        return;
    const bool admin = IsAdministrator();
    const bool empty = TableDolgozo.IsEmpty();
    const bool own = IsOwnRow();
    // Nobody has been named yet: whoever is here sets up the first operator.
    Browser->SetInsertEnabled(admin || own || empty);
    Browser->SetUpdateEnabled(admin || own);
    Browser->SetDeleteEnabled(admin && !empty && OperatorCount(m_company) >= 2 &&
                              Trimmed(TableDolgozo, QStringLiteral("DOLGOZO")).toUpper() !=
                                  AdministratorCode);
}

void TFormDolgozo::SetCaptions()
{
    TFieldDisplays &d = FieldDisplays(TableDolgozo);
    const struct {
        const char *field, *caption;
    } captions[] = {{"DOLGOZO", "Kód"},          {"MEGN", "Név"},
                    {"EMAIL", "E-mail"},         {"TEL", "Tel"},
                    {"UTMOD", "Mód.dátum"},      {"MODUSR", "Módosította"},
                    {"NAPLOJOGOK", "NAPLOJOGOK"}};
    for (const auto &c : captions) {
        const QString field = QString::fromLatin1(c.field);
        const QString caption = QString::fromUtf8(c.caption);
        const bool sorted = TableDolgozo.IndexFields.compare(field, Qt::CaseInsensitive) == 0;
        d.SetDisplayLabel(field, sorted ? QLatin1Char('*') + caption : caption);
    }
}

void TFormDolgozo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const TDataSetState state = TableDolgozo.State();
    const bool inserting = state == TDataSetState::Insert;
    const bool editing = inserting || state == TDataSetState::Edit;
    if (editing) {
        m_bootstrap = inserting && OperatorCount(m_company) == 0;
        m_rightsAtEdit.clear();
        for (const QString &f : kRightFields)
            m_rightsAtEdit << Trimmed(TableDolgozo, f);
    }
    EditKod->SetReadOnly(!inserting);
    const bool rights = editing && MayEditRights();
    for (TDBCheckBox *c : {CBKonyvelo, CBAdmin, CBSales, CBVezeto})
        c->SetReadOnly(!rights);
    EditNaplok->SetReadOnly(!rights);
    EditJelszo->clear();
    EditJelszo->setReadOnly(!editing);
    BtnOK->setEnabled(editing);
    BtnOK->setText(OkButtonCaption());
    if (inserting)
        EditKod->setFocus();
    else
        EditNev->setFocus();
}

void TFormDolgozo::BtnOKClick()
{
    const TDataSetState state = TableDolgozo.State();
    if (state != TDataSetState::Edit && state != TDataSetState::Insert)
        return;
    try {
        DataSource.UpdateRecord(); // what is typed, into the record
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    if (TSqlField *f = TableDolgozo.FindField(QStringLiteral("NAPLOJOGOK")))
        if (MayEditRights())
            f->SetAsString(f->AsString().remove(QLatin1Char(' ')).toUpper());
    if (state == TDataSetState::Insert) {
        const QString code = Trimmed(TableDolgozo, QStringLiteral("DOLGOZO"));
        try {
            if (!code.isEmpty() && OperatorExists(m_company, code)) {
                ShowError(QStringLiteral("Már van ilyen!"));
                EditKod->setFocus();
                return;
            }
        } catch (const EMessageError &e) {
            ShowError(e.Message());
            return;
        }
        if (code.isEmpty()) {
            ShowError(QStringLiteral("Dolgozó kód nem lehet üres!"));
            EditKod->setFocus();
            return;
        }
        if (Trimmed(TableDolgozo, QStringLiteral("MEGN")).isEmpty()) {
            ShowError(QStringLiteral("Nevet kötelező megadni!"));
            EditNev->setFocus();
            return;
        }
        if (EditJelszo->text().trimmed().isEmpty()) {
            ShowError(QStringLiteral("Jelszót kötelező megadni!"));
            EditJelszo->setFocus();
            return;
        }
    }
    accept();
}

void TFormDolgozo::BeforePost()
{
    const bool inserting = TableDolgozo.State() == TDataSetState::Insert;
    // Rights and journals stay as they were unless an administrator (or the
    // maker of the very first operator) changed them.
    if (!MayEditRights()) {
        if (!inserting && !IsOwnRow())
            throw EDatabaseError(QStringLiteral("Ezt a funkciót csak ADMIN jogosultsággal "
                                                "rendelkező felhasználó tudja elindítani!"));
        for (int i = 0; i < kRightFields.size(); ++i)
            if (TSqlField *f = TableDolgozo.FindField(kRightFields[i]))
                f->SetAsString(inserting ? (i < 6 ? QStringLiteral("N") : QString())
                                         : m_rightsAtEdit.value(i));
    }
    TSqlField &psw = TableDolgozo.FieldByName(QStringLiteral("PSW"));
    const QString typed = EditJelszo->text().trimmed();
    if (!typed.isEmpty())
        psw.SetAsString(HashOperatorPassword(typed));
    else if (!psw.AsString().trimmed().isEmpty() && !IsOperatorPasswordHash(psw.AsString()))
        psw.SetAsString(HashOperatorPassword(psw.AsString().trimmed()));
    EditJelszo->clear();
    if (TSqlField *f = TableDolgozo.FindField(QStringLiteral("UTMOD")))
        f->SetAsDateTime(QDateTime::currentDateTime());
    if (TSqlField *f = TableDolgozo.FindField(QStringLiteral("MODUSR")))
        f->SetAsString(ProgramSettings().CurrentUser);
}

void TFormDolgozo::PrintTable()
{
    const int recNo = TableDolgozo.RecNo();
    {
        const QuietScroll quiet(TableDolgozo);
        PrintDataSet(TableDolgozo, QStringLiteral("Dolgozók"));
        TableDolgozo.SetRecNo(recNo);
    }
    ShowInfo(QStringLiteral("Nyomtatás folyamatban"), windowTitle());
}

void RunOperatorsMenu(TUniSQLDatabase &company, QWidget *owner)
{
    try {
        if (!company.Connected())
            company.Connect();
        TFormDolgozo form(company, owner);
        form.Browser->SplitWindow = false;
        const bool allowed =
            (ProgramSettings().UserRights & kRightAdministrator) || OperatorCount(company) <= 1;
        if (allowed) {
            form.Browser->Execute();
            ShowInfo(QStringLiteral("A változások életbe lépéséhez újra be kell indítani a "
                                    "programot!"),
                     QStringLiteral("FIGYELEM!"));
        } else {
            ShowInfo(QStringLiteral("Ezt a funkciót csak ADMIN jogosultsággal rendelkező "
                                    "felhasználó tudja elindítani!"),
                     QStringLiteral("JOGOSULTSÁG ELLENŐRZÉSE!"));
        }
        if (const auto journals = LoadJournalRights(company, ProgramSettings().CurrentUser))
            ProgramSettings().UserJournals = *journals;
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

} // namespace wz
