#include "core/report/wreport.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/forms/messages.h"
#include "core/text/amounttext.h"
#include "core/text/money.h"
#include "core/text/reportvalue.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace wz {

QString ReportCurrencyText(double amount, int decimals)
{
    return decimals == 0 ? FormatAmountPicture(amount, QStringLiteral(",0;-,0"))
                         : MoneyText(amount);
}

namespace {

constexpr int MaxBandWidth = 1200;

bool IsNumeric(const TSqlField &field)
{
    return field.DataType() == TFieldType::Float || field.DataType() == TFieldType::Integer;
}

bool IsCurrency(TSqlField &field)
{
    return field.DataType() == TFieldType::Float && FieldDisplays(field.DataSet()).Currency(field);
}

// The field's text as a report shows it; empty while the dataset has no record.
QString ReportText(TSqlField &field, int currencyDecimals = 2)
{
    if (!field.DataSet().Active() || field.DataSet().IsEmpty())
        return QString();
    if (IsCurrency(field))
        return ReportCurrencyText(field.AsFloat(), currencyDecimals);
    return field.AsString();
}

// The number a summed field's text stands for: trimmed, the thousands
// separators dropped, the decimal separator made a point.
std::optional<double> SumValue(const QString &text)
{
    QString t = text.trimmed();
    t.remove(AmountThousandSeparator);
    const qsizetype point = t.indexOf(AmountDecimalSeparator);
    if (point >= 0)
        t[point] = u'.';
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void ValueLine(TWRPrinter &printer, const QString &name, const QString &value)
{
    // A value without a line break is written as it is.
    const bool breaks = value.contains(u'\r') || value.contains(u'\n');
    const QString &encoded = breaks ? EncodeReportValue(value) : value;
    QString line;
    line.reserve(name.size() + 1 + encoded.size());
    line.append(name).append(u'=').append(encoded);
    printer.WriteDataLine(line);
}

template <typename T> QList<T *> ChildrenOf(const QWidget *parent)
{
    QList<T *> list;
    for (QObject *child : parent->children())
        if (auto *c = dynamic_cast<T *>(child))
            list << c;
    return list;
}

int TagOf(const QObject *object)
{
    if (auto *item = dynamic_cast<const TWItem *>(object))
        return item->Tag();
    if (auto *band = dynamic_cast<const TWBand *>(object))
        return band->Tag();
    if (dynamic_cast<const TWGroup *>(object))
        return TagGroup;
    if (dynamic_cast<const TWreport *>(object))
        return TagReport;
    return object->property("Tag").toInt();
}

// A header or footer placed on the report itself is its page header or footer.
int HeaderTag(QWidget *parent, int inGroup, int onReport)
{
    return dynamic_cast<TWreport *>(parent) ? onReport : inGroup;
}

void Complain(const QString &text, const QString &title)
{
    ErrorBox(text, title);
}

void NotAllowed(const QObject *child, const QString &title)
{
    Complain(QStringLiteral("Nem megengedett elem: ") + child->objectName(), title);
}

// The structure check's slot for a band of one kind: the first one found is
// used, a further one is complained about. False when the child is not of
// the slot's class at all.
template <typename T>
bool TakeFirst(QPointer<T> &slot, QObject *child, const char *further, const QString &title)
{
    auto *band = dynamic_cast<T *>(child);
    if (!band)
        return false;
    if (slot)
        Complain(QString::fromUtf8(further), title);
    else
        slot = band;
    return true;
}

// The items a band may hold, by their tags.
void CheckItems(const QWidget *band, std::initializer_list<int> allowed)
{
    if (!band)
        return;
    for (QObject *child : band->children())
        if (child->isWidgetType() &&
            std::find(allowed.begin(), allowed.end(), TagOf(child)) == allowed.end())
            NotAllowed(child, QStringLiteral("ReportHeader Hiba"));
}

} // namespace

QString &ReportDefinitionFolder()
{
    static QString folder;
    return folder;
}

// --- items -------------------------------------------------------------

TWItem::TWItem(int tagValue, QWidget *band) : QLabel(band), tag(tagValue)
{
    // The designer's default font; the template writes it as Times New Roman.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

TWField::TWField(QWidget *band) : TWItem(TagField, band)
{
}

QString TWField::Value(int currencyDecimals) const
{
    if (!DataSource)
        return Hint;
    TSqlField *field = DataSource->Field(DataField);
    return field ? ReportText(*field, currencyDecimals) : QString();
}

TWLabel::TWLabel(QWidget *band) : TWItem(TagLabel, band)
{
}

TWPageNo::TWPageNo(QWidget *band) : TWItem(TagPageNo, band)
{
}

// --- bands -------------------------------------------------------------

TWBand::TWBand(int tagValue, QWidget *parent, int width, int height) : QFrame(parent), tag(tagValue)
{
    setMaximumWidth(MaxBandWidth);
    resize(width, height);
}

bool TWBand::Switched() const
{
    const QWidget *parent = parentWidget();
    return parent ? isVisibleTo(parent) : !isHidden();
}

void TWBand::FireOnEnter()
{
    if (OnEnter)
        OnEnter(*this);
}

void TWBand::WriteValues(TWRPrinter &printer, bool pageNumbers)
{
    for (QObject *child : children()) {
        if (auto *field = dynamic_cast<TWField *>(child))
            ValueLine(printer, field->objectName(), field->Value(printer.CurrencyDecimals));
        else if (auto *pageNo = dynamic_cast<TWPageNo *>(child);
                 pageNumbers && pageNo && !pageNo->Hint.isEmpty())
            ValueLine(printer, pageNo->objectName(), pageNo->Hint);
    }
}

void TWBand::Advance(TWRPrinter &printer) const
{
    printer.VPos += height() * printer.VScale;
}

TWHeader::TWHeader(QWidget *parent)
    : TWHeader(HeaderTag(parent, TagGroupHeader, TagPageHeader), parent)
{
}

TWHeader::TWHeader(int tagValue, QWidget *parent) : TWBand(tagValue, parent, 645, 50)
{
}

void TWHeader::WriteHeader(TWRPrinter &printer)
{
    FireOnEnter();
    if (!Switched())
        return;
    printer.WriteDataLine(QStringLiteral("<HEADER ID=\"%1\">").arg(objectName()));
    WriteValues(printer, true);
    printer.WriteDataLine(QStringLiteral("</HEADER>"));
    Advance(printer);
}

TWFooter::TWFooter(QWidget *parent)
    : TWHeader(HeaderTag(parent, TagGroupFooter, TagPageFooter), parent)
{
}

void TWFooter::WriteFooter(TWRPrinter &printer)
{
    FireOnEnter();
    if (!Switched())
        return;
    printer.AddPageLine(QStringLiteral("TAG <FOOTER>"));
    printer.WriteDataLine(QStringLiteral("<FOOTER ID=\"%1\">").arg(objectName()));
    const auto *group = dynamic_cast<TWGroup *>(parentWidget());
    for (TWField *item : ChildrenOf<TWField>(this)) {
        TSqlField *field = item->DataSource ? item->DataSource->Field(item->DataField) : nullptr;
        if (group && field && item->DataSource == group->Datasource && IsNumeric(*field)) {
            const double sum = group->Sum(field->Index());
            ValueLine(printer, item->objectName(),
                      IsCurrency(*field) ? MoneyText(sum) : sqlvalue::FormatFloat(sum));
        } else {
            ValueLine(printer, item->objectName(), item->Value());
        }
    }
    printer.WriteDataLine(QStringLiteral("</FOOTER>"));
    Advance(printer);
}

TWDetail::TWDetail(QWidget *parent) : TWBand(TagDetail, parent, 645, 25)
{
}

void TWDetail::WriteDetail(TWRPrinter &printer)
{
    FireOnEnter();
    // Three digits; a band of 1000 or more keeps its first three.
    const QString height =
        QStringLiteral("%1").arg(this->height(), 3, 10, QLatin1Char('0')).left(3);
    printer.WriteDataLine(
        QStringLiteral("<DETAIL ID=\"%1\" height=\"%2\">").arg(objectName(), height));
    WriteValues(printer, false);
    printer.WriteDataLine(QStringLiteral("</DETAIL>"));
    Advance(printer);
}

// --- groups ------------------------------------------------------------

TWGroup::TWGroup(QWidget *parent) : QFrame(parent)
{
    setMaximumWidth(MaxBandWidth);
    resize(650, 100);
}

double TWGroup::Sum(int index) const
{
    // Fields past the kept sums have none.
    return index >= 0 && index < SumCount ? sums[size_t(index)] : 0.0;
}

QString TWGroup::FieldText() const
{
    Tunisqldataset *dataset = Datasource ? Datasource->DataSet() : nullptr;
    if (!dataset)
        throw std::runtime_error("group without a dataset");
    return ReportText(dataset->FieldByName(DataField));
}

void TWGroup::OpenGroups(TWRPrinter &printer)
{
    sums.fill(0.0);
    if (!DataField.isEmpty())
        groupValue = FieldText();
    printer.WriteDataLine(QStringLiteral("<GROUP ID=\"%1\">").arg(objectName()));
    if (header)
        header->WriteHeader(printer);
    if (subgroup)
        subgroup->OpenGroups(printer);
}

void TWGroup::CloseGroups(TWRPrinter &printer)
{
    if (subgroup)
        subgroup->CloseGroups(printer);
    if (footer)
        footer->WriteFooter(printer);
    printer.WriteDataLine(QStringLiteral("</GROUP>"));
}

void TWGroup::ProcessRecord(TWRPrinter &printer)
{
    try {
        const QString value = DataField.isEmpty() ? groupValue : FieldText();
        if (value != groupValue) {
            if (groupValue != NotOpened)
                CloseGroups(printer);
            OpenGroups(printer);
        }
        if (subgroup)
            subgroup->ProcessRecord(printer);
        else if (detail)
            detail->WriteDetail(printer);
    } catch (const InOutError &) {
        throw; // the file cannot be written: the caller's handler reports it
    } catch (const std::exception &) {
        ErrorBox(QStringLiteral("Hiba Wgroup.newdeatil -ban"), QString());
        return;
    }
    AddSums();
}

void TWGroup::AddSums()
{
    Tunisqldataset *dataset = Datasource ? Datasource->DataSet() : nullptr;
    if (!dataset)
        return;
    try {
        for (int i = 0; i < dataset->FieldCount(); ++i) {
            TSqlField &field = dataset->Fields(i);
            if (!IsNumeric(field))
                continue;
            if (i >= SumCount)
                continue;
            // The value its text would give, read without the text: a whole
            // number, or a DECIMAL of at most two places below 10^13 (at
            // most 15 digits, which its text of 15 digits gives back).
            if (field.DataType() == TFieldType::Integer) {
                sums[size_t(i)] += field.AsInteger();
                continue;
            }
            if (field.Decimals() >= 0 && field.Decimals() <= 2) {
                const double value = field.AsFloat();
                if (std::fabs(value) < 1e13) {
                    sums[size_t(i)] += value;
                    continue;
                }
            }
            QString text;
            try {
                text = field.AsString();
            } catch (const std::exception &) {
                ErrorBox(QStringLiteral("hiba Wgroup összegzésnél/1 i=%1 %2 %3")
                             .arg(i)
                             .arg(field.FieldName(), text),
                         QString());
                continue;
            }
            const std::optional<double> value = SumValue(text);
            if (value && i < SumCount)
                sums[size_t(i)] += *value;
        }
    } catch (const std::exception &) {
        ErrorBox(QStringLiteral("Hiba Wgroup. összegzőben"), QString());
    }
}

void TWGroup::CheckStructure()
{
    header = nullptr;
    footer = nullptr;
    detail = nullptr;
    subgroup = nullptr;
    const QString title = QStringLiteral("Hiba");
    for (QObject *child : children()) {
        if (!child->isWidgetType())
            continue;
        const int tag = TagOf(child);
        if (!(tag == TagGroupHeader && TakeFirst(header, child, "Több group header!", title)) &&
            !(tag == TagGroupFooter && TakeFirst(footer, child, "Több group Footer!", title)) &&
            !(tag == TagDetail && TakeFirst(detail, child, "Több Detail!", title)) &&
            !(tag == TagGroup && TakeFirst(subgroup, child, "Több SubGroup!", title)))
            NotAllowed(child, QStringLiteral("Group Hiba"));
    }
    if (subgroup && detail)
        Complain(QStringLiteral("nem lehet SubGroup és Detail együtt!"),
                 QStringLiteral("Group Hiba"));
    if (subgroup)
        subgroup->CheckStructure();
    if (detail)
        CheckItems(detail, {TagField, TagLabel});
}

// --- the report --------------------------------------------------------

TWreport::TWreport(QWidget *parent) : QFrame(parent)
{
    setMaximumWidth(MaxBandWidth);
    resize(660, 200);
}

TWRPrinter &TWreport::RunPrinter() const
{
    if (!Printer)
        throw std::logic_error("TWreport: no page printer assigned");
    return *Printer;
}

void TWreport::CheckStructure()
{
    pageHeader = nullptr;
    pageFooter = nullptr;
    mainGroup = nullptr;
    const QString title = QStringLiteral("Report Hiba");
    for (QObject *child : children()) {
        if (!child->isWidgetType())
            continue;
        const int tag = TagOf(child);
        if (!(tag == TagPageHeader &&
              TakeFirst(pageHeader, child, "Több PageHeader van!", title)) &&
            !(tag == TagPageFooter &&
              TakeFirst(pageFooter, child, "Több PageFooter van!", title)) &&
            !(tag == TagGroup && TakeFirst(mainGroup, child, "Több MainGroup van!", title)))
            NotAllowed(child, title);
    }
    CheckItems(pageHeader, {TagField, TagLabel, TagPageNo});
    CheckItems(pageFooter, {TagField, TagLabel, TagPageNo});
    if (mainGroup)
        mainGroup->CheckStructure();
}

void TWreport::BeginData(const QString &name)
{
    TWRPrinter &printer = RunPrinter();
    printer.OpenDataFile(printer.OutputPrefix + name + QStringLiteral(".xml"));
    printer.WriteDataLine(QString::fromLatin1(ReportFileDeclaration));
    printer.WriteDataLine(QStringLiteral("<REPORT>"));
    printer.WriteDataLine(
        QStringLiteral("<info Title=\"%1\" Email=\"%2\" Fax=\"%3\">")
            .arg(EncodeReportValue(Title), EncodeReportValue(Email), EncodeReportValue(Fax)));
    printer.WriteDataLine(QStringLiteral("</info>"));
    printer.VPos = 0;
    printer.PageNo = 1;
    CheckStructure();
    if (mainGroup)
        mainGroup->OpenGroups(printer);
}

void TWreport::EndData()
{
    TWRPrinter &printer = RunPrinter();
    if (mainGroup)
        mainGroup->CloseGroups(printer);
    printer.WriteDataLine(QStringLiteral("</REPORT>"));
    printer.CloseDataFile();
}

void TWreport::WriteRawLine(const QString &line)
{
    RunPrinter().WriteDataLine(line);
}

void TWreport::WriteData(const QString &name)
{
    Tunisqldataset *dataset = Datasource ? Datasource->DataSet() : nullptr;
    // The groups open on the first record: a dataset left at its end by an
    // earlier run would otherwise open them on the last one and start the
    // file with an empty group.
    if (dataset)
        dataset->First();
    BeginData(name);
    TWRPrinter &printer = RunPrinter();
    if (dataset && mainGroup) {
        for (dataset->First(); !dataset->Eof(); dataset->Next())
            mainGroup->ProcessRecord(printer);
    }
    EndData();
}

} // namespace wz
