#include "masterdata/journals/formnaplok.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/common/askyear.h"
#include "masterdata/common/listinghooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>

namespace wz {

namespace {

constexpr int kNaplokHelpContext = 3300;

// A debit or credit field of the default lines: F2 opens the account chooser.
class AccountEdit : public QLineEdit, public CodeChooserField {
public:
    AccountEdit(QWidget *parent, std::function<void(QLineEdit *)> choose)
        : QLineEdit(parent), m_choose(std::move(choose))
    {
        setMaxLength(8);
    }
    void OpenChooser() override { m_choose(this); }

private:
    std::function<void(QLineEdit *)> m_choose;
};

QString YesNo(bool on)
{
    return on ? QStringLiteral("I") : QStringLiteral("N");
}

// The code of a VAT-type list entry (its first four characters).
QString VatTypeCode(const QString &entry)
{
    return entry.left(4).trimmed();
}

} // namespace

QString &JournalChooserStart()
{
    static QString start;
    return start;
}

TFormNaplok::TFormNaplok(TUniSQLDatabase &company, int year, bool chooser, const QString &kind,
                         QWidget *parent)
    : TMasterDataForm(company, parent), m_year(year)
{
    setObjectName(QStringLiteral("FormNaplok"));
    setWindowTitle((chooser ? QStringLiteral("Napló választás ") : QStringLiteral("Naplók ")) +
                   QString::number(year));

    Table.Tablename = QStringLiteral("BIZTIP");
    FilterByYear(year);
    if (!kind.trimmed().isEmpty())
        Table.Filter += QStringLiteral(" AND JELLEG=") + SqlText(kind.trimmed());
    Table.IndexFields = QStringLiteral("AZON");
    MarkSortTitle = true;
    SetColumns({
        {QStringLiteral("EV"), QStringLiteral("Év"), 4, {}},
        {QStringLiteral("AZON"), QStringLiteral("Azonosító"), 9, {}},
        {QStringLiteral("JELLEG"), QStringLiteral("Jelleg"), 6, {}},
        {QStringLiteral("NEV"), QStringLiteral("Megnevezés"), 40, {}},
        {QStringLiteral("KOVSZAM"), QStringLiteral("Következő bizsz."), 12, {}},
        {QStringLiteral("PENZNEM"), QStringLiteral("Pénznem"), 7, {}},
    });
    BtnLista->setText(QStringLiteral("Lista"));
    ConnectListing(&MasterDataListings::journals, year);
    BtnFrissites->show();

    QWidget *p = EditPanel;
    EditEv = MakeLineEdit(p, "EditEv", 4);
    EditEv->setReadOnly(true);
    EditEv->setFocusPolicy(Qt::NoFocus);
    EditAzon = MakeLineEdit(p, "EditAzon", 2);
    UppercaseAsTyped(EditAzon);
    ComboJelleg = new QComboBox(p);
    ComboJelleg->setObjectName(QStringLiteral("ComboJelleg"));
    for (const JournalKind &k : JournalKinds())
        ComboJelleg->addItem(k.text, k.kind);
    ComboJelleg->setCurrentIndex(-1);
    connect(ComboJelleg, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
    EditNev = MakeLineEdit(p, "EditNev", 59);
    CheckTeljkelte = new QCheckBox(QStringLiteral("TeljKelte = Bizkelte"), p);
    CheckTeljkelte->setObjectName(QStringLiteral("CheckTeljkelte"));
    CheckAutoszam = new QCheckBox(QStringLiteral("Automatikus bizsz."), p);
    CheckAutoszam->setObjectName(QStringLiteral("CheckAutoszam"));
    EditSzamforma = MakeLineEdit(p, "EditSzamforma", 10);
    EditKovszam = MakeLineEdit(p, "EditKovszam", 10);
    ComboAfatipus = new QComboBox(p);
    ComboAfatipus->setObjectName(QStringLiteral("ComboAfatipus"));
    SpinDefafasz = new QSpinBox(p);
    SpinDefafasz->setObjectName(QStringLiteral("SpinDefafasz"));
    SpinDefafasz->setRange(0, 99);
    ComboPenznem = new QComboBox(p);
    ComboPenznem->setObjectName(QStringLiteral("ComboPenznem"));
    ComboPenznem->setEditable(true);
    ComboPenznem->addItems(CurrencyList());
    ComboPenznem->lineEdit()->setMaxLength(3);
    connect(ComboPenznem->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { CurrencyLeft(); });
    CheckNettoBrutto = new QCheckBox(QStringLiteral("NETTÓ,BRUTTÓ ellenörzés"), p);
    CheckNettoBrutto->setObjectName(QStringLiteral("CheckNettoBrutto"));
    CheckMegosztando = new QCheckBox(QStringLiteral("Megosztandó"), p);
    CheckMegosztando->setObjectName(QStringLiteral("CheckMegosztando"));
    CheckAtlag = new QCheckBox(QStringLiteral("Nyilvántartás átlag árfolyamon"), p);
    CheckAtlag->setObjectName(QStringLiteral("CheckAtlag"));
    ComboForintositas = new QComboBox(p);
    ComboForintositas->setObjectName(QStringLiteral("ComboForintositas"));
    ComboForintositas->addItems({QStringLiteral("Bizonylat kelte szerint"),
                                 QStringLiteral("ÁFA kötelezettség kelte szrt."),
                                 QStringLiteral("ÁFA kelte=biz.kelte szrt.")});
    ComboAfadatum = new QComboBox(p);
    ComboAfadatum->setObjectName(QStringLiteral("ComboAfadatum"));
    ComboAfadatum->addItems({QStringLiteral("Döntse el a program"),
                             QStringLiteral("Teljesítés dátuma"), QStringLiteral("Számla dátuma")});

    auto chooseAccount = [this](QLineEdit *field) {
        if (Mode() == EditMode::None)
            return;
        field->setText(ChooseAccountFrom(Database, QString::number(m_year), field->text()));
    };
    auto *groups = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto *box = new QGroupBox(p);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(i + 1));
        auto *debit = new AccountEdit(box, chooseAccount);
        debit->setObjectName(QStringLiteral("EditTartozik%1").arg(i + 1));
        auto *credit = new AccountEdit(box, chooseAccount);
        credit->setObjectName(QStringLiteral("EditKovetel%1").arg(i + 1));
        QLineEdit *text = MakeLineEdit(box, "", 40);
        text->setObjectName(QStringLiteral("EditSzoveg%1").arg(i + 1));
        auto *l = new QGridLayout(box);
        l->addWidget(new QLabel(QStringLiteral("Tartozik"), box), 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Követel"), box), 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Szöveg"), box), 0, 2);
        l->addWidget(debit, 1, 0);
        l->addWidget(credit, 1, 1);
        l->addWidget(text, 1, 2);
        GroupBoxes[size_t(i)] = box;
        EditTartozik[size_t(i)] = debit;
        EditKovetel[size_t(i)] = credit;
        EditSzoveg[size_t(i)] = text;
        groups->addWidget(box, i / 2, i % 2);
    }
    GroupPenztar = new QGroupBox(QStringLiteral("Pénztár bizonylat"), p);
    GroupPenztar->setObjectName(QStringLiteral("GroupPenztar"));
    SpinPeldany = new QSpinBox(GroupPenztar);
    SpinPeldany->setObjectName(QStringLiteral("SpinPeldany"));
    SpinPeldany->setRange(0, 5);
    SpinPerlap = new QSpinBox(GroupPenztar);
    SpinPerlap->setObjectName(QStringLiteral("SpinPerlap"));
    SpinPerlap->setRange(1, 3);
    auto *cash = new QGridLayout(GroupPenztar);
    cash->addWidget(new QLabel(QStringLiteral("Példányszám:"), GroupPenztar), 0, 0);
    cash->addWidget(SpinPeldany, 0, 1);
    cash->addWidget(new QLabel(QStringLiteral("Bizonylat/lap:"), GroupPenztar), 1, 0);
    cash->addWidget(SpinPerlap, 1, 1);

    int row = 0;
    auto field = [&](const QString &label, QWidget *w, int column = 0) {
        EditLayout->addWidget(new QLabel(label, p), row, column);
        EditLayout->addWidget(w, row, column + 1);
    };
    field(QStringLiteral("Év:"), EditEv);
    field(QStringLiteral("Azonosító:"), EditAzon, 2);
    ++row;
    field(QStringLiteral("Jelleg:"), ComboJelleg);
    field(QStringLiteral("Megnevezés:"), EditNev, 2);
    ++row;
    EditLayout->addWidget(CheckTeljkelte, row, 1);
    EditLayout->addWidget(CheckAutoszam, row, 3);
    ++row;
    field(QStringLiteral("Bizszám formája:"), EditSzamforma);
    field(QStringLiteral("Következő bizsz.:"), EditKovszam, 2);
    ++row;
    field(QStringLiteral("Alapértelmezett ÁFA típus:"), ComboAfatipus);
    field(QStringLiteral("Alapértelmezett ÁFA %:"), SpinDefafasz, 2);
    ++row;
    field(QStringLiteral("Pénznem:"), ComboPenznem);
    field(QStringLiteral("Forintosítás:"), ComboForintositas, 2);
    ++row;
    field(QStringLiteral("ÁFA dátum:"), ComboAfadatum, 2);
    EditLayout->addWidget(CheckNettoBrutto, row, 1);
    ++row;
    EditLayout->addWidget(CheckMegosztando, row, 1);
    EditLayout->addWidget(CheckAtlag, row, 3);
    ++row;
    EditLayout->addLayout(groups, row, 0, 1, 4);
    ++row;
    EditLayout->addWidget(GroupPenztar, row, 0, 1, 2);

    QWidget *order[] = {EditAzon,         ComboJelleg,      EditNev,           CheckTeljkelte,
                        CheckAutoszam,    EditSzamforma,    EditKovszam,       ComboAfatipus,
                        SpinDefafasz,     ComboPenznem,     ComboForintositas, ComboAfadatum,
                        CheckNettoBrutto, CheckMegosztando, CheckAtlag};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    QWidget *last = CheckAtlag;
    for (int i = 0; i < 4; ++i) {
        for (QWidget *w : {static_cast<QWidget *>(EditTartozik[size_t(i)]),
                           static_cast<QWidget *>(EditKovetel[size_t(i)]),
                           static_cast<QWidget *>(EditSzoveg[size_t(i)])}) {
            setTabOrder(last, w);
            last = w;
        }
    }
    setTabOrder(last, SpinPeldany);
    setTabOrder(SpinPeldany, SpinPerlap);

    SetChooser(chooser);
    FormCreate(kNaplokHelpContext);
}

