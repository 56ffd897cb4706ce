#include "masterdata/users/formuserek.h"

#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlfield.h"
#include "masterdata/users/masterusers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

namespace wz {

namespace {

constexpr int kUserekHelpContext = 5400;

QString WholeNumber(const TSqlField &field)
{
    return QString::number(qRound64(field.AsFloat()));
}

} // namespace

TFormUserek::TFormUserek(TUniSQLDatabase &master, QWidget *parent) : TMasterDataForm(master, parent)
{
    setObjectName(QStringLiteral("FormUserek"));
    setWindowTitle(QStringLiteral("Felhasználók"));

    Table.Tablename = QStringLiteral("FELHASZN");
    MarkSortTitle = true;
    SortableFields = {QStringLiteral("SORSZAM"), QStringLiteral("NEV")};
    SetSortField(QStringLiteral("SORSZAM"));
    SetColumns({
        {QStringLiteral("SORSZAM"), QStringLiteral("Sorszám"), 8, WholeNumber},
        {QStringLiteral("NEV"), QStringLiteral("Név"), 20, {}},
        {QStringLiteral("LISKONYV"), QStringLiteral("Lista könyvtár"), 40, {}},
        {QStringLiteral("CSAKOLVAS"), QStringLiteral("Csak olvashat"), 0, {}},
    });
    BtnLista->hide();

    EditSorszam = MakeLineEdit(EditPanel, "EditSorszam", 14);
    EditSorszam->setReadOnly(true);
    EditSorszam->setFocusPolicy(Qt::NoFocus);
    EditNev = MakeLineEdit(EditPanel, "EditNev", 20);
    EditLiskonyv = MakeLineEdit(EditPanel, "EditLiskonyv", 80);
    CheckCsakolvas = new QCheckBox(QStringLiteral("Csak olvashat"), EditPanel);
    CheckCsakolvas->setObjectName(QStringLiteral("CheckCsakolvas"));
    BtnJelszoTorles =
        MakeFormButton(EditPanel, "BtnJelszoTorles", QStringLiteral("Jelszó törlése"));
    EditLayout->addWidget(new QLabel(QStringLiteral("No:"), EditPanel), 0, 0);
    EditLayout->addWidget(EditSorszam, 0, 1);
    EditLayout->addWidget(new QLabel(QStringLiteral("Név:"), EditPanel), 1, 0);
    EditLayout->addWidget(EditNev, 1, 1);
    EditLayout->addWidget(CheckCsakolvas, 1, 2);
    EditLayout->addWidget(new QLabel(QStringLiteral("Privát könyvtár:"), EditPanel), 2, 0);
    EditLayout->addWidget(EditLiskonyv, 2, 1, 1, 2);
    EditLayout->addWidget(BtnJelszoTorles, 3, 1, Qt::AlignLeft);
    EditLayout->setColumnStretch(1, 1);
    setTabOrder(EditNev, CheckCsakolvas);
    setTabOrder(CheckCsakolvas, EditLiskonyv);
    setTabOrder(EditLiskonyv, BtnJelszoTorles);
    connect(BtnJelszoTorles, &QPushButton::clicked, this, [this] { ClearPassword(); });

    FormCreate(kUserekHelpContext);
}

void TFormUserek::ShowRecord()
{
    const QString number = RecordText(QStringLiteral("SORSZAM"));
    EditSorszam->setText(number.isEmpty() ? number : QString::number(qRound64(number.toDouble())));
    EditNev->setText(RecordText(QStringLiteral("NEV")));
    EditLiskonyv->setText(RecordText(QStringLiteral("LISKONYV")));
    CheckCsakolvas->setChecked(RecordText(QStringLiteral("CSAKOLVAS")) == QLatin1String("I"));
}

void TFormUserek::WriteRecord()
{
    QString folder = EditLiskonyv->text();
    if (Mode() == EditMode::New)
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_name = TrimmedRight(EditNev->text());
    m_folder = TrimmedRight(folder);
    Table.FieldByName(QStringLiteral("NEV")).SetAsString(EditNev->text());
    Table.FieldByName(QStringLiteral("LISKONYV")).SetAsString(folder);
    Table.FieldByName(QStringLiteral("CSAKOLVAS"))
        .SetAsString(CheckCsakolvas->isChecked() ? QStringLiteral("I") : QStringLiteral("N"));
}

void TFormUserek::InitNewRecord()
{
    const int number = NextUserNumber(Database);
    Table.FieldByName(QStringLiteral("SORSZAM")).SetAsInteger(number);
    Table.FieldByName(QStringLiteral("CSAKOLVAS")).SetAsString(QStringLiteral("N"));
    Table.FieldByName(QStringLiteral("LISKONYV"))
        .SetAsString(DefaultListFolder(ProgramSettings().ProgramDir, number));
    for (const char *field : {"JSZ1", "JSZ2", "JSZ3", "JSZ4", "JOGOK"})
        Table.FieldByName(QLatin1String(field)).SetAsInteger(0);
    Table.FieldByName(QStringLiteral("TARTALEK")).SetAsString(QStringLiteral("XX"));
}

bool TFormUserek::CheckEdit(EditMode)
{
    if (!IsValidUserName(EditNev->text())) {
        ShowError(QStringLiteral("A névben ne legyen szóköz és / jel"));
        EditNev->setFocus();
        return false;
    }
    return true;
}

void TFormUserek::PostRecord(EditMode mode)
{
    // A refused row is given up with the form's own message; the edit ends.
    m_saved = false;
    try {
        Table.Post();
        m_saved = true;
    } catch (const EMessageError &) {
        Table.Cancel();
        ErrorBox(mode == EditMode::New
                     ? QStringLiteral("Új felhasználó nem lett felvive! (Már van ilyen adat?)")
                     : QStringLiteral("A módositás nem lett átvezetve! (Már van ilyen adat?)"),
                 QStringLiteral("Hiba"));
    }
}

void TFormUserek::AfterSave(EditMode)
{
    if (!m_saved)
        return;
    if (UsersNamed(Database, m_name) > 1)
        ShowInfo(QStringLiteral("Több azonos Név van!"), QStringLiteral("FIGYELEM!"));
    if (UsersWithListFolder(Database, m_folder) > 1)
        ShowInfo(QStringLiteral("Több azonos privát könyvtár van!"), QStringLiteral("FIGYELEM!"));
}

bool TFormUserek::CanDelete()
{
    if (qRound64(Table.FieldByName(QStringLiteral("SORSZAM")).AsFloat()) == 0) {
        ShowError(QStringLiteral("A rendszergazda nem törölhető!"));
        return false;
    }
    return true;
}

QWidget *TFormUserek::FocusField(EditMode)
{
    return EditNev;
}

void TFormUserek::ClearPassword()
{
    if (Mode() == EditMode::None)
        return;
    Table.FieldByName(QStringLiteral("TARTALEK"))
        .SetAsString(ClearedPasswordToken(QTime::currentTime()));
}

void ShowUsers(TUniSQLDatabase &master, QWidget *parent)
{
    TFormUserek form(master, parent);
    form.ExecList([&] {
        EnsureUsersTable(master);
        form.OpenList();
    });
}

} // namespace wz
