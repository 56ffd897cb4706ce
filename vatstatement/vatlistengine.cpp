#include "vatstatement/vatlistengine.h"

#include "core/forms/messages.h"
#include "core/report/wrprinter.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "vatstatement/formtoviobj.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wz {

namespace {

const QString kUnpaidType = QStringLiteral("L KFA");
const QString kGroupTotalText = QStringLiteral("    Összesen");

// The types of which only a part may be deducted: the return takes the line
// reduced, the analytics list it whole with a correction under the group.
struct PartialFamily {
    const char *name;
    double factor;      // the part that is not deducted
    bool roundedHalf;   // the half is rounded to whole forints line by line
    bool statementOnly; // option program A's copy does not know the family
    int note;           // 0: 70 %, 1: 50 % rounded, 2: rounded 50 %
};

constexpr PartialFamily kFamilies[] = {
    {"TEL", 0.3, false, false, 0},  {"TEL7", 0.3, false, false, 0}, {"SZGJ", 0.5, false, true, 1},
    {"SZGB", 0.5, false, true, 1},  {"T725", 0.3, false, false, 0}, {"T525", 0.3, false, false, 0},
    {"T727", 0.3, false, false, 0}, {"TEL5", 0.5, true, false, 2},
};

QString FamilyNote(int note, bool optionA)
{
    const QString all = optionA && note != 1 ? QStringLiteral("minen") : QStringLiteral("minden");
    const QString head = QStringLiteral(" A fenti adat csak tájékoztató jellegü, valójában ") +
                         all + QStringLiteral(" egyes sor ");
    switch (note) {
    case 0:
        return head + QStringLiteral("70%-a, kerekitve kerül beszámitásra");
    case 1:
        return head + QStringLiteral("50%-a, kerekitve kerül beszámitásra");
    default:
        return head + QStringLiteral("kerekített 50%-a kerül beszámitásra");
    }
}

// The family of a type code: "L X", "M X", "L _X" or "M _X" ("H _X" too in
// the summary).
const PartialFamily *FamilyOf(const QString &typeCode, bool inSummary, bool optionA)
{
    const QString code = typeCode.trimmed();
    QStringList prefixes{QStringLiteral("L "), QStringLiteral("M "), QStringLiteral("L _"),
                         QStringLiteral("M _")};
    if (inSummary)
        prefixes << QStringLiteral("H _");
    for (const PartialFamily &f : kFamilies) {
        if (optionA && f.statementOnly)
            continue;
        for (const QString &prefix : prefixes)
            if (code == prefix + QLatin1String(f.name))
                return &f;
    }
    return nullptr;
}

// What the family takes off one amount of the return.
double FamilyReduction(const PartialFamily &f, double amount)
{
    return f.roundedHalf ? RoundWhole(amount * f.factor) : amount * f.factor;
}

// What a category's first letter makes of it in a type group's heading and
// in the summary (a correction of a partly deductible type reads
// "Lev.helyesb." there).
QString KindLabel(const QString &code, bool inSummary, bool partial)
{
    const QChar letter = code.isEmpty() ? QChar() : code.at(0);
    const struct {
        char letter;
        const char *heading, *summary;
    } labels[] = {{'F', "Fizetendő ", "Fizetendő   "},
                  {'L', "Levonható ", "Levonható   "},
                  {'H', "Lev.helyesb. ", "Lev.helyesb "},
                  {'M', "Megosztandó ", "Megosztandó "}};
    for (const auto &l : labels) {
        if (letter != QLatin1Char(l.letter))
            continue;
        if (!inSummary)
            return QString::fromUtf8(l.heading);
        return l.letter == 'H' && partial ? QStringLiteral("Lev.helyesb.")
                                          : QString::fromUtf8(l.summary);
    }
    return QString();
}

// yyyymmdd as yy.mm.dd.
QString ShortDate(const QString &digits)
{
    return digits.mid(2, 2) + u'.' + digits.mid(4, 2) + u'.' + digits.mid(6, 2);
}

QString Fit(const QString &text, int width)
{
    return text.leftJustified(width, u' ', true);
}

// The summary's amounts: the program's currency format, two decimals.
QString SummaryAmount(double value)
{
    return MoneyText(value).rightJustified(18);
}

QString SixAmounts(double n1, double v1, double n2, double v2, double n3, double v3,
                   const int (&widths)[6])
{
    const double values[] = {n1, v1, n2, v2, n3, v3};
    QString text;
    for (int i = 0; i < 6; ++i)
        text += VatWholeText(values[i], widths[i]);
    return text;
}

constexpr int kLineWidths[6] = {10, 9, 10, 9, 10, 9};
constexpr int kCorrectionWidths[6] = {10, 10, 10, 9, 10, 9};

bool Valid(int row)
{
    return row > 0 && row <= TVatListEngine::FormRowCount;
}

} // namespace

