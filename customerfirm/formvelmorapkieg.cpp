#include "customerfirm/formvelmorapkieg.h"

#include "core/browser/fielddisplay.h"
#include "core/controls/currencyedit.h"
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbcheckbox.h"
#include "core/dbcontrols/dbedit.h"
#include "core/dbcontrols/dbkodedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlfield.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/amounttext.h"
#include "core/text/emptydate.h"
#include "core/text/money.h"
#include "customerfirm/formarbevanalpker.h"
#include "customerfirm/standardvalues.h"
#include "customerfirm/supplementlog.h"
#include "customerfirm/supplementlogin.h"
#include "customerfirm/supplementschema.h"
#include "masterdata/companies/formcegek.h"
#include "masterdata/partners/formpartlog.h"
#include "masterdata/partners/partnercode.h"
#include "masterdata/partners/partnerlog.h"
#include "masterdata/partners/partners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableView>

namespace wz {

namespace {

constexpr int kHelpContext = 9100;

// The value as the server holds it, for the save.
QString RawText(const TSqlField &f)
{
    switch (f.DataType()) {
    case TFieldType::Integer:
        return QString::number(f.AsInteger());
    case TFieldType::Float:
        return sqlvalue::FormatFloat(f.AsFloat());
    case TFieldType::Date: {
        const QDate d = f.AsDate();
        return (IsEmptyDate(d) ? EmptyDate() : d).toString(QStringLiteral("yyyy-MM-dd"));
    }
    case TFieldType::DateTime:
        return f.AsDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return f.AsString();
    }
}

int CurrentYear()
{
    const int year = ProgramSettings().CurrentYear.toInt();
    return year >= kFirstYear && year <= kLastYear ? year : QDate::currentDate().year();
}

} // namespace

SupplementTools &SupplementFormTools()
{
    static SupplementTools tools;
    return tools;
}

TFormVelmorapkieg::TFormVelmorapkieg(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company), m_source(new TDataSource(this))
{
    setObjectName(QStringLiteral("FormVelmorapkieg"));
    setWindowTitle(QStringLiteral("Velmora partner kiegészítő adatok"));
    m_list.SetDatabase(&company);
    m_model.SetDataSet(&m_list);
    m_record.SetDatabase(&company);
    m_record.Tablename = QStringLiteral("PKIEG");
    m_record.IndexFields = QStringLiteral("EVTOL, EVIG");
    m_record.Filtered = true;
    m_source->SetDataSet(&m_record);
    for (TUniSQLQuery *q : {&m_counties, &m_regions, &m_managers})
        q->SetDatabase(&company);
    m_counties.SetSQL(QStringLiteral("SELECT MEGYE, MEGN FROM MEGYE ORDER BY MEGYE"));
    m_regions.SetSQL(QStringLiteral("SELECT KOD, MEGN FROM KORZET ORDER BY KOD"));
    m_managers.SetSQL(QStringLiteral("SELECT DOLGOZO, MEGN FROM DOLGOZO WHERE JOGOK3='I' OR "
                                     "JOGOK4='I' ORDER BY DOLGOZO"));

    TFieldDisplays &display = FieldDisplays(m_list);
    display.SetDisplayLabel(QStringLiteral("PAZON"), QStringLiteral("P.azonosító"));
    display.SetGetText(QStringLiteral("PAZON"),
                       [](const TSqlField &f) { return ShownPartnerCode(f.AsString().trimmed()); });
    display.SetDisplayLabel(QStringLiteral("PNEV1"), QStringLiteral("Név I."));
    display.SetDisplayLabel(QStringLiteral("PNEV2"), QStringLiteral("Név II."));
    display.SetDisplayLabel(QStringLiteral("IRSZ"), QStringLiteral("Irányító sz."));
    display.SetDisplayLabel(QStringLiteral("VAROS"), QStringLiteral("Város"));
    display.SetDisplayLabel(QStringLiteral("CIM"), QStringLiteral("Cím"));

    BuildControls();
    BindFields();
    SetEditing(false);
    KeysOf(this).ok = BtnRendben;
    KeysOf(this).cancel = BtnBezaras;
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F4 && !m_editing) {
            PressButton(BtnModosit);
            return true;
        }
        // Esc while editing drops the edit; while browsing it closes.
        if (e->key() == Qt::Key_Escape && m_editing) {
            PressButton(BtnMegsem);
            return true;
        }
        return false;
    };
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, kHelpContext);
}

TFormVelmorapkieg::~TFormVelmorapkieg()
{
    m_editing = false;
    m_record.Cancel();
    m_record.Close();
    m_list.Close();
}

// ---------------------------------------------------------------- activation

