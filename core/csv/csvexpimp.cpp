#include "core/csv/csvexpimp.h"

#include "core/platform/paths.h"
#include "core/platform/prompts.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqltable.h"
#include "core/text/textfile.h"
#include "core/text/texthelpers.h"

#include <QRegularExpression>

namespace wz {

namespace {

constexpr int kReopenEvery = 2000;

QString Right8(int number)
{
    return QString::number(number).rightJustified(8, QLatin1Char(' '));
}

QString FieldText(TSqlField &field, bool spreadsheet)
{
    switch (field.DataType()) {
    case TFieldType::String: {
        QString text = field.AsString().trimmed();
        text.replace(QLatin1Char('"'), QLatin1Char('\''));
        text.replace(QLatin1Char(';'), QLatin1Char(','));
        if (spreadsheet)
            text = SpreadsheetText(text);
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    case TFieldType::Float:
        return QString::number(field.AsFloat(), 'f', 4);
    case TFieldType::Integer:
        return QString::number(field.AsInteger());
    case TFieldType::Date: {
        const QDate date = field.AsDate();
        return (IsEmptyDate(date) ? EmptyDate() : date).toString(QStringLiteral("yyyy.MM.dd"));
    }
    case TFieldType::DateTime:
        return QString();
    case TFieldType::Time:
        // The time of day itself: a date written here would lose it.
        return field.AsString();
    }
    return QString();
}

// A date, with an optional time of day, in the program's format
// (yyyy.mm.dd); an empty text is the empty date.
bool ReadDateTime(const QString &text, QDateTime &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        value = QDateTime(EmptyDate(), QTime(0, 0));
        return true;
    }
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})\.(\d{1,2})\.(\d{1,2})\.?(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
    const QRegularExpressionMatch m = pattern.match(t);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time = m.captured(4).isEmpty()
                           ? QTime(0, 0)
                           : QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                                   m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    value = QDateTime(date, time);
    return true;
}

enum class ValueError { None, Number, Other };

ValueError SetField(TSqlField &field, const QString &value)
{
    try {
        switch (field.DataType()) {
        case TFieldType::String:
            field.SetAsString(value);
            return ValueError::None;
        case TFieldType::Integer: {
            bool ok = false;
            const int number = value.trimmed().toInt(&ok);
            if (!ok)
                return ValueError::Number;
            field.SetAsInteger(number);
            return ValueError::None;
        }
        case TFieldType::Float: {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            if (!ok)
                return ValueError::Number;
            field.SetAsFloat(number);
            return ValueError::None;
        }
        case TFieldType::Date:
        case TFieldType::DateTime: {
            QDateTime dateTime;
            if (!ReadDateTime(value, dateTime))
                return ValueError::Other;
            field.SetAsDateTime(dateTime);
            return ValueError::None;
        }
        case TFieldType::Time:
            field.SetAsString(value);
            return ValueError::None;
        }
    } catch (const EMessageError &) {
        return ValueError::Other;
    }
    return ValueError::None;
}

// Asks whether the rest of the errors are wanted; "Nem" silences them.
void ReportError(const QString &text)
{
    if (!CsvErrorMessagesWanted())
        return;
    if (!PromptYesNo(QStringLiteral("Hiba"),
                     text + QStringLiteral("\nAkarja a további hibákat látni?")))
        CsvErrorMessagesWanted() = false;
}

// Sets the fields of the appended record from one line; false (after the
// report) when a value cannot be set, and the line is then dropped whole.
bool SetFieldsFromLine(Tunisqldataset &table, const QString &line, QChar separator, int record)
{
    qsizetype pos = 0;
    for (int i = 0; i < table.FieldCount(); ++i) {
        TSqlField &field = table.Fields(i);
        const QString value = TCSVEXPIMP::ReadValue(line, pos, separator);
        switch (SetField(field, value)) {
        case ValueError::None:
            continue;
        case ValueError::Number:
            ReportError(QStringLiteral("Hibás szám adat a ") + Right8(record) +
                        QStringLiteral(". rekord ") + field.FieldName() +
                        QStringLiteral(" adatában."));
            return false;
        case ValueError::Other:
            ReportError(QStringLiteral("Hibás adat a ") + Right8(record) +
                        QStringLiteral(". rekord ") + field.FieldName() +
                        QStringLiteral(" adatában. ") + line);
            return false;
        }
    }
    return true;
}

} // namespace

