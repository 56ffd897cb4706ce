#include "listings/checks/checkreport.h"

#include "core/browser/fielddisplay.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/programsettings.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"

#include <QDate>
#include <QDir>
#include <QFont>

namespace wz {

namespace {

constexpr int kLine = 16;

template <typename T> T *Named(QWidget *parent, const QString &id)
{
    auto *c = new T(parent);
    c->setObjectName(id);
    return c;
}

} // namespace

CheckTarget CurrentCheckTarget()
{
    const TProgramSettings &s = ProgramSettings();
    return {s.ProgramDir, s.PrivateDir, s.CompanyAlias, s.CompanyName, s.WorkstationKey};
}

CheckReport::CheckReport(const CheckReportFrame &f, Tunisqldataset *result) : frame(f)
{
    const int width = int(frame.layoutWidth);
    source.SetDataSet(result);
    if (result) {
        for (const CheckColumn &c : frame.columns)
            if (c.currency)
                FieldDisplays(*result).SetCurrency(c.field);
    }
    report = Named<TWreport>(&panel, frame.name);
    report->Title = frame.title;
    report->Datasource = &source;
    main = Named<TWGroup>(report, frame.name);
    main->Datasource = &source;

    // Header: title, company and page; date and year; the check's own
    // values; the column titles.
    auto *header = Named<TWHeader>(main, QStringLiteral("Fej"));
    Label(header, frame.title, 150, 2, 360)
        ->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    Field(header, QStringLiteral("CEGNEV"), 4, 22, 300, false);
    Named<TWPageNo>(header, QStringLiteral("PageNo"))->setGeometry(width - 80, 2, 40, kLine);
    Label(header, QStringLiteral(".lap"), width - 38, 2, 34);
    Label(header, QStringLiteral("Tabló kelte:"), 4, 40, 80);
    Field(header, QStringLiteral("TABLODATUM"), 86, 40, 80, false);
    Label(header, QStringLiteral("Könyvelési év:"), 200, 40, 90);
    Field(header, QStringLiteral("KONYVEV"), 292, 40, 50, false);
    int top = 58;
    for (const auto &[caption, item] : frame.headerValues) {
        Label(header, caption, 4, top, 180);
        Field(header, item, 190, top, 300, false);
        top += kLine + 2;
    }
    int left = 4;
    bool grouped = false;
    for (const CheckColumn &c : frame.columns) {
        if (!c.group.isEmpty()) {
            Label(header, c.group, left, top, width - left - 4);
            grouped = true;
        }
        left += c.width + 4;
    }
    if (grouped)
        top += kLine + 2;
    left = 4;
    for (const CheckColumn &c : frame.columns) {
        if (!c.caption.isEmpty())
            Label(header, c.caption, left, top, c.width);
        left += c.width + 4;
    }
    header->resize(width, top + kLine + 4);

    auto *detail = Named<TWDetail>(main, QStringLiteral("Sor"));
    left = 4;
    for (const CheckColumn &c : frame.columns) {
        if (c.text.isEmpty())
            Field(detail, c.field, left, 1, c.width, c.bound);
        else
            Label(detail, c.text, left, 1, c.width);
        left += c.width + 4;
    }
    detail->resize(width, kLine + 2);
    detail->OnEnter = [this](TWBand &) {
        if (onDetail)
            onDetail();
    };

    auto *footer = Named<TWFooter>(main, QStringLiteral("Lab"));
    Label(footer, QStringLiteral("Hibák száma:"), 4, 4, 90);
    Field(footer, QStringLiteral("HIBADB"), 96, 4, 60, false);
    if (!frame.countUnit.isEmpty())
        Label(footer, frame.countUnit, 160, 4, 50);
    if (frame.repairCount) {
        Label(footer, QStringLiteral("Javítva:"), 240, 4, 60);
        Field(footer, QStringLiteral("JAVITVA"), 302, 4, 60, false);
        if (!frame.countUnit.isEmpty())
            Label(footer, frame.countUnit, 366, 4, 50);
    }
    if (!frame.footerNote.isEmpty())
        Label(footer, frame.footerNote, 430, 4, 150);
    footer->resize(width, kLine + 8);
    footer->OnEnter = [this](TWBand &) {
        SetHint(QStringLiteral("HIBADB"), QString::number(faults) + faultSuffix);
        SetHint(QStringLiteral("JAVITVA"), QString::number(repaired) + repairedSuffix);
    };
}

CheckReport::~CheckReport() = default;

TWField *CheckReport::Field(QWidget *band, const QString &name, int left, int top, int width,
                            bool bound)
{
    auto *f = Named<TWField>(band, name);
    f->setGeometry(left, top, width, kLine);
    if (bound) {
        f->DataSource = &source;
        f->DataField = name;
    }
    items.insert(name, f);
    return f;
}

TWLabel *CheckReport::Label(QWidget *band, const QString &text, int left, int top, int width)
{
    auto *l = Named<TWLabel>(band, QStringLiteral("Lbl%1").arg(band->children().size()));
    l->setGeometry(left, top, width, kLine);
    l->setText(text);
    return l;
}

void CheckReport::SetHeader(const QString &companyName, int year)
{
    SetHint(QStringLiteral("CEGNEV"), companyName);
    SetHint(QStringLiteral("TABLODATUM"), DateDisplayText(QDate::currentDate()));
    SetHint(QStringLiteral("KONYVEV"), QString::number(year));
}

void CheckReport::SetHint(const QString &item, const QString &value)
{
    if (TWField *f = items.value(item))
        f->Hint = value;
}

void CheckReport::WriteTemplate(const CheckTarget &target)
{
    const QString templates = target.programDir + QStringLiteral("sema/alap");
    QDir().mkpath(templates);
    QDir().mkpath(target.privateDir);
    printer = std::make_unique<TWRPrinterPF>();
    // The whole folder: a prefix cut short would put the data file where
    // the report printer is not sent.
    printer->OutputPrefix = target.privateDir;
    printer->ScaleToLayout(frame.layoutWidth);
    report->Printer = printer.get();
    report->WriteLayout(templates, frame.name);
}

void CheckReport::Write(const CheckTarget &target)
{
    WriteTemplate(target);
    report->WriteData(frame.name);
}

void CheckReport::Begin(const CheckTarget &target)
{
    WriteTemplate(target);
    report->BeginData(frame.name);
}

void CheckReport::Line()
{
    main->ProcessRecord(*printer);
}

void CheckReport::End()
{
    report->EndData();
}

void OpenCheckQuery(TUniSQLQuery &query, TUniSQLDatabase &company, const QString &sql, int year,
                    const QList<SqlParam> &params)
{
    query.SetDatabase(&company);
    query.SetSQL(sql);
    query.SetParamText(QStringLiteral("PEV"), QString::number(year));
    for (const SqlParam &p : params)
        query.SetParamText(p.name, p.value);
    query.Open();
}

int WriteCheckList(TUniSQLDatabase &company, const CheckTarget &target,
                   const CheckReportFrame &frame, TUniSQLQuery &result, int year, int faults)
{
    CheckReport report(frame, &result);
    report.SetHeader(CheckCompanyName(company, year), year);
    report.faults = faults < 0 ? result.RecordCount() : faults;
    report.Write(target);
    return report.faults;
}

QString CheckCompanyName(TUniSQLDatabase &company, int year)
{
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("SELECT CEGNEV1 FROM CEG WHERE EV=:PEV"));
    q.SetParamText(QStringLiteral("PEV"), QString::number(year));
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

void StartCheckReportPrinter(const CheckTarget &target, const QString &name, bool reshow)
{
    RunReportPrinter(target.privateDir + name + QStringLiteral(".xml"),
                     target.programDir + QStringLiteral("sema/alap/"),
                     CompanyFolder(target.programDir, target.companyAlias), reshow);
}

} // namespace wz
