// The VAT listing engine: turns a sorted stream of VAT lines of one listing
// period into the VAT analytics ("AFAAnal"), the form-65 return rows and the
// printed return ("AFA65"). Which rows a VAT type feeds is not coded here: it
// comes from the year's VAT definition file in the program folder
// ("afa2024e.ini").
//
// A program derives its own engine: it supplies the lines (FirstLine,
// NextLine), the second detail text (PrintPartnerLine) and the return's
// computation (ComputeForm65), and fills the options record.
//
//     MyEngine engine(db, programDir, privateDir);
//     engine.Init();
//     engine.FromMay2004 = true;
//     engine.Options.ListingDate = QDate::currentDate();
//     engine.Run("2024H03");
//     engine.Done();
#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TUniSQLDatabase;

namespace wz {

class InOutError;
class TFormTOVIobj;
class TWRPrinter;
struct VatDefinitionText;

// One VAT line as the engine reads it.
struct TVatListLine {
    QString Period;   // period id of the line; another than the listing's is a self-revision
    QString TypeCode; // FL letter, one blank, VAT type ("F N27", "L KFA")
    QString VoucherNo;
    QString VoucherDate; // yyyymmdd
    QString Year;        // the first four characters of Period
    QString Journal;
    QString ShownNo;         // "*" in front for a cash-accounting line
    QString PerformanceDate; // yyyymmdd
    QString OriginalNo;      // the partner's invoice number
    QString PaymentMethod;
    // Net and VAT in forints, in the pair of the category's first, second or
    // third rate; the other pairs zero.
    double Net1 = 0, Vat1 = 0, Net2 = 0, Vat2 = 0, Net3 = 0, Vat3 = 0;
    // "I" when set: fixed asset, contribution in kind, EU, EVA taxpayer,
    // to be apportioned.
    QString TE, APPORT, EU, EVA, MEGOSZT;
    QString PartnerName, PartnerTaxNo;

    double NetSum() const { return Net1 + Net2 + Net3; }
    double VatSum() const { return Vat1 + Vat2 + Vat3; }
};

// One VAT type of the definition file. Row lists are indexed 1..9 (0 unused):
// 1-4 the rows of the pair; in Rows1 also 5 fixed assets, 6 contribution in
// kind, 7 EU, 8 kept, 9 the row whose base the line's VAT reduces. A row 0
// is no row.
struct TVatCategory {
    QString Code = QStringLiteral("@@@");
    QString Name = QStringLiteral(" ");
    int Rate1 = 0, Rate2 = 0, Rate3 = 0;
    std::array<int, 10> Rows1{}, Rows2{}, Rows3{};
};

// What the engine takes from the running VAT program's main window.
struct TVatListOptions {
    QDate ListingDate;              // "Tabló kelte:"
    bool UnpaidAnalytics = false;   // "Kifzetetlen levonható analitika"
    bool OriginalNoOwnLine = false; // "Eredeti biz.szám külön sorban:"
};

// Option program A lists the returns up to 2012 with its own settings of the
// same engine (no self-assessed list, every return line printed, no keyword
// rows, no SZGJ and SZGB families, older texts).
enum class TVatEngineEdition { Statement, OptionA };

class TVatListEngine {
public:
    static constexpr int CategoryCount = 300;
    static constexpr int LayoutLineCount = 200;
    static constexpr int FormRowCount = 200;
    static constexpr int NoFixCapacity = 81;
    static constexpr int NoRoundCapacity = 81;
    static constexpr int CapCapacity = 82;
    static inline const QString DefaultSelfAssessed = QStringLiteral(
        "\"EUIM\",\"EUI2\",\"EUIS\",\"EUS\",\"EUIZ\",\"EUIG\",\"EU3V\",\"EU32\",\"IMP\",\"IMP2\","
        "\"ISZ\",\"EUAE\",\"EUEV\",\"HULL\",\"AVF\",\"INGF\",\"FSZO\",\"FMTE\",\"EUH\",\"EUGH\","
        "\"FACE\",\"FMER\"");

    // `programDir` holds the definition files and sema/alap/; the report data
    // files go to `privateDir` (both with a final "/").
    TVatListEngine(TUniSQLDatabase &db, const QString &programDir, const QString &privateDir,
                   TVatEngineEdition edition = TVatEngineEdition::Statement);
    virtual ~TVatListEngine();
    TVatListEngine(const TVatListEngine &) = delete;
    TVatListEngine &operator=(const TVatListEngine &) = delete;

    // Creates the print form and sets the defaults; Done frees the form.
    void Init();
    void Done();