QString VatWholeText(double value, int width)
{
    return QString::number(qint64(RoundWhole(value))).rightJustified(width);
}

QString VatGroupedText(double value, int width, bool groupSignedText)
{
    const qint64 whole = qint64(RoundWhole(value));
    const QString plain = QString::number(whole);
    const bool negative = whole < 0;
    const QString digits = groupSignedText || !negative ? plain : plain.mid(1);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u'.';
        grouped += digits.at(i);
    }
    if (negative && !groupSignedText)
        grouped.prepend(u'-');
    return grouped.rightJustified(width);
}

// The rows of the summary by the period's year.
struct TVatListEngine::SummaryRows {
    std::vector<std::pair<int, int>> payable, deductible;
    int payableTotal = 0, deductibleTotal = 0;
    int fixedAssets = 0, contribution = 0, eu = 0, apportionment = 0;
    bool splitVariant2009 = false;
};

TVatListEngine::TVatListEngine(TUniSQLDatabase &database, const QString &programFolder,
                               const QString &privateFolder, TVatEngineEdition edition)
    : Layout(LayoutLineCount, QStringLiteral("@")), Edition(edition), programDir(programFolder),
      privateDir(privateFolder), db(database)
{
}

TVatListEngine::~TVatListEngine() = default;

void TVatListEngine::Init()
{
    printForm = std::make_unique<TFormTOVIobj>(db);
    FromMay2004 = false;
    PrintAllRows = true;
    OSSZFIZ = -1;
    FORDITOTTAK = Edition == TVatEngineEdition::Statement ? DefaultSelfAssessed : QString();
}

void TVatListEngine::Done()
{
    analyticsPrinter.reset();
    form65Printer.reset();
    printForm.reset();
}

// --- the listing -------------------------------------------------------

void TVatListEngine::Run(const QString &periodId)
{
    if (!printForm)
        throw std::logic_error("TVatListEngine::Run before Init");
    newPage = false;
    PeriodId = periodId.left(8);
    const bool optionA = Edition == TVatEngineEdition::OptionA;
    if ((optionA || OSSZFIZ < 1) && !ReadVatDefinition())
        return;

    ClearAmounts(LastLine);
    ClearAmounts(GroupTotal);
    ClearAmounts(GrandTotal);
    EvaBase = EvaVat = 0;
    SelfRevisionSeen = false;
    CarriedForwardSeen = false;
    CategoryBase.fill(0);
    CategoryVat.fill(0);
    GroupLines = GroupNonZero1 = GroupNonZero2 = GroupNonZero3 = 0;
    LastGroupCode = QStringLiteral("@@@");
    unknownTypes.clear();
    ClearFormRows();
    SetupDetailBand();
    typeHeaderCaption.clear();
    printForm->TypePeriod->Hint.clear();
    QString previousPeriod = QStringLiteral("@");
    QString previousType = QStringLiteral("@");

    OpenAnalyticsReport();
    const bool anyLine = FirstLine();
    if (!anyLine) {
        printForm->Analytics->BeginData(QStringLiteral("AFAAnal"));
    } else {
        bool firstGroup = true;
        do {
            if (Line.TypeCode.trimmed() == kUnpaidType)
                Line.Period = PeriodId;
            if (Line.Period != previousPeriod || Line.TypeCode != previousType) {
                if (Line.TypeCode.trimmed() == kUnpaidType)
                    CarriedForwardSeen = true;
                if (!firstGroup) {
                    if (GroupLines >= 1)
                        PrintGroupTotal(GroupTotal, kGroupTotalText);
                    FinishGroup();
                }
                firstGroup = false;
                const QString caption = PeriodCaption(Line.Period, PeriodId);
                if (caption != typeHeaderCaption && !typeHeaderCaption.isEmpty())
                    newPage = true;
                typeHeaderCaption = caption;
                printForm->TypePeriod->Hint = caption;
                GroupTotal.Period = Line.Period;
                GroupTotal.TypeCode = Line.TypeCode;
                AddAmounts(GroupTotal, Line);
                CountLine(Line);
                LastLine = Line;
                StartTypeGroup();
                previousPeriod = Line.Period;
                previousType = Line.TypeCode;
            } else {
                AddAmounts(GroupTotal, Line);
                CountLine(Line);
                LastLine = Line;
            }
            PrintDetailLine();
            // Lines of other periods (self-revisions) are listed only.
            if (GroupTotal.Period.trimmed() == PeriodId.trimmed())
                ApplyCategoryRules(Line);
            else if (CategoryNumber(Line.TypeCode) == 0)
                NoteUnknownType(Line);
        } while (NextLine());

        const double sum = GroupTotal.NetSum() + GroupTotal.VatSum();
        if (std::fabs(sum) > 0.0001)
            PrintGroupTotal(GroupTotal, kGroupTotalText);
        FinishGroup();
        // One message per type, naming its lines: a message per line would
        // bury the bookkeeper under hundreds of them.
        for (const UnknownType &t : unknownTypes)
            ShowError(QStringLiteral("Hibás ÁFA kategoria ") + t.code,
                      t.lines.join(QStringLiteral(", ")));

        if (PeriodId.left(4) < QLatin1String("2003"))
            ShowError(QStringLiteral("Ehez az évhez nem készithető el a 65-ös bevallás"));
        SummaryRows rows;
        if (SummaryRowsOfYear(rows))
            PrintSummary(rows);
    }

    if (Options.UnpaidAnalytics && !CarriedForwardSeen) {
        PrintTextLine(QStringLiteral(" "));
        PrintTextLine(QStringLiteral("Nincs kifizetetlen levonható ÁFA."));
        PrintTextLine(QStringLiteral(" "));
    }
    CloseAnalyticsReport();
    ComputeForm65();
    OpenForm65Report();
    PrintForm65();
    CloseForm65Report();
    if (OpenPrintoutsMenu)
        OpenPrintoutsMenu();
}

