#pragma once
// The run of the hand-over import: its settings, the work copy of the file,
// the parse through the import handler, the work numbers the imported lines
// use, the rename of the source and the log. One workstation of a company at
// a time runs it: the run holds the server lock "<database>:xmlimport".
//
//     XmlImportRequest r{company, master};
//     r.settings = LoadXmlImportSettings();  r.source = file;  r.showError = ...;
//     const XmlImportResult done = RunHandoverImport(r);
//     if (done.busy) ...;  // another workstation is importing

#include "exchange/handoverimport.h"
#include "exchange/paymentmodemap.h"

#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

inline const QString kXmlImportRun = QStringLiteral("xmlimport");
inline const QString kXmlImportBusy = QStringLiteral(
    "A bizonylatok beolvasása egy másik munkaállomáson éppen fut, próbálja meg később!");
inline const QString kXmlFileMissing = QStringLiteral("Nincs meg az XML file");

struct XmlImportSettings {
    // WZUNOUSER.INI [XMLIMP]
    QString file = QStringLiteral("xml\\");
    QString overwriteMode = QStringLiteral("E");
    QString folder = QStringLiteral("xml\\");
    int partnerMatching = 0;
    // sema/<company database>/xmlimp.ini [XMLIMP]
    QString mode = QStringLiteral("Normal");
    QString workNumberPartners;
    QString server; // INETSRV: no default
    QString remoteFolder;
    bool conversion = false;
    bool partnerOverwrite = true;
    Tfmkonva conversionTable;
};

XmlImportSettings LoadXmlImportSettings();
// Both files and the conversion table; "MLTK" is stored as "MLT".
void SaveXmlImportSettings(const XmlImportSettings &settings);
void SaveConversionTable(const Tfmkonva &table);
// INETDIR alone (trimmed), as "&Kiválaszt" stores it.
void SaveRemoteFolder(const QString &folder);

// The workstation's files of the run.
QString XmlImportWorkCopyPath(); // PrivateDir xmlimport.xml
QString XmlImportFetchedPath();  // PrivateDir inetfeladas.xml
QString XmlImportLogPath();      // PrivateDir ImpXMLlog.txt

// The number of "</" and "/>" in every line but the last, and the file's
// code page (852 unless its first line names "8859").
int ScanHandoverFile(const QString &fileName, int &codePage);
// The work copy: leading empty lines dropped, a file of one line split
// before every "</". False with the reason when it cannot be written.
bool WriteImportWorkCopy(const QString &source, const QString &workCopy, QString &error);
// The source's name upper-cased, cut before ".XML", ".bak" added; the folder stays.
QString HandoverBakName(const QString &source);
// A MUNKASZA row (FELH "XMLIMP") for every year and work number of BIZTET
// that has none; one statement.
void TopUpWorkNumbers(TUniSQLDatabase &company);

struct XmlImportRequest {
    TUniSQLDatabase &company;
    TUniSQLDatabase &master;
    XmlImportSettings settings{};
    bool fromService = false;
    QString source{};     // the file, or the remote path
    bool rename = true;
    QString companyName{};
    std::function<void(const QString &text, const QString &detail)> showError{};
    std::function<bool(const QString &, const QString &, const QString &, const QString &)> ask{};
    std::function<void(const QString &)> status{};
    std::function<void(int maximum)> progressStart{};
    std::function<void()> progress{};
    AskMissingRate askRate{};
};

struct XmlImportResult {
    bool busy = false;   // another workstation holds the run
    bool stopped = false; // the service's answer stopped the run before the file
    QStringList log;
    int vouchers = 0;
    XmlImportSettings settings; // as stored by the run
};

// Steps of the import form's "&Rendben" after its question.
XmlImportResult RunHandoverImport(const XmlImportRequest &request);

} // namespace wz
