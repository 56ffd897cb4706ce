// The netting and balance letters: the data file in the private folder, the
// default templates, and the report printer's arguments (a stand-in script).
#include "core/text/codepages.h"
#include "tests/support/companydb.h"
#include "tests/support/scopedenv.h"
#include "vouchers/netting/nettingletters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

using namespace wz;

namespace {

class NettingLetters : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;
    QString alap = ProgramSettings().ProgramDir + "sema/alap/";
    QString priv = ProgramSettings().PrivateDir;
    wztest::ScopedEnv programDir{"WZUNO_PROGRAM_DIR", ProgramSettings().ProgramDir.toLocal8Bit()};

    void SetUp() override
    {
        QDir().mkpath(priv);
        t.exec("INSERT INTO CEG (EV, CEGNEV1, VAROS, UTCA, IRSZ, ARFBANK) VALUES"
               " (2023, 'Régi Kft.', 'Pécs', 'Régi u. 1.', '7600', 'MNB'),"
               " (2024, 'Mérleg Kft.', 'Budapest', 'Fő u. 2.', '1011', 'MNB')");
        QFile pagora(ProgramSettings().ProgramDir + "PAGORA.EXE");
        ASSERT_TRUE(pagora.open(QIODevice::WriteOnly));
        pagora.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
        pagora.close();
        pagora.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList printerArguments() const
    {
        QFile f(ProgramSettings().ProgramDir + "PAGORA.EXE.args");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QString dataFile(const QString &name) const
    {
        QFile f(priv + name + ".xml");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return DecodeText(f.readAll(), CodePage::Windows1250);
    }
    // The data file's lines, so that a value is matched whole.
    QStringList dataLines(const QString &name) const
    {
        return dataFile(name).split(QRegularExpression("\\r?\\n"));
    }
    static NettingItem letterItem(const QString &number, double open, double netted, bool debit,
                                  bool selected = true)
    {
        NettingItem i;
        i.year = 2024;
        i.journal = number.left(2);
        i.number = number;
        i.openAmount = open;
        i.netted = netted;
        i.selected = selected;
        (debit ? i.debitAccount : i.creditAccount) = debit ? "454" : "311";
        return i;
    }
    NettingLetterData letter() const
    {
        NettingLetterData d;
        d.year = 2024;
        d.voucherNumber = "KO/0001";
        d.date = "2024.03.31";
        d.currency = "HUF";
        d.partnerCode = "100001-01";
        d.name1 = "Győri Kft.";
        d.totalDebit = 800;
        d.totalCredit = 600.12;
        d.remainingLiability = 200;
        d.items = {letterItem("S1/0001", 800, 800, true),
                   letterItem("K1/0001", 1234.56, 600.12, false),
                   letterItem("K1/0002", 300, 300, false, false)};
        NettingItem balance;
        balance.selected = true;
        balance.openAmount = balance.netted = 200;
        balance.creditAccount = "454";
        d.items.push_back(balance);
        return d;
    }
};

} // namespace

TEST_F(NettingLetters, NettingLetterDataAndPrinter)
{
    QString proposed;
    PrintNettingLetter(t.db, letter(), [&](const QString &file) {
        proposed = file;
        return file;
    });
    EXPECT_EQ(proposed, alap + "komplev.frm");
    EXPECT_TRUE(QFile::exists(alap + "komplev.frm"));
    EXPECT_TRUE(QFile::exists(priv + "komplev.frm"));
    const QString xml = dataFile("komplev");
    const QStringList values = dataLines("komplev");
    EXPECT_EQ(xml.count("<GROUP ID=\"WGroup2\">"), 2);
    EXPECT_TRUE(values.contains("WFSZOVEG4=Mérleg Kft. tartozásai"));
    EXPECT_TRUE(values.contains("WFSZOVEG4=Mérleg Kft. követelései"));
    EXPECT_TRUE(values.contains("WFSZBIZSZAM=S1/0001"));
    // Amounts in the program's float-to-text form: no trailing zeros, no noise.
    for (const char *value :
         {"WFSZOSSZEG=1234.56", "WFSZBESZAMITVA=600.12", "WFSZMARADEK=634.44", "WFSZMARADEK=0",
          "WFSUM=800", "WFSUM=600.12", "WFF=200", "WFFTARTOZAS=200", "WFFKOVETELES=0"})
        EXPECT_TRUE(values.contains(value)) << value;
    EXPECT_FALSE(xml.contains("WFSZBIZSZAM=K1/0002")); // not ticked
    EXPECT_EQ(xml.count("WFSZBIZSZAM="), 2);           // the balance item is no line
    EXPECT_EQ(printerArguments(), QStringList({priv + "komplev.xml", alap, alap}));

    // The default template: the column headings stand on one line, and no
    // item starts at the band's edge (where its first character was cut).
    QFile frm(alap + "komplev.frm");
    ASSERT_TRUE(frm.open(QIODevice::ReadOnly));
    const QString layout = QString::fromLatin1(frm.readAll());
    QMap<QString, QString> topOf;
    int leftmost = 1000;
    const QRegularExpression item(
        "<block  top=\"(\\d+)\" left=\"(\\d+)\"[^>]*>\\s*<inline-sequence[^>]*>\\s*([^<]*?)\\s*<");
    for (auto m = item.globalMatch(layout); m.hasNext();) {
        const auto found = m.next();
        topOf[found.captured(3)] = found.captured(1);
        leftmost = std::min(leftmost, found.captured(2).toInt());
    }
    EXPECT_GE(leftmost, 10);
    for (const char *heading : {"Esedékes", "Teljes Összeg", "Kompenzálva", "Maradék"})
        EXPECT_EQ(topOf.value(QString::fromUtf8(heading)), topOf.value("Kelte")) << heading;
    EXPECT_EQ(topOf.value("[WFSZBIZSZAM]"), topOf.value("[WFSZMARADEK]"));

    // A deleted default template is written again; cancelling prints nothing.
    QFile::remove(alap + "komplev.frm");
    PrintNettingLetter(t.db, letter(), [](const QString &) { return QString(); });
    EXPECT_TRUE(QFile::exists(alap + "komplev.frm"));
    EXPECT_EQ(printerArguments().size(), 3);
}

TEST_F(NettingLetters, BalanceLetterListsWhatStaysOpen)
{
    PrintBalanceLetter(t.db, letter(), [](const QString &file) { return file; });
    const QString xml = dataFile("kompnyitott");
    const QStringList values = dataLines("kompnyitott");
    EXPECT_FALSE(xml.contains("WFSZBIZSZAM=S1/0001")); // netted in full
    EXPECT_TRUE(xml.contains("WFSZBIZSZAM=K1/0002"));  // not ticked: its whole amount
    for (const char *value : {"WFSZOSSZEG=1234.56", "WFSZMARADEK=634.44", "WFSZMARADEK=300",
                              "WFFKOVETELES=934.44", "WFFTARTOZAS=0"})
        EXPECT_TRUE(values.contains(value)) << value;
    const QString companyFolder =
        ProgramSettings().ProgramDir + "sema/" + ProgramSettings().CompanyAlias + "/";
    EXPECT_EQ(printerArguments(), QStringList({priv + "kompnyitott.xml", companyFolder, alap}));
}