void TFormNaplok::OpenAt(const QString &start)
{
    SortBy(QStringLiteral("AZON"));
    if (!start.trimmed().isEmpty())
        ReloadList(start.trimmed());
}

QString TFormNaplok::CurrentKind() const
{
    return ComboJelleg->currentData().toString();
}

void TFormNaplok::ShowSwitches(const JournalSwitches &s)
{
    CheckNettoBrutto->setChecked(s.netGrossCheck);
    CheckMegosztando->setChecked(s.toBeSplit);
    CheckAtlag->setChecked(s.averageRate);
}

void TFormNaplok::KindChanged()
{
    const QString kind = CurrentKind();
    const bool editing = Mode() != EditMode::None;
    const bool netGross = OffersNetGrossCheck(kind);
    CheckNettoBrutto->setEnabled(netGross);
    if (!netGross)
        CheckNettoBrutto->setChecked(false);
    CheckMegosztando->setVisible(OffersSplit(kind));
    if (!OffersSplit(kind))
        CheckMegosztando->setChecked(false);
    CheckAtlag->setVisible(OffersAverageRate(kind));
    if (!OffersAverageRate(kind))
        CheckAtlag->setChecked(false);
    const auto layouts = DefaultGroupLayouts(kind);
    for (size_t i = 0; i < 4; ++i) {
        const DefaultGroupLayout &l = layouts[i];
        GroupBoxes[i]->setVisible(l.visible);
        GroupBoxes[i]->setTitle(editing ? l.caption : QString());
        EditTartozik[i]->setVisible(l.debit);
        EditKovetel[i]->setVisible(l.credit);
        EditSzoveg[i]->setVisible(l.text);
    }
    GroupPenztar->setVisible(kind == QLatin1String("PT"));
}

