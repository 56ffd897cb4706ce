// Balance-sheet definitions: the .mer reader, the evaluation of its terms
// and rows, the printed lines, the statement form with its report printer
// stand-in, and two workstations narrowing at once.
#include "yearend/balancesheet.h"

#include "core/settings/programsettings.h"
#include "core/sql/worktable.h"
#include "core/text/textfile.h"
#include "listings/ledger/formhalmoz.h"
#include "tests/support/companydb.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "yearend/formmerleg.h"
#include "yearend/transferscheme.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <map>

using namespace wz;

namespace {

// Accounts with a debit and a credit total in month 5 only.
MerAccountReader MerAccounts(const std::map<QString, std::pair<double, double>> &accounts,
                             int *reads = nullptr)
{
    return [accounts, reads](const QString &code) -> std::optional<MerAccountTotals> {
        if (reads)
            ++*reads;
        const auto it = accounts.find(code);
        if (it == accounts.end())
            return std::nullopt;
        MerAccountTotals t;
        t.debit[5] = it->second.first;
        t.credit[5] = it->second.second;
        return t;
    };
}

double RowValue(const MerDefinition &d, const QString &id)
{
    for (const MerRow &r : d.rows)
        if (r.id.trimmed() == id)
            return r.value;
    ADD_FAILURE() << "no row " << id.toStdString();
    return 0;
}

TEST(MerReader, TitleRowsCommentsAndContinuationLines)
{
    const MerDefinition d = ParseMerDefinition({
        "MEGJ forrás: a számviteli törvény",
        "Mérleg \"A\" változat;megjegyzés",
        "A  = Eszközök =E11+E12;",
        "MEGJ közbülső megjegyzés",
        "B=Hosszú sor=E11+",
        "E12",
        "-E13;",
        "C=Kimaradó=E11",
        "E12+E13;",
        "csak szöveg",
        "D=Szorzat=E11x2!;",
    });
    EXPECT_EQ(d.title, "Mérleg \"A\" változat");
    ASSERT_EQ(d.rows.size(), 5);
    EXPECT_EQ(d.rows[0].id, "A       ");
    EXPECT_EQ(d.rows[0].label, QString(" Eszközök ").leftJustified(80));
    auto terms = [](const MerRow &r) {
        QStringList out;
        for (const MerTerm &t : r.terms)
            out << QString(t.op) + t.text;
        return out;
    };
    EXPECT_EQ(terms(d.rows[0]), (QStringList{"+E11", "+E12"}));
    EXPECT_EQ(terms(d.rows[1]), (QStringList{"+E11", "+E12", "-E13"}));
    // A term after a line end without an operator is left out.
    EXPECT_EQ(terms(d.rows[2]), (QStringList{"+E11", "+E13"}));
    // A line without "=" takes a row's place and defines nothing.
    EXPECT_EQ(d.rows[3].id.trimmed(), "");
    EXPECT_TRUE(d.rows[3].terms.isEmpty());
    EXPECT_EQ(terms(d.rows[4]), (QStringList{"+E11", "x2", "!"}));

    QStringList many{"cím"};
    for (int i = 0; i < 130; ++i)
        many << QString("R%1=sor=1;").arg(i);
    many << "X=sok=" + QStringList(30, "1").join('+') + ";";
    const MerDefinition big = ParseMerDefinition(many);
    EXPECT_EQ(big.rows.size(), kMerRows);
    const MerDefinition wide =
        ParseMerDefinition({"cím", "X=sok=" + QStringList(30, "1").join('+') + ";"});
    EXPECT_EQ(wide.rows[0].terms.size(), kMerTerms);
}

TEST(MerEvaluation, TermsOperatorsAndPasses)
{
    const auto accounts = MerAccounts({{"11", {1234567, 0}},
                                       {"12", {500, 0}},
                                       {"31", {800, 0}},
                                       {"41", {0, 800}},
                                       {"52", {300, 100}}});
    const struct Case {
        QString row;
        bool thousands;
        double value;
    } cases[] = {
        {"A=a=E11+E12;", true, 1236}, // each term rounded before the sum
        {"A=a=E11+E12;", false, 1235067}, {"A=a=E41;", false, 800},
        {"A=a=T41;", false, 0},           {"A=a=K41;", false, 800},
        {"A=a=E31;", false, 800},         {"A=a=T31-K31;", false, 800},
        {"A=a=E52+t-k;", false, 400},     {"A=a=E52x3;", false, 600},
        {"A=a=E41-1000!;", false, 0},     {"A=a=E41-1000;", false, -200},
        {"A=a=12+Z7+E99;", false, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        MerDefinition d = ParseMerDefinition({"cím", c.row});
        const MerEvaluation e = EvaluateMerDefinition(d, {0, 15, c.thousands}, accounts);
        EXPECT_TRUE(e.complete);
        EXPECT_DOUBLE_EQ(RowValue(d, "A"), c.value);
    }

    // A row using a later row gets its final value in the second pass; each
    // account is read once however many passes there are.
    int reads = 0;
    MerDefinition later = ParseMerDefinition({"cím", "S=összes=*B+E11;", "B=b=E12+E12;"});
    const MerEvaluation e = EvaluateMerDefinition(
        later, {0, 15, false}, MerAccounts({{"11", {10, 0}}, {"12", {5, 0}}}, &reads));
    EXPECT_TRUE(e.complete);
    EXPECT_DOUBLE_EQ(RowValue(later, "S"), 20);
    EXPECT_EQ(reads, 2);

    MerDefinition wrong = ParseMerDefinition({"cím", "A=a=*X9+E99+E98+E99;"});
    const MerEvaluation w = EvaluateMerDefinition(wrong, {0, 15, false}, MerAccounts({}));
    EXPECT_EQ(w.referenceErrors, QStringList{"*X9      hibás sorazonositót tartalmaz!"});
    EXPECT_EQ(w.MissingAccountsText(),
              "Az alábbi főkönyvi számlaszámok nincsenek a számlatükörben:  99, 98");
    EXPECT_DOUBLE_EQ(RowValue(wrong, "A"), 0);

    // A cycle ends the evaluation instead of passing without end.
    MerDefinition cycle = ParseMerDefinition({"cím", "OK=jó=1;", "P=p=*Q;", "Q=q=*P+1;"});
    const MerEvaluation c = EvaluateMerDefinition(cycle, {0, 15, false}, MerAccounts({}));
    EXPECT_FALSE(c.complete);
    EXPECT_EQ(c.unresolvedIds, (QStringList{"P", "Q"}));
    EXPECT_TRUE(c.CycleText().endsWith("P, Q"));
}

TEST(MerEvaluation, PrintedLines)
{
    MerDefinition d =
        ParseMerDefinition({"cím", "A=Eszközök=E11+E12;", "STR=  I. FEJEZET=;", "=üres sor=0;",
                            "=nem üres=E41;", "N=Negatív=0-E41;", "Z=Nulla=0;"});
    EvaluateMerDefinition(
        d, {0, 15, true},
        MerAccounts({{"11", {1234567, 0}}, {"12", {500, 0}}, {"41", {0, 2000000}}}));
    const QStringList lines = MerReportLines(d, true);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("Eszközök......"));
    EXPECT_TRUE(lines[0].endsWith("1 236.00 EZER Ft")) << lines[0].toStdString();
    EXPECT_EQ(lines[0].size(), 80 + 1 + 18 + 8);
    EXPECT_EQ(lines[1], QString("  I. FEJEZET").leftJustified(80));
    EXPECT_TRUE(lines[2].startsWith("nem üres"));
    EXPECT_TRUE(lines[3].endsWith("        -2 000.00 EZER Ft")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].endsWith("0.00 EZER Ft"));
    EXPECT_TRUE(MerAmountLine(d.rows[0], false).endsWith(" Ft"));
}

