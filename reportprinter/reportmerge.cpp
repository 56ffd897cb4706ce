#include "reportprinter/reportmerge.h"

#include "core/forms/busycursor.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/text/texthelpers.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/pagepainter.h"
#include "reportprinter/previewsettings.h"
#include "reportprinter/reportcodepage.h"
#include "reportprinter/reportdatafile.h"
#include "reportprinter/reportmessages.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

namespace {

QString folderOf(const QString &file)
{
    return QFileInfo(file).absolutePath() + QLatin1Char('/');
}

// Two names of one file: the same text, or the same file on the disk.
bool sameFile(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QFileInfo fa(wz::ResolvePath(a)), fb(wz::ResolvePath(b));
    if (fa.absoluteFilePath() == fb.absoluteFilePath())
        return true;
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

} // namespace

TMergeScale TMergeScale::FromSettings(const TFtPreviewSettings &settings)
{
    TMergeScale s;
    if (settings.templateScaling) {
        s.xs = 0.3 * settings.xMultiplier / 100;
        s.ys = 0.25 * settings.yMultiplier / 100;
    }
    return s;
}

QString FormatCsvValue(const QString &text)
{
    QString result;
    int odd = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') {
            result += c;
        } else if (u == '.' || u == ',') {
            result += QLatin1Char(',');
            ++odd;
        } else if ((u == '+' || u == '-') && result.isEmpty()) {
            result += c;
        } else if (u == ' ' || u == 0xA0) {
            continue;
        } else {
            odd = 2;
        }
    }
    if (odd > 1)
        return QLatin1Char('"') + wz::SpreadsheetText(text) + QLatin1Char('"');
    return result;
}

TReportMerge::TReportMerge(const TTemplate &t, TMergeScale s) : tpl(t), scale(s)
{
}

TReportMerge::~TReportMerge() = default;

QString TReportMerge::valueOf(const QString &name, bool *found) const
{
    const auto it = values.constFind(name.toUpper());
    if (found)
        *found = it != values.constEnd();
    return it != values.constEnd() ? *it : QString();
}

void TReportMerge::setValue(const QString &name, const QString &value)
{
    values.insert(name.toUpper(), value);
}

