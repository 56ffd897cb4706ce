#pragma once
// A company database with the customer firm's tables, its partners and
// supplement records put in by SQL, and what a test reads back.

#include "core/settings/programsettings.h"
#include "customerfirm/supplementschema.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace wztest {

// The values of one field in a report data file, in order.
inline QStringList ReportFieldValues(const QString &file, const QString &field)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QStringList values;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QString text = QString::fromLatin1(line).trimmed();
        if (text.startsWith(field + "="))
            values << text.mid(field.size() + 1);
    }
    return values;
}

struct SupplementDb : CompanyDb {
    SupplementDb() : CompanyDb(QStringLiteral("wzv"))
    {
        wz::UpgradeSupplementSchema(db);
        wz::TProgramSettings &s = wz::ProgramSettings();
        s.CurrentUser = QStringLiteral("KOVACS");
        s.CurrentYear = QStringLiteral("2024");
        s.CompanyName = QStringLiteral("VELMORA Kft");
        s.LogEnabled = false;
    }

    void partner(const QString &code, const QString &name, const QString &town = "Pécs") const
    {
        exec(QStringLiteral("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2, IRSZ, VAROS, CIM) VALUES "
                            "('%1', '%2', '', '7621', '%3', 'Fő u. 1')")
                 .arg(code, QString(name).replace("'", "''"), town));
    }
    // A supplement record: the interval and "COLUMN=value" settings
    // (values as SQL literals).
    void record(const QString &code, int from, int to, const QStringList &settings = {}) const
    {
        QStringList columns{"PAZON", "EVTOL", "EVIG", "ECOSAV", "GLORASAV", "SCONTO"};
        QStringList values{
            "'" + code + "'", QString::number(from), QString::number(to), "'N'", "'N'", "0"};
        for (const QString &s : settings) {
            const QString column = s.section('=', 0, 0);
            const qsizetype at = columns.indexOf(column);
            if (at >= 0)
                values[at] = s.section('=', 1);
            else {
                columns << column;
                values << s.section('=', 1);
            }
        }
        exec("INSERT INTO PKIEG (" + columns.join(',') + ") VALUES (" + values.join(',') + ")");
    }
    // A customer's turnover: a posting line crediting a 911 account.
    void sale(const QString &code) const
    {
        exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, PAZON, KONT1, KONT2) VALUES "
             "(2024, 'KI', 'K" +
             code + "', 1, '" + code + "', '311', '9111')");
    }
    // Rows as the server holds them ("a|b", NULL as "<null>"), past the layer.
    QStringList raw(const QString &sql) const { return adminRows(sql, scratch.name()); }

    // The partner's intervals, "from-to" in order.
    QStringList intervals(const QString &code) const
    {
        QStringList out;
        for (const QString &r :
             rows("SELECT EVTOL, EVIG FROM PKIEG WHERE PAZON='" + code + "' ORDER BY EVTOL, EVIG"))
            out << r.section('|', 0, 0) + "-" + r.section('|', 1, 1);
        return out;
    }
};

} // namespace wztest