void TVatListEngine::CountLine(const TVatListLine &line)
{
    ++GroupLines;
    if (!WithinCent(line.Net1))
        ++GroupNonZero1;
    if (!WithinCent(line.Net2))
        ++GroupNonZero2;
    if (!WithinCent(line.Net3))
        ++GroupNonZero3;
}

// A finished group of the listing's own period adds to its category and to
// the grand total; then the group starts empty.
void TVatListEngine::FinishGroup()
{
    if (GroupTotal.Period.trimmed() == PeriodId.trimmed()) {
        const int k = CategoryNumber(GroupTotal.TypeCode);
        if (k != 0) {
            CategoryBase[size_t(k)] += GroupTotal.NetSum();
            CategoryVat[size_t(k)] += GroupTotal.VatSum();
        }
        AddAmounts(GrandTotal, GroupTotal);
    }
    ClearAmounts(GroupTotal);
    GroupLines = GroupNonZero1 = GroupNonZero2 = GroupNonZero3 = 0;
}

// --- reports -----------------------------------------------------------

void TVatListEngine::OpenAnalyticsReport()
{
    printForm->OpenCompany(PeriodId.left(4));
    printForm->ListingDate = Options.ListingDate;
    analyticsPrinter = std::make_unique<TWRPrinterPF>();
    analyticsPrinter->OutputPrefix = privateDir;
    printForm->Analytics->Printer = analyticsPrinter.get();
    printForm->Analytics->WriteLayout(programDir + QStringLiteral("sema/alap/"),
                                      QStringLiteral("AFAAnal"));
}

void TVatListEngine::CloseAnalyticsReport()
{
    printForm->Analytics->EndData();
    printForm->Analytics->Printer = nullptr;
    analyticsPrinter.reset();
}

void TVatListEngine::OpenForm65Report()
{
    printForm->Form65Period->Hint = PeriodCaption(PeriodId, PeriodId) + u' ';
    form65Printer = std::make_unique<TWRPrinterPF>();
    form65Printer->OutputPrefix = privateDir;
    printForm->Form65->Printer = form65Printer.get();
    printForm->Form65->WriteLayout(programDir + QStringLiteral("sema/alap/"),
                                   QStringLiteral("AFA65"));
    printForm->Form65->BeginData(QStringLiteral("AFA65"));
}

void TVatListEngine::CloseForm65Report()
{
    printForm->Form65->EndData();
    printForm->Form65->Printer = nullptr;
    form65Printer.reset();
    printForm->CloseCompany();
}

void TVatListEngine::SetupDetailBand()
{
}

bool TVatListEngine::FirstLine()
{
    return false;
}

