// The layouts of the workbook export, one per report id. Most are tables of
// cells per band; VSZANALTETEL and AFAANAL move rows and cut texts and are
// written out below the tables.
#include "reportprinter/workbookexport.h"

#include <QRegularExpression>

#include <iterator>

#include <functional>
#include <set>

namespace reportprinter {

namespace {

// What a table cell holds.
enum class WbKind {
    Text,         // the content with {FIELD} parts replaced ({FIELD|m}: two-digit month,
                  // {FIELD|y}: first four characters of the trimmed value)
    Number,       // the field's value as a number cell
    TextIfFilled, // the field's value, only when not blank
    SideSplit,    // the field's balance: amount here (s1), side in the next column (s2)
    Balance,      // the account balance of "account|debit|credit" as a number cell
    Keep,         // remembers the field's value, writes nothing
    KeptNumber,   // a remembered value as a number cell
    SignedTotal,  // blanks removed, "T" made "-", "K" removed, as a number cell
};

struct WbCell {
    const char *band;
    int row;
    char column;
    WbKind kind;
    const char *content;
    int style;
    int span = 1;
};

struct WbLayout {
    std::vector<const char *> reports;
    std::vector<const char *> required;
    std::vector<WbCell> cells;
};

using enum WbKind;

// clang-format off
const std::vector<WbLayout> &WorkbookTableLayouts()
{
    static const std::vector<WbLayout> layouts{
    {{"KARTON"}, {"WFATHE", "WFKAPCSEV", "WFIELD9", "WFIELD10", "WFGE"}, {
        {"WHEADER1", 0, 'A', Text, "{WFCEGNEV}", 2, 4}, {"WHEADER1", 0, 'E', Text, "KÖNYVELÉSI KARTON", 3, 4},
        {"WHEADER1", 0, 'I', Text, "{WFKELTE}", 2, 2},
        {"WHEADER1", 1, 'E', Text, "{WFEV}", 2}, {"WHEADER1", 1, 'F', Text, "{WFHOTOL}", 1},
        {"WHEADER1", 1, 'G', Text, "-", 3}, {"WHEADER1", 1, 'H', Text, "{WFHOIG}", 2},
        {"WHEADER1", 1, 'I', Text, "{WFPENZNEM}", 2, 2},
        {"WHEADER1", 2, 'E', Text, "{WFSORREND}", 2, 5}, {"WHEADER1", 3, 'A', Text, "{WFPARTNER}", 2, 9},
        {"WHEADER2", 0, 'C', Text, "{WFFKSZ}", 3, 2}, {"WHEADER2", 0, 'E', Text, "{WFFKSZNEV}", 3, 5},
        {"WHEADER2", 1, 'A', Text, "Napló", 2}, {"WHEADER2", 1, 'B', Text, "Bizszám", 2},
        {"WHEADER2", 1, 'C', Text, "Hónap", 2}, {"WHEADER2", 1, 'D', Text, "Dátum", 2},
        {"WHEADER2", 1, 'E', Text, "Munkaszám", 2}, {"WHEADER2", 1, 'F', Text, "Tartozik", 2},
        {"WHEADER2", 1, 'G', Text, "Követel", 2}, {"WHEADER2", 1, 'H', Text, "Kapcsbiz.", 2, 2},
        {"WHEADER2", 1, 'J', Text, "Ellenszámla", 2}, {"WHEADER2", 1, 'K', Text, "Göngyölt egyenleg", 2, 2},
        {"WHEADER2", 1, 'M', Text, "EBiz.szám", 2},
        {"WHEADER2", 4, 'A', Text, "Áthozat elöző hónapokból:", 2, 5},
        {"WHEADER2", 4, 'F', Number, "WFATHT", 1}, {"WHEADER2", 4, 'G', Number, "WFATHK", 1},
        {"WHEADER2", 4, 'K', SideSplit, "WFATHE", 1},
        {"WDETAIL1", 0, 'A', Text, "{WFIELD1}", 1}, {"WDETAIL1", 0, 'B', Text, "{WFIELD2}", 1},
        {"WDETAIL1", 0, 'C', Text, "{WFIELD3}", 1}, {"WDETAIL1", 0, 'D', Text, "{WFIELD4}", 2},
        {"WDETAIL1", 0, 'E', Text, "{WFIELD5}", 2}, {"WDETAIL1", 0, 'F', Number, "WFIELD6", 1},
        {"WDETAIL1", 0, 'G', Number, "WFIELD7", 1},
        {"WDETAIL1", 0, 'H', Text, "{WFKAPCSEV} {WFIELD9} {WFIELD10}", 2},
        {"WDETAIL1", 0, 'J', Text, "{WFIELD11}", 2}, {"WDETAIL1", 0, 'K', SideSplit, "WFGE", 1},
        {"WDETAIL1", 0, 'M', Text, "{WFIELD12}", 1}, {"WDETAIL1", 0, 'N', Text, "{WFIELD13}", 1},
        {"WFOOTER1", 1, 'B', Text, "Listázott sorok összes forgalma:", 1, 4},
        {"WFOOTER1", 1, 'F', Number, "WFLST", 1}, {"WFOOTER1", 1, 'G', Number, "WFLSK", 1},
        {"WFOOTER1", 2, 'D', Text, "Egyenlege:", 1, 2},
        {"WFOOTER1", 2, 'F', Number, "WFLSET", 1}, {"WFOOTER1", 2, 'G', Number, "WFLSEK", 1},
        {"WFOOTER1", 4, 'B', Text, "Áthozattal együtt a forgalom:", 1, 4},
        {"WFOOTER1", 4, 'F', Number, "WFGST", 1}, {"WFOOTER1", 4, 'G', Number, "WFGSK", 1},
        {"WFOOTER1", 5, 'D', Text, "Egyenleg:", 1, 2},
        {"WFOOTER1", 5, 'F', Number, "WFGSET", 1}, {"WFOOTER1", 5, 'G', Number, "WFGSEK", 1}}},
    {{"KIVONATR"}, {}, {
        {"WHEADER1", 0, 'A', Text, "{WFIELD1}", 2, 5},
        {"WHEADER1", 1, 'C', Text, "FŐKÖNYVI KIVONAT", 3, 3}, {"WHEADER1", 1, 'F', Text, "{WFKELTE}", 2},
        {"WHEADER1", 2, 'B', Text, "{WFFELTETELEK}", 2, 5},
        {"WHEADER1", 4, 'C', Text, "F O R G A L O M", 2, 2}, {"WHEADER1", 4, 'E', Text, "E G Y E N L E G", 2, 2},
        {"WHEADER1", 5, 'A', Text, "Főkönyvi számla", 2}, {"WHEADER1", 5, 'B', Text, "Megnevezés", 2},
        {"WHEADER1", 5, 'C', Text, "Tartozik", 2}, {"WHEADER1", 5, 'D', Text, "Követel", 2},
        {"WHEADER1", 5, 'E', Text, "Tartozik", 2}, {"WHEADER1", 5, 'F', Text, "Követel", 2},
        {"WDETAIL1", 1, 'A', Text, "{WFGYAZON}", 2}, {"WDETAIL1", 1, 'B', Text, "{WFNEV1}", 2},
        {"WDETAIL1", 1, 'C', Number, "WFTFORG", 1}, {"WDETAIL1", 1, 'D', Number, "WFKFORG", 1},
        {"WDETAIL1", 1, 'E', Number, "WFTEGY", 1}, {"WDETAIL1", 1, 'F', Number, "WFKEGY", 1},
        {"WDETAIL1", 2, 'B', Text, "{WFNEV2}", 2, 3}}},
    {{"MELLISTA"}, {"WFDHO", "WFDHO2", "WFDEV", "WFDEV2"}, {
        {"WHEADER1", 0, 'A', Text, "{WFDCEGNEV}", 2, 5},
        {"WHEADER1", 1, 'B', Text, "Nyomtatvány sorszámok a számlákon", 3, 4},
        {"WHEADER1", 1, 'F', Text, "{WFDKELTE}", 2},
        {"WHEADER1", 2, 'B', Text, "{WFDEV}{WFDHO|m} - {WFDEV2}{WFDHO2|m}", 2, 3},
        {"WHEADER1", 3, 'B', Text, "{WFDFELT}", 2, 4},
        {"WHEADER1", 5, 'A', Text, "Év", 2}, {"WHEADER1", 5, 'B', Text, "Dolgozó", 2},
        {"WHEADER1", 5, 'C', Text, "Kód", 2}, {"WHEADER1", 5, 'D', Text, "Nyomtatvány", 2},
        {"WHEADER1", 5, 'E', Text, "Számla", 2}, {"WHEADER1", 5, 'F', Text, "Szla.kelte", 2},
        {"WHEADER1", 5, 'G', Text, "Napló", 2}, {"WHEADER1", 5, 'H', Text, "Ebiz.szám", 2},
        {"WHEADER1", 6, 'A', Text, "", 2, 5},
        {"WDETAIL1", 0, 'A', Number, "WFDBIZEV", 2}, {"WDETAIL1", 0, 'B', Text, "{WFDDOLGOZO}", 2},
        {"WDETAIL1", 0, 'C', Text, "{WFDKOD}", 2}, {"WDETAIL1", 0, 'D', Number, "WFDNYOMTATVANY", 9},
        {"WDETAIL1", 0, 'E', Text, "{WFDBSZ}", 2}, {"WDETAIL1", 0, 'F', Text, "{WFDDATUM2}", 8},
        {"WDETAIL1", 0, 'G', Text, "{WFDNAPLO}", 2}, {"WDETAIL1", 0, 'H', Text, "{WFDEBSZ}", 2}}},
    {{"VSZANALPART"}, {"WFEV2", "WFHOTOL2", "WFHOIG2", "WFIELD35", "WFIELD36", "WFIELD37"}, {
        {"WHEADER3", 0, 'A', Text, "{WFCEG2}", 2, 6},
        {"WHEADER3", 1, 'A', Text, "{WFFKSZ2}", 2}, {"WHEADER3", 1, 'B', Text, "{WFFKSZNEV2}", 2, 4},
        {"WHEADER3", 1, 'F', Text, "{WFKELTE2}", 2},
        {"WHEADER3", 2, 'A', Text, "Könyvelési időszak Év:{WFEV2} hó {WFHOTOL2}-{WFHOIG2}", 2, 6},
        {"WHEADER3", 3, 'A', Text, "{WFCSAKNYITOTT2}", 2, 3},
        {"WHEADER3", 3, 'D', Text, "Vevő/Szálító analitika", 3, 3},
        {"WHEADER3", 4, 'A', Text, "Fizetési határidő:", 2}, {"WHEADER3", 4, 'B', Text, "{WFDESDATTOL2}", 2},
        {"WHEADER3", 4, 'C', Text, "{WFDESDATIG2}", 2},
        {"WHEADER3", 4, 'D', Text, "Partner összesen sorok", 3, 3},
        {"WHEADER3", 5, 'A', Text, "{WFFELDELV2}", 2, 6},
        {"WHEADER3", 6, 'A', Text, "Munkaszám maszk:", 2}, {"WHEADER3", 6, 'B', Text, "{WFMSZMASZK2}", 2, 2},
        {"WHEADER3", 7, 'A', Text, "Partner", 2, 4}, {"WHEADER3", 7, 'E', Text, "Nyitott összeg", 2},
        {"WDETAIL2", 0, 'A', Text, "{WFIELD33}", 2}, {"WDETAIL2", 0, 'B', Text, "{WFIELD34}", 2, 3},
        {"WDETAIL2", 0, 'E', Number, "WFIELD27", 1}, {"WDETAIL2", 0, 'F', Text, "HUF", 2},
        {"WDETAIL2", 1, 'A', Text, "{WFIELD35} {WFIELD36} {WFIELD37}", 2, 6},
        {"WDETAIL2", 2, 'A', Text, "", 2, 6},
        {"WFOOTER3", 1, 'C', Text, "Végösszesen:", 3, 2}, {"WFOOTER3", 1, 'E', Number, "WFIELD30", 1},
        {"WFOOTER3", 1, 'F', Text, "{WFIELD32}", 2}}},
    {{"VSZANALBIZ"}, {"WFEV", "WFHOTOL", "WFHOIG"}, {
        {"WHEADER1", 0, 'A', Text, "{WFCEG}", 2, 6},
        {"WHEADER1", 1, 'A', Text, "{WFFKSZ}", 2}, {"WHEADER1", 1, 'B', Text, "{WFFKSZMEGNEV}", 2, 4},
        {"WHEADER1", 1, 'H', Text, "{WFKELTE}", 2},
        {"WHEADER1", 2, 'A', Text, "Könyvelési időszak Év:{WFEV} hó {WFHOTOL}-{WFHOIG}", 2, 6},
        {"WHEADER1", 3, 'A', Text, "{WFCSAKNYITOTT}", 2, 3},
        {"WHEADER1", 3, 'D', Text, "Vevő/Szálító analitika", 3, 3},
        {"WHEADER1", 4, 'A', Text, "{WFDATUMTIP3}", 2}, {"WHEADER1", 4, 'B', Text, "{WFDESDATTOL}", 2},
        {"WHEADER1", 4, 'C', Text, "{WFDESDATIG}", 2},
        {"WHEADER1", 4, 'D', Text, "Bizonylat összesen sorok", 3, 3},
        {"WHEADER1", 5, 'A', Text, "{WFFELDELV}", 2, 6},
        {"WHEADER1", 6, 'A', Text, "Munkaszám maszk:", 2}, {"WHEADER1", 6, 'B', Text, "{WFMSZMASZK}", 2, 4},
        {"WHEADER1", 7, 'A', Text, "Bizonylat", 2, 2}, {"WHEADER1", 7, 'C', Text, "Határidő", 2},
        {"WHEADER1", 7, 'D', Text, "{WFELOBIZ}", 2}, {"WHEADER1", 7, 'E', Text, "{WFKIEBIZ}", 2},
        {"WHEADER1", 7, 'F', Text, "Egyenleg", 2}, {"WHEADER1", 7, 'G', Text, "Munkaszám", 2},
        {"WHEADER1", 7, 'H', Text, "Ebizszám", 2},
        {"WHEADER2", 0, 'A', Text, "Partner:", 4, 2}, {"WHEADER2", 0, 'C', Text, "{WFIELD15}", 2},
        {"WHEADER2", 0, 'D', Text, "{WFIELD8}", 2, 5},
        {"WHEADER2", 1, 'B', Text, "{WFIELD9}", 2}, {"WHEADER2", 1, 'C', Text, "{WFIELD10}", 2, 2},
        {"WHEADER2", 1, 'E', Text, "{WFIELD11}", 2, 4},
        {"WDETAIL1", 0, 'A', Text, "{WFIELD16}", 2}, {"WDETAIL1", 0, 'B', Text, "{WFIELD12}", 2},
        {"WDETAIL1", 0, 'C', Text, "{WFIELD1}", 2}, {"WDETAIL1", 0, 'D', Number, "WFIELD2", 1},
        {"WDETAIL1", 0, 'E', Number, "WFIELD3", 1}, {"WDETAIL1", 0, 'F', Number, "WFIELD13", 1},
        {"WDETAIL1", 0, 'G', Text, "{WFIELD4}", 2}, {"WDETAIL1", 0, 'H', Text, "{WFIELD5}", 2},
        {"WFOOTER1", 0, 'B', Text, "Partner összesen:", 5, 2}, {"WFOOTER1", 0, 'D', Number, "WFIELD6", 1},
        {"WFOOTER1", 0, 'E', Number, "WFIELD7", 1}, {"WFOOTER1", 0, 'F', Number, "WFIELD14", 1},
        {"WFOOTER2", 0, 'B', Text, "Végösszesen:", 5, 2}, {"WFOOTER2", 0, 'D', Number, "WFIELD17", 1},
        {"WFOOTER2", 0, 'E', Number, "WFIELD18", 1}, {"WFOOTER2", 0, 'F', Number, "WFIELD19", 1},
        {"WFOOTER2", 1, 'A', Text, "Ebből:", 3, 2},
        {"WFOOTER2", 2, 'B', Text, "{WFNAPOK1}", 2, 2}, {"WFOOTER2", 2, 'D', Number, "WFTULI11", 1},
        {"WFOOTER2", 2, 'E', Number, "WFTULI12", 1}, {"WFOOTER2", 2, 'F', Number, "WFTULI13", 1},
        {"WFOOTER2", 3, 'B', Text, "{WFNAPOK2}", 2, 2}, {"WFOOTER2", 3, 'D', Number, "WFTULI21", 1},
        {"WFOOTER2", 3, 'E', Number, "WFTULI22", 1}, {"WFOOTER2", 3, 'F', Number, "WFTULI23", 1},
        {"WFOOTER2", 4, 'B', Text, "{WFNAPOK3}", 2, 2}, {"WFOOTER2", 4, 'D', Number, "WFTULI31", 1},
        {"WFOOTER2", 4, 'E', Number, "WFTULI32", 1}, {"WFOOTER2", 4, 'F', Number, "WFTULI33", 1},
        {"WFOOTER2", 5, 'B', Text, "{WFNAPOK4}", 2, 2}, {"WFOOTER2", 5, 'D', Number, "WFTULI41", 1},
        {"WFOOTER2", 5, 'E', Number, "WFTULI42", 1}, {"WFOOTER2", 5, 'F', Number, "WFTULI43", 1},
        {"WFOOTER2", 6, 'B', Text, "{WFNAPOK5}", 2, 2}, {"WFOOTER2", 6, 'D', Number, "WFTULI51", 1},
        {"WFOOTER2", 6, 'E', Number, "WFTULI52", 1}, {"WFOOTER2", 6, 'F', Number, "WFTULI53", 1},
        {"WFOOTER2", 7, 'A', Text, "{WFTULIINFO}", 2, 8}}},
    {{"MSZKONTLIS", "KONTMSZLIS"},
     {"WFHOTOL", "WFHOIG", "WFIELD3", "WFIELD11", "WFIELD13", "WFHOTOL2", "WFHOIG2", "WFIELD27",
      "WFIELD34", "WFIELD35"}, {
        {"WHEADER1", 0, 'A', Text, "{WFIELD1}", 2, 6}, {"WHEADER1", 0, 'H', Text, "Tabló kelte:", 2},
        {"WHEADER1", 0, 'I', Text, "{WFKELTE}", 2},
        {"WHEADER1", 1, 'C', Text, "MUNKASZÁM/KONTÍRSZÁM LISTA", 3, 6},
        {"WHEADER1", 3, 'A', Text, "Könyvelési év:", 2}, {"WHEADER1", 3, 'B', Text, "{WFIELD4}", 2},
        {"WHEADER1", 3, 'C', Text, "{WFHOTOL|m} - {WFHOIG|m}hó", 2, 4},
        {"WHEADER1", 4, 'A', Text, "{WFMSZFELT}", 2, 5}, {"WHEADER1", 5, 'A', Text, "{WFKONTFELT}", 2, 5},
        {"WHEADER1", 6, 'A', Text, "MUNKASZ.", 2}, {"WHEADER1", 6, 'B', Text, "FKSZ", 2},
        {"WHEADER1", 6, 'C', Text, "NAPLÓ", 2}, {"WHEADER1", 6, 'D', Text, "BIZ.SZÁM", 2},
        {"WHEADER1", 6, 'E', Text, "E.BIZ.SZÁM", 2}, {"WHEADER1", 6, 'F', Text, "BIZ. KELTE", 2},
        {"WHEADER1", 6, 'G', Text, "Telj.KELTE", 2}, {"WHEADER1", 6, 'H', Text, "PARTNER", 2, 2},
        {"WHEADER1", 6, 'J', Text, "SZÖVEG", 2}, {"WHEADER1", 6, 'K', Text, "TARTOZIK", 2},
        {"WHEADER1", 6, 'L', Text, "KÖVETEL", 2}, {"WHEADER1", 6, 'M', Text, "EGYENLEG", 2},
        {"WDETAIL1", 0, 'A', Text, "{WField2}", 2}, {"WDETAIL1", 0, 'B', Text, "{WField3}", 2},
        {"WDETAIL1", 0, 'C', Text, "{WField6}", 2}, {"WDETAIL1", 0, 'D', Text, "{WField7}", 2},
        {"WDETAIL1", 0, 'E', Text, "{WField8}", 2}, {"WDETAIL1", 0, 'F', Text, "{WField9}", 2},
        {"WDETAIL1", 0, 'G', Text, "{WFDTELJDAT1}", 2}, {"WDETAIL1", 0, 'H', Text, "{WField58}", 2},
        {"WDETAIL1", 0, 'I', Text, "{WField10}", 2}, {"WDETAIL1", 0, 'J', Text, "{WField5}", 2},
        {"WDETAIL1", 0, 'K', Number, "WFIELD11", 1}, {"WDETAIL1", 0, 'L', Number, "WFIELD13", 1},
        {"WDETAIL1", 0, 'M', Balance, "WFIELD3|WFIELD11|WFIELD13", 1},
        {"WHEADER2", 0, 'A', Text, "{WFIELD19}", 2, 6}, {"WHEADER2", 0, 'H', Text, "Tabló kelte:", 2},
        {"WHEADER2", 0, 'I', Text, "{WFKELTE2}", 2},
        {"WHEADER2", 1, 'C', Text, "KONTÍRSZÁM/MUNKASZÁM LISTA", 3, 6},
        {"WHEADER2", 3, 'A', Text, "Könyvelési év:", 2}, {"WHEADER2", 3, 'B', Text, "{WFIELD21}", 2},
        {"WHEADER2", 3, 'C', Text, "{WFHOTOL2|m} - {WFHOIG2|m}hó", 2, 4},
        {"WHEADER2", 4, 'A', Text, "{WFMSZFELT2}", 2, 5}, {"WHEADER2", 5, 'A', Text, "{WFKONTFELT2}", 2, 5},
        {"WHEADER2", 6, 'A', Text, "FKSZ", 2}, {"WHEADER2", 6, 'B', Text, "MUNKASZ.", 2},
        {"WHEADER2", 6, 'C', Text, "NAPLÓ", 2}, {"WHEADER2", 6, 'D', Text, "BIZ.SZÁM", 2},
        {"WHEADER2", 6, 'E', Text, "E.BIZ.SZÁM", 2}, {"WHEADER2", 6, 'F', Text, "BIZ. KELTE", 2},
        {"WHEADER2", 6, 'G', Text, "Telj.KELTE", 2}, {"WHEADER2", 6, 'H', Text, "PARTNER", 2, 2},
        {"WHEADER2", 6, 'J', Text, "SZÖVEG", 2}, {"WHEADER2", 6, 'K', Text, "TARTOZIK", 2},
        {"WHEADER2", 6, 'L', Text, "KÖVETEL", 2}, {"WHEADER2", 6, 'M', Text, "EGYENLEG", 2},
        {"WDETAIL2", 0, 'A', Text, "{WField27}", 2}, {"WDETAIL2", 0, 'B', Text, "{WField26}", 2},
        {"WDETAIL2", 0, 'C', Text, "{WField28}", 2}, {"WDETAIL2", 0, 'D', Text, "{WField29}", 2},
        {"WDETAIL2", 0, 'E', Text, "{WField30}", 2}, {"WDETAIL2", 0, 'F', Text, "{WField31}", 2},
        {"WDETAIL2", 0, 'G', Text, "{WFDTELJDAT2}", 2}, {"WDETAIL2", 0, 'H', Text, "{WField57}", 2},
        {"WDETAIL2", 0, 'I', Text, "{WField32}", 2}, {"WDETAIL2", 0, 'J', Text, "{WField33}", 2},
        {"WDETAIL2", 0, 'K', Number, "WFIELD34", 1}, {"WDETAIL2", 0, 'L', Number, "WFIELD35", 1},
        {"WDETAIL2", 0, 'M', Balance, "WFIELD27|WFIELD34|WFIELD35", 1}}},
    {{"KONTMSZOSSZLIS"}, {"WField46", "WFHotol4", "WFHoig4", "WFEgyenleg4"}, {
        {"WHEADER4", 0, 'A', Text, "Könyvelési év", 2}, {"WHEADER4", 0, 'B', Text, "Könyvelési hónap tól", 2},
        {"WHEADER4", 0, 'C', Text, "Könyvelési hónap ig", 2}, {"WHEADER4", 0, 'D', Text, "Fökönyvi számla", 2},
        {"WHEADER4", 0, 'E', Text, "Munkaszám", 2}, {"WHEADER4", 0, 'F', Text, "fksz megnevezése", 2},
        {"WHEADER4", 0, 'G', Text, "Egyenleg", 2},
        {"WHEADER4", 0, 'A', Keep, "WField46", 0}, {"WHEADER4", 0, 'A', Keep, "WFHotol4", 0},
        {"WHEADER4", 0, 'A', Keep, "WFHoig4", 0},
        {"WDETAIL4", 0, 'A', KeptNumber, "WField46", 2}, {"WDETAIL4", 0, 'B', KeptNumber, "WFHotol4", 2},
        {"WDETAIL4", 0, 'C', KeptNumber, "WFHoig4", 2}, {"WDETAIL4", 0, 'D', Number, "WField44", 2},
        {"WDETAIL4", 0, 'E', Text, "{WField47}", 2}, {"WDETAIL4", 0, 'F', Text, "{WField59}", 2},
        {"WDETAIL4", 0, 'G', SignedTotal, "WFEgyenleg4", 1}}},
    {{"MSZKONTOSSZLIS"}, {"WField22", "WFHotol3", "WFHoig3", "WFEgyenleg3"}, {
        {"WHEADER3", 0, 'A', Text, "Könyvelési év", 2}, {"WHEADER3", 0, 'B', Text, "Könyvelési hónap tól", 2},
        {"WHEADER3", 0, 'C', Text, "Könyvelési hónap ig", 2}, {"WHEADER3", 0, 'D', Text, "Fökönyvi számla", 2},
        {"WHEADER3", 0, 'E', Text, "Munkaszám", 2}, {"WHEADER3", 0, 'F', Text, "fksz megnevezése", 2},
        {"WHEADER3", 0, 'G', Text, "Egyenleg", 2},
        {"WHEADER3", 0, 'A', Keep, "WField22", 0}, {"WHEADER3", 0, 'A', Keep, "WFHotol3", 0},
        {"WHEADER3", 0, 'A', Keep, "WFHoig3", 0},
        {"WDETAIL3", 0, 'A', KeptNumber, "WField22", 2}, {"WDETAIL3", 0, 'B', KeptNumber, "WFHotol3", 2},
        {"WDETAIL3", 0, 'C', KeptNumber, "WFHoig3", 2}, {"WDETAIL3", 0, 'D', Number, "WField24", 2},
        {"WDETAIL3", 0, 'E', Text, "{WField23}", 2}, {"WDETAIL3", 0, 'F', Text, "{WField60}", 2},
        {"WDETAIL3", 0, 'G', SignedTotal, "WFEgyenleg3", 1}}},
    {{"PNZJEL"}, {"WFDATUMTOL", "WFDATUMIG", "WFGE"}, {
        {"WHEADER1", 0, 'A', Text, "{WFCEGNEV}", 2, 4}, {"WHEADER1", 0, 'E', Text, "PÉNZTÁRJELENTŐ", 3, 2},
        {"WHEADER1", 0, 'G', Text, "{WFPENZNEM}", 2}, {"WHEADER1", 0, 'I', Text, "{WFKELTE}", 2, 2},
        {"WHEADER1", 1, 'E', Text, "{WFDATUMTOL} - {WFDATUMIG}", 2, 2},
        {"WHEADER2", 0, 'C', Text, "{WFFKSZ}", 3, 2}, {"WHEADER2", 0, 'E', Text, "{WFFKSZNEV}", 3, 5},
        {"WHEADER2", 1, 'A', Text, "Napló", 2}, {"WHEADER2", 1, 'B', Text, "Bizszám", 2},
        {"WHEADER2", 1, 'C', Text, "EBiz.szám", 2}, {"WHEADER2", 1, 'D', Text, "Dátum", 2},
        {"WHEADER2", 1, 'E', Text, "Partner", 2}, {"WHEADER2", 1, 'F', Text, "Szöveg", 2},
        {"WHEADER2", 1, 'G', Text, "Bevétel", 2}, {"WHEADER2", 1, 'H', Text, "Kiadás", 2},
        {"WHEADER2", 1, 'I', Text, "Göngyölt egyenleg", 2, 2},
        {"WDETAIL1", 0, 'A', Text, "{WFIELD1}", 1}, {"WDETAIL1", 0, 'B', Text, "{WFIELD2}", 1},
        {"WDETAIL1", 0, 'C', Text, "{WFIELD12}", 2}, {"WDETAIL1", 0, 'D', Text, "{WFIELD4}", 2},
        {"WDETAIL1", 0, 'E', Text, "{WFIELD8}", 2}, {"WDETAIL1", 0, 'F', Text, "{WFIELD13}", 2},
        {"WDETAIL1", 0, 'G', Number, "WFIELD6", 1}, {"WDETAIL1", 0, 'H', Number, "WFIELD7", 1},
        {"WDETAIL1", 0, 'I', SideSplit, "WFGE", 1},
        {"WFOOTER1", 1, 'B', Text, "Adott időszak összes forgalma:", 1, 4},
        {"WFOOTER1", 1, 'F', Number, "WFLST", 1}, {"WFOOTER1", 1, 'G', Number, "WFLSK", 1},
        {"WFOOTER1", 2, 'D', Text, "Nyitó egyenleg:", 1, 2}, {"WFOOTER1", 2, 'F', Number, "WFATHE2", 1},
        {"WFOOTER1", 4, 'B', Text, "Áthozattal együtt a záró egyenleg:", 1, 4},
        {"WFOOTER1", 4, 'F', Number, "WFGSET", 1}, {"WFOOTER1", 4, 'G', Number, "WFGSEK", 1}}},
    {{"SCONTO"}, {"WFFELDNAPLO", "WFDATUMTOL", "WFDATUMIG", "WFIELDTURELEM", "WFIELD5", "WFIELD6", "WFIELD7"}, {
        {"WHEADER1", 0, 'A', Text, "{WFCEGNEV}", 2, 4}, {"WHEADER1", 0, 'E', Text, "SCONTO", 3, 2},
        {"WHEADER1", 0, 'H', Text, "{WFMAINAP}", 2},
        {"WHEADER1", 1, 'B', Text, "Napló: {WFFELDNAPLO}", 2, 2},
        {"WHEADER1", 1, 'D', Text, "{WFDATUMTOL} - {WFDATUMIG}", 2, 2},
        {"WHEADER1", 1, 'F', Text, "Türelmi idő: {WFIELDTURELEM} nap", 2, 2},
        {"WHEADER2", 0, 'C', Text, "{WFFKSZ}", 3, 2}, {"WHEADER2", 0, 'E', Text, "{WFFKSZNEV}", 3, 5},
        {"WHEADER2", 1, 'A', Text, "Kimenőszámla", 2}, {"WHEADER2", 1, 'B', Text, "Fizetendő", 2},
        {"WHEADER2", 1, 'C', Text, "Határidő", 2}, {"WHEADER2", 1, 'D', Text, "Fizetve HUF", 2},
        {"WHEADER2", 1, 'E', Text, "Netto/Brutto", 2}, {"WHEADER2", 1, 'F', Text, "Sconto%", 2},
        {"WHEADER2", 1, 'G', Text, "Sconto HUF", 2},
        {"WDETAIL1", 0, 'A', Text, "{WFIELD5} {WFIELD6} {WFIELD7}", 1},
        {"WDETAIL1", 0, 'B', Number, "WFIELD8", 1}, {"WDETAIL1", 0, 'C', Text, "{WFIELD9}", 2},
        {"WDETAIL1", 0, 'D', Number, "WFIELD10", 1}, {"WDETAIL1", 0, 'E', Text, "{WFIELD15}", 2},
        {"WDETAIL1", 0, 'F', Number, "WFIELD4", 1}, {"WDETAIL1", 0, 'G', Number, "WFIELD11", 1},
        {"WDETAIL1", 0, 'H', Number, "WFSZAMOLTSCONTO", 1},
        {"WFOOTER2", 0, 'A', Text, "Partner össz.:", 1}, {"WFOOTER2", 0, 'B', Number, "WFIELD13", 1},
        {"WFOOTER2", 0, 'E', Number, "WFIELD12", 1}, {"WFOOTER2", 0, 'H', Number, "WFSUM", 1},
        {"WFOOTER1", 1, 'A', Text, "Végösszesen:", 1}, {"WFOOTER1", 1, 'C', Number, "WFIELD14", 3}}},
    {{"PARTNER_LISTA"}, {"WFDINFO"}, {
        {"WHEADER1", 0, 'A', Text, "Kódszám", 2}, {"WHEADER1", 0, 'B', Text, "Név", 2},
        {"WHEADER1", 0, 'C', Text, "", 2}, {"WHEADER1", 0, 'D', Text, "Irsz", 2},
        {"WHEADER1", 0, 'E', Text, "Város", 2}, {"WHEADER1", 0, 'F', Text, "Cím", 2},
        {"WHEADER1", 0, 'G', Text, "Adószám", 2}, {"WHEADER1", 0, 'H', Text, "Eu.adószám", 2},
        {"WHEADER1", 0, 'I', Text, "Fiz.mód", 2}, {"WHEADER1", 0, 'J', Text, "Fiz.hat.idő", 2},
        {"WHEADER1", 0, 'K', Text, "Pénzem", 2}, {"WHEADER1", 0, 'L', Text, "Nyelv", 2},
        {"WHEADER1", 0, 'M', Text, "Bank", 2}, {"WHEADER1", 0, 'N', Text, "Bankszámla", 2},
        {"WDETAIL1", 0, 'A', Text, "{WFIELD11}", 2}, {"WDETAIL1", 0, 'B', Text, "{WFIELD1}", 2},
        {"WDETAIL1", 0, 'C', Text, "{WFIELD2}", 2}, {"WDETAIL1", 0, 'D', Text, "{WFIELD4}", 2},
        {"WDETAIL1", 0, 'E', Text, "{WFIELD5}", 2}, {"WDETAIL1", 0, 'F', Text, "{WFIELD6}", 2},
        {"WDETAIL1", 0, 'G', Text, "{WFIELD12}", 2}, {"WDETAIL1", 0, 'H', Text, "{WFIELD13}", 2},
        {"WDETAIL1", 0, 'I', Text, "{WFIELD7}", 2}, {"WDETAIL1", 0, 'J', Text, "{WFIELD8}", 2},
        {"WDETAIL1", 0, 'K', Text, "{WFIELD9}", 2}, {"WDETAIL1", 0, 'L', Text, "{WFIELD10}", 2},
        {"WDETAIL1", 0, 'M', Text, "{WFDBANK}", 2}, {"WDETAIL1", 0, 'N', Text, "{WFDBANKSZAMLA}", 2},
        {"WDETAIL1", 0, 'O', TextIfFilled, "WFDINFO", 2}}},
    {{"NYITOTT_LISTA"}, {"WFDESDATIG", "WFDESDAT"}, {
        {"WHEADER1", 0, 'C', Text, "KINTLÉVŐSÉGEK", 3, 3},
        {"WHEADER1", 1, 'A', Text, "{WFDEVTOLIG}", 2},
        {"WHEADER1", 1, 'C', Text, "Esedékesség <= {WFDESDATIG}", 2, 4},
        {"WHEADER1", 3, 'A', Text, "Név", 2}, {"WHEADER1", 3, 'B', Text, "Irsz.", 2},
        {"WHEADER1", 3, 'C', Text, "Település", 2}, {"WHEADER1", 3, 'D', Text, "Cím", 2},
        {"WHEADER1", 3, 'E', Text, "Számlaszám", 2}, {"WHEADER1", 3, 'F', Text, "Számla kelte", 2},
        {"WHEADER1", 3, 'G', Text, "Esedékesség", 2}, {"WHEADER1", 3, 'H', Text, "Esedékesség éve", 2},
        {"WHEADER1", 3, 'I', Text, "Összeg", 2},
        {"WDETAIL1", 0, 'A', Text, "{WFDPNEV}", 2}, {"WDETAIL1", 0, 'B', Text, "{WFDIRSZ}", 2},
        {"WDETAIL1", 0, 'C', Text, "{WFDVAROS}", 2}, {"WDETAIL1", 0, 'D', Text, "{WFDCIM}", 2},
        {"WDETAIL1", 0, 'E', Text, "{WFDSZLASZAM}", 2}, {"WDETAIL1", 0, 'F', Text, "{WFDKELTE}", 2},
        {"WDETAIL1", 0, 'G', Text, "{WFDESDAT}", 2}, {"WDETAIL1", 0, 'H', Text, "{WFDESDAT|y}", 2},
        {"WDETAIL1", 0, 'I', Number, "WFDOSSZEG", 10}, {"WDETAIL1", 0, 'J', Text, "{WFDPNZ}", 2}}},
    {{"TELJSZAMLA3"}, {}, {
        {"WHEADER3", 0, 'A', Text, "SZÁMLA LISTA", 3, 3},
        {"WHEADER3", 1, 'A', Text, "Számlaszám:", 2}, {"WHEADER3", 1, 'B', Text, "{WFSZLATOL3}", 2},
        {"WHEADER3", 1, 'C', Text, "---", 2}, {"WHEADER3", 1, 'D', Text, "{WFSZLAIG3}", 2},
        {"WHEADER3", 3, 'A', Text, "No.", 2}, {"WHEADER3", 3, 'B', Text, "Teljesítés", 2},
        {"WHEADER3", 3, 'C', Text, "Kiállítás", 2}, {"WHEADER3", 3, 'D', Text, "Fiz.hat.", 2},
        {"WHEADER3", 3, 'E', Text, "Fiz.mód", 2}, {"WHEADER3", 3, 'F', Text, "Nettó", 2},
        {"WHEADER3", 3, 'G', Text, "Áfa", 2}, {"WHEADER3", 3, 'H', Text, "Bruttó", 2},
        {"WHEADER3", 3, 'I', Text, "Megjegyzés", 2}, {"WHEADER3", 3, 'J', Text, "Partner", 2},
        {"WDETAIL3", 0, 'A', Text, "{WFIELD24}", 2}, {"WDETAIL3", 0, 'B', Text, "{WFIELD31}", 2},
        {"WDETAIL3", 0, 'C', Text, "{WFIELD18}", 2}, {"WDETAIL3", 0, 'D', Text, "{WFIELD28}", 2},
        {"WDETAIL3", 0, 'E', Text, "{WFIELD29}", 2}, {"WDETAIL3", 0, 'F', Number, "WFIELD30", 10},
        {"WDETAIL3", 0, 'G', Number, "WFDAFA", 10}, {"WDETAIL3", 0, 'H', Number, "WFIELD26", 10},
        {"WDETAIL3", 0, 'I', Text, "{WFIELD25}", 2}, {"WDETAIL3", 0, 'J', Text, "{WFIELD27}", 2}}},
    {{"PARTNER_LISTA2"}, {}, {
        {"WHEADER1", 0, 'A', Text, "Vevőkód", 2}, {"WHEADER1", 0, 'B', Text, "Név", 2},
        {"WHEADER1", 0, 'C', Text, "Sales", 2}, {"WHEADER1", 0, 'D', Text, "", 2},
        {"WHEADER1", 0, 'E', Text, "Ország", 2}, {"WHEADER1", 0, 'F', Text, "Irsz", 2},
        {"WHEADER1", 0, 'G', Text, "Város", 2}, {"WHEADER1", 0, 'H', Text, "Cím", 2},
        {"WHEADER1", 0, 'I', Text, "Adószám", 2}, {"WHEADER1", 0, 'J', Text, "Eu.adószám", 2},
        {"WHEADER1", 0, 'K', Text, "Fiz.mód", 2}, {"WHEADER1", 0, 'L', Text, "Fiz.hat.idő", 2},
        {"WHEADER1", 0, 'M', Text, "Pénzem", 2}, {"WHEADER1", 0, 'N', Text, "Nyelv", 2},
        {"WHEADER1", 0, 'O', Text, "Bank", 2}, {"WHEADER1", 0, 'P', Text, "Bankszámla", 2},
        {"WDETAIL1", 0, 'A', Text, "{WFIELD11}", 2}, {"WDETAIL1", 0, 'B', Text, "{WFIELD1}", 2},
        {"WDETAIL1", 0, 'C', Text, "{WFIELD14}", 2}, {"WDETAIL1", 0, 'D', Text, "{WFIELD2}", 2},
        {"WDETAIL1", 0, 'E', Text, "{WFIELD29}", 2}, {"WDETAIL1", 0, 'F', Text, "{WFIELD4}", 2},
        {"WDETAIL1", 0, 'G', Text, "{WFIELD5}", 2}, {"WDETAIL1", 0, 'H', Text, "{WFIELD6}", 2},
        {"WDETAIL1", 0, 'I', Text, "{WFIELD12}", 2}, {"WDETAIL1", 0, 'J', Text, "{WFIELD13}", 2},
        {"WDETAIL1", 0, 'K', Text, "{WFIELD7}", 2}, {"WDETAIL1", 0, 'L', Number, "WFIELD8", 1},
        {"WDETAIL1", 0, 'M', Text, "{WFIELD9}", 2}, {"WDETAIL1", 0, 'N', Text, "{WFIELD10}", 2},
        {"WDETAIL1", 0, 'O', Text, "{WFDBANK}", 2}, {"WDETAIL1", 0, 'P', Text, "{WFDBANKSZAMLA}", 2}}},
    };
    return layouts;
}
// clang-format on

int WbColumn(char letter)
{
    return letter - 'A';
}

// A table text: {FIELD}, {FIELD|m} (two-digit month) and {FIELD|y} (first four
// characters of the trimmed value) replaced by the band's values.
QString WbExpand(const QString &content, const std::function<QString(const QString &)> &value)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z0-9_]+)(\\|[my])?\\}"));
    QString out;
    qsizetype last = 0;
    auto it = placeholder.globalMatch(content);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += content.mid(last, m.capturedStart() - last);
        QString v = value(m.captured(1));
        if (m.captured(2) == QLatin1String("|m") && v.size() == 1)
            v.prepend(QLatin1Char('0'));
        else if (m.captured(2) == QLatin1String("|y"))
            v = v.trimmed().left(4);
        out += v;
        last = m.capturedEnd();
    }
    return out + content.mid(last);
}

