#include "exchange/xmlimportrun.h"

#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/textfile.h"
#include "exchange/fileservice.h"
#include "exchange/handoverformat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wz {

namespace {

const QString kSection = QStringLiteral("XMLIMP");

QString PrivateFile(const QString &name)
{
    return QDir(ProgramSettings().PrivateDir).filePath(name);
}

QString Now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

} // namespace

QString XmlImportWorkCopyPath()
{
    return PrivateFile(QStringLiteral("xmlimport.xml"));
}
QString XmlImportFetchedPath()
{
    return PrivateFile(QStringLiteral("inetfeladas.xml"));
}
QString XmlImportLogPath()
{
    return PrivateFile(QStringLiteral("ImpXMLlog.txt"));
}

XmlImportSettings LoadXmlImportSettings()
{
    XmlImportSettings s;
    const TBigIniFile user(UserSettingsPath());
    s.file = user.ReadString(kSection, QStringLiteral("XML"), s.file);
    s.overwriteMode = user.ReadString(kSection, QStringLiteral("FIRMOD"), s.overwriteMode);
    s.folder = user.ReadString(kSection, QStringLiteral("XMLDIR"), s.folder);
    s.partnerMatching = user.ReadInteger(kSection, QStringLiteral("PARTKEZMOD"), 0);
    const TBigIniFile company(XmlImportSettingsPath());
    s.mode = company.ReadString(kSection, QStringLiteral("VERZIO"), s.mode);
    s.workNumberPartners = company.ReadString(kSection, QStringLiteral("MSZPAZON"), QString());
    s.server = company.ReadString(kSection, QStringLiteral("INETSRV"), QString());
    s.remoteFolder = company.ReadString(kSection, QStringLiteral("INETDIR"), QString());
    s.conversion = company.ReadYesNo(kSection, QStringLiteral("FIZMODKONV"), false);
    s.partnerOverwrite = company.ReadYesNo(kSection, QStringLiteral("PARTFELULIR"), true);
    s.conversionTable = LoadPaymentModeMap();
    return s;
}

void SaveXmlImportSettings(const XmlImportSettings &s)
{
    {
        TBigIniFile user(UserSettingsPath());
        user.WriteString(kSection, QStringLiteral("XML"), s.file);
        user.WriteString(kSection, QStringLiteral("FIRMOD"), s.overwriteMode);
        user.WriteString(kSection, QStringLiteral("XMLDIR"), s.folder);
        user.WriteInteger(kSection, QStringLiteral("PARTKEZMOD"), s.partnerMatching);
    }
    QDir().mkpath(QFileInfo(XmlImportSettingsPath()).absolutePath());
    TBigIniFile company(XmlImportSettingsPath());
    company.WriteString(kSection, QStringLiteral("VERZIO"),
                        s.mode == kImportModeMltk ? kImportModeMlt : s.mode);
    company.WriteString(kSection, QStringLiteral("MSZPAZON"), s.workNumberPartners);
    company.WriteString(kSection, QStringLiteral("INETSRV"), s.server);
    company.WriteString(kSection, QStringLiteral("INETDIR"), s.remoteFolder.trimmed());
    company.WriteYesNo(kSection, QStringLiteral("FIZMODKONV"), s.conversion);
    company.WriteYesNo(kSection, QStringLiteral("PARTFELULIR"), s.partnerOverwrite);
    SavePaymentModeMap(s.conversionTable, company);
}

void SaveConversionTable(const Tfmkonva &table)
{
    QDir().mkpath(QFileInfo(XmlImportSettingsPath()).absolutePath());
    TBigIniFile company(XmlImportSettingsPath());
    SavePaymentModeMap(table, company);
}

void SaveRemoteFolder(const QString &folder)
{
    QDir().mkpath(QFileInfo(XmlImportSettingsPath()).absolutePath());
    TBigIniFile company(XmlImportSettingsPath());
    company.WriteString(kSection, QStringLiteral("INETDIR"), folder.trimmed());
}

int ScanHandoverFile(const QString &fileName, int &codePage)
{
    codePage = handover::CodePage852;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    bool first = true;
    QByteArray previous;
    bool havePrevious = false;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        if (first) {
            codePage = HandoverCodePage(line);
            first = false;
        }
        if (havePrevious)
            count += int(previous.count("</") + previous.count("/>"));
        previous = line;
        havePrevious = true;
    }
    return count;
}

bool WriteImportWorkCopy(const QString &source, const QString &workCopy, QString &error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    QFile out(workCopy);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = out.errorString();
        return false;
    }
    auto chopped = [](QByteArray line) {
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return line;
    };
    QByteArray firstLine;
    while (!in.atEnd()) {
        firstLine = chopped(in.readLine());
        if (!firstLine.trimmed().isEmpty())
            break;
        firstLine.clear();
    }
    QByteArray next;
    bool more = false;
    while (!in.atEnd()) {
        next = in.readLine();
        more = true;
        break;
    }
    bool ok = true;
    if (!more) {
        // One line: each end tag on a line of its own.
        QByteArray split = firstLine;
        split.replace("</", "\r\n</");
        ok = out.write(split + "\r\n") >= 0;
    } else {
        ok = out.write(firstLine + "\r\n") >= 0 && out.write(chopped(next) + "\r\n") >= 0;
        while (ok && !in.atEnd())
            ok = out.write(chopped(in.readLine()) + "\r\n") >= 0;
    }
    if (!ok || !out.flush()) {
        error = out.errorString();
        return false;
    }
    return true;
}