TEST(MerNames, OnlyPlainFileNamesAreTaken)
{
    const struct Case {
        QString typed, name;
    } cases[] = {
        {"uj.mer", "uj.mer"}, {"Merleg2024", "Merleg2024.mer"},
        {"x.txt", "x.mer"},   {"../x", ""},
        {"sema/x.mer", ""},   {"a\\b.mer", ""},
        {"..mer", ""},        {"  ", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MerDefinitionName(c.typed), c.name) << c.typed.toStdString();
}

TEST(MerShipped, TheShippedDefinitionsAndSchemesAreWhole)
{
    const QString alap = qEnvironmentVariable("WZUNO_SOURCE_DIR") + "/shipped/sema/alap/";
    for (const QString name : {"ErKimOsszkA_2016.mer", "MerlegA_2016.mer"}) {
        SCOPED_TRACE(name.toStdString());
        QStringList lines;
        LoadStringsFromFile(lines, alap + name);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.first().startsWith("MEGJ") && lines.first().size() > 10);
        MerDefinition d = ParseMerDefinition(lines);
        EXPECT_FALSE(d.title.trimmed().isEmpty());
        EXPECT_GT(d.rows.size(), 10);
        for (const MerRow &r : d.rows)
            EXPECT_FALSE(r.id.trimmed().isEmpty()) << r.label.toStdString();
        // Every account present: only the row references can fail.
        const MerEvaluation e = EvaluateMerDefinition(d, {0, 15, true}, [](const QString &) {
            return std::optional<MerAccountTotals>(MerAccountTotals{});
        });
        EXPECT_TRUE(e.complete) << e.CycleText().toStdString();
        EXPECT_TRUE(e.referenceErrors.isEmpty()) << e.referenceErrors.join(' ').toStdString();
    }
    for (const QString name : {"atv5_8_összk.atv", "atv5_8_forgk.atv"}) {
        SCOPED_TRACE(name.toStdString());
        QStringList lines;
        LoadStringsFromFile(lines, alap + name);
        const TransferScheme s = ParseTransferScheme(lines);
        EXPECT_TRUE(lines.first().startsWith(";"));
        EXPECT_FALSE(s.headerText.isEmpty());
        int rules = 0;
        for (const TransferSchemeLine &l : s.lines) {
            if (l.text.trimmed().startsWith(";"))
                continue;
            EXPECT_TRUE(l.Active() && !l.counterAccount.isEmpty() && !l.comment.isEmpty())
                << l.text.toStdString();
            ++rules;
        }
        EXPECT_EQ(rules, 7);
    }
}