// An amount with its side ("1 250.00 T"): the amount, and the letters T and K.
void WbSideSplit(TWorkbookConverter &c, int column, int row, const QString &balance)
{
    QString amount, side;
    const QString compact = QString(balance).remove(QLatin1Char(' '));
    for (const QChar ch : compact) {
        if (QStringLiteral("TtKk").contains(ch))
            side += ch;
        else
            amount += ch;
    }
    c.NumberCell(column, row, 1, 1, amount);
    c.TextCell(column + 1, row, 2, 1, side);
}

double WbAmountOrZero(const QString &text)
{
    bool ok = false;
    const double v = TWorkbookConverter::NumberText(text).toDouble(&ok);
    return ok ? v : 0.0;
}

// Debit minus credit for asset and expense accounts (1, 2, 3, 5, 8), else
// credit minus debit.
double WbAccountBalance(const QString &account, const QString &debit, const QString &credit)
{
    const QString a = account.trimmed();
    if (a.isEmpty())
        return 0;
    const double d = WbAmountOrZero(debit), k = WbAmountOrZero(credit);
    return QStringLiteral("12358").contains(a.at(0)) ? d - k : k - d;
}

QString WbNumberText(double v)
{
    return QString::number(v, 'f', 2);
}

void RunTableLayout(TWorkbookConverter &c, const WbLayout &layout, int start, const QString &band)
{
    const std::set<QString> required([&] {
        std::set<QString> r;
        for (const char *f : layout.required)
            r.insert(QString::fromLatin1(f).toUpper());
        return r;
    }());
    auto value = [&](const QString &name) {
        return required.count(name.toUpper()) ? c.RequiredField(name) : c.Field(name);
    };
    for (const WbCell &cell : layout.cells) {
        if (band != QLatin1String(cell.band))
            continue;
        const int column = WbColumn(cell.column);
        const int row = start + cell.row;
        const QString content = QString::fromUtf8(cell.content);
        switch (cell.kind) {
        case Text:
            c.TextCell(column, row, cell.style, cell.span, WbExpand(content, value));
            break;
        case Number:
            c.NumberCell(column, row, cell.style, cell.span, value(content));
            break;
        case TextIfFilled:
            if (!value(content).trimmed().isEmpty())
                c.TextCell(column, row, cell.style, cell.span, value(content));
            break;
        case SideSplit:
            WbSideSplit(c, column, row, value(content));
            break;
        case Balance: {
            const QStringList f = content.split(QLatin1Char('|'));
            c.NumberCell(
                column, row, cell.style, cell.span,
                WbNumberText(WbAccountBalance(value(f.at(0)), value(f.at(1)), value(f.at(2)))));
            break;
        }
        case Keep:
            c.kept[content.toUpper()] = value(content);
            break;
        case KeptNumber:
            c.NumberCell(column, row, cell.style, cell.span, c.kept[content.toUpper()]);
            break;
        case SignedTotal:
            c.NumberCell(column, row, cell.style, cell.span,
                         value(content)
                             .remove(QLatin1Char(' '))
                             .replace(QLatin1Char('T'), QLatin1Char('-'))
                             .remove(QLatin1Char('K')));
            break;
        }
    }
}