    // The operations, in their order.
    virtual void Run(const QString &periodId);
    virtual void OpenForm65Report();
    virtual void CloseForm65Report();
    virtual void OpenAnalyticsReport();
    virtual void CloseAnalyticsReport();
    virtual void SetupDetailBand();
    virtual bool FirstLine();
    virtual bool NextLine();
    virtual void ComputeForm65();
    virtual void PrintForm65();
    virtual void PrintTextLine(const QString &text);
    virtual void ClearAmounts(TVatListLine &line);
    virtual void AddAmounts(TVatListLine &total, const TVatListLine &line);
    virtual void ClearFormRows();
    virtual void ApplyCategoryRules(const TVatListLine &line);
    virtual void StartTypeGroup();
    virtual void PrintDetailLine();
    virtual void PrintPartnerLine(const QString &year, const QString &journal,
                                  const QString &voucherNo);
    virtual void PrintGroupTotal(const TVatListLine &total, const QString &text);
    // False when the file is missing: the listing then stops without data.
    virtual bool ReadVatDefinition();
    // Raises InOutError when the file is missing or cannot be read.
    virtual void ReadVatDefinitionV8();
    virtual int FindCategory(const QString &code);
    // The same without a message: 0 when no category has the code.
    int CategoryNumber(const QString &code) const;
    virtual QString PeriodCaption(const QString &linePeriod, const QString &listingPeriod);

    // The definition file's name for the period id: "AFA", the year and
    // ".INI", "e.INI" or "e2.INI" (the second half of 2009).
    QString DefinitionFileName(bool layout8) const;

    // --- state, as the deriving program and the return computation read it
    QString PeriodId; // up to 8 characters; the first four are the year
    bool FromMay2004 = false;
    TVatListLine Line; // the current line, filled by FirstLine and NextLine
    std::array<TVatCategory, CategoryCount + 1> Categories; // 1..300
    QStringList Layout;                                     // 200 lines, "@" when empty
    std::array<std::array<int, 3>, 3> Form65Params{};
    QString FORDITOTTAK;
    int OSSZFIZ = -1, FIZET_1 = 0, FIZET_2 = 0, FIZET_T = 0, FIZET_A = 0, FIZET_E = 0;
    int OSSZLEV = 0, LEVON_1 = 0, LEVON_2 = 0, LEVON_A = 0, UTSO = 0, HOZOTT = 0;
    int TARGYIDOSZAK = 0, FIZETENDO = 0, VISZIG = 0, TOVABB = 0, TELOLEG = 0, EVA = 0;
    std::vector<int> NOFIX, NOKERKOR;
    std::vector<std::array<int, 3>> KISSEBB;
    TVatListLine LastLine, GroupTotal, GrandTotal;
    double EvaBase = 0, EvaVat = 0;
    bool PrintAllRows = true;
    std::array<double, CategoryCount + 1> CategoryBase{}, CategoryVat{};
    int GroupLines = 0, GroupNonZero1 = 0, GroupNonZero2 = 0, GroupNonZero3 = 0;
    std::array<int, FormRowCount + 1> RowCount{};
    std::array<double, FormRowCount + 1> FormBase{}, FormVat{}; // row 0 takes nothing
    QString LastGroupCode = QStringLiteral("@@@");
    bool SelfRevisionSeen = false;
    bool CarriedForwardSeen = false;

    TVatListOptions Options;
    const TVatEngineEdition Edition;
    // Opened at the end of every run (the printouts menu); nothing when empty.
    std::function<void()> OpenPrintoutsMenu;

    TFormTOVIobj *PrintForm() const { return printForm.get(); }
    TUniSQLDatabase &Database() const { return db; }

protected:
    const QString programDir;
    const QString privateDir;

private:
    struct SummaryRows;
    void CountLine(const TVatListLine &line);
    void FinishGroup();
    void PrintSummary(const SummaryRows &rows);
    bool SummaryRowsOfYear(SummaryRows &rows) const;
    void ReadDefinitionLines(const VatDefinitionText &file, bool keywords);
    void ReadKeywordLine(const QString &line);
    void AddToRow(int row, double net, double vat, int count, double factor, bool roundedHalf);
    // A line whose type has no category, named in the type's one message.
    void NoteUnknownType(const TVatListLine &line);
    void WriteAnalyticsRecord();
    void WriteForm65Line(const QString &text, int row);
    QString DefinitionPath(const QString &name) const;

    TUniSQLDatabase &db;
    std::unique_ptr<TFormTOVIobj> printForm;
    std::unique_ptr<TWRPrinter> analyticsPrinter, form65Printer;
    QString typeHeaderCaption;
    bool newPage = false;
    // The types without a category in the order met, each with its lines.
    struct UnknownType {
        QString code;
        QStringList lines;
        QSet<QString> seen;
    };
    std::vector<UnknownType> unknownTypes;
};

// The message of a definition file that is missing or cannot be read.
void ShowVatDefinitionError(const InOutError &e);

// Whole forints for the analytics: the value moved 0.0001 away from zero,
// right-aligned in `width`.
QString VatWholeText(double value, int width);
// The same with the digits grouped by three with "." ("-1.234"). Option
// program A groups the signed text, so its minus stands where the plain
// number has it ("-.123").
QString VatGroupedText(double value, int width, bool groupSignedText = false);

} // namespace wz