void TReportMerge::processEventsNowAndThen()
{
    // The page store lets the window breathe as it adds elements; lines that
    // add nothing (values, bands without a section) are covered here.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastEvents < 50)
        return;
    lastEvents = now;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

TMergeOutcome TReportMerge::MergeReportData(const QString &file, TFtPreview &target, TMergeMode m)
{
    dataFile = file;
    store = &target;
    mode = m;
    if (!wz::FileExistsAnyCase(dataFile))
        return TMergeOutcome::NoDataFile;
    TReportDataReader reader;
    if (!reader.Open(dataFile)) {
        wz::ShowError(reader.ErrorString(), dataFile);
        return TMergeOutcome::Failed;
    }
    wz::BusyCursor busy;

    // A cancel of an earlier run must not stop this one before it begins.
    store->Cancel = false;
    if (mode == TMergeMode::GR) {
        store->XmlHook = [this](const QString &t) { ExportReportXml(t); };
        store->CsvHook = [this](const QString &t) { ExportReportCsv(t); };
        store->BeginDocument(dataFile, folderOf(wz::ResolvePath(dataFile)));
        bottom = 0.9 * TFtPreview::PageHeight();
    } else {
        workFile = std::make_unique<QFile>(folderOf(wz::ResolvePath(dataFile)) +
                                           QString::fromLatin1(MergeWorkFileName));
        if (!workFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            wz::ShowError(workFile->errorString(), workFile->fileName());
            workFile.reset();
            return TMergeOutcome::Failed;
        }
        bottom = 255;
    }
    position = bottom + 100;
    pageNumber = 0;
    reportHeader.clear();
    repeatHeaders.clear();
    groups.clear();
    values.clear();
    fillingNewPage = 0;
    failed = false;
    failedHeader.clear();
    lastEvents = QDateTime::currentMSecsSinceEpoch();

    QString currentBand;
    TReportLine line;
    while (!store->Cancel && !failed && reader.Next(line)) {
        switch (line.kind) {
        case TReportLineKind::NewPage:
            position = bottom + 10;
            break;
        case TReportLineKind::HeaderBegin:
            currentBand = line.name;
            if (groups.empty()) {
                reportHeader = line.name;
            } else {
                repeatHeaders << line.name;
                ++groups.back().headers;
            }
            break;
        case TReportLineKind::GroupBegin:
            groups.push_back({line.name, 0});
            break;
        case TReportLineKind::DetailBegin:
        case TReportLineKind::FooterBegin:
            currentBand = line.name;
            break;
        case TReportLineKind::BandEnd:
            RenderSection(currentBand);
            break;
        case TReportLineKind::GroupEnd:
            // A closing group takes all of its headers off the repeat list;
            // a close with no group open is ignored.
            if (!groups.empty()) {
                for (int i = 0; i < groups.back().headers && !repeatHeaders.isEmpty(); ++i)
                    repeatHeaders.removeLast();
                groups.pop_back();
            }
            break;
        case TReportLineKind::Value:
            setValue(line.name, line.value);
            break;
        case TReportLineKind::Ignored:
            break;
        }
        processEventsNowAndThen();
    }
    reader.Close();

    bool written = true;
    if (mode == TMergeMode::GR) {
        store->EndDocument();
    } else {
        written = workFile->error() == QFileDevice::NoError;
        const QString error = workFile->errorString(), name = workFile->fileName();
        workFile->close();
        workFile.reset();
        if (!written)
            wz::ShowError(error, name);
    }
    if (failed) {
        wz::ShowError(QStringLiteral("A \"%1\" fejléc nem fér el egy lapon.").arg(failedHeader),
                      QStringLiteral("A lista feldolgozása leállt."));
        return TMergeOutcome::Failed;
    }
    if (!written)
        return TMergeOutcome::Failed;
    return store->Cancel ? TMergeOutcome::Cancelled : TMergeOutcome::Done;
}

void TReportMerge::pageBreak(const QString &bandName)
{
    // A break while the headers of a fresh page are being placed means they
    // do not fit on one page together: every further page would only repeat
    // them.
    if (fillingNewPage > 0) {
        failed = true;
        failedHeader = bandName;
        return;
    }
    ++pageNumber;
    store->NewPage();
    position = 0;
    ++fillingNewPage;
    if (pageNumber == 1 && !reportHeader.isEmpty() && reportHeader != bandName)
        RenderSection(reportHeader);
    const QStringList headers = repeatHeaders;
    for (const QString &h : headers) {
        if (failed)
            break;
        if (h != bandName)
            RenderSection(h);
    }
    --fillingNewPage;
}

void TReportMerge::RenderSection(const QString &bandName)
{
    if (failed)
        return;
    const TTemplateSection *section = tpl.FindSection(bandName);
    if (!section)
        return;
    const double height = section->height * scale.ys;
    if (mode == TMergeMode::GR) {
        if (height + position > bottom || position + section->minSpace > bottom) {
            pageBreak(bandName);
            if (failed)
                return;
        }
        if (section->frame) {
            store->PenWidth = section->borderWidth;
            const double left = section->left * scale.xs;
            const double right = (section->left + section->width) * scale.xs;
            if (left - 2 > 0 && position - 2 > 0)
                store->AddRectangle(left - 2, position - 2, right + 2, position + height + 2);
            else
                store->AddRectangle(left, position, right, position + height);
        }
    } else {
        csvLine = '"' + reportprinter::EncodeReportText(bandName) + "\";";
    }
    for (const TTemplateElement &e : section->elements)
        RenderElement(e);
    if (mode == TMergeMode::CSV) {
        csvLine += "\r\n";
        workFile->write(csvLine);
    }
    position += height;
}

void TReportMerge::RenderElement(const TTemplateElement &e)
{
    const double x1 = e.left * scale.xs;
    const double y1 = position + e.top * scale.ys;
    const double x2 = (e.left + e.width) * scale.xs;
    const double y2 = position + (e.top + e.height) * scale.ys;
    const bool gr = mode == TMergeMode::GR;

    switch (e.Kind()) {
    case TElementKind::Text:
    case TElementKind::DataField: {
        if (gr && e.frame) {
            store->PenWidth = e.borderWidth;
            if (x1 - 2 > 0 && y1 - 2 > 0)
                store->AddRectangle(x1 - 2, y1 - 2, x2 + 2, y2 + 2);
            else
                store->AddRectangle(x1, y1, x2, y2);
        }
        QString text = e.text, fieldName;
        if (e.text == QLatin1String("[PageNo]")) {
            bool found = false;
            if (valueOf(QStringLiteral("PageNo"), &found) == QLatin1String("RESET") && found) {
                pageNumber = 1;
                setValue(QStringLiteral("PageNo"), QString());
            }
            text = QString::number(pageNumber).rightJustified(4, QLatin1Char(' '));
        } else if (e.text.startsWith(QLatin1Char('['))) {
            fieldName = e.text.mid(1, e.text.size() - 2);
            bool found = false;
            const QString value = valueOf(fieldName, &found);
            text = found ? value : QLatin1Char('[') + fieldName + QLatin1Char(']');
        }
        if (gr) {
            TFontSpec &font = store->Font;
            font.name = e.fontName;
            font.size = e.fontSize;
            font.bold = e.bold;
            font.italic = e.italic;
            font.underline = e.underline;
            font.strikeOut = false;
            const char alignment = e.alignment == TAlignment::Right    ? 'R'
                                   : e.alignment == TAlignment::Center ? 'C'
                                                                       : 'L';
            store->AddText(text, fieldName, x1, y1, x2, y2, alignment, e.wordWrap);
        } else {
            // Resolved as a field reference only: "[PageNo]" is the value
            // named PageNo here, not the page number.
            QString csv = e.text;
            if (csv.startsWith(QLatin1Char('['))) {
                const QString name = csv.mid(1, csv.size() - 2);
                bool found = false;
                const QString value = valueOf(name, &found);
                if (found)
                    csv = value;
            }
            csv.replace(QLatin1Char('"'), QLatin1Char('\''));
            csvLine += reportprinter::EncodeReportText(FormatCsvValue(csv)) + ';';
        }
        break;
    }
    case TElementKind::Line:
        if (gr) {
            store->PenWidth = e.height;
            store->AddLine(x1, y1, x2, y1);
        }
        break;
    case TElementKind::Picture:
        if (gr) {
            if (e.frame) {
                store->PenWidth = e.borderWidth;
                store->AddRectangle(x1, y1, x2, y2);
            }
            store->AddPicture(e.text, RoundEven(x1), RoundEven(y1), RoundEven(x2), RoundEven(y2));
        }
        break;
    case TElementKind::Unknown:
        break;
    }
}

void TReportMerge::ExportReportXml(const QString &target)
{
    if (sameFile(target, dataFile)) {
        AskOkCancel(target + QStringLiteral(" nem használható."),
                    QStringLiteral("adjon meg más nevet!"));
        return;
    }
    QFile in(wz::ResolvePath(dataFile));
    if (!in.open(QIODevice::ReadOnly)) {
        wz::ShowError(in.errorString(), dataFile);
        return;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        wz::ShowError(out.errorString(), target);
        return;
    }
    // Both files are Windows-1250 and only ASCII marks are looked at, so
    // the bytes are copied as they stand.
    while (!in.atEnd()) {
        QByteArray line = in.readLine();
        QByteArray end;
        while (line.endsWith('\n') || line.endsWith('\r')) {
            end.prepend(line.back());
            line.chop(1);
        }
        const qsizetype eq = line.indexOf('=');
        if (!line.isEmpty() && !line.startsWith('<') && eq >= 0) {
            const QByteArray name = line.left(eq);
            line = '<' + name + '>' + line.mid(eq + 1) + "</" + name + '>';
        }
        out.write(line + end);
    }
    if (!out.commit()) {
        wz::ShowError(out.errorString(), target);
        return;
    }
    AskOkCancel(target + QStringLiteral(" elkészült"), QStringLiteral("XML export"));
}

void TReportMerge::ExportReportCsv(const QString &target)
{
    if (!store)
        return;
    if (MergeReportData(dataFile, *store, TMergeMode::CSV) != TMergeOutcome::Done)
        return;
    const QString work =
        folderOf(wz::ResolvePath(dataFile)) + QString::fromLatin1(MergeWorkFileName);
    QFile in(work);
    if (!in.open(QIODevice::ReadOnly)) {
        wz::ShowError(in.errorString(), work);
        return;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 || !out.commit()) {
        wz::ShowError(out.errorString(), target);
        return;
    }
    AskOkCancel(target + QStringLiteral(" elkészült"), QStringLiteral("CSV export"));
}
