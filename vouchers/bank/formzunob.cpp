#include "vouchers/bank/formzunob.h"

#include "core/controls/currencyedit.h"
#include "core/settings/programsettings.h"
#include "core/sql/unisqltable.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace wz {

namespace {

constexpr int kBankHeaderHelp = 1113;
constexpr int kCancelled = 2;
constexpr int kBankLastMonth = 14;

template <typename T> T *BankNamed(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

TFormZunoB::TFormZunoB(TUniSQLDatabase &company, QWidget *owner)
    : VoucherHeaderForm(company, owner, false, LastBankVoucherDate(), LastBankPostingMonth(),
                        kBankLastMonth)
{
    setObjectName(QStringLiteral("FormZunoB"));
    DBCPenznem->setEnabled(false); // the journal's currency, never typed
    IdentifierRows()->addRow(QStringLiteral("Pénznem:"), DBCPenznem);

    PanelEgyenleg = BankNamed(new QFrame, "PanelEgyenleg");
    PanelEgyenleg->setFrameShape(QFrame::StyledPanel);
    auto *balances = new QFormLayout(PanelEgyenleg);
    EditNyito = BankNamed(new TCurrencyEdit, "EditNyito");
    EditZaro = BankNamed(new TCurrencyEdit, "EditZaro");
    balances->addRow(QStringLiteral("Nyitó egyenleg:"), EditNyito);
    balances->addRow(QStringLiteral("Záró egyenleg:"), EditZaro);
    CBTizedesek = BankNamed(
        new QCheckBox(QStringLiteral("HUF értékeket egészre kerekítve kezelni")), "CBTizedesek");
    CBTizedesek->setChecked(true);
    balances->addRow(CBTizedesek);

    CompleteForm(PanelEgyenleg, kCancelled, kBankHeaderHelp);
}

TFormZunoB::~TFormZunoB() = default;

double TFormZunoB::Opening() const
{
    return EditNyito->Value();
}

double TFormZunoB::Closing() const
{
    return EditZaro->Value();
}

// --- set-up -------------------------------------------------------------------

void TFormZunoB::SetupForJournal(TUniSQLTable &header, int year, const QString &journal)
{
    ReadJournal(header, year, journal);
    if (!NewMode())
        return;
    if (m_journal.found)
        WriteField(QStringLiteral("JELLEG"), m_journal.kind);
    WriteField(QStringLiteral("PENZNEM"), m_journal.currency);
    WriteField(QStringLiteral("ADATOK"), QStringLiteral("01"));
    SetupNumberField();
}

void TFormZunoB::SetNewVoucherDefaults()
{
    for (const char *name : {"DEV1", "DEV2", "DEV3", "DEV4", "FT3", "FT4"})
        F(QLatin1String(name)).SetAsFloat(0);
    F(QStringLiteral("ALL1")).SetAsString(QString());
    VoucherHeaderForm::SetNewVoucherDefaults();
}

void TFormZunoB::SetupStoredVoucher()
{
    EditNyito->SetValue(F(QStringLiteral("DEV1")).AsFloat());
    EditZaro->SetValue(F(QStringLiteral("DEV2")).AsFloat());
    VoucherHeaderForm::SetupStoredVoucher();
}

void TFormZunoB::ActivateOwn()
{
    if (NewMode())
        EditNyito->SetValue(ProposedOpeningBalance(m_company, m_year, m_journal.code));
    CBTizedesek->setChecked(ReadBankRounding(ProgramSettings().CompanyAlias, m_journal.code));
}

// --- OK -----------------------------------------------------------------------------

void TFormZunoB::BtnOKClick()
{
    if (m_header == nullptr)
        return;
    TakeHeaderValues();
    const bool passed = HeaderChecks();
    Forint = IsForintVoucherCurrency(F(QStringLiteral("PENZNEM")).AsString());
    Rates = ReadBankRateSettings(m_company, m_year, m_journal.name);
    if (Rates.companyFound)
        CompanyBankName() = Rates.bankName;
    if (!passed)
        return;
    StoreBankRounding(ProgramSettings().CompanyAlias, m_journal.code, CBTizedesek->isChecked());
    RunPostingStep();
}

} // namespace wz