void TFormVelmorapkieg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!std::exchange(m_shownOnce, true))
        FormActivate();
}

int TFormVelmorapkieg::WorkingYear() const
{
    return SpinEv->value();
}

QString TFormVelmorapkieg::CurrentPartner()
{
    if (!m_list.Active() || m_list.IsEmpty())
        return QString();
    return m_list.FieldByName(QStringLiteral("PAZON")).AsString().trimmed();
}

void TFormVelmorapkieg::FormActivate()
{
    // An edit under way is never thrown away by coming back to the form.
    if (m_editing || m_activating)
        return;
    m_activating = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_activating};
    BtnCeg->setText(ProgramSettings().CompanyName);
    try {
        if (!m_company.Connected())
            m_company.Connect();
        UpgradeSupplementSchema(m_company);
        RecoverSupplementStores(m_company);
        OpenCodeLists();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    const QString user = ProgramSettings().CurrentUser.trimmed();
    if ((user.isEmpty() || user < QLatin1String("0")) && SupplementCallerFilter.isEmpty())
        RunSupplementLogin(m_company, this);
    {
        const QSignalBlocker quiet(ComboLencse);
        ComboLencse->setCurrentIndex(0);
    }
    const QString keep = CurrentPartner();
    const int year = CurrentYear();
    if (SpinEv->value() != year) {
        const QSignalBlocker quiet(SpinEv);
        SpinEv->setValue(year);
    }
    OpenList(keep);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::OpenCodeLists()
{
    for (TUniSQLQuery *q : {&m_counties, &m_regions, &m_managers}) {
        q->Close();
        q->Open();
    }
}

// ---------------------------------------------------------------- the list

void TFormVelmorapkieg::OpenList(const QString &keepCode)
{
    SupplementListFilter filter = m_filter;
    filter.caller = m_callerFilterOn ? SupplementCallerFilter : QString();
    m_showing = true;
    try {
        m_list.Close();
        m_list.SetSQL(SupplementListSql(filter, WorkingYear()));
        m_list.Open();
    } catch (const EMessageError &e) {
        m_showing = false;
        ShowError(e.Message());
        m_model.Reload();
        RowChanged();
        return;
    }
    m_model.Reload();
    DBGrid1->resizeColumnsToContents();
    int row = 0;
    if (!keepCode.isEmpty())
        for (int r = 0; r < m_model.rowCount(); ++r) {
            m_model.MoveToRow(r);
            if (CurrentPartner() == keepCode) {
                row = r;
                break;
            }
        }
    if (m_model.rowCount() > 0) {
        SelectGridRow(DBGrid1, row);
        m_model.MoveToRow(row);
    }
    m_showing = false;
    ShowCaption();
    RowChanged();
}

void TFormVelmorapkieg::ShowCaption()
{
    const QString count = QString::number(m_list.Active() ? m_list.RecordCount() : 0);
    switch (m_caption) {
    case Caption::Partners:
        setWindowTitle(QStringLiteral("VELMORA partnerek ") + count + QStringLiteral(" .db"));
        break;
    case Caption::Customers:
        setWindowTitle(QStringLiteral("Vevők ") + count + QStringLiteral(" db."));
        break;
    case Caption::Incomplete:
        setWindowTitle(QStringLiteral("Hiányos vevő adatok ") + count + QStringLiteral(" db."));
        break;
    case Caption::SearchName:
        setWindowTitle(QStringLiteral("Keresés név szerint"));
        break;
    case Caption::SearchCode:
        setWindowTitle(QStringLiteral("Keresés kód szerint"));
        break;
    case Caption::SearchGroup:
        break;
    }
    const bool searching = !m_filter.name.isEmpty() || !m_filter.code.isEmpty() ||
                           m_filter.byGroup || EditKeresNev->isEnabled() ||
                           EditKeresKod->isEnabled();
    m_model.SetRowColour(searching ? QColor(Qt::yellow) : QColor(Qt::white));
    EnableButtons();
}

void TFormVelmorapkieg::BtnVevokClick()
{
    m_filter.base = SupplementBase::Customers;
    m_caption = Caption::Customers;
    OpenList(CurrentPartner());
}

void TFormVelmorapkieg::BtnHianyosClick()
{
    m_filter.base = SupplementBase::Incomplete;
    m_caption = Caption::Incomplete;
    OpenList(CurrentPartner());
}

void TFormVelmorapkieg::BtnOsszesClick()
{
    m_filter = SupplementListFilter();
    m_callerFilterOn = false;
    m_caption = Caption::Partners;
    for (QLineEdit *e : {EditKeresNev, EditKeresKod}) {
        e->clear();
        e->setEnabled(false);
    }
    OpenList(CurrentPartner());
}

void TFormVelmorapkieg::SearchStarted(QLineEdit *edit, Caption caption)
{
    m_filter.name.clear();
    m_filter.code.clear();
    m_filter.byGroup = false;
    for (QLineEdit *e : {EditKeresNev, EditKeresKod}) {
        e->clear();
        e->setEnabled(e == edit);
    }
    m_caption = caption;
    ShowCaption();
    BtnOsszes->setEnabled(true);
    edit->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::BtnKeresNevClick()
{
    SearchStarted(EditKeresNev, Caption::SearchName);
}

void TFormVelmorapkieg::BtnKeresKodClick()
{
    SearchStarted(EditKeresKod, Caption::SearchCode);
}

void TFormVelmorapkieg::BtnKeresCsoportClick()
{
    const auto &choose = SupplementFormTools().chooseGroup;
    if (!choose || m_editing)
        return;
    const std::optional<QString> group = choose(*this);
    if (!group)
        return;
    m_filter.name.clear();
    m_filter.code.clear();
    m_filter.byGroup = true;
    m_filter.group = *group;
    m_caption = Caption::SearchGroup;
    OpenList(QString());
}

void TFormVelmorapkieg::SearchTextChanged()
{
    m_filter.name = EditKeresNev->isEnabled() ? EditKeresNev->text() : QString();
    m_filter.code = EditKeresKod->isEnabled() ? EditKeresKod->text() : QString();
    OpenList(QString());
}

void TFormVelmorapkieg::YearChanged()
{
    if (m_editing)
        return;
    OpenList(CurrentPartner());
}

// ---------------------------------------------------------------- the record

TSqlField &TFormVelmorapkieg::F(const QString &name)
{
    return m_record.FieldByName(name);
}

void TFormVelmorapkieg::RowChanged()
{
    if (m_editing)
        return;
    const QString code = CurrentPartner();
    if (code.isEmpty()) {
        LabelNev->clear();
        LabelCim->setText(QStringLiteral("Cím:"));
    } else {
        auto text = [this](const char *name) {
            return m_list.FieldByName(QLatin1String(name)).AsString().trimmed();
        };
        LabelNev->setText(text("PNEV1") + QLatin1Char(' ') + text("PNEV2"));
        LabelCim->setText(QStringLiteral("Cím: ") + text("IRSZ") + QLatin1Char(' ') +
                          text("VAROS") + QLatin1Char(' ') + text("CIM"));
    }
    ShowSearchTexts();
    OpenRecord();
}

void TFormVelmorapkieg::ShowSearchTexts()
{
    const QString code = CurrentPartner();
    if (!EditKeresNev->isEnabled()) {
        const QSignalBlocker quiet(EditKeresNev);
        EditKeresNev->setText(
            code.isEmpty() ? QString()
                           : m_list.FieldByName(QStringLiteral("PNEV1")).AsString().trimmed());
    }
    if (!EditKeresKod->isEnabled()) {
        const QSignalBlocker quiet(EditKeresKod);
        EditKeresKod->setText(code.isEmpty() ? QString() : ShownPartnerCode(code));
    }
}

void TFormVelmorapkieg::OpenRecord()
{
    const QString code = CurrentPartner();
    try {
        m_record.Cancel();
        m_record.Close();
        m_record.Filter = QStringLiteral("PAZON=") + SqlText(code) +
                          QStringLiteral(" AND EVTOL<=%1 AND EVIG>=%1").arg(WorkingYear());
        // No table yet (a failed upgrade): nothing to show.
        if (!code.isEmpty())
            m_record.Open();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    m_source->DataChanged();
    ShowRecordExtras();
    EnableButtons();
}

void TFormVelmorapkieg::ShowRecordExtras()
{
    const bool row = m_record.Active() && !m_record.IsEmpty();
    const bool any = m_record.Active() && (row || m_editing);
    const QString code = m_editing ? m_editedPartner : CurrentPartner();
    {
        QStringList notes;
        try {
            if (!code.isEmpty())
                notes = ReadPartnerNotes(m_company, code);
        } catch (const EMessageError &) {
            // No notes table yet.
        }
        MemoInfo->setPlainText(notes.join(QLatin1Char('\n')));
    }
    if (any && F(QStringLiteral("VALLALEV1")).AsInteger() > 2000)
        CommittedBaseYear = F(QStringLiteral("VALLALEV1")).AsInteger();
    ShowThresholds();
    const QSignalBlocker q1(CheckMegbizhato), q2(CheckMoratorium), q3(CheckSconto),
        q4(CheckScontoMorat), q5(CheckBogo), q6(ComboStatusz), q7(ComboTipus), q8(ComboLencse);
    const Reliability r =
        ReadReliability(any ? F(QStringLiteral("TARTALEK4")).AsString() : QString());
    CheckMegbizhato->setChecked(r.reliable);
    CheckMoratorium->setChecked(r.moratorium);
    EditMoratorium->setText(r.days);
    CheckSconto->setChecked(any && F(QStringLiteral("SCONTO")).AsFloat() > 0);
    const int morat = any ? F(QStringLiteral("SCONTOMORAT")).AsInteger() : -1;
    CheckScontoMorat->setChecked(morat >= 0);
    EditScontoMorat->setText(morat >= 0 ? QString::number(morat) : QString());
    CheckBogo->setChecked(any && F(QStringLiteral("BOGOSZ")).AsInteger() != 0);
    ComboStatusz->setEditText(any ? F(QStringLiteral("BSZSTATUSZ")).AsString().trimmed()
                                  : QString());
    ComboTipus->setCurrentIndex(
        any ? kContractTypes.indexOf(F(QStringLiteral("BSZTIPUS")).AsString().trimmed()) : -1);
    const QString lens = any ? F(QStringLiteral("BKLENCSE")).AsString().trimmed() : QString();
    ComboLencse->setCurrentIndex(std::max<int>(0, kLensTypes.indexOf(lens)));
    ShowBeneficiaryName();
    ApplyReliability();
    ApplySconto();
    ApplyBogo();
}

void TFormVelmorapkieg::ShowThresholds()
{
    BandValues limits{};
    BandValues percents{};
    if (m_record.Active() && (!m_record.IsEmpty() || m_editing))
        for (int k = 1; k <= kBandRows; ++k) {
            limits[k] = F(NumberedColumn("ERTEKH", k)).AsFloat();
            percents[k] = F(NumberedColumn("BSZ", k)).AsFloat();
        }
    SetThresholds(ShownThresholds(limits, percents));
}

void TFormVelmorapkieg::SetThresholds(const BandValues &thresholds)
{
    for (int r = 1; r <= kBandRows; ++r)
        EditHatar[r]->SetValue(thresholds[r]);
}

BandValues TFormVelmorapkieg::Thresholds() const
{
    // Read from the text: a field still being typed in has not taken its value yet.
    BandValues thresholds{};
    for (int r = 2; r <= kBandRows; ++r)
        thresholds[r] = ToCents(ParseAmountText(EditHatar[r]->text()).value_or(0));
    return thresholds;
}

BandValues TFormVelmorapkieg::BandPercentages()
{
    BandValues percents{};
    for (int r = 1; r <= kBandRows; ++r)
        percents[r] = F(NumberedColumn("BSZ", r)).AsFloat();
    return percents;
}

void TFormVelmorapkieg::ShowBeneficiaryName()
{
    QString name;
    if (m_record.Active() && (!m_record.IsEmpty() || m_editing)) {
        const QString code = F(QStringLiteral("TARTALEK1")).AsString().trimmed();
        try {
            if (!code.isEmpty())
                name = PartnerNameOf(m_company, code);
        } catch (const EMessageError &) {
        }
    }
    LabelKedvNev->setText(name);
}

void TFormVelmorapkieg::ApplyReliability()
{
    const bool reliable = CheckMegbizhato->isChecked();
    CheckMoratorium->setEnabled(reliable);
    EditMoratorium->setEnabled(reliable && CheckMoratorium->isChecked());
}

void TFormVelmorapkieg::ApplySconto()
{
    const bool on = CheckSconto->isChecked();
    EditSconto->setEnabled(on);
    DateScontoTol->setEnabled(on);
    CheckScontoMorat->setEnabled(on);
    ApplyScontoMoratorium();
}

void TFormVelmorapkieg::ApplyScontoMoratorium()
{
    EditScontoMorat->setEnabled(CheckSconto->isChecked() && CheckScontoMorat->isChecked());
}

void TFormVelmorapkieg::ApplyBogo()
{
    EditBogo->setEnabled(CheckBogo->isChecked());
}

// ---------------------------------------------------------------- browsing and editing

void TFormVelmorapkieg::SetEditing(bool editing)
{
    m_editing = editing;
    GroupSzerzodes->setEnabled(editing);
    PanelAdatok->setEnabled(editing);
    DBGrid1->setEnabled(!editing);
    SpinEv->setEnabled(!editing);
    if (editing)
        for (QLineEdit *e : {EditKeresNev, EditKeresKod})
            e->setEnabled(false);
    for (QPushButton *b : {BtnRendben, BtnMegsem, BtnNullaz, BtnMegjegyez})
        b->setEnabled(editing);
    EnableButtons();
}

void TFormVelmorapkieg::EnableButtons()
{
    const bool browsing = !m_editing;
    const SupplementTools &tools = SupplementFormTools();
    const bool partner = !CurrentPartner().isEmpty();
    BtnModosit->setEnabled(browsing && partner);
    for (QPushButton *b : {BtnKeresNev, BtnKeresKod, BtnVevok, BtnHianyos, BtnCeg, BtnNaplo})
        b->setEnabled(browsing);
    const bool filtered = (m_callerFilterOn && !SupplementCallerFilter.isEmpty()) ||
                          m_filter.base != SupplementBase::All || !m_filter.name.isEmpty() ||
                          !m_filter.code.isEmpty() || m_filter.byGroup ||
                          EditKeresNev->isEnabled() || EditKeresKod->isEnabled();
    BtnOsszes->setEnabled(browsing && filtered);
    BtnKeresCsoport->setEnabled(browsing && bool(tools.chooseGroup));
    BtnNyomtatas->setEnabled(browsing && bool(tools.dataSheet));
    BtnExcel->setEnabled(browsing && bool(tools.excelExport));
    BtnPartnerCsoport->setEnabled(browsing && bool(tools.groupList));
    BtnHibaLista->setEnabled(browsing && bool(tools.groupErrors));
    BtnCimlista->setEnabled(browsing && bool(tools.addressList));
    BtnEvnyitas->setEnabled(browsing && bool(tools.yearOpening));
}

void TFormVelmorapkieg::RunTool(const std::function<void(TFormVelmorapkieg &)> &tool)
{
    if (!tool || m_editing)
        return;
    tool(*this);
    FormActivate();
}

void TFormVelmorapkieg::SetCommittedYears()
{
    for (int k = 1; k <= 5; ++k)
        F(NumberedColumn("VALLALEV", k)).SetAsInteger(CommittedBaseYear + k - 1);
}

void TFormVelmorapkieg::BtnModositClick()
{
    if (m_editing || !m_record.Active())
        return;
    const QString code = CurrentPartner();
    if (code.isEmpty())
        return;
    m_editedPartner = code;
    m_originalTexts.clear();
    m_original.reset();
    try {
        if (!m_record.IsEmpty()) {
            m_original = ReadSupplementRow(m_company, code, WorkingYear());
            for (int i = 0; i < m_record.FieldCount(); ++i)
                m_originalTexts.insert(m_record.Fields(i).FieldName().toUpper(),
                                       m_record.Fields(i).AsString());
            if (!WritePkiegLog(
                    m_company, ProgramSettings().LogEnabled, ProgramSettings().CurrentUser,
                    PartnerLogTime(QDateTime::currentDateTime()), QStringLiteral("ORIG"), code))
                ShowError(kPartnerLogFailed);
            m_record.Edit();
            if (F(QStringLiteral("TARTALEK1")).AsString().trimmed().isEmpty())
                F(QStringLiteral("TARTALEK1")).SetAsString(code);
            if (F(QStringLiteral("VALLALEV1")).AsInteger() <= 2000)
                SetCommittedYears();
        } else {
            m_record.Append();
            const QDate today = QDate::currentDate();
            F(QStringLiteral("BSZKELTE")).SetAsDate(today);
            F(QStringLiteral("BSZELFOG")).SetAsDate(today);
            SetCommittedYears();
        }
    } catch (const EMessageError &e) {
        m_record.Cancel();
        ShowError(e.Message());
        return;
    }
    SetEditing(true);
    ShowBeneficiaryName();
    ApplyReliability();
    ApplySconto();
    ApplyBogo();
    EditKorzet->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::ShowProblemAt(const ContractProblem &problem)
{
    ShowError(problem.message);
    // The field left for the faulty one is not checked on the way.
    const QScopedValueRollback placing(m_placingFocus, true);
    QWidget *at = nullptr;
    const int correctionRow = std::clamp(problem.row, 1, 4);
    switch (problem.field) {
    case ContractField::Threshold:
        at = EditHatar[std::clamp(problem.row, 1, kBandRows)];
        break;
    case ContractField::Percent:
        at = EditSzazalek[std::clamp(problem.row, 1, kBandRows)];
        break;
    case ContractField::From:
        at = EditEvtol;
        break;
    case ContractField::To:
        at = EditEvig;
        break;
    case ContractField::Lens:
        at = ComboLencse;
        break;
    case ContractField::Growth:
        at = EditBkfh[correctionRow];
        break;
    case ContractField::Correction:
        at = EditBksz[correctionRow];
        break;
    }
    at->setFocus(Qt::OtherFocusReason);
}

// Checks 1 to 11 and the values written at a save; false keeps the edit.
bool TFormVelmorapkieg::WriteCheckedValues()
{
    ContractCheckInput in;
    in.thresholds = Thresholds();
    in.percents = BandPercentages();
    in.from = F(QStringLiteral("EVTOL")).AsInteger();
    in.to = F(QStringLiteral("EVIG")).AsInteger();
    in.workingYear = WorkingYear();
    in.lensChosen = ComboLencse->currentIndex() > 0;
    for (int k = 1; k <= kCorrections; ++k) {
        in.growth[k] = F(NumberedColumn("BKFH", k)).AsFloat();
        in.correction[k] = F(NumberedColumn("BKSZ", k)).AsFloat();
    }
    if (const std::optional<ContractProblem> problem = CheckContract(in)) {
        ShowProblemAt(*problem);
        return false;
    }
    CorrectionValues growth = in.growth;
    ClearUnusedGrowth(growth, in.correction);
    for (int k = 1; k <= kCorrections; ++k)
        if (growth[k] != in.growth[k])
            F(NumberedColumn("BKFH", k)).SetAsFloat(growth[k]);

    F(QStringLiteral("TARTALEK4"))
        .SetAsString(ReliabilityCode(CheckMegbizhato->isChecked(), CheckMoratorium->isChecked(),
                                     EditMoratorium->text().toInt()));
    if (!CheckSconto->isChecked())
        F(QStringLiteral("SCONTO")).SetAsFloat(0);
    F(QStringLiteral("SCONTOMORAT"))
        .SetAsInteger(CheckSconto->isChecked() && CheckScontoMorat->isChecked()
                          ? EditScontoMorat->text().toInt()
                          : -1);
    const auto yesNo = [](bool on) { return on ? QStringLiteral("I") : QStringLiteral("N"); };
    F(QStringLiteral("ECOSAV")).SetAsString(yesNo(CheckEco->isChecked()));
    F(QStringLiteral("GLORASAV")).SetAsString(yesNo(CheckGlora->isChecked()));
    if (!CheckBogo->isChecked())
        F(QStringLiteral("BOGOSZ")).SetAsInteger(0);
    F(QStringLiteral("BKLENCSE")).SetAsString(ComboLencse->currentText());
    F(QStringLiteral("BSZSTATUSZ")).SetAsString(ComboStatusz->currentText().trimmed());
    if (ComboTipus->currentIndex() >= 0)
        F(QStringLiteral("BSZTIPUS")).SetAsString(ComboTipus->currentText());
    if (AcceptedBeforeContractDate(F(QStringLiteral("BSZKELTE")).AsDate(),
                                   F(QStringLiteral("BSZELFOG")).AsDate(),
                                   F(QStringLiteral("BSZSTATUSZ")).AsString())) {
        ShowPlainMessage(kAcceptedBeforeContract);
        const QScopedValueRollback placing(m_placingFocus, true);
        DateBszkelte->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const BandValues limits = StoredBandLimits(in.thresholds, in.percents);
    for (int k = 1; k <= kBandRows; ++k)
        F(NumberedColumn("ERTEKH", k)).SetAsFloat(limits[k]);
    F(QStringLiteral("BSZ1")).SetAsFloat(0);
    F(QStringLiteral("MODUSR")).SetAsString(ProgramSettings().CurrentUser.left(10));
    F(QStringLiteral("MODDAT")).SetAsDate(QDate::currentDate());
    F(QStringLiteral("PAZON")).SetAsString(m_editedPartner);
    if (F(QStringLiteral("TARTALEK1")).AsString().trimmed().isEmpty())
        F(QStringLiteral("TARTALEK1")).SetAsString(m_editedPartner);
    return true;
}

namespace {

// The columns a save always writes, besides those the edit changed.
const QStringList &SavedColumns()
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("PAZON"),       QStringLiteral("EVTOL"),
                      QStringLiteral("EVIG"),        QStringLiteral("TARTALEK1"),
                      QStringLiteral("TARTALEK4"),   QStringLiteral("SCONTO"),
                      QStringLiteral("SCONTOMORAT"), QStringLiteral("ECOSAV"),
                      QStringLiteral("GLORASAV"),    QStringLiteral("BOGOSZ"),
                      QStringLiteral("BKLENCSE"),    QStringLiteral("BSZSTATUSZ"),
                      QStringLiteral("MODUSR"),      QStringLiteral("MODDAT")};
        for (int k = 1; k <= kBandRows; ++k)
            c << NumberedColumn("ERTEKH", k) << NumberedColumn("BSZ", k);
        for (int k = 1; k <= kCorrections; ++k)
            c << NumberedColumn("BKFH", k);
        return c;
    }();
    return columns;
}

} // namespace

SupplementRow TFormVelmorapkieg::Changes()
{
    // A column the edit left alone keeps what the server holds (a NULL, a
    // column of the revenue-analysis program).
    SupplementRow changes;
    for (int i = 0; i < m_record.FieldCount(); ++i) {
        const TSqlField &f = m_record.Fields(i);
        const QString name = f.FieldName().toUpper();
        if (!m_original || SavedColumns().contains(name) ||
            m_originalTexts.value(name) != f.AsString())
            changes.insert(name, RawText(f));
    }
    return changes;
}

void TFormVelmorapkieg::BtnRendbenClick()
{
    if (!m_editing)
        return;
    SupplementSave save;
    try {
        m_source->UpdateRecord();
        if (!WriteCheckedValues())
            return;
        save.partner = m_editedPartner;
        save.original = m_original;
        save.changes = Changes();
        QString notes = MemoInfo->toPlainText();
        if (notes.endsWith(QLatin1Char('\n')))
            notes.chop(1);
        if (!notes.isEmpty())
            save.notes = notes.split(QLatin1Char('\n'));
        save.logEnabled = ProgramSettings().LogEnabled;
        save.user = ProgramSettings().CurrentUser;
        save.time = PartnerLogTime(QDateTime::currentDateTime());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    SupplementSaveOutcome outcome;
    try {
        outcome = SaveSupplement(m_company, save);
    } catch (const EMessageError &e) {
        // The partner's records are as they were; the edit stays open.
        ShowError(e.Message());
        return;
    }
    if (outcome.logFailed)
        ShowError(kPartnerLogFailed);
    AfterSave();
}

void TFormVelmorapkieg::AfterSave()
{
    const QString group = F(QStringLiteral("PGROUP")).AsString().trimmed();
    m_record.Cancel();
    SetEditing(false);
    try {
        if (!group.isEmpty() && GroupContractsDiffer(m_company, group))
            ShowPlainMessage(kGroupContractsDiffer);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    OpenRecord();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::BtnMegsemClick()
{
    if (!m_editing)
        return;
    // The edits go: the record shows as it is stored.
    m_record.Cancel();
    SetEditing(false);
    OpenRecord();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::BtnNullazClick()
{
    if (!m_editing)
        return;
    m_source->UpdateRecord();
    F(QStringLiteral("BSZSZAM")).SetAsString(QString());
    F(QStringLiteral("BSZKELTE")).SetAsDate(EmptyDate());
    F(QStringLiteral("BSZELFOG")).SetAsDate(EmptyDate());
    for (int k = 1; k <= kBandRows; ++k) {
        F(NumberedColumn("ERTEKH", k)).SetAsFloat(0);
        F(NumberedColumn("BSZ", k)).SetAsFloat(0);
    }
    SetThresholds({});
}

void TFormVelmorapkieg::BtnMegjegyezClick()
{
    if (!m_editing)
        return;
    m_source->UpdateRecord();
    StandardValues values;
    values.thresholds = Thresholds();
    for (int r = 1; r <= kBandRows; ++r)
        values.percents[r] = EditSzazalek[r]->text().trimmed();
    values.from = F(QStringLiteral("EVTOL")).AsString();
    values.to = F(QStringLiteral("EVIG")).AsString();
    for (int k = 1; k <= kStandardCorrections; ++k) {
        values.growth[k] = F(NumberedColumn("BKFH", k)).AsString();
        values.correction[k] = F(NumberedColumn("BKSZ", k)).AsString();
    }
    StoreStandardValues(StandardValuesFile(m_company.Databasename), values);
}

void TFormVelmorapkieg::BtnStandartClick()
{
    if (!m_editing)
        return;
    m_source->UpdateRecord();
    const StandardValues values = LoadStandardValues(StandardValuesFile(m_company.Databasename));
    // The status as the list offers it.
    F(QStringLiteral("BSZSTATUSZ")).SetAsString(QStringLiteral("AKTÍV"));
    F(QStringLiteral("BSZTIPUS")).SetAsString(QStringLiteral("ÉRTÉKHATÁROS"));
    const QDate today = QDate::currentDate();
    F(QStringLiteral("BSZKELTE")).SetAsDate(today);
    F(QStringLiteral("BSZELFOG")).SetAsDate(today);
    const auto number = [](const QString &text) { return text.trimmed().toDouble(); };
    for (int r = 1; r <= kBandRows; ++r)
        F(NumberedColumn("BSZ", r)).SetAsFloat(number(values.percents[r]));
    F(QStringLiteral("EVTOL")).SetAsInteger(values.from.trimmed().toInt());
    F(QStringLiteral("EVIG")).SetAsInteger(values.to.trimmed().toInt());
    for (int k = 1; k <= kStandardCorrections; ++k) {
        F(NumberedColumn("BKFH", k)).SetAsFloat(number(values.growth[k]));
        F(NumberedColumn("BKSZ", k)).SetAsFloat(number(values.correction[k]));
    }
    SetThresholds(values.thresholds);
    {
        const QSignalBlocker q1(ComboStatusz), q2(ComboTipus);
        ComboStatusz->setEditText(F(QStringLiteral("BSZSTATUSZ")).AsString());
        ComboTipus->setCurrentIndex(
            kContractTypes.indexOf(F(QStringLiteral("BSZTIPUS")).AsString()));
    }
    if (EvtolAcceptable(F(QStringLiteral("EVTOL")).AsString()))
        EvigAcceptable(F(QStringLiteral("EVIG")).AsString());
}

// Leaving for "&Mégsem" needs no check: the edit goes anyway.
bool TFormVelmorapkieg::EvtolAcceptable(const QString &typed)
{
    if (!m_editing || m_placingFocus || QApplication::focusWidget() == BtnMegsem ||
        typed.isEmpty() || typed.toInt() <= WorkingYear())
        return true;
    ShowError(QStringLiteral("Az érvényesség kezdete nem lehet késöbbi, mint a képernyőn munkára "
                             "kiválasztott év."));
    EditEvtol->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TFormVelmorapkieg::EvigAcceptable(const QString &typed)
{
    if (!m_editing || m_placingFocus || QApplication::focusWidget() == BtnMegsem ||
        typed.toInt() >= WorkingYear())
        return true;
    ShowError(QStringLiteral("Az érvényesség vége nem lehet korábbi, mint a képernyőn mukára "
                             "kiválasztott év."));
    EditEvig->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFormVelmorapkieg::BeneficiaryLeft()
{
    if (!m_editing)
        return;
    try {
        const BeneficiaryCheck check =
            CheckBeneficiary(m_company, F(QStringLiteral("TARTALEK1")).AsString(),
                             F(QStringLiteral("PGROUP")).AsString());
        F(QStringLiteral("TARTALEK1")).SetAsString(check.code);
        LabelKedvNev->setText(check.name);
        if (!check.name.isEmpty() && check.otherGroup) {
            ShowError(kBeneficiaryOtherGroup);
            F(QStringLiteral("TARTALEK1")).SetAsString(QString());
            LabelKedvNev->clear();
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormVelmorapkieg::BtnKeresKedvClick()
{
    if (!m_editing)
        return;
    TFormArbevanalPker search(m_company, this);
    if (ExecModal(search) == QDialog::Accepted && !search.ChosenCode().isEmpty()) {
        F(QStringLiteral("TARTALEK1")).SetAsString(search.ChosenCode());
        BeneficiaryLeft();
    }
    EditKedvezmenyezett->setFocus(Qt::OtherFocusReason);
}

void TFormVelmorapkieg::GroupLeft()
{
    if (!m_editing)
        return;
    const QString group = F(QStringLiteral("PGROUP")).AsString().trimmed();
    if (group.isEmpty())
        return;
    try {
        if (const std::optional<GroupContract> c = ReadGroupContract(m_company, group)) {
            F(QStringLiteral("BSZSZAM")).SetAsString(c->number);
            F(QStringLiteral("BSZSTATUSZ")).SetAsString(c->status);
            F(QStringLiteral("BSZTIPUS")).SetAsString(c->type);
            F(QStringLiteral("BSZKELTE")).SetAsDate(c->made);
            F(QStringLiteral("BSZELFOG")).SetAsDate(c->accepted);
            for (int k = 1; k <= 9; ++k) {
                F(NumberedColumn("ERTEKH", k)).SetAsFloat(c->limits[k]);
                F(NumberedColumn("BSZ", k)).SetAsFloat(c->percents[k]);
            }
            const QSignalBlocker q1(ComboStatusz), q2(ComboTipus);
            ComboStatusz->setEditText(c->status.trimmed());
            ComboTipus->setCurrentIndex(kContractTypes.indexOf(c->type.trimmed()));
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    ShowThresholds();
}

void TFormVelmorapkieg::BtnNaploClick()
{
    if (m_editing)
        return;
    TFormPartlog log(m_company, this);
    log.EditKod->setText(ShownPartnerCode(CurrentPartner()));
    ExecModal(log);
    FormActivate();
}

void TFormVelmorapkieg::BtnCegClick()
{
    if (m_editing)
        return;
    ShowCompaniesReadOnly();
    ShowError(QStringLiteral("Újra kell inditani a programot!"));
    reject();
}

} // namespace wz