void TFormNaplok::ShowDefaultLines(const DefaultGroups &groups, bool captions)
{
    for (size_t i = 0; i < 4; ++i) {
        EditTartozik[i]->setText(groups[i].debit.trimmed());
        EditKovetel[i]->setText(groups[i].credit.trimmed());
        EditSzoveg[i]->setText(TrimmedRight(groups[i].text));
        if (!captions)
            GroupBoxes[i]->setTitle(QString());
    }
}

void TFormNaplok::FillVatTypes(const QString &current)
{
    ComboAfatipus->clear();
    ComboAfatipus->addItems(JournalVatTypeList(m_year));
    int index = 0;
    if (!current.trimmed().isEmpty()) {
        index = -1;
        for (int i = 1; i < ComboAfatipus->count() && index < 0; ++i)
            if (VatTypeCode(ComboAfatipus->itemText(i)) == current.trimmed())
                index = i;
        if (index < 0) {
            ComboAfatipus->addItem(current.trimmed());
            index = ComboAfatipus->count() - 1;
        }
    }
    ComboAfatipus->setCurrentIndex(index);
}

void TFormNaplok::CurrencyLeft()
{
    if (ComboPenznem->currentText().trimmed().toUpper() == QLatin1String("HUF"))
        CheckAtlag->setChecked(false);
}

