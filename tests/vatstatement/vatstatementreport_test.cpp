// What the VAT statement program's engine adds to the listing: the kind of
// statement in both headers, the partner under each analytics line, and a
// return without its empty rows when the option says so.
#include "tests/support/scripteddialogs.h"
#include "tests/vatstatement/vatenginefixture.h"
#include "vatstatement/formtoviobj.h"
#include "vatstatement/vatstatementengine.h"

using namespace wz;
using namespace vattest;

TEST_F(VatListing, TheStatementEngineHeadsItsReportsAndNamesThePartner)
{
    writeDefinition("afa2024e.ini", engineDefinition());
    company.exec("CREATE TABLE AFA2013 LIKE AFA2002");
    company.exec("CREATE TABLE TOVILSTV (ONREV char(1), RTELJDAT char(30), AFATIPUS char(5), "
                 "FL char(1), EV smallint, NAPLO char(2), BIZSZAM char(10), SORSZAM smallint, "
                 "ELVIKIMUT char(20))");
    company.voucher("KI", "0001", "KI", "2024-03-05");
    company.exec("INSERT INTO AFA2013 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ, "
                 "NETTOFT, AFAFT, FL, ELVIKIMUT) VALUES (2024, 'KI', '0001', 1, '20240305', "
                 "'N27', '27', 1000, 270, 'F', '20240305')");
    company.exec("INSERT INTO TOVILSTV VALUES ('N', '202403HF', 'N27', 'F', 2024, 'KI', '0001', 1, "
                 "'20240305')");
    company.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, KONT1, KONT2, PAZON) VALUES "
                 "('KI', 2024, '0001', 1, '311', '9', '00000100')");
    company.exec("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1) VALUES ('00000100', 'Első Kft.', "
                 "'11111111-2-13')");

    struct Case {
        bool partner, zeroRowsLeftOut;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.partner);
        wztest::ScriptedDialogs dialogs;
        TVatStatementEngine e(company.db, folder(), privateDir());
        e.Init();
        e.FromMay2004 = true;
        e.In.WorkstationKey = "LSTV";
        e.In.PeriodStart = QDate(2024, 3, 1);
        e.In.PeriodEnd = QDate(2024, 3, 31);
        e.In.PeriodId = "2024H03";
        e.In.SettlementDate = QDate(2024, 4, 20);
        e.In.Kind = TVatStatementKind::NewFinal;
        e.In.Options.PARTNER = c.partner;
        e.In.Options.NULLA65 = c.zeroRowsLeftOut;
        e.Run("2024H03");
        EXPECT_EQ(e.PrintForm()->Detail->height(), c.partner ? 30 : 15);
        EXPECT_EQ(e.PrintAllRows, !c.zeroRowsLeftOut);
        e.Done();

        const QString analytics = text("AFAAnal");
        const QString kind = "Új végleges (ÁFA zárlat), teljesítés vagy kiegyenlítés kelte szerint";
        EXPECT_TRUE(analytics.contains(kind)) << analytics.toStdString();
        EXPECT_TRUE(text("AFA65").contains(kind));
        EXPECT_EQ(analytics.contains("          Első Kft.: 11111111-2-13"), c.partner);
        EXPECT_TRUE(text("AFA65").contains("05. Sor 05"));
        EXPECT_EQ(text("AFA65").contains("06. Sor 06"), !c.zeroRowsLeftOut);
        EXPECT_TRUE(dialogs.asked().isEmpty()); // the engine itself asks nothing
    }
}