QString HandoverBakName(const QString &source)
{
    const QFileInfo info(source);
    QString name = info.fileName().toUpper();
    const qsizetype at = name.indexOf(QLatin1String(".XML"));
    if (at >= 0)
        name = name.left(at);
    const QString folder = source.left(source.size() - info.fileName().size());
    return folder + name + QStringLiteral(".bak");
}

void TopUpWorkNumbers(TUniSQLDatabase &company)
{
    SqlExec(company,
            QStringLiteral("INSERT INTO MUNKASZA (EV, GYAZON, FELDAT, MODDAT, FELH)"
                           " SELECT DISTINCT t.EV, t.GYAZON1, CURDATE(), CURDATE(), 'XMLIMP'"
                           " FROM BIZTET t WHERE NOT EXISTS (SELECT 1 FROM MUNKASZA m"
                           " WHERE m.EV=t.EV AND m.GYAZON=t.GYAZON1)"));
}

XmlImportResult RunHandoverImport(const XmlImportRequest &r)
{
    XmlImportResult result;
    result.settings = r.settings;
    XmlImportSettings &settings = result.settings;
    auto showError = [&r](const QString &text, const QString &detail) {
        if (r.showError)
            r.showError(text, detail);
    };
    TNamedRunLock lock(r.company, kXmlImportRun);
    if (!lock.Held()) {
        result.busy = true;
        showError(kXmlImportBusy, lock.Holder());
        return result;
    }

    TFeladasImportState state;
    FeladasImportOptions &o = state.options;
    o.attachmentTable = TableExists(r.company, QStringLiteral("MELLEKL"));
    const QList<QStringList> ceg = SqlTextRows(
        r.company, QStringLiteral("SELECT ARFBANK, ARFTIP FROM CEG ORDER BY EV DESC LIMIT 1"));
    if (!ceg.isEmpty()) {
        o.rateBank = ceg.first().value(0).left(20).trimmed();
        const int kind = ceg.first().value(1).trimmed().toInt();
        o.rateKind = kind == 0 ? QStringLiteral("K") : kind == 1 ? QStringLiteral("E")
                                                                 : QStringLiteral("V");
    }
    QString source = r.source.trimmed();
    if (r.fromService) {
        const RemoteFetch fetch = FetchRemoteHandover(settings.server, source, XmlImportFetchedPath());
        if (!fetch.ok) {
            showError(fetch.error, fetch.detail);
            // A request that failed finds no file; an answer that is no file stops here.
            if (fetch.error != kFileServiceCommunication && fetch.error != kFileServiceMissing) {
                result.stopped = true;
                return result;
            }
            QFile::remove(XmlImportFetchedPath());
        }
        source = XmlImportFetchedPath();
        if (fetch.ok)
            settings.folder = QFileInfo(source).absolutePath() + QLatin1Char('/');
    } else {
        settings.folder = QFileInfo(source).absolutePath() + QLatin1Char('/');
    }
    o.overwriteMode = settings.overwriteMode;
    o.partnerMatching = settings.partnerMatching;
    o.partnerOverwrite = settings.partnerOverwrite;
    o.paymentModeConversion = settings.conversion;
    o.paymentModeMap = settings.conversionTable;
    o.mode = settings.mode;
    o.workNumberPartners = settings.workNumberPartners;
    o.companyAlias = ProgramSettings().CompanyAlias;
    state.ask = r.ask;
    state.status = r.status;
    state.progress = r.progress;
    state.askRate = r.askRate;

    int codePage = handover::CodePage852;
    const int steps = ScanHandoverFile(source, codePage);
    if (r.progressStart)
        r.progressStart(steps);

    // ImportFile.
    QStringList &log = result.log;
    log << QStringLiteral(" ") + source + QStringLiteral(" beolvasása start ") + Now()
        << QStringLiteral(" ") + r.companyName << QString();
    const QString work = XmlImportWorkCopyPath();
    QString why;
    if (!QFileInfo::exists(source)) {
        showError(kXmlFileMissing, QString());
    } else if (QFile::remove(work), QFileInfo::exists(work)) {
        showError(QStringLiteral("HIBA: Nem lehet törölni az állományt. "), work);
    } else {
        if (r.status)
            r.status(QStringLiteral("Bizonylatok generálása folyamatban..."));
        if (!WriteImportWorkCopy(source, work, why)) {
            showError(QStringLiteral("HIBA: Nem lehet létrehozni az állományt. "), work + QStringLiteral(": ") + why);
        } else {
            SaveXmlImportSettings(settings);
            const HandoverFileCheck check = CheckHandoverFile(work, codePage);
            if (!check.ok) {
                showError(check.message, source);
                log << check.message;
            } else {
                ImportHandoverFile(r.company, r.master, work, codePage, state);
                log << state.log;
                if (!state.error.isEmpty())
                    showError(state.error, QString());
                if (r.rename && !r.fromService) {
                    const QString bak = HandoverBakName(source);
                    QFile::remove(bak);
                    QFile::rename(source, bak);
                }
            }
        }
    }
    result.vouchers = state.voucherCount;
    log << QStringLiteral("XML beolvasás vége. ") + Now()
        << QStringLiteral("XML -böl olvasott Bizonylatok darabszáma:") +
               QString::number(state.voucherCount)
        << QString() << QStringLiteral("Ez a file: ") + XmlImportLogPath();
    SaveStringsToFile(log, XmlImportLogPath());
    TopUpWorkNumbers(r.company);
    return result;
}

} // namespace wz
