#include "vouchers/vat/vatanalytics.h"

#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/commandfile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/voucherkey.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "core/text/texthelpers.h"
#include "vouchers/vat/vatvoucherdata.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace wz {

namespace {

const QString kHuf = QStringLiteral("HUF");

QString yes(bool on)
{
    return on ? QStringLiteral("I") : QStringLiteral("N");
}

bool isZero(double value)
{
    return std::fabs(value) <= 0.001;
}

// The rate of a line as the arithmetic reads it: no number counts as 0.
double rateOf(const VatLineRecord &line)
{
    return VatRateNumber(line.AFASZ).value_or(0);
}

bool computesNothing(const VatLineRecord &line)
{
    return line.AFASZ.trimmed().compare(QLatin1String("xx"), Qt::CaseInsensitive) == 0;
}

QDate dateOfDigits(const QString &text)
{
    return QDate::fromString(text.trimmed().left(8), QStringLiteral("yyyyMMdd"));
}

} // namespace

// ------------------------------------------------------------ line arithmetic

void ComputeFromGross(VatLineRecord &line, bool wholeUnitVat)
{
    if (computesNothing(line))
        return;
    const double r = rateOf(line);
    if (r != 0) {
        line.NETTODEV = line.BRUTTODEV * 100 / (r + 100);
        line.AFADEV = line.BRUTTODEV - line.NETTODEV;
    } else {
        line.NETTODEV = line.BRUTTODEV;
        line.AFADEV = 0;
    }
    if (wholeUnitVat) {
        line.AFADEV = RoundHalfEven(line.AFADEV);
        line.NETTODEV = line.BRUTTODEV - line.AFADEV;
    }
}

void ComputeFromNet(VatLineRecord &line, bool wholeUnitVat)
{
    if (computesNothing(line) || !isZero(line.BRUTTODEV))
        return;
    const double r = rateOf(line);
    if (r != 0) {
        line.BRUTTODEV = (r + 100) * line.NETTODEV / 100;
        line.AFADEV = line.BRUTTODEV - line.NETTODEV;
    } else {
        line.BRUTTODEV = line.NETTODEV;
        line.AFADEV = 0;
    }
    if (wholeUnitVat) {
        line.AFADEV = RoundHalfEven(line.AFADEV);
        line.BRUTTODEV = line.NETTODEV + line.AFADEV;
    }
    if (WithinCent(line.AFADEV))
        line.AFADEV = line.BRUTTODEV - line.NETTODEV;
}

void ComputeFromVat(VatLineRecord &line, bool wholeUnitVat)
{
    if (computesNothing(line) || !isZero(line.BRUTTODEV))
        return;
    const double r = rateOf(line);
    if (r != 0) {
        line.BRUTTODEV = line.AFADEV / r * (r + 100);
        line.NETTODEV = line.BRUTTODEV - line.AFADEV;
    } else {
        line.BRUTTODEV = line.NETTODEV;
        line.AFADEV = 0;
    }
    if (wholeUnitVat) {
        line.AFADEV = RoundHalfEven(line.AFADEV);
        line.BRUTTODEV = RoundHalfEven(line.BRUTTODEV);
        line.NETTODEV = line.BRUTTODEV - line.AFADEV;
    }
}

bool IsBalanced(const VatLineRecord &line)
{
    return WithinCent(line.BRUTTODEV - line.NETTODEV - line.AFADEV);
}

QString NormalizeVatTypeCode(const QString &text)
{
    // A blank code stays empty: four blanks would fill a type field to its
    // length and leave no room to type.
    if (text.trimmed().isEmpty())
        return QString();
    return text.toUpper().left(4).leftJustified(4, u' ');
}

double NonDeductibleTelephoneVat(const TAFArekordok &lines)
{
    static const QStringList kThirty = {QStringLiteral("TEL "), QStringLiteral("TEL7"),
                                        QStringLiteral("T525"), QStringLiteral("T725"),
                                        QStringLiteral("T727")};
    double total = 0;
    for (int k = 1; k <= TAFArekordok::LineCount; ++k) {
        const VatLineRecord &r = lines.Record(k);
        const QString code = NormalizeVatTypeCode(r.AFATIPUS);
        if (kThirty.contains(code))
            total += 0.3 * r.AFADEV;
        else if (code == QLatin1String("TEL5"))
            total += 0.5 * r.AFADEV;
    }
    return total;
}