bool TVatListEngine::NextLine()
{
    return false;
}

void TVatListEngine::ComputeForm65()
{
}

void TVatListEngine::PrintPartnerLine(const QString &, const QString &, const QString &)
{
}

void TVatListEngine::WriteAnalyticsRecord()
{
    printForm->TypeGroup->ProcessRecord(*analyticsPrinter);
}

void TVatListEngine::PrintTextLine(const QString &text)
{
    printForm->DetailText1->Hint = text;
    printForm->DetailText2->Hint.clear();
    WriteAnalyticsRecord();
}

// --- amounts and rows --------------------------------------------------

void TVatListEngine::ClearAmounts(TVatListLine &line)
{
    line.Net1 = line.Vat1 = line.Net2 = line.Vat2 = line.Net3 = line.Vat3 = 0;
}

void TVatListEngine::AddAmounts(TVatListLine &total, const TVatListLine &line)
{
    total.PaymentMethod = line.PaymentMethod;
    total.Net1 += line.Net1;
    total.Vat1 += line.Vat1;
    total.Net2 += line.Net2;
    total.Vat2 += line.Vat2;
    total.Net3 += line.Net3;
    total.Vat3 += line.Vat3;
}

void TVatListEngine::ClearFormRows()
{
    FormBase.fill(0);
    FormVat.fill(0);
    RowCount.fill(0);
}

void TVatListEngine::AddToRow(int row, double net, double vat, int count, double factor,
                              bool roundedHalf)
{
    FormBase[size_t(row)] += net;
    FormVat[size_t(row)] += vat;
    RowCount[size_t(row)] = count;
    if (factor != 0) {
        const PartialFamily f{"", factor, roundedHalf, false, 0};
        FormBase[size_t(row)] -= FamilyReduction(f, net);
        FormVat[size_t(row)] -= FamilyReduction(f, vat);
    }
}

void TVatListEngine::ApplyCategoryRules(const TVatListLine &line)
{
    const QString type = line.TypeCode.trimmed();
    const int k = CategoryNumber(line.TypeCode);
    if (k == 0) {
        GroupLines = GroupNonZero1 = GroupNonZero2 = GroupNonZero3 = 0;
        NoteUnknownType(line);
        return;
    }
    const TVatCategory &c = Categories[size_t(k)];
    const PartialFamily *family =
        FamilyOf(line.TypeCode, false, Edition == TVatEngineEdition::OptionA);
    const double factor = family ? family->factor : 0;
    const bool roundedHalf = family && family->roundedHalf;
    // In 2004 a line performed in 2003 or earlier keeps the rows of the old rates.
    const bool before2004 = PeriodId.left(4) == QLatin1String("2004") &&
                            line.PerformanceDate <= QLatin1String("20031231");
    const int firstCount =
        line.PerformanceDate < QLatin1String("20040501") ? GroupLines : GroupNonZero1;

    for (size_t j = 1; j <= 4; ++j) {
        int r = c.Rows1[j];
        if (before2004 && r == 3)
            r = 2;
        if (Valid(r))
            AddToRow(r, line.Net1, line.Vat1, firstCount, factor, roundedHalf);
        r = c.Rows2[j];
        if (before2004 && r == 5)
            r = 4;
        if (before2004 && r == 25)
            r = 24;
        if (Valid(r))
            AddToRow(r, line.Net2, line.Vat2, firstCount, factor, roundedHalf);
        r = c.Rows3[j];
        if (Valid(r))
            AddToRow(r, line.Net3, line.Vat3, GroupLines, factor, roundedHalf);
    }

    if (type != kUnpaidType) {
        const struct {
            const QString &flag;
            int row;
        } flagged[] = {{line.TE, c.Rows1[5]}, {line.APPORT, c.Rows1[6]}, {line.EU, c.Rows1[7]}};
        for (const auto &f : flagged) {
            if (f.flag == QLatin1String("I") && Valid(f.row)) {
                FormBase[size_t(f.row)] += line.NetSum();
                FormVat[size_t(f.row)] += line.VatSum();
                RowCount[size_t(f.row)] = GroupLines;
            }
        }
    }
    const QChar fl = type.isEmpty() ? QChar() : type.at(0);
    if (line.EVA == QLatin1String("I") && (fl == u'L' || fl == u'M') && type != kUnpaidType &&
        type != QLatin1String("M KFA")) {
        EvaBase += line.NetSum();
        EvaVat += line.VatSum();
    }
    if (Valid(c.Rows1[9]))
        FormBase[size_t(c.Rows1[9])] -= line.VatSum();
}