// ------------------------------------------------ VSZANALTETEL

void DueAccountLayout(TWorkbookConverter &c, int start, const QString &band)
{
    auto req = [&c](const char *name) { return c.RequiredField(QLatin1String(name)); };
    auto text = [&c](char column, int row, const QString &t, int span = 1) {
        c.TextCell(WbColumn(column), row, 2, span, t);
    };
    auto number = [&c](char column, int row, const QString &t) {
        c.NumberCell(WbColumn(column), row, 1, 1, t);
    };
    QString &invoiceKey = c.kept[QStringLiteral("INVOICEKEY")];
    int r = start;
    if (band == QLatin1String("WHEADER4")) {
        const QString title = QStringLiteral("VEVŐ - SZÁLLÍTÓ FOLYÓSZÁMLA");
        text('A', r,
             c.HasField(QStringLiteral("WFPENZNEM1"))
                 ? title + QStringLiteral(" (") + c.Field(QStringLiteral("WFPENZNEM1")) +
                       QLatin1Char(')')
                 : title,
             17);
        text('A', r + 1,
             req("WFCEG0") + QStringLiteral("    Fökönyvi számla:") + req("WFIELD21") +
                 QStringLiteral(" készült:") + req("WFIELD22") + QLatin1Char(' ') +
                 req("WFKELTE0") + QStringLiteral(" Könyvelési időszak: ") + req("WFEV0") +
                 QLatin1Char(' ') + req("WFHOTOL0") + QLatin1Char('-') + req("WFHOIG0"),
             17);
        text('A', r + 2,
             req("WFCSAKNYITOTT0") + QStringLiteral(" Esedékesség:") + req("WFESDATTOL0") +
                 QLatin1Char('-') + req("WFESDATIG0"),
             17);
        text('A', r + 3, req("WFFELDELV0") + QStringLiteral(" Munkaszám:") + req("WFMSZMASZK0"),
             17);
        text('A', r + 4, QStringLiteral("Partner"));
        text('B', r + 4, QStringLiteral("Inditó bizonylat"), 8);
        text('J', r + 4, QStringLiteral("Bank"), 2);
        text('L', r + 4, QStringLiteral("Készpénz"), 2);
        text('N', r + 4, QStringLiteral("Kiegyenlítés"), 2);
        text('P', r + 4, QStringLiteral("Egyenleg"), 2);
        text('R', r + 4, QStringLiteral("Partner"), 2);
        text('T', r + 4, QStringLiteral("Lista össz."), 2);
        const char *const headings[] = {
            "Számlaszám", " ",   "Határidő",  "Eredeti bsz.", "Szla.kelte", "Telj.kelte",
            "Érték",      "T/K", "Biz.szám",  "Dátum",        "Biz.szám",   "Dátum",
            "Összeg",     "T/K", "Összeg",    "T/K",          "Egyenleg",   "T/K",
            "Egyenleg",   "T/K", "Megjegyzés"};
        char column = 'B';
        for (const char *h : headings)
            text(column++, r + 5, QString::fromUtf8(h));
    } else if (band == QLatin1String("WHEADER5")) {
        text('A', r, req("WFIELD20"));
        c.Sheet().SetLastRow(c.Sheet().LastRow() - 1);
    } else if (band == QLatin1String("WDETAIL3")) {
        const QString voucherNumber = req("WFBIZSZAM");
        const bool debit = req("WFOSSZEGHUF").trimmed() != QLatin1String("0.00");
        if (!voucherNumber.isEmpty()) {
            invoiceKey = req("WFNAPLO") + QLatin1Char(' ') + voucherNumber;
            text('B', r, invoiceKey);
            text('D', r, req("WFESDAT"));
            number('H', r, debit ? req("WFOSSZEGHUF") : req("WFKOSSZEGHUF"));
            text('I', r, debit ? QStringLiteral("T") : QStringLiteral("K"));
            text('J', r, QString());
            text('L', r, QString());
        } else {
            const QString journal = req("WFKNAPLO");
            const bool bank = journal.startsWith(QLatin1Char('F'));
            // The first settlement shares the row of its invoice.
            if (r > 0 && c.CellText(WbColumn('J'), r - 1).isEmpty() &&
                c.CellText(WbColumn('L'), r - 1).isEmpty())
                --r;
            const QString voucher = journal + QLatin1Char(' ') + req("WFKBIZSZAM");
            text(bank ? 'J' : 'L', r, voucher);
            text(bank ? 'K' : 'M', r, req("WFKDATUM"));
            text(bank ? 'L' : 'J', r, QString());
            number('N', r, debit ? req("WFOSSZEGHUF") : req("WFKOSSZEGHUF"));
            text('O', r, debit ? QStringLiteral("T") : QStringLiteral("K"));
        }
        text('V', r, c.Field(QStringLiteral("WFSzoveg")));
    } else if (band == QLatin1String("WFOOTER5")) {
        r = start - 1;
        const bool credit = !req("WFSZTE").trimmed().isEmpty();
        number('P', r, credit ? req("WFSZTE") : req("WFSZKE"));
        text('Q', r, credit ? QStringLiteral("K") : QStringLiteral("T"));
        int found = 0;
        for (int row = r; row >= 1; --row)
            if (c.CellText(WbColumn('B'), row) == invoiceKey) {
                found = row;
                break;
            }
        const QString own = req("WFEBIZSZAM");
        QString e = own, f = own, g = own;
        if (own.contains(QLatin1String("Ebizszam:"))) {
            const qsizetype colon = own.indexOf(QLatin1Char(':'));
            const qsizetype end = own.indexOf(QLatin1String("  Biz.kelte:"));
            e = end < 0 ? QString() : own.mid(colon + 1, end - colon);
        }
        if (const qsizetype k = own.indexOf(QLatin1String("kelte:")); k >= 0) {
            const QString rest = own.mid(k + 6, 20);
            const qsizetype blank = rest.indexOf(QLatin1Char(' '));
            f = blank < 0 ? QString() : rest.left(blank + 1);
        }
        if (const qsizetype k = own.indexOf(QLatin1String("dat.:")); k >= 0) {
            const QString rest = own.mid(k + 5, 20);
            const qsizetype close = rest.indexOf(QLatin1Char(')'));
            g = close < 0 ? QString() : rest.left(close);
        }
        c.TextCell(WbColumn('E'), found, 1, 1, e);
        c.TextCell(WbColumn('F'), found, 1, 1, f);
        c.TextCell(WbColumn('G'), found, 1, 1, g);
    } else if (band == QLatin1String("WFOOTER4")) {
        r = start - 1;
        const bool credit = !req("WFPTE").isEmpty();
        number('R', r, credit ? req("WFPTE") : req("WFPKE"));
        text('S', r, credit ? QStringLiteral("K") : QStringLiteral("T"));
    } else if (band == QLatin1String("WFOOTER6")) {
        text('A', r, QStringLiteral("Lista összesen"), 10);
        const bool credit = !req("WFVTE").isEmpty();
        number('T', r, credit ? req("WFVTE") : req("WFVKE"));
        text('U', r, credit ? QStringLiteral("K") : QStringLiteral("T"));
    }
}

