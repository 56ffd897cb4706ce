#include "masterdata/listings/listframe.h"

#include "core/dbcontrols/datasource.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/programsettings.h"

#include <QDir>
#include <QFont>

namespace wz {

ListFrame::ListFrame(const QString &name, const QString &title, TDataSource *source)
    : m_name(name), m_source(source)
{
    report = new TWreport(&m_panel);
    report->setObjectName(name);
    report->Title = title;
    report->Datasource = source;
    main = new TWGroup(report);
    main->setObjectName(name);
    main->Datasource = source;
}

TWField *ListFrame::Field(QWidget *band, const QString &id, int left, int top, int width,
                          bool bound)
{
    auto *f = new TWField(band);
    f->setObjectName(id);
    f->setGeometry(left, top, width, kListLine);
    if (bound) {
        f->DataSource = m_source;
        f->DataField = id;
    }
    m_items.insert(id, f);
    return f;
}

TWField *ListFrame::SumField(QWidget *band, const QString &id, const QString &dataField, int left,
                             int top, int width)
{
    TWField *f = Field(band, id, left, top, width);
    f->DataSource = m_source;
    f->DataField = dataField;
    return f;
}

TWLabel *ListFrame::Label(QWidget *band, const QString &text, int left, int top, int width)
{
    auto *l = new TWLabel(band);
    l->setObjectName(QStringLiteral("Lbl%1").arg(++m_labels));
    l->setGeometry(left, top, width, kListLine);
    l->setText(text);
    return l;
}

void ListFrame::Set(const QString &id, const QString &value)
{
    if (TWField *f = m_items.value(id))
        f->Hint = value;
}

void ListFrame::Captions(QWidget *band, std::span<const ReportColumn> columns, int top)
{
    for (const ReportColumn &c : columns)
        if (*c.caption)
            Label(band, QString::fromUtf8(c.caption), c.left, top, c.width);
}

void ListFrame::ColumnFields(QWidget *band, std::span<const ReportColumn> columns, bool bound)
{
    for (const ReportColumn &c : columns)
        Field(band, QString::fromLatin1(c.field), c.left, 1, c.width, bound);
}

void ListFrame::ColumnSums(QWidget *band, std::span<const ReportColumn> columns,
                           const QString &suffix)
{
    for (const ReportColumn &c : columns) {
        const QString field = QString::fromLatin1(c.field);
        SumField(band, field + suffix, field, c.left, 4, c.width);
    }
}

TWHeader *ListFrame::Header(const QString &title, int height, bool listDate,
                            const QString &pageSuffix)
{
    auto *h = new TWHeader(main);
    h->setObjectName(QStringLiteral("Fej"));
    h->RepeatNewpage = true;
    h->resize(kListWidth, height);
    Field(h, QStringLiteral("CEGNEV"), 4, 4, 300);
    if (!title.isEmpty())
        Label(h, title, 180, 22, 300)->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    auto *page = new TWPageNo(h);
    page->setObjectName(QStringLiteral("PageNo"));
    page->setGeometry(540, 4, 40, kListLine);
    Label(h, pageSuffix, 580, 4, 36);
    if (listDate) {
        Label(h, QStringLiteral("Tabló kelte:"), 440, 44, 80);
        Field(h, QStringLiteral("TABLOKELTE"), 522, 44, 90);
    }
    return h;
}

TWGroup *ListFrame::Group(const QString &id, const QString &dataField, TWGroup *parent)
{
    auto *g = new TWGroup(parent ? parent : main);
    g->setObjectName(id);
    g->Datasource = m_source;
    g->DataField = dataField;
    return g;
}

TWHeader *ListFrame::GroupHeader(TWGroup *group, const QString &id, int height)
{
    auto *h = new TWHeader(group);
    h->setObjectName(id);
    h->resize(kListWidth, height);
    return h;
}

TWDetail *ListFrame::Detail(int height, TWGroup *group)
{
    auto *d = new TWDetail(group ? group : main);
    d->setObjectName(QStringLiteral("Sor"));
    d->resize(kListWidth, height);
    return d;
}

TWFooter *ListFrame::Footer(int height, TWGroup *group)
{
    auto *f = new TWFooter(group ? group : main);
    f->setObjectName(group ? QStringLiteral("Lab") + group->objectName() : QStringLiteral("Lab"));
    // Only the list's own footer stands on every page.
    f->RepeatNewpage = group == nullptr;
    f->resize(kListWidth, height);
    return f;
}

void ListFrame::PrepareWrite(const ListingTarget &target, TWRPrinterPF &printer, bool fieldListOnly)
{
    const QString templates = target.programDir + QStringLiteral("sema/alap");
    QDir().mkpath(templates);
    QDir().mkpath(target.privateDir);
    printer.OutputPrefix = target.privateDir;
    printer.ScaleToLayout(double(kListWidth));
    printer.CurrencyDecimals = CurrencyDecimals;
    report->Printer = &printer;
    if (fieldListOnly)
        report->WriteFieldList(templates, m_name);
    else
        report->WriteLayout(templates, m_name);
}

void ListFrame::WriteLines(const ListingTarget &target, int lines,
                           const std::function<void(int)> &line)
{
    TWRPrinterPF printer;
    PrepareWrite(target, printer, false);
    report->BeginData(m_name);
    for (int i = 0; i < lines; ++i) {
        line(i);
        main->ProcessRecord(printer);
    }
    report->EndData();
    report->Printer = nullptr;
}

void ListFrame::Write(const ListingTarget &target, bool startPrinter, bool fieldListOnly)
{
    TWRPrinterPF printer;
    PrepareWrite(target, printer, fieldListOnly);
    report->WriteData(m_name);
    report->Printer = nullptr;
    if (startPrinter)
        StartListPrinter(target, m_name);
}

void StartListPrinter(const ListingTarget &target, const QString &name)
{
    RunReportPrinter(target.privateDir + name + QStringLiteral(".xml"),
                     target.programDir + QStringLiteral("sema/alap/"),
                     CompanyFolder(target.programDir, target.companyAlias));
}

} // namespace wz