// --- the analytics -----------------------------------------------------

void TVatListEngine::StartTypeGroup()
{
    TFormTOVIobj &form = *printForm;
    if (LastGroupCode != QLatin1String("@@@"))
        form.TypeGroup->CloseGroups(*analyticsPrinter);

    const int k = CategoryNumber(LastLine.TypeCode);
    QString heads[3];
    if (k != 0) {
        const TVatCategory &c = Categories[size_t(k)];
        form.TypeName->Hint = KindLabel(c.Code, false, false) + c.Name;
        if (LastLine.TypeCode.trimmed() == kUnpaidType) {
            heads[0] = QStringLiteral("        ---       ");
            heads[1] = QStringLiteral("        ---       ");
            heads[2] = QStringLiteral("       minden%    ");
        } else {
            const int rates[] = {c.Rate1, c.Rate2, c.Rate3};
            for (int i = 0; i < 3; ++i)
                heads[i] = QString(9, u' ') + QString::number(rates[i]).rightJustified(2) +
                           QStringLiteral("%      ");
        }
    } else {
        form.TypeName->Hint = LastLine.TypeCode + QString(9, u' ');
        heads[0] = QStringLiteral("         0%       ");
        heads[1] = QStringLiteral("         12%      ");
        heads[2] = QStringLiteral("         25%      ");
    }
    form.ColumnHead1->Hint = QStringLiteral("Biz.kelte   Napló Biz.szám                 Telj.   "
                                            "Fiz.mód  ") +
                             heads[0] + heads[1] + heads[2] + QStringLiteral("  összesen");
    const bool ownLine = Options.OriginalNoOwnLine && Edition == TVatEngineEdition::Statement;
    QString head2 =
        ownLine ? QStringLiteral("          Év      Eredeti biz.szám         kelte    TeApEuEVA ")
                : QStringLiteral("          Év                               kelte    TeApEuEVA ");
    for (int i = 0; i < 3; ++i)
        head2 += QStringLiteral("  Alap      ÁFA    ");
    form.ColumnHead2->Hint = head2;
    form.AnalyticsPeriod->Hint = PeriodCaption(PeriodId, PeriodId) + u' ';

    if (newPage && analyticsPrinter->DataFileOpen()) {
        form.Analytics->WriteRawLine(QStringLiteral("<NEWPAGE></NEWPAGE>"));
        newPage = false;
    }
    if (LastGroupCode == QLatin1String("@@@"))
        form.Analytics->BeginData(QStringLiteral("AFAAnal"));
    else
        form.TypeGroup->OpenGroups(*analyticsPrinter);
    LastGroupCode = LastLine.TypeCode.left(3);
}

void TVatListEngine::PrintDetailLine()
{
    const TVatListLine &l = LastLine;
    const double sum = l.NetSum() + l.VatSum();
    if (WithinCent(sum) && WithinCent(l.VatSum()))
        return;
    const bool statement = Edition == TVatEngineEdition::Statement;
    const bool ownLine = Options.OriginalNoOwnLine && statement;
    auto flag = [](const QString &value, QChar letter) {
        return value == QLatin1String("I") ? QString(letter) : QStringLiteral(" ");
    };
    QString text = ShortDate(l.VoucherDate) + u' ' + l.Year.mid(2, 2) + u' ' + l.Journal + u' ' +
                   Fit(l.ShownNo, 10) + u' ' +
                   (ownLine ? QString(14, u' ') : Fit(l.OriginalNo, 14)) + u' ' +
                   ShortDate(l.PerformanceDate) + u' ' + l.PaymentMethod.leftJustified(2) + u' ' +
                   flag(l.TE, u'T') + flag(l.APPORT, u'A') + flag(l.EU, u'E') + flag(l.EVA, u'V') +
                   flag(l.MEGOSZT, u'M') +
                   SixAmounts(l.Net1, l.Vat1, l.Net2, l.Vat2, l.Net3, l.Vat3, kLineWidths) +
                   VatGroupedText(sum, 11, !statement);
    printForm->DetailText1->Hint = text;
    printForm->DetailText2->Hint.clear();
    PrintPartnerLine(l.Year, l.Journal, l.ShownNo);
    WriteAnalyticsRecord();
    if (ownLine) {
        printForm->DetailText1->Hint = QString(15, u' ') + l.OriginalNo.left(75);
        printForm->DetailText2->Hint.clear();
        WriteAnalyticsRecord();
    }
}

