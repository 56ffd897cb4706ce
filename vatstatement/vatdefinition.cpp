// The VAT listing engine's reading of the yearly VAT definition file: the
// categories, the layout of the printed return, its parameters and, from
// layout 8.01 on, the keyword rows and lists.
#include "vatstatement/vatlistengine.h"

#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/text/textfile.h"
#include "vouchers/vat/vatdefinitionfile.h"

#include <QFileInfo>

namespace wz {

namespace {

// A whole number of a value field, 0 when it is none.
int ValueOf(const QString &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// A rate: the number its leading digits give after any blanks ("5 " and " 5").
int RateOf(const QString &field)
{
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == u' ')
        ++i;
    int value = 0;
    for (; i < field.size() && field.at(i).isDigit() && value < 1000; ++i)
        value = value * 10 + field.at(i).digitValue();
    return qMin(value, 255);
}

int RowOf(const QString &line, int from)
{
    return ReadDefinitionRow(DefinitionColumns(line, from, from + 2)).value_or(0);
}

TVatCategory CategoryOf(const QString &line, const VatDefinitionColumns &cols, bool layout8)
{
    TVatCategory c;
    c.Code = DefinitionColumns(line, 1, 6);
    c.Name = DefinitionColumns(line, cols.nameFrom, layout8 ? 57 : 32).left(30);
    c.Rate1 = RateOf(DefinitionColumns(line, cols.rate1, cols.rate1 + 1));
    c.Rate2 = RateOf(DefinitionColumns(line, cols.rate2, cols.rate2 + 1));
    c.Rate3 = RateOf(DefinitionColumns(line, cols.rate3, cols.rate3 + 1));
    c.Rows1[1] = RowOf(line, cols.mainRows[0]);
    c.Rows2[1] = RowOf(line, cols.mainRows[1]);
    c.Rows3[1] = RowOf(line, cols.mainRows[2]);
    c.Rows1[2] = RowOf(line, cols.furtherRows[0]);
    c.Rows1[3] = RowOf(line, cols.furtherRows[1]);
    c.Rows1[9] = RowOf(line, cols.reducedRow);
    c.Rows1[5] = RowOf(line, cols.teRow);
    c.Rows1[6] = RowOf(line, cols.apportRow);
    c.Rows1[7] = RowOf(line, cols.euRow);
    c.Rows1[8] = RowOf(line, cols.spareRow);
    for (size_t j = 2; j <= 8; ++j) {
        c.Rows2[j] = c.Rows1[j];
        c.Rows3[j] = c.Rows1[j];
    }
    return c;
}

} // namespace

void ShowVatDefinitionError(const InOutError &e)
{
    const QString name = QFileInfo(e.fileName()).fileName();
    if (e.code() == kFileNotFound)
        ShowError(QStringLiteral("Errol az évrol nem készítheto ÁFA kimutatás"),
                  name + QStringLiteral(" file nem található."));
    else
        ErrorBox(QStringLiteral("A(z) %1 fájl nem olvasható (%2)").arg(name).arg(e.code()),
                 QStringLiteral("HIBA!"));
}

QString TVatListEngine::DefinitionFileName(bool layout8) const
{
    const QString id = PeriodId.trimmed();
    bool secondHalf2009 = false;
    if (id.startsWith(QLatin1String("2009")) && id.size() >= 5) {
        switch (id.at(4).unicode()) {
        case 'H':
        case 'K':
            secondHalf2009 = id.mid(5, 2) >= QLatin1String("07");
            break;
        case 'N':
            secondHalf2009 = id.mid(5, 1) >= QLatin1String("3");
            break;
        default:
            secondHalf2009 = id.mid(6, 2) >= QLatin1String("07");
        }
    }
    QString ending = QStringLiteral(".INI");
    if (layout8 || FromMay2004)
        ending = secondHalf2009 ? QStringLiteral("e2.INI") : QStringLiteral("e.INI");
    return QStringLiteral("AFA") + PeriodId.left(4) + ending;
}

QString TVatListEngine::DefinitionPath(const QString &name) const
{
    return ResolveIn(programDir, name);
}

bool TVatListEngine::ReadVatDefinition()
{
    const QString path = DefinitionPath(DefinitionFileName(false));
    if (!QFileInfo(path).isFile()) {
        if (Edition == TVatEngineEdition::Statement)
            ShowVatDefinitionError(InOutError(kFileNotFound, path));
        return false;
    }
    try {
        const VatDefinitionText file = ReadVatDefinitionText(path);
        if (file.layout8)
            ReadVatDefinitionV8();
        else
            ReadDefinitionLines(file, false);
    } catch (const InOutError &e) {
        ShowVatDefinitionError(e);
    }
    return true;
}

void TVatListEngine::ReadVatDefinitionV8()
{
    const QString path = DefinitionPath(DefinitionFileName(true));
    if (!QFileInfo(path).isFile())
        throw InOutError(kFileNotFound, path);
    ReadDefinitionLines(ReadVatDefinitionText(path), Edition == TVatEngineEdition::Statement);
}

void TVatListEngine::ReadDefinitionLines(const VatDefinitionText &file, bool keywords)
{
    for (int k = 1; k <= CategoryCount; ++k)
        Categories[size_t(k)] = TVatCategory();
    Layout = QStringList(LayoutLineCount, QStringLiteral("@"));
    Form65Params[0] = {0, 0, 0};
    Form65Params[1] = {0, 0, 0};
    if (keywords) {
        NOFIX.clear();
        NOKERKOR.clear();
        KISSEBB.clear();
    }

    const QStringList &lines = file.lines;
    const VatDefinitionColumns &cols = file.Columns();
    qsizetype i = file.hasVersion ? 1 : 0;

    for (int count = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.startsWith(QLatin1String("DEF65"))) {
            ++i;
            break;
        }
        if (line.startsWith(u';') || line.trimmed().isEmpty())
            continue;
        if (count < CategoryCount)
            Categories[size_t(++count)] = CategoryOf(line, cols, file.layout8);
    }

