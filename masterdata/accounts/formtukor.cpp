#include "masterdata/accounts/formtukor.h"

#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "masterdata/accounts/chartofaccounts.h"
#include "masterdata/accounts/fksztree.h"
#include "masterdata/common/askyear.h"
#include "masterdata/common/listinghooks.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace wz {

namespace {

constexpr int kTukorHelpContext = 0; // the program's main help topic

QComboBox *ChoiceCombo(QWidget *parent, const char *name, const QList<ChoiceEntry> &entries)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (const ChoiceEntry &e : entries)
        combo->addItem(e.text, e.stored);
    return combo;
}

void ShowChoice(QComboBox *combo, const QList<ChoiceEntry> &entries, const QString &stored)
{
    combo->setCurrentIndex(ChoiceIndexOf(entries, stored));
}

QString StoredChoice(const QComboBox *combo)
{
    return combo->currentData().toString();
}

} // namespace

TFormTukor::TFormTukor(TUniSQLDatabase &company, int year, bool chooser, QWidget *parent)
    : TMasterDataForm(company, parent), m_year(year)
{
    setObjectName(QStringLiteral("FormTukor"));
    setWindowTitle(
        (chooser ? QStringLiteral("Kontirszám választás ") : QStringLiteral("Számlatükör ")) +
        QString::number(year));

    Table.Tablename = QStringLiteral("GYUJTOK");
    FilterByYear(year);
    Table.IndexFields = QStringLiteral("EV, GYAZON");
    SetColumns({
        {QStringLiteral("EV"), QStringLiteral("Év"), 4, {}},
        {QStringLiteral("GYAZON"), QStringLiteral("Számla"), 14,
         [](const TSqlField &f) { return IndentedAccountCode(f.AsString()); }},
        {QStringLiteral("TIPUS"), QStringLiteral("Típus"), 5,
         [](const TSqlField &f) { return AccountTypeMark(f.AsString()); }},
        {QStringLiteral("GYNEV"), QStringLiteral("Számla megnevezés"), 40, {}},
        {QStringLiteral("JELLEG"), QStringLiteral("Jelleg"), 6, {}},
        {QStringLiteral("PARTNERKELL"), QStringLiteral("Part.köt."), 8, {}},
        {QStringLiteral("KLTVKELL"), QStringLiteral("Msz.köt"), 8, {}},
    });

    BtnValaszt->setText(QStringLiteral("&Választ"));
    BtnModosit->setText(QStringLiteral("F4 &Módosit"));
    BtnFelvitel->setText(QStringLiteral("&Insert Felvitel"));
    BtnTorles->setText(QStringLiteral("DEL &Törlés"));
    BtnFrissites->show();
    BtnFa = MakeFormButton(ButtonRow, "BtnFa", QStringLiteral("\"Fa\" &szerkezet"));
    ButtonLayout->insertWidget(ButtonLayout->indexOf(BtnKilep), BtnFa);
    ConnectListing(&MasterDataListings::chartOfAccounts, year);

    LabelKeres = new QLabel(
        QStringLiteral(
            "A számjegy leütésével kereshet. (csak előre felé keres) Keresendő törlése:F8"),
        this);
    LabelKeresendo = new QLabel(this);
    LabelKeresendo->setObjectName(QStringLiteral("LabelKeresendo"));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(LabelKeres);
    searchRow->addWidget(LabelKeresendo, 1);
    MainLayout->insertLayout(1, searchRow);

    EditEv = MakeLineEdit(EditPanel, "EditEv", 4);
    EditEv->setReadOnly(true);
    EditEv->setFocusPolicy(Qt::NoFocus);
    EditKod = MakeLineEdit(EditPanel, "EditKod", 8);
    EditNev = MakeLineEdit(EditPanel, "EditNev", 60);
    ComboJelleg = ChoiceCombo(EditPanel, "ComboJelleg", AccountCharacters());
    ComboPartner = ChoiceCombo(EditPanel, "ComboPartner", PartnerRules());
    ComboMsz = ChoiceCombo(EditPanel, "ComboMsz", WorkNumberRules());
    EditLayout->addWidget(new QLabel(QStringLiteral("Év"), EditPanel), 0, 0);
    EditLayout->addWidget(EditEv, 0, 1);
    EditLayout->addWidget(new QLabel(QStringLiteral("Számla"), EditPanel), 0, 2);
    EditLayout->addWidget(EditKod, 0, 3);
    EditLayout->addWidget(new QLabel(QStringLiteral("Számla megnevezés"), EditPanel), 1, 0);
    EditLayout->addWidget(EditNev, 1, 1, 1, 5);
    EditLayout->addWidget(new QLabel(QStringLiteral("Jelleg"), EditPanel), 2, 0);
    EditLayout->addWidget(ComboJelleg, 2, 1);
    EditLayout->addWidget(new QLabel(QStringLiteral("Part.köt."), EditPanel), 2, 2);
    EditLayout->addWidget(ComboPartner, 2, 3);
    EditLayout->addWidget(new QLabel(QStringLiteral("Msz.köt"), EditPanel), 2, 4);
    EditLayout->addWidget(ComboMsz, 2, 5);
    setTabOrder(EditKod, EditNev);
    setTabOrder(EditNev, ComboJelleg);
    setTabOrder(ComboJelleg, ComboPartner);
    setTabOrder(ComboPartner, ComboMsz);

    connect(BtnFa, &QPushButton::clicked, this, [this] { BtnFaClick(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { ClearSearch(); });

    SetChooser(chooser);
    FormCreate(kTukorHelpContext);
}

void TFormTukor::OpenAt(const QString &start)
{
    if (start.isEmpty()) {
        OpenList();
        return;
    }
    const QString first = FirstAccountFrom(Database, m_year, start);
    m_searching = true;
    ReloadList(first);
    m_searching = false;
    m_search = start;
    LabelKeresendo->setText(m_search);
}

// ---------------------------------------------------------------- panel

void TFormTukor::ShowRecord()
{
    EditEv->setText(RecordText(QStringLiteral("EV")));
    EditKod->setText(RecordText(QStringLiteral("GYAZON")));
    EditNev->setText(RecordText(QStringLiteral("GYNEV")));
    ShowChoice(ComboJelleg, AccountCharacters(), RecordText(QStringLiteral("JELLEG")));
    ShowChoice(ComboPartner, PartnerRules(), RecordText(QStringLiteral("PARTNERKELL")));
    ShowChoice(ComboMsz, WorkNumberRules(), RecordText(QStringLiteral("KLTVKELL")));
    EditKod->setReadOnly(Mode() != EditMode::New);
}

void TFormTukor::WriteRecord()
{
    if (Mode() == EditMode::New)
        Table.FieldByName(QStringLiteral("GYAZON")).SetAsString(TrimmedRight(EditKod->text()));
    Table.FieldByName(QStringLiteral("GYNEV")).SetAsString(EditNev->text());
    Table.FieldByName(QStringLiteral("JELLEG")).SetAsString(StoredChoice(ComboJelleg));
    Table.FieldByName(QStringLiteral("PARTNERKELL")).SetAsString(StoredChoice(ComboPartner));
    Table.FieldByName(QStringLiteral("KLTVKELL")).SetAsString(StoredChoice(ComboMsz));
}

void TFormTukor::InitNewRecord()
{
    Table.FieldByName(QStringLiteral("EV")).SetAsInteger(m_year);
}

QWidget *TFormTukor::FocusField(EditMode mode)
{
    return mode == EditMode::New ? static_cast<QWidget *>(EditKod) : EditNev;
}

bool TFormTukor::CheckEdit(EditMode mode)
{
    if (mode != EditMode::New)
        return true;
    const QString code = TrimmedRight(EditKod->text());
    if (AccountExists(Database, m_year, code)) {
        ShowError(QStringLiteral("Már van ilyen Kontirszám ebben az évben!"));
        EditKod->setFocus();
        return false;
    }
    if (IsEmptyAccountCode(code)) {
        ShowError(QStringLiteral("A Kontirszám nem lehet üres!"));
        EditKod->setFocus();
        return false;
    }
    return true;
}

void TFormTukor::AfterSave(EditMode mode)
{
    const QString code = CurrentKey();
    RecomputeAccountType(Database, m_year, code);
    if (mode != EditMode::New)
        return;
    const QString previous = PreviousAccount(Database, m_year, code);
    if (!previous.isEmpty())
        RecomputeAccountType(Database, m_year, previous);
}

bool TFormTukor::CanDelete()
{
    if (!AccountInUse(Database, m_year, CurrentKey()))
        return true;
    ShowError(QStringLiteral("Ez a főkönyvi számla nem törölhető!"),
              QStringLiteral("A számlára könyvelt tételek vagy forgalmi adatok vannak."));
    return false;
}

QString TFormTukor::DeleteCurrent()
{
    // The account before the deleted one is measured against the one that
    // follows the deleted one; the list then stands on it.
    const QString code = CurrentKey();
    const QString previous = PreviousAccount(Database, m_year, code);
    Table.Delete();
    if (!previous.isEmpty())
        RecomputeAccountType(Database, m_year, previous);
    return previous;
}

// ---------------------------------------------------------------- list

bool TFormTukor::CanChooseCurrent()
{
    return !Table.IsEmpty() && !IsCollective(Table.FieldByName(QStringLiteral("TIPUS")).AsString());
}

void TFormTukor::CurrentRowChanged()
{
    if (!m_searching)
        ClearSearch();
}

void TFormTukor::ClearSearch()
{
    m_search.clear();
    LabelKeresendo->clear();
}

bool TFormTukor::ListKeyDown(QKeyEvent *e)
{
    if (QApplication::focusWidget() != Grid)
        return false;
    if (e->key() == Qt::Key_F8) {
        ClearSearch();
        return true;
    }
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        Search(text.at(0));
        return true;
    }
    return false;
}

void TFormTukor::Search(QChar digit)
{
    m_search += digit;
    LabelKeresendo->setText(m_search);
    if (!Table.Active() || Table.IsEmpty())
        return;
    m_searching = true;
    if (QString::compare(CurrentKey(), m_search) < 0) {
        while (QString::compare(CurrentKey(), m_search) < 0) {
            Table.Next();
            if (Table.Eof())
                break;
        }
    } else {
        while (QString::compare(CurrentKey(), m_search) > 0) {
            Table.Prior();
            if (Table.Bof())
                break;
        }
    }
    SyncGrid();
    m_searching = false;
}

void TFormTukor::BtnFaClick()
{
    TFormFkszTree tree(Database, this);
    tree.Year = m_year;
    tree.Code = CurrentKey();
    tree.SetChooser(Chooser());
    tree.BtnTablazat->setEnabled(false);
    const bool chosen = ExecModal(tree) == QDialog::Accepted;
    if (Chooser() && chosen)
        ChooseCode(tree.Code);
}

// ---------------------------------------------------------------- entry points

void ShowChartOfAccounts(TUniSQLDatabase &company)
{
    const QString year = AskYear(QStringLiteral("Számlatükör"));
    if (year.isEmpty())
        return;
    TFormTukor form(company, year.toInt(), false);
    form.ExecList();
}

QString ChooseAccountFromGrid(TUniSQLDatabase &company, int year, const QString &start,
                              bool treeButton, QWidget *parent)
{
    TFormTukor form(company, year, true, parent);
    form.BtnFa->setEnabled(treeButton);
    if (form.ExecList([&] { form.OpenAt(start); }) != QDialog::Accepted)
        return QString();
    return form.ChosenCode();
}

QString ChooseAccountFrom(TUniSQLDatabase &company, const QString &year, const QString &start)
{
    const int y = year.trimmed().toInt();
    if (ProgramSettings().AccountChartMode == QLatin1String("TREE")) {
        TFormFkszTree tree(company);
        tree.Year = y;
        tree.Code = start;
        tree.SetChooser(true);
        if (ExecModal(tree) != QDialog::Accepted)
            return QString();
        return tree.Code;
    }
    return ChooseAccountFromGrid(company, y, start, true);
}

QString ChooseAccount(TUniSQLDatabase &company, const QString &year)
{
    return ChooseAccountFrom(company, year, QString());
}

} // namespace wz