void TVatListEngine::PrintGroupTotal(const TVatListLine &total, const QString &text)
{
    const bool optionA = Edition == TVatEngineEdition::OptionA;
    const double sum = total.NetSum() + total.VatSum();
    printForm->FooterText1->Hint =
        ((total.TypeCode + QStringLiteral("   ")).left(11) + text).leftJustified(58) +
        SixAmounts(total.Net1, total.Vat1, total.Net2, total.Vat2, total.Net3, total.Vat3,
                   kLineWidths) +
        VatGroupedText(sum, 11, optionA);
    const PartialFamily *family = FamilyOf(total.TypeCode, false, optionA);
    if (family) {
        const double f = -family->factor;
        printForm->FooterText2->Hint =
            QStringLiteral("     Korrekció ").leftJustified(58) +
            SixAmounts(total.Net1 * f, total.Vat1 * f, total.Net2 * f, total.Vat2 * f,
                       total.Net3 * f, total.Vat3 * f, kCorrectionWidths) +
            VatGroupedText(sum * f, 10, optionA);
        printForm->FooterText3->Hint = FamilyNote(family->note, optionA);
    } else {
        printForm->FooterText2->Hint.clear();
        printForm->FooterText3->Hint.clear();
    }
}

QString TVatListEngine::PeriodCaption(const QString &linePeriod, const QString &listingPeriod)
{
    const QString p = linePeriod + QStringLiteral("     ");
    const QString year = p.left(4);
    QString caption;
    switch (p.at(4).unicode()) {
    case ' ':
        caption = year + QStringLiteral(" Éves bevallás");
        break;
    case 'N':
        caption = year + u' ' + p.at(5) + QStringLiteral(". negyedéves bevallás");
        break;
    case 'H':
        caption = year + u' ' + p.mid(5, 2) + QStringLiteral(". havi bevallás");
        break;
    case 'K':
        caption = year + u' ' + p.mid(5, 2) + QStringLiteral(".hónap /") + p.at(7) +
                  QStringLiteral(" bevallás");
        break;
    default:
        caption = year + u' ' + p.mid(4, 2) + QStringLiteral(" - ") + p.mid(6, 2) +
                  QStringLiteral(" bevallás");
    }
    if (linePeriod.trimmed() != listingPeriod.trimmed()) {
        caption += QStringLiteral(" ÖNREVIZIÓ ");
        SelfRevisionSeen = true;
    }
    return caption;
}

int TVatListEngine::FindCategory(const QString &code)
{
    const int k = CategoryNumber(code);
    if (k == 0)
        ShowError(QStringLiteral("Hibás ÁFA kategoria"), code);
    return k;
}

int TVatListEngine::CategoryNumber(const QString &code) const
{
    const QString wanted = code.trimmed();
    for (int k = 1; k <= CategoryCount; ++k)
        if (Categories[size_t(k)].Code.trimmed() == wanted)
            return k;
    return 0;
}

void TVatListEngine::NoteUnknownType(const TVatListLine &line)
{
    const QString where = line.Year + u' ' + line.Journal + u' ' + line.ShownNo;
    auto type = std::find_if(unknownTypes.begin(), unknownTypes.end(),
                             [&line](const UnknownType &t) { return t.code == line.TypeCode; });
    if (type == unknownTypes.end())
        type = unknownTypes.insert(type, UnknownType{line.TypeCode, {}, {}});
    if (!type->seen.contains(where)) {
        type->seen.insert(where);
        type->lines << where;
    }
}

// --- the summary -------------------------------------------------------