double SelfAssessedVat(const TAFArekordok &lines, const QString &direction, const QDate &vatDate)
{
    const QString fl = direction.left(1);
    const double sign = fl == QLatin1String("L") ? 1 : fl == QLatin1String("H") ? -1 : 0;
    double total = 0;
    for (int k = 1; k <= TAFArekordok::LineCount; ++k) {
        const VatLineRecord &r = lines.Record(k);
        if (!r.AFATIPUS.trimmed().isEmpty() && IsSelfAssessedVatType(r.AFATIPUS, vatDate))
            total += r.AFADEV;
    }
    return sign * total;
}

// ------------------------------------------------------------------ opening

VatAnalytics::VatAnalytics(TUniSQLDatabase &company, const QString &companyAlias)
    : Lines(company), m_company(company), m_companyAlias(companyAlias)
{
}

VatAnalytics::~VatAnalytics()
{
    Close();
}

void VatAnalytics::Close()
{
    if (m_openedConnection && m_company.Connected())
        m_company.Disconnect();
    m_openedConnection = false;
}

const QStringList &VatAnalytics::DirectionEntries()
{
    static const QStringList entries = {QStringLiteral("Fizetendő ÁFA"),
                                        QStringLiteral("Levonható ÁFA"),
                                        QStringLiteral("Levonható Helyesbitése")};
    return entries;
}

QString VatAnalytics::DirectionOfEntry(int entry)
{
    static const QString letters = QStringLiteral("FLH");
    return letters.mid(qBound(0, entry, 2), 1);
}

void VatAnalytics::Open()
{
    Direction = in.direction.left(1).toUpper();
    if (Direction.isEmpty())
        Direction = QStringLiteral("F");
    VatDate = in.vatDate;
    ConversionRate = in.conversionRate;
    Editable = in.editable;

    // Defaults that a command file gives for the new voucher.
    const pugi::xml_node vat = cmd.FindFirst(QStringLiteral("AFA"));
    if (vat) {
        auto attribute = [&vat](const char *name) {
            return CommandTree::Attribute(vat, QString::fromLatin1(name));
        };
        auto has = [&vat](const char *name) {
            return CommandTree::HasAttribute(vat, QString::fromLatin1(name));
        };
        if (has("TIPUS"))
            in.defaultType = NormalizeVatTypeCode(attribute("TIPUS"));
        if (has("AFAKULCS"))
            in.defaultRate = attribute("AFAKULCS").left(2);
        if (has("EBIZSZAM"))
            in.defaultExternalNumber = attribute("EBIZSZAM");
        if (has("AFAALAP"))
            in.defaultNet = attribute("AFAALAP").trimmed().toDouble();
        if (has("AFAERT"))
            in.defaultVat = attribute("AFAERT").trimmed().toDouble();
        in.defaultGross = in.defaultNet + in.defaultVat;
        VatLineRecord &first = Lines.Record(1);
        if (attribute("TARGYIE") == QLatin1String("IGEN"))
            first.TE = QStringLiteral("I");
        if (attribute("APPORT") == QLatin1String("IGEN"))
            first.APPORT = QStringLiteral("I");
        if (attribute("EU") == QLatin1String("IGEN"))
            first.EU = QStringLiteral("I");
    }

    if (!m_company.Connected()) {
        m_company.Connect();
        m_openedConnection = true;
    }
    ReadClosingNotices();
    ReadStoredRate();
    LoadOwnLines();
    if (VoucherCopyMode() && RememberedVoucher().IsSet())
        LoadCopiedLines();
    SetVatDate(VatDate);
    SetUpPrecision();
    CheckDeclaredVoucher();
    ReadForintConversion();
    SetDirection(Direction);
    RecomputeTotals();
}

QString VatAnalytics::VoucherLinesCondition() const
{
    return VoucherKeyCondition({in.year, in.journal, in.voucherNumber},
                               {.journal = QStringLiteral("NAPLO")});
}