void TFormNaplok::ShowRecord()
{
    const bool editing = Mode() != EditMode::None;
    const bool row = Table.Active() && (!Table.IsEmpty() || Mode() == EditMode::New);
    auto text = [&](const char *name) { return RecordText(QLatin1String(name)); };
    auto number = [&](const char *name, int high) {
        bool ok = false;
        const int n = text(name).toInt(&ok);
        return ok && n >= 0 && n <= high ? n : 0;
    };
    const QString code = text("AZON");
    const QString kind = text("JELLEG").toUpper();
    EditEv->setText(text("EV"));
    EditAzon->setText(code);
    EditAzon->setReadOnly(Mode() != EditMode::New);
    ComboJelleg->setCurrentIndex(ComboJelleg->findData(kind));
    EditNev->setText(text("NEV"));
    CheckTeljkelte->setChecked(text("TELJKELTE") == QLatin1String("I"));
    CheckAutoszam->setChecked(text("AUTOSZAM") == QLatin1String("I"));
    EditSzamforma->setText(text("SZAMFORMA"));
    EditKovszam->setText(VoucherNumberForDisplay(text("KOVSZAM")));
    if (editing) {
        FillVatTypes(text("AFATIPUS"));
    } else {
        ComboAfatipus->clear();
        ComboAfatipus->addItem(text("AFATIPUS"));
    }
    SpinDefafasz->setValue(text("DEFAFASZ").toInt());
    ComboPenznem->setEditText(text("PENZNEM"));
    const bool hufOnly = ProgramSettings().CompanyHufOnly;
    if (editing && hufOnly)
        ComboPenznem->setEditText(QStringLiteral("HUF"));
    ComboPenznem->setEnabled(!hufOnly);
    KindChanged();
    ShowSwitches(SwitchesOf(row ? Table.FieldByName(QStringLiteral("SZAMLAZO")).AsString()
                                : QStringLiteral("V"),
                            kind));
    ComboForintositas->setCurrentIndex(number("FORINTOSITAS", 2));
    ComboAfadatum->setCurrentIndex(number("AFADATUM", 2));
    if (editing && !code.isEmpty()) {
        ShowDefaultLines(ReadJournalDefaultLines(Database, m_year, code, kind), true);
        const CashVoucherPrint print = ReadCashVoucherPrint(ProgramSettings().CompanyAlias, code);
        SpinPeldany->setValue(print.copies);
        SpinPerlap->setValue(print.perPage);
    } else {
        ShowDefaultLines(DefaultGroups{}, editing);
        const CashVoucherPrint print;
        SpinPeldany->setValue(print.copies);
        SpinPerlap->setValue(print.perPage);
    }
}

void TFormNaplok::InitNewRecord()
{
    const QDate today = QDate::currentDate();
    Table.FieldByName(QStringLiteral("AUTOSZAM")).SetAsString(QStringLiteral("N"));
    Table.FieldByName(QStringLiteral("TELJKELTE")).SetAsString(QStringLiteral("N"));
    Table.FieldByName(QStringLiteral("FELDAT")).SetAsDate(today);
    Table.FieldByName(QStringLiteral("MODDAT")).SetAsDate(today);
    Table.FieldByName(QStringLiteral("FELH")).SetAsString(ProgramSettings().CurrentUser);
    Table.FieldByName(QStringLiteral("EV")).SetAsInteger(m_year);
}

void TFormNaplok::InitModifiedRecord()
{
    Table.FieldByName(QStringLiteral("MODDAT")).SetAsDate(QDate::currentDate());
    Table.FieldByName(QStringLiteral("FELH")).SetAsString(ProgramSettings().CurrentUser);
}

QWidget *TFormNaplok::FocusField(EditMode mode)
{
    return mode == EditMode::New ? static_cast<QWidget *>(EditAzon) : ComboJelleg;
}