    // The layout of version 8.01 also ends at the self-assessed list.
    const bool endsAtList = file.layout8 && Edition == TVatEngineEdition::Statement;
    for (int count = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.startsWith(QLatin1String("OSSZEGZES")) ||
            (endsAtList && line.startsWith(QLatin1String("FORDITOTTAK")))) {
            ++i;
            break;
        }
        if (line.startsWith(u';'))
            continue;
        if (count < LayoutLineCount)
            Layout[count++] =
                line.isEmpty() ? QStringLiteral("@") : line.leftJustified(120, u' ', true);
    }

    for (int t = 0; t < 3 && i < lines.size(); ++t, ++i) {
        const QString &line = lines.at(i);
        Form65Params[size_t(t)] = {ValueOf(DefinitionColumns(line, 1, 2)),
                                   ValueOf(DefinitionColumns(line, 4, 5)),
                                   ValueOf(DefinitionColumns(line, 7, 8))};
    }

    if (file.layout8 && keywords)
        for (; i < lines.size(); ++i)
            ReadKeywordLine(lines.at(i));
}

void TVatListEngine::ReadKeywordLine(const QString &line)
{
    if (line.startsWith(QLatin1String("FORDITOTTAK"))) {
        FORDITOTTAK = DefinitionColumns(line, 13, 212);
        return;
    }
    const struct {
        const char *keyword;
        int *value;
        int from, to;
    } values[] = {
        {"OSSZFIZ", &OSSZFIZ, 9, 12},
        {"FIZET_1", &FIZET_1, 9, 12},
        {"FIZET_2", &FIZET_2, 9, 12},
        {"FIZET_T", &FIZET_T, 9, 12},
        {"FIZET_A", &FIZET_A, 9, 12},
        {"FIZET_E", &FIZET_E, 9, 12},
        {"OSSZLEV", &OSSZLEV, 9, 12},
        {"LEVON_1", &LEVON_1, 9, 12},
        {"LEVON_2", &LEVON_2, 9, 12},
        {"LEVON_A", &LEVON_A, 9, 12},
        {"UTSO", &UTSO, 6, 8},
        {"HOZOTT", &HOZOTT, 8, 10},
        {"TARGYIDOSZAK", &TARGYIDOSZAK, 14, 16},
        {"FIZETENDO", &FIZETENDO, 11, 13},
        {"VISZIG", &VISZIG, 8, 10},
        {"TOVABB", &TOVABB, 8, 10},
        {"TELOLEG", &TELOLEG, 9, 11},
        {"EVA", &EVA, 5, 7},
    };
    for (const auto &v : values) {
        if (line.startsWith(QLatin1String(v.keyword))) {
            *v.value = ValueOf(DefinitionColumns(line, v.from, v.to));
            return;
        }
    }
    // Lines beyond the room of a list are left out.
    if (line.startsWith(QLatin1String("NOFIX%"))) {
        if (NOFIX.size() < size_t(NoFixCapacity))
            NOFIX.push_back(ValueOf(DefinitionColumns(line, 8, 10)));
    } else if (line.startsWith(QLatin1String("NOKERKOR"))) {
        if (NOKERKOR.size() < size_t(NoRoundCapacity))
            NOKERKOR.push_back(ValueOf(DefinitionColumns(line, 10, 12)));
    } else if (line.startsWith(QLatin1String("KISSEBB"))) {
        if (KISSEBB.size() < size_t(CapCapacity))
            KISSEBB.push_back({ValueOf(DefinitionColumns(line, 9, 10)),
                               ValueOf(DefinitionColumns(line, 12, 13)),
                               ValueOf(DefinitionColumns(line, 15, 16))});
    }
}

} // namespace wz