void VatAnalytics::ReadClosingNotices()
{
    const QString key = QStringLiteral(" WHERE ") + VoucherLinesCondition();
    QString sql = QStringLiteral("SELECT MAX(TENYLKIMUT) AS ZARLAT FROM afa2002") + key;
    // AFA2013 is made by the first VAT statement run; before that nothing closed a line there.
    if (TableExists(m_company, QStringLiteral("afa2013")))
        sql += QStringLiteral(" UNION ALL SELECT MAX(TENYLKIMUT) FROM afa2013") + key;
    TUniSQLQuery q;
    q.SetDatabase(&m_company);
    q.SetSQL(sql);
    q.Open();
    ClosingNotices.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString id = q.Fields(0).AsString();
        if (id > QLatin1String("0"))
            ClosingNotices << QStringLiteral("ÁFA zárlat ") + id;
    }
}

void VatAnalytics::ReadStoredRate()
{
    TUniSQLQuery q;
    q.SetDatabase(&m_company);
    q.SetSQL(QStringLiteral("SELECT SUM(NETTOFT) AS FT, SUM(NETTODEV) AS DEV FROM afa2002 WHERE ") +
             VoucherLinesCondition());
    q.Open();
    StoredRate = 0;
    const double ft = q.FieldByName(QStringLiteral("FT")).AsFloat();
    const double dev = q.FieldByName(QStringLiteral("DEV")).AsFloat();
    if (dev != 0 && ft / dev > 0) {
        StoredRate = ft / dev;
        ConversionRate = StoredRate;
    }
}

void VatAnalytics::LoadOwnLines()
{
    QString dateText = DateToDigits(VatDate);
    if (Lines.Load(in.year, in.journal, in.voucherNumber, dateText) > 0) {
        const VatLineRecord &first = Lines.Record(1);
        if (!first.FL.trimmed().isEmpty())
            Direction = first.FL.trimmed().left(1);
        Lines.CashBasisVat = first.PENZFORGAFA == QLatin1String("I");
        if (dateOfDigits(dateText).isValid())
            VatDate = dateOfDigits(dateText);
        return;
    }
    VatLineRecord &first = Lines.Record(1);
    first.BRUTTODEV = in.defaultGross;
    first.NETTODEV = in.defaultNet;
    first.AFADEV = in.defaultVat;
    first.EBIZSZAM = in.defaultExternalNumber;
    first.PENZFORGAFA = QStringLiteral("?");
    TUniSQLQuery q;
    q.SetDatabase(&m_company);
    if (!in.partnerCode.trimmed().isEmpty() && Direction == QLatin1String("L")) {
        q.SetSQL(QStringLiteral("SELECT penzforgafa FROM PARTNER WHERE PAZON=':PAZON'"));
        q.SetParamText(QStringLiteral("PAZON"), in.partnerCode.trimmed());
        q.Open();
        if (!q.IsEmpty())
            first.PENZFORGAFA = q.Fields(0).AsString();
        q.Close();
    }
    q.SetSQL(QStringLiteral("SELECT penzforgafa FROM CEG WHERE EV=:EV"));
    q.SetParamText(QStringLiteral("EV"), QString::number(in.year));
    q.Open();
    if (!q.IsEmpty() && q.Fields(0).AsString() == QLatin1String("I"))
        first.PENZFORGAFA = QStringLiteral("I");
    Lines.CashBasisVat = first.PENZFORGAFA == QLatin1String("I");
}

void VatAnalytics::LoadCopiedLines()
{
    const RememberedVoucherKey &source = RememberedVoucher();
    // The copy is a new voucher: its VAT date is its own, not the source's.
    QString sourceDate;
    Lines.Load(source.year, source.journal, source.voucherNumber, sourceDate);
    Lines.CashBasisVat = Lines.Record(1).PENZFORGAFA == QLatin1String("I");
    for (int k = 1; k <= TAFArekordok::LineCount; ++k) {
        VatLineRecord &r = Lines.Record(k);
        r.TENYLKIMUT.clear();
        if (!r.BIZSZAM.isEmpty()) {
            r.EV = QString::number(in.year);
            r.NAPLO = in.journal;
            r.BIZSZAM = in.voucherNumber;
        }
    }
}

