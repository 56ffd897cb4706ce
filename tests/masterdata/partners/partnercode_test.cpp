// Partner codes: the typed form, and the codes of new partners and variants
// worked out from the partners of a scratch company database.
#include "masterdata/partners/partnercode.h"

#include "core/platform/prompts.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqltable.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace wz;

namespace {

TEST(PartnerCode, NormalizedToTheTypedForm)
{
    const std::pair<const char *, const char *> cases[] = {
        {"123", "000123-00"},
        {"12345678", "123456-78"},
        {"12/3", "0000012-3"},
        {"1/5", "0000001-5"},
        {"", ""},
        {"123456", "123456-00"},
        {"1234567", "0123456-7"},
        {"123456789", "123456-78"},
        {"000123-01", "000123-01"},
        {"A00001/02", "A00001-02"},
        {"12-345678901", "12-345678"},
        {"1/2/3", "00001-2/3"},
    };
    for (const auto &[typed, normalized] : cases)
        EXPECT_EQ(NormalizePartnerCode(typed), normalized) << typed;
    EXPECT_EQ(StoredPartnerCode("000123-01"), "00012301");
    EXPECT_EQ(ShownPartnerCode("00012301"), "000123-01");
}

class PartnerNumbering : public ::testing::Test {
protected:
    void partners(const QStringList &codes)
    {
        for (const QString &c : codes)
            company.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('" + c + "', 'P " + c + "')");
    }
    wztest::CompanyDb company;
};

TEST_F(PartnerNumbering, NextFreeHundred)
{
    struct Case {
        const char *name;
        QStringList codes;
        std::optional<QString> next;
    };
    const Case cases[] = {
        {"empty table", {}, "00000100"},
        {"only a letter code", {"A0000100"}, "00000100"},
        {"largest 00012345", {"00000100", "00012345", "B9999999"}, "00012400"},
        {"largest 00012300", {"00012300"}, "00012400"},
        {"a variant of the largest", {"00012399"}, "00012400"},
        {"no room left", {"99999950"}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("DELETE FROM PARTNER");
        partners(c.codes);
        EXPECT_EQ(NextHundredPartnerCode(company.db), c.next);
    }
}

TEST_F(PartnerNumbering, FirstFreeMainCodeFromThreeOn)
{
    struct Case {
        const char *name;
        QStringList codes;
        std::optional<QString> next;
    };
    QStringList full;
    for (int i = 3; i <= 998; ++i)
        full << QString("%1").arg(i * 100, 8, 10, QChar('0'));
    const Case cases[] = {
        {"empty table", {}, "00000300"},
        {"a variant does not block", {"00000300", "00000450", "00000500"}, "00000400"},
        {"variants of 3 only", {"00000301", "00000302"}, "00000300"},
        {"1 and 2 are never proposed", {"00000100"}, "00000300"},
        {"letter codes do not count", {"A0000300"}, "00000300"},
        {"all taken", full, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("DELETE FROM PARTNER");
        partners(c.codes);
        EXPECT_EQ(FirstFreeMainPartnerCode(company.db), c.next);
    }
}

TEST_F(PartnerNumbering, NextVariantOfTheMainCode)
{
    struct Case {
        const char *name;
        QStringList codes;
        const char *from;
        const char *next;
    };
    const Case cases[] = {
        {"variant 01 present", {"00012300", "00012301", "00012400"}, "00012300", "00012302"},
        {"made from a variant", {"00012300", "00012305"}, "00012301", "00012306"},
        {"letter codes", {"A0000100", "A0000101"}, "A0000100", "A0000102"},
        {"variant 99 itself", {"00012399", "00012200"}, "00012399", "00012399"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("DELETE FROM PARTNER");
        partners(c.codes);
        EXPECT_EQ(NextVariantPartnerCode(company.db, c.from), c.next);
    }
}

// A new partner record of the table, as the form leaves it for the save.
void NewPartner(TUniSQLTable &table, const QString &code, const QString &name)
{
    table.Append();
    table.FieldByName("PAZON").SetAsString(code);
    table.FieldByName("PNEV1").SetAsString(name);
}

void OpenPartners(TUniSQLTable &table, TUniSQLDatabase &db)
{
    table.SetDatabase(&db);
    table.Tablename = "PARTNER";
    table.Filter = "1=0";
    table.Filtered = true;
    table.Open();
}

// Two workstations adding partners at once, each proposing the next hundred
// without a lock as the form does when the row is begun: every partner is
// stored, each under a code of its own.
TEST_F(PartnerNumbering, TwoWorkstationsAddingAtOnceNeverShareACode)
{
    constexpr int each = 150;
    // The hourglass is the GUI thread's; the racing workstations have none.
    auto &busy = platformPrompts().showBusy;
    const auto savedBusy = busy;
    busy = nullptr;
    std::mutex m;
    QStringList errors;
    auto workstation = [&](const QString &name) {
        TUniSQLDatabase db;
        company.Configure(db);
        db.Connect();
        TUniSQLTable table;
        OpenPartners(table, db);
        for (int i = 0; i < each; ++i) {
            try {
                const QString proposed = NextHundredPartnerCode(db).value();
                NewPartner(table, proposed, name + QString::number(i));
                PostNewPartner(table, proposed, NextHundredPartnerCode);
            } catch (const EMessageError &e) {
                table.Cancel();
                std::lock_guard lock(m);
                errors << e.Message();
            }
        }
    };
    std::thread a(workstation, QStringLiteral("A")), b(workstation, QStringLiteral("B"));
    a.join();
    b.join();
    busy = savedBusy;
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM PARTNER"), QString::number(2 * each));
    EXPECT_EQ(company.value("SELECT COUNT(DISTINCT PAZON) FROM PARTNER"),
              QString::number(2 * each));
    EXPECT_EQ(company.value("SELECT MAX(PAZON) FROM PARTNER"),
              QString("%1").arg(2 * each * 100, 8, 10, QChar('0')));
}

TEST_F(PartnerNumbering, ATakenCodeIsRefusedUnlessItsRuleMayTakeItAnew)
{
    partners({"00000100", "00012300", "00012301"});
    TUniSQLTable table;
    OpenPartners(table, company.db);
    const QString wait = company.value("SELECT @@SESSION.lock_wait_timeout");
    struct Case {
        const char *name;
        QString code;     // in the record
        QString proposed; // what the rule gave when the row was begun
        PartnerCodeRule rule;
        QString stored; // empty: refused with the message
        QString message;
    };
    const PartnerCodeRule variant = [](TUniSQLDatabase &db) {
        return std::optional<QString>(NextVariantPartnerCode(db, "00012300"));
    };
    const Case cases[] = {
        {"typed by hand", "00000100", "00012400", NextHundredPartnerCode, "", kPartnerCodeTaken},
        {"no rule", "00000100", "00000100", {}, "", kPartnerCodeTaken},
        {"next hundred taken meanwhile", "00000100", "00000100", NextHundredPartnerCode, "00012400",
         ""},
        {"variant taken meanwhile", "00012301", "00012301", variant, "00012302", ""},
        {"free code", "00000200", "00000300", NextHundredPartnerCode, "00000200", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NewPartner(table, c.code, c.name);
        try {
            PostNewPartner(table, c.proposed, c.rule);
            EXPECT_EQ(table.FieldByName("PAZON").AsString(), c.stored);
            EXPECT_EQ(company.value("SELECT PNEV1 FROM PARTNER WHERE PAZON='" + c.stored + "'"),
                      c.name);
        } catch (const EMessageError &e) {
            table.Cancel();
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_FALSE(company.db.HoldsTableLocks());
        EXPECT_EQ(company.value("SELECT @@SESSION.lock_wait_timeout"), wait);
    }
    // The index keeps the codes unique whoever writes them.
    TUniSQLQuery insert;
    insert.SetDatabase(&company.db);
    insert.SetSQL("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('00000100', 'Kerülő út')");
    EXPECT_THROW(insert.ExecSQL(), EDatabaseError);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM PARTNER WHERE PAZON='00000100'"), "1");
}

} // namespace
