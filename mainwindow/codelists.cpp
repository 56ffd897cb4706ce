#include "mainwindow/codelists.h"

#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/text/textfile.h"
#include "mainwindow/formtxtsetup.h"

namespace wz {

namespace {

const QString kKeepCodes = QStringLiteral("- A már használt kódokat ne módositsa, ne törölje!");

void StoreList(const QStringList &lines, const QString &path)
{
    if (!SaveStringsToFile(lines, path))
        ShowError(QString::fromLocal8Bit(InOutError(kAccessDenied, path).what()));
}

} // namespace

CodeListInfo CodeListInfoOf(CodeList list)
{
    switch (list) {
    case CodeList::Banks:
        return {QStringLiteral("Pénzintézetek"),
                QStringLiteral("Bankok.ini"),
                {QStringLiteral("- Egy adat max.10 karakter legyen!"), kKeepCodes, QString()}};
    case CodeList::Currencies:
        return {QStringLiteral("Pénznemek"),
                QStringLiteral("Penzek.ini"),
                {QStringLiteral("- Egy adat max. 3 karakter legyen!"), kKeepCodes, QString()}};
    case CodeList::Countries:
        return {QStringLiteral("Országok"),
                QStringLiteral("Orszagok.ini"),
                {QStringLiteral("- max.2 karakteres kód, két szünet,"),
                 QStringLiteral("  megnevezés, szükség szrt.(EU) jelölés"), kKeepCodes}};
    case CodeList::Languages:
        return {QStringLiteral("Nyelvek"),
                QStringLiteral("Nyelvek.ini"),
                {QStringLiteral("- max.3 karakteres kód, szünet,"),
                 QStringLiteral("  megnevezés (pozicó helyesen igazitva)"),
                 kKeepCodes + QStringLiteral("\nA nyelvkódhoz tartozó sablonokat is\nki kell "
                                             "alakitani a SABLON könyvtárban!")}};
    case CodeList::PaymentMethods:
        break;
    }
    return {QStringLiteral("Fizetési módok"),
            QStringLiteral("Fizmod.ini"),
            {QStringLiteral("- max.2 karakteres kód, szünet,"),
             QStringLiteral("  megnevezés (pozicó helyesen igazitva)"), kKeepCodes}};
}

QStringList TrimBankNames(QStringList &lines)
{
    QStringList cut;
    for (QString &line : lines) {
        line = line.trimmed();
        if (line.size() > 10) {
            line.truncate(10);
            cut.append(line);
        }
    }
    return cut;
}

QString EuCountriesLine(const QStringList &countryLines)
{
    QString line = QStringLiteral("EUOrszagok=");
    for (const QString &country : countryLines) {
        if (country.contains(QLatin1String("(EU)")))
            line += country.left(2) + QLatin1Char(',');
    }
    return line;
}

bool WriteEuCountries(const QStringList &countryLines)
{
    return SaveStringsToFile({QStringLiteral("[EU]"), EuCountriesLine(countryLines)},
                             ProgramPath(QStringLiteral("EUorszagok.ini")));
}

void EditCodeList(QWidget *owner, CodeList list)
{
    const CodeListInfo info = CodeListInfoOf(list);
    const QString path = ProgramPath(info.file);
    TFormTXTSetup form(owner);
    form.setWindowTitle(info.caption);
    form.SetHints(info.hints.value(0), info.hints.value(1), info.hints.value(2));
    QStringList lines;
    LoadStringsFromFile(lines, path);
    form.SetLines(lines);
    const bool ok = ExecModal(form) == TFormTXTSetup::mrOk;
    lines = form.Lines();
    if (ok) {
        if (list == CodeList::Banks) {
            for (const QString &name : TrimBankNames(lines))
                ShowInfo(QStringLiteral("A megadott banknév meghaladta a 10 karaktert, ezért a "
                                        "tároláshoz csonkolni kellett: \n") +
                             name,
                         QStringLiteral("FIGYELEM!"));
        }
        StoreList(lines, path);
    }
    if (list == CodeList::Countries && !WriteEuCountries(lines))
        ShowError(QString::fromLocal8Bit(
            InOutError(kAccessDenied, ProgramPath(QStringLiteral("EUorszagok.ini"))).what()));
}

} // namespace wz
