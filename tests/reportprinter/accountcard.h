#pragma once
// An account card as a listing writes it for the report printer: an outer
// group with the title header, one group per account with its header
// (account, name, page number restarting at each account), detail lines and
// a footer with the account's total, and the grand total at the end. The
// template is tests/reportprinter/data/szamlakarton.frm.

#include "reportprinter/reportcodepage.h"
#include "tests/reportprinter/reportdata.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

namespace wztest {

struct CardAccount {
    QString number, name;
    int lines = 0;
    bool newPageBefore = false; // a "<NEWPAGE></NEWPAGE>" line before its group
};

// The voucher number of line i (from 1) of an account: its letter and four digits.
inline QString CardVoucher(int account, int line)
{
    return QStringLiteral("%1/%2").arg(QChar(u'A' + account)).arg(line, 4, 10, QLatin1Char('0'));
}

// Amounts of line i: 1 000.50 + i, as the report writer formats currency.
inline QString CardAmount(int line)
{
    const int whole = 1000 + line;
    return QStringLiteral("%1 %2.50").arg(whole / 1000).arg(whole % 1000, 3, 10, QLatin1Char('0'));
}

inline QString CardDataText(const std::vector<CardAccount> &accounts)
{
    QStringList l{QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"),
                  QStringLiteral("<REPORT>"),
                  QStringLiteral("<info Title=\"Folyószámla karton\" Email=\"\" Fax=\"\">"),
                  QStringLiteral("</info>"),
                  QStringLiteral("<GROUP ID=\"Osszes\">"),
                  QStringLiteral("<HEADER ID=\"Cim\">"),
                  QStringLiteral("</HEADER>")};
    double grand = 0;
    for (int a = 0; a < static_cast<int>(accounts.size()); ++a) {
        const CardAccount &acc = accounts[a];
        if (acc.newPageBefore)
            l << QStringLiteral("<NEWPAGE></NEWPAGE>");
        l << QStringLiteral("<GROUP ID=\"Szamla\">") << QStringLiteral("<HEADER ID=\"SzamlaFej\">")
          << QStringLiteral("SZAMLA=") + acc.number << QStringLiteral("SZNEV=") + acc.name
          << QStringLiteral("PageNo=RESET") << QStringLiteral("</HEADER>");
        double total = 0;
        for (int i = 1; i <= acc.lines; ++i) {
            l << QStringLiteral("<DETAIL ID=\"Sor\" height=\"020\">")
              << QStringLiteral("DATUM=2024.%1.%2")
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
              << QStringLiteral("BIZSZAM=") + CardVoucher(a, i)
              << QStringLiteral("SZOVEG=Számla kiegyenlítés")
              << QStringLiteral("OSSZEG=") + CardAmount(i) << QStringLiteral("</DETAIL>");
            total += 1000.5 + i;
        }
        grand += total;
        l << QStringLiteral("<FOOTER ID=\"SzamlaLab\">")
          << QStringLiteral("OSSZ=") + QString::number(total, 'f', 2) << QStringLiteral("</FOOTER>")
          << QStringLiteral("</GROUP>");
    }
    l << QStringLiteral("<FOOTER ID=\"Vegosszeg\">")
      << QStringLiteral("MOSSZ=") + QString::number(grand, 'f', 2) << QStringLiteral("</FOOTER>")
      << QStringLiteral("</GROUP>") << QStringLiteral("</REPORT>");
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The three accounts of the checks: a short one and a long one on page 1
// (the long one runs onto page 2), and one after a forced page break that
// runs from page 3 onto page 4.
inline std::vector<CardAccount> ThreeAccounts()
{
    return {{QStringLiteral("311000"), QStringLiteral("Kőműves Bt"), 3, false},
            {QStringLiteral("311001"), QStringLiteral("Fűrész Kft"), 60, false},
            {QStringLiteral("454000"), QStringLiteral("Árvíztűrő Zrt"), 50, true}};
}

inline bool WriteCardData(const QString &file, const std::vector<CardAccount> &accounts)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(reportprinter::EncodeReportText(CardDataText(accounts))) > 0;
}

// Copies the card's template and field list into a folder under the names
// <name>.frm and <name>.def.
inline bool CopyCardTemplate(const QString &folder, const QString &name)
{
    const QString data = ReportDataDir() + QLatin1Char('/');
    QDir().mkpath(folder);
    return QFile::copy(data + QStringLiteral("szamlakarton.frm"),
                       QDir(folder).filePath(name + QStringLiteral(".frm"))) &&
           QFile::copy(data + QStringLiteral("szamlakarton.def"),
                       QDir(folder).filePath(name + QStringLiteral(".def")));
}

} // namespace wztest