bool TVatListEngine::SummaryRowsOfYear(SummaryRows &rows) const
{
    const QString year = PeriodId.left(4);
    const bool optionA = Edition == TVatEngineEdition::OptionA;
    auto fixed = [&rows](int p1, int p2, int pt, int d1, int d2, int dt, int fa, int co, int eu,
                         int ap) {
        rows.payable = {{p1, p2}};
        rows.deductible = {{d1, d2}};
        rows.payableTotal = pt;
        rows.deductibleTotal = dt;
        rows.fixedAssets = fa;
        rows.contribution = co;
        rows.eu = eu;
        rows.apportionment = ap;
    };
    if (year < QLatin1String("2003"))
        return false;
    if (year == QLatin1String("2003")) {
        fixed(1, 10, 11, 20, 28, 29, 15, 16, 12, 23);
    } else if (year == QLatin1String("2004")) {
        if (FromMay2004)
            fixed(1, 27, 28, 40, 51, 52, 36, 37, 31, 45);
        else
            fixed(1, 12, 13, 22, 32, 33, 17, 18, 14, 27);
    } else if (year == QLatin1String("2005")) {
        fixed(1, 28, 29, 47, 60, 61, 38, 39, 0, 53);
    } else if (year == QLatin1String("2006") || year == QLatin1String("2007")) {
        fixed(1, 36, 37, 56, 70, 71, 46, 47, 0, 63);
    } else if (year == QLatin1String("2008")) {
        fixed(1, 37, 38, 66, 81, 82, 47, 48, 0, 73);
    } else if (year == QLatin1String("2009")) {
        fixed(1, 25, 26, 52, 63, 64, 33, 34, 0, 56);
        const QString id = PeriodId.leftJustified(8);
        const bool firstHalf =
            id.startsWith(QLatin1String("2009N1")) || id.startsWith(QLatin1String("2009N2"));
        rows.splitVariant2009 = id.startsWith(QLatin1String("2009N3")) ||
                                id.startsWith(QLatin1String("2009N4")) ||
                                id.startsWith(QLatin1String("2009 ")) ||
                                (!firstHalf && id.left(7) >= QLatin1String("2009H07"));
        if (rows.splitVariant2009) {
            rows.payable.push_back({87, 97});
            rows.deductible.push_back({100, 101});
        }
    } else if (year == QLatin1String("2010")) {
        fixed(1, 32, 33, 59, 71, 72, 39, 40, 0, 64);
    } else if (year <= QLatin1String("2014")) {
        if (optionA && year > QLatin1String("2013"))
            return false;
        fixed(1, 35, 36, 63, 75, 76, 43, 44, 0, 68);
        // The files of 2013 and 2014 carry the rows of the return of those
        // years, which the fixed table of the older years does not know.
        if (year >= QLatin1String("2013")) {
            if (FIZET_T > 0)
                rows.fixedAssets = FIZET_T;
            if (FIZET_A > 0)
                rows.contribution = FIZET_A;
            if (LEVON_A > 0)
                rows.apportionment = LEVON_A;
        }
    } else {
        if (optionA)
            return false;
        fixed(FIZET_1, FIZET_2, OSSZFIZ, LEVON_1, LEVON_2, OSSZLEV, FIZET_T, FIZET_A, FIZET_E,
              LEVON_A);
    }
    return true;
}

void TVatListEngine::PrintSummary(const SummaryRows &rows)
{
    const bool optionA = Edition == TVatEngineEdition::OptionA;
    auto base = [this](int row) { return Valid(row) ? FormBase[size_t(row)] : 0.0; };
    auto vat = [this](int row) { return Valid(row) ? FormVat[size_t(row)] : 0.0; };

    auto total = [this](const std::vector<std::pair<int, int>> &ranges, int totalRow) {
        double b = 0, v = 0;
        for (const auto &[from, to] : ranges)
            for (int r = from; r <= to; ++r) {
                if (!Valid(r))
                    continue;
                FormVat[size_t(r)] = RoundWhole(FormVat[size_t(r)]);
                b += FormBase[size_t(r)];
                v += FormVat[size_t(r)];
            }
        if (Valid(totalRow)) {
            FormBase[size_t(totalRow)] = b;
            FormVat[size_t(totalRow)] = v;
        }
    };
    total(rows.payable, rows.payableTotal);
    total(rows.deductible, rows.deductibleTotal);

    TFormTOVIobj &form = *printForm;
    form.TypeGroup->CloseGroups(*analyticsPrinter);
    form.TypeName->Hint = QStringLiteral(" Ö S S Z E S I T É S ");
    form.TypePeriod->Hint.clear();
    form.ColumnHead1->Hint.clear();
    form.ColumnHead2->Hint.clear();
    form.TypeGroup->OpenGroups(*analyticsPrinter);
    form.FooterText1->Hint =
        rows.splitVariant2009 || optionA
            ? QStringLiteral("ÁFA analitika vége")
            : QStringLiteral("A pénforgalmi szemléletű ÁFA-s tételek * -al vannak jelölve"
                             "              ÁFA analitika vége");
    Line.TypeCode = QStringLiteral("SUM");
    PrintTextLine(QStringLiteral("Összesítés"));

    for (int k = 1; k <= CategoryCount; ++k) {
        const TVatCategory &c = Categories[size_t(k)];
        double b = CategoryBase[size_t(k)];
        double v = CategoryVat[size_t(k)];
        if ((b == 0 && v == 0) || c.Code.trimmed() == QLatin1String("nfV"))
            continue;
        const PartialFamily *family = FamilyOf(c.Code, true, optionA);
        const QString label = KindLabel(c.Code, true, family != nullptr);
        QString ending = QStringLiteral(" ÁFA ");
        if (family) {
            b -= FamilyReduction(*family, b);
            v -= FamilyReduction(*family, v);
            ending = QStringLiteral(" ÁFA (tájékoztató jellegü adat)");
        }
        PrintTextLine(label + c.Name + u' ' + SummaryAmount(b) + QStringLiteral(" alaphoz ") +
                      SummaryAmount(v) + ending);
    }

    const struct {
        const char *label;
        double base, vat;
    } lines[] = {
        {" Összes fizetendő          ", base(rows.payableTotal), vat(rows.payableTotal)},
        {" - Ebből tárgyi eszköz ért.", base(rows.fixedAssets), vat(rows.fixedAssets)},
        {" - Ebből adott apport      ", base(rows.contribution), vat(rows.contribution)},
        {" - Ebből EU -ba irányul    ", base(rows.eu), vat(rows.eu)},
        {" Összes levonható          ", base(rows.deductibleTotal), vat(rows.deductibleTotal)},
        {" - ebből arányositás. megál", base(rows.apportionment), vat(rows.apportionment)},
        {" - ebből EVA alany         ", EvaBase, EvaVat},
    };
    for (const auto &l : lines)
        PrintTextLine(QString::fromUtf8(l.label) + SummaryAmount(l.base) +
                      QStringLiteral(" alaphoz ") + SummaryAmount(l.vat) + QStringLiteral(" ÁFA"));
    PrintTextLine(QStringLiteral(" ÁFA egyenleg (Fizetendő - Levonható)  ") +
                  SummaryAmount(vat(rows.payableTotal) - vat(rows.deductibleTotal)));
}