QString VatAnalytics::PrecisionSettingsFile(const QString &companyAlias)
{
    return ResolvePath(CompanyFolder(ProgramDirectory(), companyAlias) +
                       QStringLiteral("AFAFELULROL.INI"));
}

void VatAnalytics::SetUpPrecision()
{
    const double share = Types.TopRateGrossShare();
    PrecisionEntries = {QString::number(share, 'f', 2).rightJustified(5),
                        QString::number(share, 'f', 5).rightJustified(8)};
    PrecisionVisible = std::fabs(share - std::round(share)) >= 0.001;
    if (!PrecisionVisible) {
        PrecisionIndex = 0;
        return;
    }
    const int preselected = in.paymentCode.left(2) == QLatin1String("03") ? 0 : 1;

    // An older program kept the file beside itself with the company in its name.
    const QString file = PrecisionSettingsFile(m_companyAlias);
    const QString legacy = ProgramPath(m_companyAlias + QStringLiteral("AFAFELULROL.INI"));
    if (!FileExistsAnyCase(file) && FileExistsAnyCase(legacy)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (QFile::copy(ResolvePath(legacy), file))
            QFile::remove(ResolvePath(legacy));
    }
    const TBigIniFile ini(ResolvePath(file));
    PrecisionIndex =
        qBound(0, ini.ReadInteger(QString::number(in.year), in.journal.trimmed(), preselected), 1);
}

void VatAnalytics::CheckDeclaredVoucher()
{
    if (Editable && Lines.IsOverLong(in.year, in.journal, in.voucherNumber)) {
        ShowError(TAFArekordok::TooManyLinesText);
        Editable = false;
        return;
    }
    bool declared = !ClosingNotices.isEmpty();
    for (int k = 1; k <= TAFArekordok::LineCount; ++k)
        declared = declared || !Lines.Record(k).TENYLKIMUT.trimmed().isEmpty();
    if (!Editable || !declared)
        return;
    if (in.journal.trimmed() == QLatin1String("NY")) {
        ShowError(QStringLiteral("FIGYELEM! Olyan bizonylatot módosít ami már szerepelt ÁFA "
                                 "bevallásban."),
                  QStringLiteral("Ezt figyelembe véve járjon el!"));
        return;
    }
    ShowError(QStringLiteral("Már szerepelt ÁFA bevallásban."), QStringLiteral("Nem módositható."));
    Editable = false;
}

void VatAnalytics::ReadForintConversion()
{
    ForeignCurrency = in.currency.trimmed() != kHuf;
    Forintosit = 0;
    if (!ForeignCurrency)
        return;
    const std::optional<VatJournalRow> journal = ReadVatJournalRow(m_company, in.year, in.journal);
    if (journal)
        Forintosit = journal->forintositas == 2 ? 1 : qBound(0, journal->forintositas, 1);
}

// ------------------------------------------------------- directions and types

void VatAnalytics::SetDirection(const QString &direction)
{
    Direction = direction.left(1);
    ShownDirectionEntry = qMax(0, QStringLiteral("FLH").indexOf(Direction));
}

void VatAnalytics::SetVatDate(const QDate &date)
{
    VatDate = date;
    Types.LoadVatTypes(VatDefinitionFileName(VatDateText()));
}

QString VatAnalytics::VatDateText() const
{
    return DateToDigits(VatDate);
}

QStringList VatAnalytics::ChooserEntries() const
{
    QStringList entries;
    for (const VatTypeRecord &t : Types.Records()) {
        if (t.kind == Direction)
            entries << t.code.leftJustified(6, u' ') + t.name;
    }
    return entries;
}

bool VatAnalytics::IsKnownType(const QString &code) const
{
    if (code.trimmed().isEmpty())
        return false;
    for (const QString &entry : ChooserEntries()) {
        if (entry.startsWith(code))
            return true;
    }
    return false;
}

QString VatAnalytics::TypeCode(int line) const
{
    return NormalizeVatTypeCode(Lines.Record(line).AFATIPUS);
}

