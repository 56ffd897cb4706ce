#include "masterdata/rates/formarfoly.h"

#include "core/text/amounttext.h"
#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/text/datetext.h"
#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/textfile.h"
#include "masterdata/rates/exchangeratetable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace wz {

namespace {

const QString kByDay = QStringLiteral("DATUM,BANKNEV,PENZNEM");

QComboBox *listField(const char *name, int width, const QString &listFile, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(width);
    QStringList lines;
    LoadStringsFromFile(lines, ProgramPath(listFile));
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            c->addItem(line.trimmed());
    return c;
}

TCurrencyEdit *amountField(const char *name, QWidget *parent)
{
    auto *e = new TCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// What an amount field holds typed (it reads its text only when left).
double typedAmount(const TCurrencyEdit *e)
{
    return ParseAmountText(e->text()).value_or(0);
}

QString lastCompanyBank(TUniSQLDatabase *company)
{
    if (!company)
        return QString();
    if (!company->Connected())
        company->Connect();
    TUniSQLQuery q;
    q.SetDatabase(company);
    q.SetSQL(QStringLiteral("SELECT ARFBANK FROM CEG"));
    q.Open();
    if (q.IsEmpty())
        return QString();
    q.Last();
    return q.FieldByName(QStringLiteral("ARFBANK")).AsString().trimmed();
}

} // namespace

std::function<void(QWidget *owner, TUniSQLTable &rates)> &RateDownloadHook()
{
    static std::function<void(QWidget *, TUniSQLTable &)> hook;
    return hook;
}

TFormArfoly::TFormArfoly(TUniSQLDatabase &master, TUniSQLDatabase *company, QWidget *parent)
    : TMasterDataForm(master, parent), m_offeredDay(QDate::currentDate())
{
    setObjectName(QStringLiteral("FormArfoly"));
    setWindowTitle(QStringLiteral("Árfolyamok"));
    Table.Tablename = QStringLiteral("ARFOLYAM");
    Table.IndexFields = QStringLiteral("BANKNEV,PENZNEM,DATUM");
    SetColumns({
        {QStringLiteral("BANKNEV"), QStringLiteral("Bank"), 10, {}},
        {QStringLiteral("PENZNEM"), QStringLiteral("Pénznem"), 7, {}},
        {QStringLiteral("DATUM"), QStringLiteral("Dátum"), 10, {}},
        {QStringLiteral("MENNY"), QStringLiteral("Mennyiség"), 9, {}},
        {QStringLiteral("FT_E"), QStringLiteral("Eladási árf."), 12, {}},
        {QStringLiteral("FT_K"), QStringLiteral("Közép árf."), 12, {}},
        {QStringLiteral("FT_V"), QStringLiteral("Vételi árf."), 12, {}},
    });
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    EditPanel->setObjectName(QStringLiteral("PanelAlso"));
    BtnRendben->setObjectName(QStringLiteral("BtnOK2"));
    BtnMegsem->setObjectName(QStringLiteral("BtnCancel2"));
    BtnLista->hide();
    BtnFrissites->show();
    BtnLetoltes = AddButton("BtnLetoltes", QStringLiteral("&Letöltés az Internetről"));
    BtnLetoltes->setEnabled(bool(RateDownloadHook()));

    DBCBanknev = listField("DBCBanknev", 10, QStringLiteral("BANKOK.INI"), EditPanel);
    DBCPenznem = listField("DBCPenznem", 3, QStringLiteral("PENZEK.INI"), EditPanel);
    DBDatum = new TdateEdit(EditPanel);
    DBDatum->setObjectName(QStringLiteral("DBDatum"));
    DBFTMenny = amountField("DBFTMenny", EditPanel);
    DBFTMenny->SetDisplayFormat(QStringLiteral("0"));
    DBFTelad = amountField("DBFTelad", EditPanel);
    DBFTkozep = amountField("DBFTkozep", EditPanel);
    DBFTveteli = amountField("DBFTveteli", EditPanel);
    int row = 0;
    auto add = [&](const QString &caption, QWidget *w) {
        EditLayout->addWidget(new QLabel(caption, EditPanel), row, 0);
        EditLayout->addWidget(w, row, 1);
        ++row;
    };
    add(QStringLiteral("Bank"), DBCBanknev);
    add(QStringLiteral("Pénznem"), DBCPenznem);
    add(QStringLiteral("Dátum"), DBDatum);
    add(QStringLiteral("Mennyiség"), DBFTMenny);
    add(QStringLiteral("Eladási árf."), DBFTelad);
    add(QStringLiteral("Közép árf."), DBFTkozep);
    add(QStringLiteral("Vételi árf."), DBFTveteli);
    setTabOrder(DBCBanknev, DBCPenznem);
    setTabOrder(DBCPenznem, DBDatum);
    setTabOrder(DBDatum, DBFTMenny);
    setTabOrder(DBFTMenny, DBFTelad);
    setTabOrder(DBFTelad, DBFTkozep);
    setTabOrder(DBFTkozep, DBFTveteli);

    connect(BtnLetoltes, &QPushButton::clicked, this, [this] {
        if (!RateDownloadHook() || Mode() != EditMode::None)
            return;
        RateDownloadHook()(this, Table);
        Refresh();
    });
    // A click on a cell sorts by its column as a click on its title does.
    connect(Grid, &QTableView::clicked, this,
            [this](const QModelIndex &index) { SortByColumn(index.column()); });
    // A cancelled insert offers the current row's bank and day as well.
    connect(BtnMegsem, &QPushButton::clicked, this, [this] {
        if (std::exchange(m_inserting, false))
            TakeOfferedFromCurrent();
    });

    try {
        m_offeredBank = lastCompanyBank(company);
    } catch (const EDatabaseError &) {
        // Without company data nothing is offered.
    }
    FormCreate(0);
}

void TFormArfoly::OpenRates()
{
    Table.IndexFields = kByDay;
    OpenList();
    Table.Last();
    SyncGrid();
}

QString TFormArfoly::CurrentKey()
{
    if (!Table.Active() || Table.IsEmpty())
        return QString();
    return Table.FieldByName(QStringLiteral("BANKNEV")).AsString().trimmed() + QLatin1Char('\t') +
           Table.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed() + QLatin1Char('\t') +
           Table.FieldByName(QStringLiteral("DATUM")).AsDate().toString(Qt::ISODate);
}

void TFormArfoly::SortBy(const QString &field)
{
    const QString f = field.toUpper();
    if (f == QLatin1String("DATUM"))
        TMasterDataForm::SortBy(kByDay);
    else if (f == QLatin1String("PENZNEM"))
        TMasterDataForm::SortBy(QStringLiteral("PENZNEM,DATUM,BANKNEV"));
    else if (f == QLatin1String("BANKNEV"))
        TMasterDataForm::SortBy(QStringLiteral("BANKNEV,DATUM,PENZNEM"));
}

void TFormArfoly::ShowRecord()
{
    const bool row = Table.Active() && (!Table.IsEmpty() || Mode() == EditMode::New);
    auto field = [&](const char *name) -> TSqlField * {
        return row ? &Table.FieldByName(QLatin1String(name)) : nullptr;
    };
    DBCBanknev->setEditText(row ? field("BANKNEV")->AsString().trimmed() : QString());
    DBCPenznem->setEditText(row ? field("PENZNEM")->AsString().trimmed() : QString());
    if (row)
        DBDatum->SetValue(field("DATUM")->AsDate());
    else
        DBDatum->clear();
    DBFTMenny->SetValue(row ? field("MENNY")->AsInteger() : 0);
    DBFTelad->SetValue(row ? field("FT_E")->AsFloat() : 0);
    DBFTkozep->SetValue(row ? field("FT_K")->AsFloat() : 0);
    DBFTveteli->SetValue(row ? field("FT_V")->AsFloat() : 0);
    // The three that tell a row apart change only on a new row.
    const bool keyEditable = Mode() == EditMode::New;
    DBCBanknev->setEnabled(keyEditable);
    DBCPenznem->setEnabled(keyEditable);
    DBDatum->setEnabled(keyEditable);
}

void TFormArfoly::WriteRecord()
{
    if (Mode() == EditMode::New) {
        Table.FieldByName(QStringLiteral("BANKNEV"))
            .SetAsString(DBCBanknev->currentText().trimmed());
        Table.FieldByName(QStringLiteral("PENZNEM"))
            .SetAsString(DBCPenznem->currentText().trimmed());
        Table.FieldByName(QStringLiteral("DATUM"))
            .SetAsDate(ParseDateText(DBDatum->text().left(10)).value_or(EmptyDate()));
    }
    Table.FieldByName(QStringLiteral("MENNY")).SetAsInteger(int(typedAmount(DBFTMenny)));
    Table.FieldByName(QStringLiteral("FT_E")).SetAsFloat(typedAmount(DBFTelad));
    Table.FieldByName(QStringLiteral("FT_K")).SetAsFloat(typedAmount(DBFTkozep));
    Table.FieldByName(QStringLiteral("FT_V")).SetAsFloat(typedAmount(DBFTveteli));
}

void TFormArfoly::InitNewRecord()
{
    m_inserting = true;
    Table.FieldByName(QStringLiteral("BANKNEV")).SetAsString(m_offeredBank);
    Table.FieldByName(QStringLiteral("PENZNEM")).SetAsString(QString());
    Table.FieldByName(QStringLiteral("DATUM")).SetAsDate(m_offeredDay);
    Table.FieldByName(QStringLiteral("MENNY")).SetAsInteger(1);
    for (const char *c : {"FT_E", "FT_K", "FT_V"})
        Table.FieldByName(QLatin1String(c)).SetAsFloat(0);
}

bool TFormArfoly::CheckEdit(EditMode mode)
{
    // Every test runs; each failure tells its message and takes the focus.
    bool ok = true;
    auto fail = [&](QWidget *field, const QString &text, const QString &detail = QString()) {
        ShowError(text, detail);
        field->setFocus(Qt::OtherFocusReason);
        ok = false;
    };
    // A day that does not exist would be stored as the empty date.
    if (mode == EditMode::New && !CheckDateField(DBDatum))
        return false;
    const QString bank = Table.FieldByName(QStringLiteral("BANKNEV")).AsString().trimmed();
    const QString currency = Table.FieldByName(QStringLiteral("PENZNEM")).AsString().trimmed();
    const QDate day = Table.FieldByName(QStringLiteral("DATUM")).AsDate();
    if (mode == EditMode::New) {
        TUniSQLQuery Query1;
        Query1.SetDatabase(&Database);
        Query1.SetSQL(QStringLiteral("SELECT BANKNEV FROM ARFOLYAM WHERE ") +
                      ExchangeRateCondition(bank, currency, day));
        Query1.Open();
        if (!Query1.IsEmpty())
            fail(DBCBanknev, QStringLiteral("Már van ilyen."));
    }
    if (Table.FieldByName(QStringLiteral("MENNY")).AsInteger() < 1)
        fail(DBFTMenny, QStringLiteral("Hibás mennyiség"));
    if (Table.FieldByName(QStringLiteral("FT_E")).AsFloat() < 0)
        fail(DBFTelad, QStringLiteral("Hibás eladási árfolyam"));
    if (Table.FieldByName(QStringLiteral("FT_K")).AsFloat() < 0)
        fail(DBFTkozep, QStringLiteral("Hibás közáp árfolyam"));
    if (Table.FieldByName(QStringLiteral("FT_V")).AsFloat() < 0)
        fail(DBFTveteli, QStringLiteral("Hibás vételi árfolyam"), QStringLiteral("Hiba"));
    if (bank.isEmpty())
        fail(DBCBanknev, QStringLiteral("Banknév nem lehet üres"));
    if (currency.isEmpty())
        fail(DBCPenznem, QStringLiteral("Pénznem nem lehet üres"));
    return ok;
}

void TFormArfoly::AfterSave(EditMode mode)
{
    m_inserting = false;
    if (mode == EditMode::New)
        TakeOfferedFromCurrent();
}

void TFormArfoly::TakeOfferedFromCurrent()
{
    if (!Table.Active() || Table.IsEmpty())
        return;
    m_offeredBank = Table.FieldByName(QStringLiteral("BANKNEV")).AsString().trimmed();
    m_offeredDay = Table.FieldByName(QStringLiteral("DATUM")).AsDate();
}

QWidget *TFormArfoly::FocusField(EditMode mode)
{
    return mode == EditMode::New ? static_cast<QWidget *>(DBCBanknev) : DBFTMenny;
}

void ShowExchangeRates(TUniSQLDatabase &master, TUniSQLDatabase *company)
{
    if (!master.Connected())
        master.Connect();
    TFormArfoly form(master, company);
    try {
        form.OpenRates();
    } catch (const EDatabaseError &) {
        CreateExchangeRateTable(master);
        form.OpenRates();
    }
    ExecModal(form);
}

void ShowExchangeRates()
{
    if (!FormDB())
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    ShowExchangeRates(FormDB()->DB0, &FormDB()->DB1);
}

} // namespace wz
