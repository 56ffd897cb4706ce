// The master-data listings on a small company: data files compared with
// reviewed golden files, the report printer's arguments, the partner lists'
// tax-number check against the local online-invoice peer, the customer
// firm's duplicated accounts and payment-method words, and the "Lista"
// buttons plugged in.
#include "core/nav/navclient.h"
#include "core/nav/naverror.h"
#include "core/sql/sqlerror.h"
#include "core/text/codepages.h"
#include "masterdata/common/listinghooks.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/masterdatalists.h"
#include "masterdata/services/masterdataservices.h"
#include "tests/support/companydb.h"
#include "tests/support/golden.h"
#include "tests/support/navpeer.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace wz;

namespace {

class MasterDataLists : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb company;
    wztest::ScriptedDialogs dialogs;
    ListingTarget target;

    void SetUp() override
    {
        target = {programDir.path(), programDir.path() + "lst00/", "WZUNOTESZT"};
        QDir().mkpath(target.privateDir);
        // PAGORA.EXE in the program folder, writing its arguments beside itself.
        QFile pagora(programDir.path() + "PAGORA.EXE");
        ASSERT_TRUE(pagora.open(QIODevice::WriteOnly));
        pagora.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
        pagora.close();
        pagora.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        company.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2023, 'Régi Kft.'), "
                     "(2024, 'Minta Kft.')");
    }
    void TearDown() override { SetupNavClient(NavClientSettings{}); }

    QStringList PrinterArguments() const
    {
        QFile f(programDir.path() + "PAGORA.EXE.args");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QByteArray DataFile(const QString &name) const
    {
        QFile f(target.privateDir + name + ".xml");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString DataText(const QString &name) const
    {
        return DecodeText(DataFile(name), CodePage::Windows1250);
    }
    void ExpectGolden(const QString &name) const
    {
        wztest::ExpectGolden(DataFile(name), "tests/masterdata/listings/golden", name + ".xml");
    }
    void Partner(const QString &code, const QString &name, const QString &taxNumber,
                 const QString &account1 = {}, const QString &account2 = {},
                 const QString &payment = "01")
    {
        company.exec(QString("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1, BANKSZ1_1, BANKSZ2, "
                             "FIZMOD, MEGJ, HATIDO, ORSZAG) VALUES ('%1', '%2', '%3', '%4', '%5', "
                             "'%6', 'megjegyzés', 8, 'HU')")
                         .arg(code, name, taxNumber, account1, account2, payment));
    }
    static PartnerListCalls NoCalls()
    {
        PartnerListCalls calls;
        calls.isTaxNumberValid = [](const QString &) -> bool {
            ADD_FAILURE() << "no query expected";
            return false;
        };
        return calls;
    }
};

TEST_F(MasterDataLists, ChartRangeIsTextualAndIndented)
{
    company.accounts(2024, {"3", "31", "311", "3111", "319", "3191", "32", "4"});
    company.accounts(2023, {"315"});
    RunChartList(company.db, target, "2024", "311", "319");
    ExpectGolden("Tukor_Lista");
    EXPECT_EQ(PrinterArguments(), (QStringList{target.privateDir + "Tukor_Lista.xml",
                                               programDir.path() + "sema/WZUNOTESZT/",
                                               programDir.path() + "sema/alap/"}));
    EXPECT_TRUE(QFile::exists(programDir.path() + "sema/alap/Tukor_lista.frm"));

    RunChartList(company.db, target, "2024", "", "99999999");
    EXPECT_EQ(DataText("Tukor_Lista").count("<DETAIL"), 8);
}

TEST_F(MasterDataLists, YearListsOfJournalsWorkNumbersAndEvents)
{
    company.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV, SZAMFORMA, KOVSZAM) VALUES "
                 "(2024, 'PT', 'PT', 'Pénztár', 'P####', 'P0001'), "
                 "(2024, 'VE', 'VE', 'Vegyes', 'V####', 'V0001'), "
                 "(2023, 'PT', 'PT', 'Pénztár 2023', '', '')");
    company.exec("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, SZOVEG, TARTOZIK, KOVETEL) VALUES "
                 "(2024, 'PT+', '_Tétel', 1, 'Bevétel', '381', '911'), "
                 "(2024, 'PT-', '_Tétel', 1, 'Kiadás', '529', '381'), "
                 "(2024, 'ROOT', 'PTX', 0, 'Pénztári esemény', '', ''), "
                 "(2024, 'PTX', '_Tétel', 1, 'Esemény sora', '52', '381')");
    company.exec("INSERT INTO MUNKASZA (EV, GYAZON, GYNEV, ALLAPOT) VALUES "
                 "(2024, 'M-02', 'Második', 'Z'), (2024, 'M-01', 'Első', 'N')");
    RunJournalList(company.db, target, "2024");
    RunWorkNumberList(company.db, target, "2024");
    RunEconomicEventList(company.db, target, "2024");
    ExpectGolden("Naplo_Lista");
    ExpectGolden("Munkaszam_Lista");
    ExpectGolden("Gazdes_Lista");
    QStringList started;
    for (const QString &a : PrinterArguments())
        if (a.endsWith(".xml"))
            started << a.section('/', -1);
    EXPECT_EQ(started, (QStringList{"Naplo_Lista.xml", "Munkaszam_Lista.xml", "Gazdes_Lista.xml"}));
}