class MerlegForm : public ::testing::Test {
protected:
    wztest::CompanyDb t;
    wztest::ScriptedDialogs dialogs;

    MerlegForm()
    {
        ProgramSettings().CompanyName = "Próba Kft.";
        QDir().mkpath(t.folder.path() + "sema/alap");
        QDir().mkpath(t.folder.path() + "lst00");
        t.exec("INSERT INTO GYUJTOK (EV, GYAZON, TIPUS, TARTOZIK_3) VALUES "
               "(2024, '11', '', 1234567), (2024, '12', '', 500)");
    }
    QString company() const { return t.folder.path() + "sema/WZUNOTESZT/"; }
    void shipped(const QString &name, const QStringList &lines) const
    {
        ASSERT_TRUE(SaveStringsToFile(lines, t.folder.path() + "sema/alap/" + name));
    }
    void printerStandIn() const
    {
        QFile pagora(t.folder.path() + "PAGORA.EXE");
        ASSERT_TRUE(pagora.open(QIODevice::WriteOnly));
        pagora.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
        pagora.close();
        pagora.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(MerlegForm, ActivationCopiesTheDefinitionsAndTheRunPrintsThroughTheReportPrinter)
{
    wztest::ScopedEnv programDir("WZUNO_PROGRAM_DIR", t.folder.path().toLocal8Bit());
    shipped("ErKimOsszkA_2016.mer", {"Eredménykimutatás", "A=Árbevétel=E91;"});
    shipped("MerlegA_2016.mer", {"Mérleg", "A=Eszközök=E11+E12;"});
    printerStandIn();
    TFormMerleg form(t.db);
    form.FormActivate();
    EXPECT_EQ(form.ListDef->count(), 2);
    EXPECT_EQ(form.LblHalmozas->text(), "N I N C S halmozva!");
    EXPECT_TRUE(dialogs.asked().isEmpty());

    // A company that has definitions of its own hears of the new default.
    QFile::remove(company() + "ErKimOsszkA_2016.mer");
    dialogs.ok("ErKimOsszkA_2016.mer elérhető.");
    form.FormActivate();
    EXPECT_TRUE(QFile::exists(company() + "ErKimOsszkA_2016.mer"));

    form.ListDef->clearSelection();
    form.ListDef->setCurrentRow(-1);
    dialogs.ok("Nincs definició kiválasztva!");
    form.BtnOKClick();
    EXPECT_EQ(form.result(), 0);

    form.ListDef->setCurrentRow(form.ListDef->count() - 1); // MerlegA_2016.mer
    form.EditEv->setValue(2024);
    form.BtnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    QFile data(ProgramSettings().PrivateDir + "Merleg.xml");
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(data.readAll());
    EXPECT_TRUE(text.contains("1 236.00 EZER Ft")) << text.toStdString();
    EXPECT_TRUE(text.contains("2024. év 0. hónaptól 14.hónapig"));
    QFile args(t.folder.path() + "PAGORA.EXE.args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{ProgramSettings().PrivateDir + "Merleg.xml", company(),
                           t.folder.path() + "sema/alap/"}));
}

