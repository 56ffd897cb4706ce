#pragma once
// What the tests of the voucher entry drivers share: the book, the scripted
// windows, Enter moving to the next field, the company's rate settings of
// 2024, another workstation's statements and the posting form driven once
// it is up.

#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlhelpers.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QTest>

#include <functional>

namespace wztest {

template <class Db, class Posting> class VoucherEntryTest : public ::testing::Test {
public:
    Db t;
    ScriptedDialogs dialogs;

    ~VoucherEntryTest() override { wz::StyleSettings() = wz::TStyleSettings(); }

    QString value(const QString &sql) { return t.value(sql); }
    // What the invoice K1/0001 has been paid and what is open of it.
    QString settled()
    {
        return value("SELECT CONCAT(DEV4, '|', DEV3-DEV4) FROM BIZFEJ WHERE TIPUS='K1' AND"
                     " BIZSZAM='K1/0001'");
    }
    static void showActive(QDialog &f)
    {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    static void key(QWidget &f, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(f.focusWidget(), k, m);
    }
    // The posting form driven by `act` once it is up.
    void posting(std::function<void(Posting &)> act)
    {
        dialogs.form(m_postingForm, [act](QDialog &p) {
            auto &f = dynamic_cast<Posting &>(p);
            showActive(f);
            act(f);
            return f.result();
        });
    }
    // A statement run on another workstation's connection.
    void elsewhere(const QString &sql)
    {
        TUniSQLDatabase other;
        t.Configure(other);
        other.Connect();
        wz::SqlExec(other, sql);
    }

protected:
    // `postingForm`: the object name of the driver's posting form.
    explicit VoucherEntryTest(const char *postingForm) : m_postingForm(postingForm)
    {
        wz::StyleSettings().CR_TAB = 1;
        QDir().mkpath(wz::ProgramSettings().PrivateDir);
        t.exec("INSERT INTO CEG (EV, ARFBANK, ARFTIP, BANKNEV) VALUES (2024, 'OTP', 0, 'OTP')");
        wz::SiblingProgramRequested() = false;
    }

private:
    const char *m_postingForm;
};

} // namespace wztest