TEST_F(MasterDataLists, PartnerListChecksTaxNumbersWithThePeer)
{
    wztest::NavPeer peer;
    wztest::UseNavClientAtPeer(peer);
    peer.setTaxpayerAnswer("22222222", wztest::NavPeer::taxpayerAnswer(true, "Valódi Kft."));
    Partner("00000100", "Adószám nélkül", "  ");
    Partner("00000200", "Érvényes Kft", "22222222-2-42");
    Partner("00000300", "Érvénytelen Bt", "99999999-2-41");
    Partner("00000400", "Zárt Kft", "");

    PartnerListCalls calls;
    calls.isTaxNumberValid = [](const QString &t) { return IsTaxNumberValid(t); };
    QStringList progress;
    calls.progress = [&](const QString &name) {
        progress << name.trimmed();
        return true;
    };
    PartnerListOptions options;
    options.from = "A";
    options.to = "Y";
    options.checkTaxNumbers = true;
    ASSERT_TRUE(RunPartnerList(company.db, target, options, calls));
    const QString data = DataText("Partner_Lista");
    QStringList infos;
    for (const QString &line : data.split("\r\n"))
        if (line.startsWith("INFO="))
            infos << line.mid(5);
    EXPECT_EQ(infos, (QStringList{"Nincs megadva adószám", "Érvényes magyar adószám!",
                                  "A megadott adószám nem érvényes magyar adószám!"}));
    EXPECT_EQ(progress, (QStringList{"Adószám nélkül", "Érvényes Kft", "Érvénytelen Bt"}));
    EXPECT_EQ(peer.requestCount("queryTaxpayer"), 2);
    EXPECT_TRUE(data.contains("CEGNEV1=Minta Kft.")); // the last company row
    EXPECT_EQ(PrinterArguments().value(0), target.privateDir + "Partner_Lista.xml");

    // Without the check the remark is shown when asked, else nothing.
    options.checkTaxNumbers = false;
    options.withRemarks = true;
    ASSERT_TRUE(RunPartnerList(company.db, target, options, NoCalls()));
    EXPECT_TRUE(DataText("Partner_Lista").contains("INFO=megjegyzés"));
    options.withRemarks = false;
    ASSERT_TRUE(RunPartnerList(company.db, target, options, NoCalls()));
    EXPECT_FALSE(DataText("Partner_Lista").contains("INFO=megjegyzés"));

    // A failing query ends the run before the report printer starts.
    QFile::remove(programDir.path() + "PAGORA.EXE.args");
    peer.setRawAnswer(500, "hiba");
    company.exec("UPDATE PARTNER SET ADOSZAM_1='33333333-2-42' WHERE PAZON='00000200'");
    options.checkTaxNumbers = true;
    EXPECT_THROW(RunPartnerList(company.db, target, options, calls), NavError);
    EXPECT_TRUE(PrinterArguments().isEmpty());
}