// ------------------------------------------------ AFAANAL

QStringList WbWords(const QString &text, int minimumBlanks)
{
    static const QRegularExpression one(QStringLiteral(" +"));
    static const QRegularExpression two(QStringLiteral(" {2,}"));
    QStringList words;
    for (const QString &w : text.split(minimumBlanks >= 2 ? two : one))
        if (!w.trimmed().isEmpty())
            words << w.trimmed();
    return words;
}

// The line of a VAT type cut at its fixed columns.
QStringList WbFixedColumns(const QString &value)
{
    static const int starts[] = {1, 10, 13, 16, 27, 42, 51, 53, 59, 69, 78, 88, 97, 107, 116};
    const QString v = value.trimmed();
    QStringList pieces;
    for (size_t i = 0; i < std::size(starts); ++i) {
        const int from = starts[i] - 1;
        const QString piece =
            (i + 1 < std::size(starts) ? v.mid(from, starts[i + 1] - starts[i]) : v.mid(from))
                .trimmed();
        if (i < 14 || !piece.isEmpty())
            pieces << piece;
    }
    return pieces;
}

bool WbConverts(const QString &text)
{
    try {
        TWorkbookConverter::NumberOf(text);
        return true;
    } catch (const TWorkbookStop &) {
        return false;
    }
}

