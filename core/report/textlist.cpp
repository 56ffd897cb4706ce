#include "core/report/textlist.h"

#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QStringConverter>
#include <QTextStream>

#include <cmath>
#include <memory>

namespace wz {

namespace {

constexpr int kWidth = 760;

} // namespace

TfrmPrintTxt::TfrmPrintTxt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintTxt"));
    setWindowTitle(QStringLiteral("Lista megjelenítő"));
    hide();
    Report = NewNamed<TWreport>(this, QStringLiteral("PrintTxt"));
    auto *group = NewNamed<TWGroup>(Report, QStringLiteral("Lista"));
    // The page head is the main group's header, repeated on every page.
    Header = NewNamed<TWHeader>(group, QStringLiteral("Fejlec"));
    HeaderField = NewNamed<TWField>(Header, QStringLiteral("FEJ"));
    auto *detail = NewNamed<TWDetail>(group, QStringLiteral("Sor"));
    Line = NewNamed<TWField>(detail, QStringLiteral("SOR"));
}

void SplitTextList(const QStringList &lines, const QString &marker, QStringList &header,
                   QStringList &details)
{
    const qsizetype at = lines.indexOf(marker);
    if (at < 0) {
        header = lines;
        details.clear();
        return;
    }
    header = lines.mid(0, at);
    details = lines.mid(at + 1);
}

QString TfrmPrintTxt::WriteReport(const QString &fileName, const QString &reportName,
                                  const QString &marker, int fontSize, const TextListFiles &files)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    QStringList header, details;
    SplitTextList(lines, marker, header, details);

    const QString name = QFileInfo(reportName).completeBaseName();
    const int height = int(std::lround(fontSize * 2.125));
    const QFont font(QStringLiteral("Courier New"), fontSize);
    auto place = [&](TWItem *item, int left, int top, int width) {
        item->setFont(font);
        item->setGeometry(left, top, width, height);
    };
    place(HeaderField, 4, 2, kWidth - 80);
    auto *pageNo = NewNamed<TWPageNo>(Header, QStringLiteral("WPageNo"));
    place(pageNo, kWidth - 70, 2, 30);
    auto *label = NewNamed<TWLabel>(Header, QStringLiteral("LblOldal"));
    label->setText(QStringLiteral(".oldal"));
    place(label, kWidth - 40, 2, 40);
    place(Line, 4, 0, kWidth - 8);
    Line->parentWidget()->resize(kWidth, height);

    // The header lines, each a copy of the template field below the previous one.
    std::vector<std::unique_ptr<TWField>> added;
    int top = HeaderField->y();
    for (int i = 0; i < header.size(); ++i) {
        auto field = std::make_unique<TWField>(Header);
        field->setObjectName(QStringLiteral("FEJ%1").arg(i + 1));
        place(field.get(), HeaderField->x(), top, HeaderField->width());
        field->Hint = header.at(i);
        top += height + 2;
        added.push_back(std::move(field));
    }
    Header->resize(kWidth, std::max(top, height + 4));
    HeaderField->setParent(nullptr);
    std::unique_ptr<TWField> removedTemplate(HeaderField);

    QDir().mkpath(files.privateDir);
    const QString templates = files.programDir + QStringLiteral("sema/alap");
    QDir().mkpath(templates);
    TWRPrinterPF printer;
    printer.OutputPrefix = files.privateDir;
    printer.HScale = printer.PageWidth / double(kWidth);
    printer.VScale = printer.PageHeight / 1100.0;
    printer.FontScale = 1.0 / printer.VScale;
    Report->Printer = &printer;
    Report->BeginData(name);
    auto *group = Report->MainGroup();
    for (const QString &line : details) {
        Line->Hint = line;
        group->ProcessRecord(printer);
    }
    Report->EndData();
    Report->WriteLayout(templates, name);
    Report->Printer = nullptr;
    added.clear();
    HeaderField = nullptr;
    return files.privateDir + name + QStringLiteral(".xml");
}

bool ShowTextList(const QString &fileName, const QString &reportName, const QString &marker,
                  int fontSize, const TextListFiles &files)
{
    TfrmPrintTxt form;
    const QString data = form.WriteReport(fileName, reportName, marker, fontSize, files);
    if (data.isEmpty())
        return false;
    return RunReportPrinter(data,
                            files.programDir + QStringLiteral("sema/") + files.companyAlias +
                                QLatin1Char('/'),
                            files.programDir + QStringLiteral("sema/alap/"), false);
}

} // namespace wz