TEST_F(MerlegForm, ACycleOrABadNameWritesNothing)
{
    wztest::ScopedEnv programDir("WZUNO_PROGRAM_DIR", t.folder.path().toLocal8Bit());
    QDir().mkpath(company());
    ASSERT_TRUE(SaveStringsToFile({"Kör", "P=p=*Q;", "Q=q=*P;"}, company() + "kor.mer"));
    printerStandIn();
    TFormMerleg form(t.db);
    form.FormActivate();
    dialogs.ok("körbe hivatkoznak");
    form.BtnOKClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(ProgramSettings().PrivateDir + "Merleg.xml"));
    EXPECT_FALSE(QFile::exists(t.folder.path() + "PAGORA.EXE.args"));

    dialogs.text("../x").ok("Csak mappa nélküli filenév adható meg!");
    form.BtnUjDefClick();
    EXPECT_FALSE(QFile::exists(t.folder.path() + "sema/x.mer"));
    EXPECT_FALSE(QFile::exists(t.folder.path() + "sema/x"));
    EXPECT_EQ(dialogs.pending(), 0);

    // The shipped default is replaced only when the question is answered Yes.
    TFormMerlegEdit editor("kor.mer");
    editor.Memo1->setPlainText("új");
    dialogs.no("Felülírja?");
    editor.BtnLegyenAlapClick();
    EXPECT_FALSE(QFile::exists(t.folder.path() + "sema/alap/kor.mer"));
    dialogs.yes("Felülírja?");
    editor.BtnLegyenAlapClick();
    EXPECT_TRUE(QFile::exists(t.folder.path() + "sema/alap/kor.mer"));
}

TEST_F(MerlegForm, DefinitionsAreEditedAndTheTotalsAccumulatedAgain)
{
    wztest::ScopedEnv programDir("WZUNO_PROGRAM_DIR", t.folder.path().toLocal8Bit());
    shipped("MerlegA_2016.mer", {"Mérleg", "A=Eszközök=E11;"});
    TFormMerleg form(t.db);
    form.FormActivate();
    dialogs.form("FormMerlegEdit", [](QDialog &d) {
        auto &e = static_cast<TFormMerlegEdit &>(d);
        EXPECT_EQ(e.Memo1->toPlainText(), "Mérleg\nA=Eszközök=E11;");
        e.Memo1->setPlainText("Saját\nA=Eszközök=E11+E12;");
        return int(QDialog::Accepted);
    });
    form.BtnDefSzerkClick();
    QStringList lines;
    LoadStringsFromFile(lines, company() + "MerlegA_2016.mer");
    EXPECT_EQ(lines, (QStringList{"Saját", "A=Eszközök=E11+E12;"}));
    // The shipped default comes back into the editor on request.
    dialogs.form("FormMerlegEdit", [](QDialog &d) {
        auto &e = static_cast<TFormMerlegEdit &>(d);
        e.BtnAlapClick();
        EXPECT_EQ(e.Memo1->toPlainText(), "Mérleg\nA=Eszközök=E11;");
        return int(QDialog::Rejected);
    });
    form.BtnDefSzerkClick();

    form.EditEv->setValue(2024);
    dialogs.form("FormHalmoz", [](QDialog &d) {
        auto &h = static_cast<TFormHalmoz &>(d);
        EXPECT_EQ(h.EditEv->value(), 2024);
        h.RunAccumulation();
        return int(QDialog::Accepted);
    });
    dialogs.ok("Gyüjtök halmozás kész.");
    form.BtnHalmozClick();
    EXPECT_TRUE(form.LblHalmozas->text().startsWith("Utolsó halmozás:"));
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(MerlegForm, TwoWorkstationsNarrowingAtOnceEachReadTheirOwnTotals)
{
    t.exec("INSERT INTO GYUJTOK (EV, GYAZON) VALUES (2024, '911')");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, HO, FT, KONT1, KONT2, GYAZON1) VALUES"
           " (2024, 'V1', 'A1', 1, 3, 100, '12', '911', 'M1'),"
           " (2024, 'V1', 'A2', 1, 3, 7, '12', '911', 'M2')");
    TUniSQLDatabase second;
    t.Configure(second);
    second.Connect();

    // The first workstation has its totals in its table when the second one runs.
    dialogs.ok("Gyüjtök halmozás kész.").ok("Gyüjtök halmozás kész.");
    TWorkTable first(t.db, MerlegWorkTableStem(), "LSTA");
    AccumulateByWorkNumber(t.db, 2024, "M1", first.Name());
    MerDefinition b = ParseMerDefinition({"cím", "A=a=E12;"});
    const MerlegRequest request{2024, {0, 15, false}, true, "M2"};
    EvaluateMerleg(second, b, request, "LSTB");
    MerDefinition a = ParseMerDefinition({"cím", "A=a=E12;"});
    EvaluateMerDefinition(a, {0, 15, false}, TableAccountReader(t.db, first.Name(), 2024));
    EXPECT_DOUBLE_EQ(RowValue(a, "A"), 100);
    EXPECT_DOUBLE_EQ(RowValue(b, "A"), 7);
    // The second one's table went with its run.
    EXPECT_TRUE(t.rows("SHOW TABLES LIKE 'wgyujtoklstb'").isEmpty());
}

} // namespace