const VatTypeRecord *VatAnalytics::TypeOf(int line) const
{
    const QString code = TypeCode(line);
    if (code.trimmed().isEmpty())
        return nullptr;
    const int n = Types.FindVatType(Direction, code);
    return n > 0 ? &Types.Record(n) : nullptr;
}

// ------------------------------------------------------------- line fields

void VatAnalytics::EnterType(int line)
{
    VatLineRecord &r = Lines.Record(line);
    if (!Editable || !r.AFATIPUS.trimmed().isEmpty())
        return;
    r.AFATIPUS = NormalizeVatTypeCode(in.defaultType);
    r.AFASZ = in.defaultRate.trimmed();
    r.EU = yes(in.defaultEu);
    r.EVA = yes(in.partnerEuNumber.trimmed() == QLatin1String("EVA") &&
                Direction == QLatin1String("L"));
    r.MEGOSZT = yes(in.defaultApport);
}

void VatAnalytics::LeaveType(int line, const QString &text, const Chooser &choose)
{
    VatLineRecord &r = Lines.Record(line);
    QString code = NormalizeVatTypeCode(text);
    if (code.trimmed().isEmpty()) {
        r.ClearContent();
        RecomputeTotals();
        ApplyTypeRules(line, nullptr);
        return;
    }
    if (!IsKnownType(code) && Editable && choose) {
        if (const std::optional<QString> chosen = choose(ChooserEntries()))
            code = NormalizeVatTypeCode(*chosen);
    }
    r.AFATIPUS = code;
    const VatTypeRecord *type = IsKnownType(code) ? TypeOf(line) : nullptr;
    if (type) {
        const QString rate = r.AFASZ.trimmed();
        const bool keep = !rate.isEmpty() && !type->rate2.trimmed().isEmpty() &&
                          (rate == type->rate1.trimmed() || rate == type->rate2.trimmed() ||
                           rate == type->rate3.trimmed());
        if (!keep)
            r.AFASZ =
                type->rate1.trimmed().isEmpty() ? type->rate2.trimmed() : type->rate1.trimmed();
    }
    ApplyTypeRules(line, type);
    if (Direction == QLatin1String("H") && ShownDirectionEntry != 0)
        ShownDirectionEntry = r.EU == QLatin1String("I") ? 1 : 2;
}

void VatAnalytics::ApplyTypeRules(int line, const VatTypeRecord *type)
{
    VatLineRecord &r = Lines.Record(line);
    if (type) {
        auto rule = [](const QString &ruleText, QString &flag) {
            if (ruleText != QLatin1String("?"))
                flag = yes(ruleText == QLatin1String("I"));
        };
        rule(type->teRule, r.TE);
        rule(type->apportRule, r.APPORT);
        rule(type->euRule, r.EU);
    }
    if (Direction == QLatin1String("F")) {
        r.EVA = QStringLiteral("N");
        r.MEGOSZT = QStringLiteral("N");
    }
}

VatLineControls VatAnalytics::Controls(int line) const
{
    VatLineControls c;
    if (!Editable)
        return VatLineControls{false, false, false, false, false, false,
                               false, false, false, false, false};
    if (const VatTypeRecord *type = TypeOf(line)) {
        c.te = type->teRule == QLatin1String("?");
        c.apport = type->apportRule == QLatin1String("?");
        c.eu = type->euRule == QLatin1String("?");
    }
    if (Direction == QLatin1String("F"))
        c.eva = c.megoszt = false;
    return c;
}

bool VatAnalytics::LeaveRate(int line, const QString &text)
{
    VatLineRecord &r = Lines.Record(line);
    r.AFASZ = text.trimmed();
    if (r.AFATIPUS.trimmed().isEmpty())
        return true;
    const VatTypeRecord *type = TypeOf(line);
    if (!type)
        return true;
    // A blank place in the type's list is no rate.
    for (const QString &allowed : {type->rate1, type->rate2, type->rate3, type->rate4}) {
        if (!allowed.trimmed().isEmpty() && allowed.trimmed() == r.AFASZ)
            return true;
    }
    ShowError(QStringLiteral("Nem jó ÁFA% érték!"));
    return false;
}