bool &CsvErrorMessagesWanted()
{
    static bool wanted = true;
    return wanted;
}

TCSVEXPIMP::TCSVEXPIMP()
{
    CsvErrorMessagesWanted() = true;
}

QString TCSVEXPIMP::ReadValue(const QString &line, qsizetype &pos, QChar separator)
{
    const qsizetype size = line.size();
    if (pos >= size)
        return QString();
    if (pos < size && line[pos] == QLatin1Char('\r'))
        ++pos;
    if (pos < size && line[pos] == QLatin1Char('\n'))
        ++pos;
    if (pos < size && line[pos] == QLatin1Char('\r'))
        ++pos;
    if (pos >= size)
        return QString();
    if (line[pos] == QLatin1Char('"')) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), pos + 1);
        if (close < 0) {
            const QString value = line.mid(pos + 1);
            pos = size;
            return value;
        }
        const QString value = line.mid(pos + 1, close - pos - 1);
        pos = close + 2; // the closing quote and the separator after it
        return value;
    }
    qsizetype end = pos;
    while (end < size && line[end] != separator && line[end] != QLatin1Char('\r') &&
           line[end] != QLatin1Char('\n'))
        ++end;
    const QString value = line.mid(pos, end - pos);
    pos = end + 1;
    return value;
}

int TCSVEXPIMP::Export()
{
    if (!Datasource)
        throw EDatabaseError(QStringLiteral("Missing DataSet property"));
    Tunisqldataset &data = *Datasource;
    data.Open();

    auto lineOf = [this](const QStringList &values) {
        QString line = values.join(Elvalaszt);
        if (VegereElvalaszto && !values.isEmpty())
            line += Elvalaszt;
        return line;
    };

    TextFile file(CSVnev);
    file.Rewrite();
    if (Elsonemkell) {
        QStringList names;
        for (int i = 0; i < data.FieldCount(); ++i)
            names << data.Fields(i).FieldName();
        file.WriteLine(lineOf(names));
    }
    int count = 0;
    for (data.First(); !data.Eof(); data.Next()) {
        QStringList values;
        for (int i = 0; i < data.FieldCount(); ++i)
            values << FieldText(data.Fields(i), SpreadsheetTexts);
        file.WriteLine(lineOf(values));
        ++count;
        if (OnProgress)
            OnProgress(count);
    }
    file.Close();

    if (OKMsg)
        PromptInfo(QStringLiteral("CSV file elkészült"),
                   QStringLiteral("Exportálva ") + CSVnev + QStringLiteral(" fileba ") +
                       Right8(count) + QStringLiteral(" db rekord"));
    return count;
}

int TCSVEXPIMP::Import()
{
    CsvErrorMessagesWanted() = true;
    if (!FileExistsAnyCase(CSVnev)) {
        PromptMessage(QStringLiteral("Hiba"), QStringLiteral("Nincs meg a CSV file!"));
        return -1;
    }
    auto *table = dynamic_cast<TUniSQLTable *>(Datasource);
    if (!table)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    table->Open();
    const QChar separator = Elvalaszt.isEmpty() ? QLatin1Char(';') : Elvalaszt.at(0);

    TextFile file(CSVnev);
    file.Reset();
    if (Elsonemkell && !file.Eof())
        file.ReadLine();
    int record = 0;
    int posted = 0;
    while (!file.Eof()) {
        const QString line = file.ReadLine();
        ++record;
        table->Append();
        if (SetFieldsFromLine(*table, line, separator, record)) {
            try {
                table->Post();
            } catch (const EDatabaseError &) {
                table->Cancel();
                throw;
            }
            ++posted;
        } else {
            table->Cancel();
        }
        if (record % kReopenEvery == 1) {
            table->Close();
            table->Open();
        }
        if (OnProgress)
            OnProgress(record);
    }
    file.Close();

    if (OKMsg)
        PromptInfo(QStringLiteral("CSV file betöltve"),
                   QStringLiteral("Importálva ") + CSVnev + QStringLiteral(" fileból ") +
                       Right8(posted) + QStringLiteral(" db rekord"));
    return posted;
}

} // namespace wz