void TFormNaplok::WriteRecord()
{
    auto set = [&](const char *name, const QString &value) {
        Table.FieldByName(QLatin1String(name)).SetAsString(value);
    };
    if (Mode() == EditMode::New)
        set("AZON", EditAzon->text().trimmed().toUpper());
    const QString kind = CurrentKind().toUpper();
    set("JELLEG", kind);
    set("NEV", EditNev->text());
    set("TELJKELTE", YesNo(CheckTeljkelte->isChecked()));
    set("AUTOSZAM", YesNo(CheckAutoszam->isChecked()));
    set("SZAMFORMA", EditSzamforma->text());
    set("KOVSZAM", VoucherNumberForStorage(EditKovszam->text()));
    set("AFATIPUS",
        ComboAfatipus->currentIndex() > 0 ? VatTypeCode(ComboAfatipus->currentText()) : QString());
    Table.FieldByName(QStringLiteral("DEFAFASZ")).SetAsInteger(SpinDefafasz->value());
    set("PENZNEM", ComboPenznem->currentText().trimmed().toUpper());
    set("SZAMLAZO", SzamlazoLetter({CheckNettoBrutto->isChecked() && OffersNetGrossCheck(kind),
                                    CheckMegosztando->isChecked() && OffersSplit(kind),
                                    CheckAtlag->isChecked() && OffersAverageRate(kind)}));
    Table.FieldByName(QStringLiteral("FORINTOSITAS"))
        .SetAsInteger(qMax(0, ComboForintositas->currentIndex()));
    Table.FieldByName(QStringLiteral("AFADATUM"))
        .SetAsInteger(qMax(0, ComboAfadatum->currentIndex()));
}

bool TFormNaplok::CheckEdit(EditMode mode)
{
    const QString code = Table.FieldByName(QStringLiteral("AZON")).AsString().trimmed();
    if (mode == EditMode::New) {
        const bool exists = TNaploRekord(Database, m_year, code).RecordCount() > 0;
        const QString refusal = CheckNewJournal(exists, CurrentKind(), code);
        if (!refusal.isEmpty()) {
            ShowError(refusal);
            (exists || CurrentKind().isEmpty() ? static_cast<QWidget *>(ComboJelleg) : EditAzon)
                ->setFocus();
            return false;
        }
    }
    const QString currency = CheckJournalCurrency(
        ComboPenznem->currentText(), CheckAtlag->isChecked() && OffersAverageRate(CurrentKind()));
    if (!currency.isEmpty()) {
        ShowError(currency);
        ComboPenznem->setFocus();
        return false;
    }
    return true;
}

void TFormNaplok::AfterSave(EditMode)
{
    const QString code = Table.FieldByName(QStringLiteral("AZON")).AsString().trimmed();
    const QString kind = CurrentKind();
    if (BankMaskWarning(kind, EditSzamforma->text()))
        ShowError(QStringLiteral("Bank bizonylatnál a helyes biz.szám sorrend érdekében"),
                  QStringLiteral("javasolt \"NNN\" számforma használata"));
    DefaultGroups groups;
    for (size_t i = 0; i < 4; ++i)
        groups[i] = {EditTartozik[i]->text(), EditKovetel[i]->text(), EditSzoveg[i]->text()};
    WriteJournalDefaultLines(Database, m_year, code, kind, groups);
    WriteCashVoucherPrint(ProgramSettings().CompanyAlias, code,
                          {false, SpinPeldany->value(), SpinPerlap->value()});
}

// --- entry points ----------------------------------------------------------

namespace {

bool OpenForm(TFormNaplok &form)
{
    try {
        form.OpenAt(JournalChooserStart());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return false;
    }
    return true;
}

void RunChooser(TUniSQLDatabase &company, const QString &year, const QString &kind, QString &code)
{
    if (year.trimmed().isEmpty())
        return;
    TFormNaplok form(company, year.trimmed().toInt(), true, kind);
    if (!OpenForm(form)) {
        code.clear();
        return;
    }
    code = ExecModal(form) == QDialog::Accepted ? form.ChosenCode() : QString();
}

} // namespace

void ShowJournals(TUniSQLDatabase &company)
{
    const QString year = AskYear(QStringLiteral("Naplók kezelése"));
    if (year.isEmpty())
        return;
    TFormNaplok form(company, year.toInt(), false);
    if (OpenForm(form))
        ExecModal(form);
}

void ChooseJournal(TUniSQLDatabase &company, const QString &year, QString &code)
{
    RunChooser(company, year, QString(), code);
}

void ChooseJournalOfKind(TUniSQLDatabase &company, const QString &year, const QString &kind,
                         QString &code)
{
    RunChooser(company, year, kind, code);
}

} // namespace wz