void VatAnalytics::LeaveGross(int line, double value, int row)
{
    VatLineRecord &r = Lines.Record(line);
    r.BRUTTODEV = value;
    ComputeFromGross(r, in.wholeUnitVat);
    CheckBalance(line, row, false);
    ApplyDefaultExternalNumber(line);
    RecomputeTotals();
}

void VatAnalytics::LeaveNet(int line, double value, int row)
{
    VatLineRecord &r = Lines.Record(line);
    r.NETTODEV = value;
    ComputeFromNet(r, in.wholeUnitVat);
    CheckBalance(line, row, false);
    ApplyDefaultExternalNumber(line);
    RecomputeTotals();
}

void VatAnalytics::LeaveVat(int line, double value, int row)
{
    VatLineRecord &r = Lines.Record(line);
    r.AFADEV = value;
    ComputeFromVat(r, in.wholeUnitVat);
    CheckBalance(line, row, true);
    ApplyDefaultExternalNumber(line);
    RecomputeTotals();
}

void VatAnalytics::CheckBalance(int line, int row, bool askToMendNet)
{
    VatLineRecord &r = Lines.Record(line);
    if (IsBalanced(r))
        return;
    if (!askToMendNet) {
        ShowError(QStringLiteral("Nem teljesül a Brutto = Netto + ÁFA feltétel"),
                  QStringLiteral("a(z) %1 sorban").arg(row));
        return;
    }
    if (AskYesNo(QStringLiteral("Nem teljesül a \"Brutto = Netto + ÁFA\" feltétel"),
                 QStringLiteral("a(z) %1 sorban.").arg(row),
                 QStringLiteral("Javitsam a Nettó értéket?"), CaptionWarning))
        r.NETTODEV = r.BRUTTODEV - r.AFADEV;
}

void VatAnalytics::ApplyDefaultExternalNumber(int line)
{
    VatLineRecord &r = Lines.Record(line);
    if (r.AFATIPUS.trimmed().isEmpty())
        return;
    const bool allZero = r.BRUTTODEV == 0 && r.NETTODEV == 0 && r.AFADEV == 0;
    if (r.EBIZSZAM.isEmpty() && !allZero)
        r.EBIZSZAM = in.defaultExternalNumber;
    else if (allZero && r.EBIZSZAM == in.defaultExternalNumber)
        r.EBIZSZAM.clear();
}

QString VatAnalytics::ReturnRowsLabel(int line) const
{
    const VatLineRecord &r = Lines.Record(line);
    const QString rows =
        in.year < 2001
            ? QStringLiteral("?")
            : Types.ReturnRowsText(Direction, TypeCode(line), r.EU == QLatin1String("I"),
                                   r.APPORT == QLatin1String("I"), r.TE == QLatin1String("I"));
    return QStringLiteral("65-ös Bevallás: ") + r.TENYLKIMUT + QLatin1Char('(') + rows +
           QLatin1Char(')');
}

QString VatAnalytics::TypeLabel(int line) const
{
    const QString code = TypeCode(line);
    if (code.trimmed().isEmpty())
        return {};
    for (const QString &entry : ChooserEntries()) {
        if (entry.startsWith(code))
            return entry.mid(4);
    }
    return {};
}

void VatAnalytics::RecomputeTotals()
{
    Gross = Net = Vat = PayableGross = PayableNet = PayableVat = 0;
    const bool selfAssessedCounts = Direction == QLatin1String("L") && ForeignCurrency;
    for (int k = 1; k <= TAFArekordok::LineCount; ++k) {
        const VatLineRecord &r = Lines.Record(k);
        Gross += r.BRUTTODEV;
        Net += r.NETTODEV;
        Vat += r.AFADEV;
        double gross = r.BRUTTODEV;
        double vat = r.AFADEV;
        const std::optional<double> rate = VatRateNumber(r.AFASZ);
        if (selfAssessedCounts && rate && !r.AFATIPUS.trimmed().isEmpty() &&
            IsSelfAssessedVatType(r.AFATIPUS, VatDate)) {
            vat = *rate * r.NETTODEV / 100;
            gross = r.NETTODEV + vat;
        }
        PayableGross += gross;
        PayableNet += r.NETTODEV;
        PayableVat += vat;
    }
}