void VatAnalyticsLayout(TWorkbookConverter &c, int start, const QString &band)
{
    const bool eafa = c.Mode() == QLatin1String("EAFA");
    auto req = [&c](const char *name) { return c.RequiredField(QLatin1String(name)); };
    auto field = [&c](const char *name) { return c.Field(QLatin1String(name)); };
    auto text = [&c](int column, int row, const QString &t, int style = 2, int span = 1) {
        c.TextCell(column, row, style, span, t);
    };
    const int r = start;
    if (band == QLatin1String("WHEADER1")) {
        text(WbColumn('E'), r, QStringLiteral("ÁFA ANALITIKA"), 3, 2);
        text(WbColumn('I'), r, field("WFIELDKELT"), 2, 2);
        text(0, r + 1, field("WFIELD1"), 2, 8);
        text(0, r + 2, field("WFIELD2"), 2, 8);
        text(0, r + 3, field("WFIELD3"), 2, 8);
        text(WbColumn('E'), r + 4, field("WFIELDIDOSZAK"), 2, 2);
        text(WbColumn('E'), r + 5, field("WFIELDTIPUS"), 2, 2);
    } else if (band == QLatin1String("WHEADERAFATIP")) {
        const QString name = req("WFIELDTIPUSNEV");
        if (name.trimmed().toUpper().remove(QLatin1Char(' ')) == QStringLiteral("ÖSSZESITÉS"))
            c.summary = true;
        text(0, r, name, 3, 3);
        text(WbColumn('F'), r, field("WFIELDTIPUSIDOSZAK"), 2, 3);
        if (c.summary)
            return;
        text(0, r + 1, QStringLiteral("Biz.kelte"));
        text(1, r + 1, QStringLiteral("Év"));
        text(2, r + 1, QStringLiteral("Napló"));
        text(3, r + 1, QStringLiteral("Biz.szám"), 2, eafa ? 1 : 2);
        if (eafa)
            text(4, r + 1, QStringLiteral("Ebiz.szám"));
        text(5, r + 1, QStringLiteral("Telj.kelte"));
        text(6, r + 1, QStringLiteral("Fiz.mód"));
        text(7, r + 1, QStringLiteral("TeApEuEva"));
        const QStringList words = WbWords(req("WFIELDTIPUSFEJ1"), 1);
        int column = WbColumn('I');
        bool rates = false;
        for (const QString &w : words) {
            rates = rates || w.contains(QLatin1Char('%'));
            if (!rates)
                continue;
            if (w.indexOf(QLatin1Char('%')) >= 1) {
                text(column, r + 1, w, 2, 2);
                text(column, r + 2, QStringLiteral("Alap"));
                text(column + 1, r + 2, QStringLiteral("ÁFA"));
                column += 2;
            } else {
                text(column++, r + 1, w);
            }
        }
        if (eafa) {
            text(column, r + 1, QStringLiteral("Partner"));
            text(column + 1, r + 1, QStringLiteral("Adószám"));
        }
    } else if (band == QLatin1String("WDETAILAFATIP")) {
        const QString line = req("WFIELDANALSOR1");
        if (c.summary) {
            const QStringList words = WbWords(line, 2);
            qsizetype first = 0;
            while (first < words.size() && !TWorkbookConverter::IsNumericText(words.at(first)))
                ++first;
            const QString label = words.mid(0, first).join(QString());
            if (!label.isEmpty())
                text(0, r, label, 2, 2);
            int column = WbColumn('C');
            for (qsizetype i = first; i < words.size(); ++i, ++column) {
                if (TWorkbookConverter::IsNumericText(words.at(i)))
                    c.NumberCell(column, r, 1, 1, words.at(i));
                else
                    text(column, r, words.at(i));
            }
            return;
        }
        int row = r;
        if (!line.left(4).trimmed().isEmpty()) {
            QStringList pieces = WbFixedColumns(line);
            if (pieces.size() > 14)
                pieces[14].remove(QLatin1Char('.'));
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i < 8)
                    text(int(i), row, pieces.at(i));
                else
                    c.NumberCell(int(i), row, 1, 1, pieces.at(i));
            }
        } else if (!eafa) {
            text(0, row, line);
        } else {
            --row;
            text(WbColumn('E'), row, line);
        }
        const QString second = req("WFIELDANALSOR2");
        QStringList parts;
        if (const qsizetype at = second.lastIndexOf(QLatin1String(": ")); at >= 0)
            parts << second.left(at).trimmed() << second.mid(at + 2).trimmed();
        else
            parts << second.trimmed();
        int column = eafa ? WbColumn('P') : 0;
        for (const QString &p : parts)
            if (!p.isEmpty())
                text(column++, eafa ? row : row + 1, p);
    } else if (band == QLatin1String("WFOOTERAFATIP")) {
        const QStringList sum = WbWords(req("WFIELDTIPUSSUM"), 1);
        if (sum.size() > 2) {
            text(0, r, sum.mid(0, 3).join(QLatin1Char(' ')), 2, 3);
            for (qsizetype k = 3; k < sum.size(); ++k) {
                const QString t = QString(sum.at(k)).remove(QLatin1Char('.'));
                if (WbConverts(t))
                    c.NumberCell(int(k) + 5, r, 1, 1, t);
                else
                    text(int(k), r, sum.at(k), 1);
            }
        }
        const QStringList second = WbWords(req("WFIELDTIPUSSUM2"), 1);
        if (second.size() >= 2 && second.first().toUpper().startsWith(QLatin1String("KORR"))) {
            text(0, r + 1, second.first(), 2, 3);
            for (qsizetype k = 1; k < second.size(); ++k) {
                const QString t = QString(second.at(k)).remove(QLatin1Char('.'));
                if (WbConverts(t))
                    c.NumberCell(int(k) + 7, r + 1, 1, 1, t);
                else
                    text(int(k) + 2, r + 1, second.at(k), eafa ? 0 : 1);
            }
        } else {
            for (qsizetype k = 0; k < second.size(); ++k)
                text(int(k), r + 1, second.at(k), 1);
        }
        text(0, r + 2, field("WFIELDTIPUSSUM3"), 2, 8);
    }
}

} // namespace

void RunWorkbookLayout(TWorkbookConverter &converter, int startRow, const QString &bandId)
{
    if (bandId.isEmpty())
        return;
    const QString &report = converter.ReportId();
    if (report == QLatin1String("VSZANALTETEL")) {
        DueAccountLayout(converter, startRow, bandId);
        return;
    }
    if (report == QLatin1String("AFAANAL")) {
        VatAnalyticsLayout(converter, startRow, bandId);
        return;
    }
    for (const WbLayout &layout : WorkbookTableLayouts())
        for (const char *id : layout.reports)
            if (report == QLatin1String(id)) {
                RunTableLayout(converter, layout, startRow, bandId);
                return;
            }
}

} // namespace reportprinter