TEST_F(MasterDataLists, CustomerFirmListsDuplicatedAccountsAndPaymentWords)
{
    company.exec("CREATE TABLE PKIEG (PAZON char(8), EVTOL integer, EVIG integer, "
                 "MANAGER char(8))");
    company.exec("INSERT INTO PKIEG VALUES ('00000100', 2020, 2022, 'REGI'), "
                 "('00000100', 2023, 2030, 'KISS'), ('00000200', 2020, 2030, 'NAGY'), "
                 "('00000300', 2020, 2030, 'TOTH'), ('00000400', 2099, 2099, 'JOVO')");
    Partner("00000100", "Első Kft", "", "12345678-87654321", "", "01");
    Partner("00000200", "Második Kft", "", "1234567887654321", "", "05");
    Partner("00000300", "Harmadik Kft", "", "12345678-87654321", "12345678", "06");
    Partner("00000400", "Jövőbeli Kft", "", "1234567887654321", "", "02");

    CustomerFirmListOptions options;
    options.workstationKey = "LST01";
    options.currentYear = 2024;
    options.duplicatedAccountsOnly = true;
    ASSERT_TRUE(RunCustomerFirmPartnerList(company.db, target, options, NoCalls()));
    ExpectGolden("Partner_Lista3");

    options.duplicatedAccountsOnly = false;
    options.from = "A";
    ASSERT_TRUE(RunCustomerFirmPartnerList(company.db, target, options, NoCalls()));
    ExpectGolden("Partner_Lista2");

    // The workstation key names tables: anything but an identifier is refused.
    options.workstationKey = "LST01`; DROP TABLE PARTNER; --";
    EXPECT_THROW(RunCustomerFirmPartnerList(company.db, target, options, NoCalls()),
                 EDatabaseError);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM PARTNER"), "4");
}

TEST_F(MasterDataLists, WordsAndAccounts)
{
    const QList<std::pair<QString, QString>> words{
        {"01", "ÁTUTALÁS"}, {"04", "ÁTUTALÁS"}, {"02", "POSTA"}, {"03", "UTÁNVÉT"},
        {"06", "CSEKK"},    {"05", "05"},       {"", ""}};
    for (const auto &[code, word] : words)
        EXPECT_EQ(PaymentMethodWord(code), word) << code.toStdString();
    const QList<std::tuple<QString, QString, QString>> accounts{
        {"12345678-87654321", "", "1234567887654321"},
        {"1234 5678-8765 4321", "1234-5678", "123456788765432112345678"},
        {"12345678-87654321-00000000", "12345678", "123456788765432100000000"},
        {"", "12345678", ""},
        {"12345678", "1234567", "12345678"}};
    for (const auto &[first, second, joined] : accounts)
        EXPECT_EQ(NormalizedBankAccount(first, second), joined) << first.toStdString();
    EXPECT_EQ(ListingFileName("Partner_lista2"), "Partner_Lista2");
}

// Every "Lista" button has its listing once the program has plugged them in;
// the chart's form runs its range.
TEST_F(MasterDataLists, ListaButtonsArePluggedIn)
{
    MasterDataListings before = masterDataListings();
    InstallMasterDataServices();
    const MasterDataListings &l = masterDataListings();
    EXPECT_TRUE(l.chartOfAccounts && l.workNumbers && l.journals && l.economicEvents && l.partners);
    masterDataListings() = before;

    ProgramSettings().ProgramDir = target.programDir;
    ProgramSettings().PrivateDir = target.privateDir;
    ProgramSettings().CompanyAlias = target.companyAlias;
    company.accounts(2024, {"311", "3111", "32"});
    TFormTukorRep form(company.db);
    form.Year = "2024";
    form.show();
    EXPECT_EQ(form.EditIg->text(), "99999999");
    form.EditTol->setText("311");
    form.EditIg->setText("319");
    form.BtnOK->click();
    EXPECT_EQ(DataText("Tukor_Lista").count("<DETAIL"), 2);
    EXPECT_EQ(PrinterArguments().value(0), target.privateDir + "Tukor_Lista.xml");
}

} // namespace