// ------------------------------------------------------------------ closing

bool VatAnalytics::IsCorrectionShown() const
{
    const QString shown = DirectionEntries().value(ShownDirectionEntry).toUpper();
    return shown.contains(QLatin1String("LEVON")) && shown.contains(QLatin1String("HELYESB"));
}

bool VatAnalytics::CheckLineForOk(int line)
{
    const VatLineRecord &r = Lines.Record(line);
    const QString code = TypeCode(line);
    if (!IsKnownType(code))
        return false;
    const QString shown = code.trimmed();
    const QString partnerEu = in.partnerEuNumber.trimmed();
    const bool partnerHasEu = !partnerEu.isEmpty() && partnerEu != QLatin1String("XX") &&
                              partnerEu != QLatin1String("EVA");
    const QString notUsable = shown + QStringLiteral(" tipus nem használható!");
    if (code.startsWith(QLatin1String("EU")) && shown != QLatin1String("EUIS")) {
        if (!in.ownEuNumber) {
            ShowError(QStringLiteral("A saját vállalkozásnak nincs EU adószáma"), notUsable);
            return false;
        }
        if (!partnerHasEu) {
            ShowError(QStringLiteral("A partner cégnek nincs EU adószáma"), notUsable);
            return false;
        }
    }
    if (shown == QLatin1String("EUIS")) {
        const QString nevertheless = QStringLiteral("Ennek ellenére ") + shown +
                                     QStringLiteral(" tipust kívánja használni?");
        if (!in.ownEuNumber && !AskYesNo(QStringLiteral("A saját cégnek nincs EU adószáma."),
                                         nevertheless, QString(), QStringLiteral("FIGYELEM!")))
            return false;
        if (!partnerHasEu && !AskYesNo(QStringLiteral("A partner cégnek nincs EU adószáma."),
                                       nevertheless, QString(), QStringLiteral("FIGYELEM!")))
            return false;
    }
    if (r.EU == QLatin1String("I") && Direction == QLatin1String("F") && !in.ownEuNumber &&
        in.partnerCountry.trimmed().isEmpty())
        ShowError(QStringLiteral("A partner ország nincs megadva"),
                  QStringLiteral("Igy az összesitő jelentés nem lesz elkészithető!"));
    return true;
}

bool VatAnalytics::Accept(const std::function<void(int line)> &showLine)
{
    const QString file = PrecisionSettingsFile(m_companyAlias);
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        TBigIniFile ini(ResolvePath(file));
        ini.WriteInteger(QString::number(in.year), in.journal.trimmed(), PrecisionIndex);
        ini.UpdateFile();
    }
    if (!Editable)
        return true;

    bool refused = false;
    bool negative = false;
    for (int k = 1; k <= TAFArekordok::LineCount && !refused; ++k) {
        const VatLineRecord &r = Lines.Record(k);
        if (!r.AFATIPUS.trimmed().isEmpty()) {
            if (showLine)
                showLine(k);
            refused = !CheckLineForOk(k);
        } else if (!isZero(r.BRUTTODEV)) {
            if (showLine)
                showLine(k);
            ShowError(QStringLiteral("ÁFA tipus nincs megadva!"));
            refused = true;
        }
        negative = negative || r.BRUTTODEV < -0.001;
    }
    if (refused) {
        ShowError(QStringLiteral("Hibás ÁFA tipus"));
        if (showLine)
            showLine(1);
        return false;
    }
    if (negative && IsCorrectionShown()) {
        ShowError(QStringLiteral("Levonható Helyesbítése választása esetén nem lehet negatív "
                                 "összeget megadni!"),
                  QStringLiteral("(Az Áfa tv. 153/C alapján fizetendő adót növelő tétel "
                                 "összesen)"));
        if (showLine)
            showLine(1);
        return false;
    }
    return true;
}

void VatAnalytics::ComputeSpecialTotals()
{
    TelephoneVat = NonDeductibleTelephoneVat(Lines);
    SelfAssessedVatTotal = SelfAssessedVat(Lines, Direction, VatDate);
}

} // namespace wz