// --- the printed return ------------------------------------------------

void TVatListEngine::WriteForm65Line(const QString &text, int row)
{
    const bool hasAmount = Valid(row) && (FormBase[size_t(row)] != 0 || FormVat[size_t(row)] != 0);
    if (!PrintAllRows && Edition == TVatEngineEdition::Statement && !hasAmount)
        return;
    printForm->Form65Text->Hint = text;
    printForm->Form65Group->ProcessRecord(*form65Printer);
}

void TVatListEngine::PrintForm65()
{
    int r = 1;
    for (qsizetype i = 0; i < qMin<qsizetype>(Layout.size(), LayoutLineCount); ++i) {
        const QString &stored = Layout.at(i);
        if (stored.startsWith(u'@'))
            break;
        const QChar kind = stored.size() > 1 ? stored.at(1) : QChar(u' ');
        QString text = stored.trimmed();
        if (text.size() >= 64 && kind != u' ') {
            int p = 20;
            for (int pos = 60; pos >= 21; --pos) {
                const QChar c = text.at(pos - 1);
                if (c == u' ' || c == u',' || c == u'.') {
                    p = pos;
                    break;
                }
            }
            WriteForm65Line((QStringLiteral("   ") + text.mid(2, p - 3)).left(63), r);
            text = text.left(3) + QStringLiteral("  ") + text.mid(p);
        }
        const auto amount = [](double value) { return VatWholeText(value, 8); };
        const double b = Valid(r) ? FormBase[size_t(r)] : 0;
        const double v = Valid(r) ? FormVat[size_t(r)] : 0;
        switch (kind.unicode()) {
        case '3':
            WriteForm65Line(
                QStringLiteral("   ") + text.mid(2, 60).leftJustified(60) +
                    QString::number(Valid(r) ? RowCount[size_t(r)] : 0).rightJustified(8) +
                    amount(b) + amount(v),
                r);
            ++r;
            break;
        case '2':
            WriteForm65Line(QStringLiteral("   ") + text + QString(8, u' ') + amount(b) + amount(v),
                            r);
            ++r;
            break;
        case '1':
            WriteForm65Line(QStringLiteral("   ") + text + QString(8, u' ') + amount(b), r);
            ++r;
            break;
        case 'd':
            WriteForm65Line(QStringLiteral("   ") + text + QString(16, u' ') + amount(v), r);
            ++r;
            break;
        default:
            // A title line stands or falls with the numbered row before it.
            WriteForm65Line(QStringLiteral("   ") + stored.mid(1, 120), r - 1);
        }
    }
}

} // namespace wz
