#include "vouchers/general/formzunove.h"

#include "core/db/formdb.h"
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbedit.h"
#include "core/numbering/vouchernumber.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqltable.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/formatszamit.h"
#include "vouchers/invoices/voucherheader.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wz {

namespace {

constexpr int kGeneralHeaderHelp = 1112;
constexpr int kGeneralCancelled = 5;
constexpr int kGeneralStaysOpen = 0;
constexpr int kGeneralLastMonth = 15;

} // namespace

QDate &LastGeneralVoucherDate()
{
    static QDate date = QDate::currentDate();
    return date;
}

int &LastGeneralPostingMonth()
{
    static int month = -1;
    return month;
}

TFormZunoVE::TFormZunoVE(TUniSQLDatabase &company, TUniSQLDatabase *master, QWidget *owner)
    : VoucherHeaderForm(company, owner, true, LastGeneralVoucherDate(), LastGeneralPostingMonth(),
                        kGeneralLastMonth),
      m_master(master)
{
    if (TFormDB *dm = FormDB(); dm && !m_master)
        m_master = &dm->DB0;
    setObjectName(QStringLiteral("FormZunoVE"));
    IdentifierRows()->insertRow(0, new QLabel(QStringLiteral("Azonosító adatok")));
    EditBizszam->setMaxLength(VoucherNumberWidth);
    DBEEdit2->setMaxLength(10);

    PanelPenznem = new QFrame;
    PanelPenznem->setObjectName(QStringLiteral("PanelPenznem"));
    PanelPenznem->setFrameShape(QFrame::StyledPanel);
    auto *currency = new QFormLayout(PanelPenznem);
    currency->addRow(QStringLiteral("Pénznem:"), DBCPenznem);

    connect(DBCPenznem, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (!m_loading && (NewMode() || ChangeMode()))
            F(QStringLiteral("PENZNEM")).SetAsString(text.left(3));
    });
    CompleteForm(PanelPenznem, kGeneralCancelled, kGeneralHeaderHelp);
}

TFormZunoVE::~TFormZunoVE() = default;

// --- set-up -------------------------------------------------------------------

void TFormZunoVE::SetupForJournal(TUniSQLTable &header, int year, const QString &journal)
{
    ReadJournal(header, year, journal);
    if (!NewMode())
        return;
    if (!m_journal.found) {
        WriteField(QStringLiteral("PENZNEM"), QStringLiteral("HUF"));
        WriteField(QStringLiteral("ADATOK"), QStringLiteral("01"));
        return;
    }
    WriteField(QStringLiteral("JELLEG"), m_journal.kind);
    WriteField(QStringLiteral("PENZNEM"), m_journal.currency);
    WriteField(QStringLiteral("ADATOK"),
               m_journal.kind == QLatin1String("PT") ? QStringLiteral("03") : QStringLiteral("01"));
    SetupNumberField();
}

void TFormZunoVE::ActivateOwn()
{
    if (NewMode() || ChangeMode())
        return;
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
            (qobject_cast<QPushButton *>(w) && w != BtnOK && w != BtnOK2 && w != BtnCANCEL))
            w->setEnabled(false);
}

// --- OK -----------------------------------------------------------------------------

void TFormZunoVE::OwnChecks(const CheckFailed &fail)
{
    const QDate date = F(QStringLiteral("DATUM2")).AsDate();
    F(QStringLiteral("DATUM1")).SetAsDate(date);
    F(QStringLiteral("DATUM3")).SetAsDate(date);
    if (F(QStringLiteral("PENZNEM")).AsString().trimmed().isEmpty())
        fail(QStringLiteral("Pénznem nincs megadva!"), QString(), DBCPenznem);
}

// The company's rate bank and kind; the voucher currency's rate of the voucher
// date when `convert`. False when an editable voucher has no rate above 0 to
// go on with.
bool TFormZunoVE::DetermineRates(bool convert)
{
    const QString currency = F(QStringLiteral("PENZNEM")).AsString().left(3).trimmed();
    Forint = IsForintVoucherCurrency(F(QStringLiteral("PENZNEM")).AsString());
    const CompanyRateSettings company = ReadCompanyRateSettings(m_company, m_year);
    RateBank = company.rateBank;
    RateKind = company.found ? RateKindLetter(company.rateType) : QStringLiteral("K");
    if (company.found)
        CompanyBankName() = company.bankName;
    ExchangeRate = 1;
    if (!convert || (!NewMode() && !ChangeMode()))
        return true;
    if (!m_master)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    ++m_modalDepth;
    const std::optional<double> rate =
        ConvertToHuf(*m_master, currency, RateBank, RateKind, F(QStringLiteral("DATUM2")).AsDate(),
                     1, AskMissingRateInDialog);
    --m_modalDepth;
    // A missing or cancelled rate is no rate at all: no -1 reaches the lines.
    ExchangeRate = rate.value_or(0);
    return ExchangeRate > 0;
}

void TFormZunoVE::BtnOKClick()
{
    if (m_header == nullptr)
        return;
    try {
        TakeHeaderValues();
        const bool passed = HeaderChecks();
        if (!DetermineRates(passed) || !passed) {
            setResult(kGeneralStaysOpen);
            return;
        }
        RunPostingStep();
    } catch (const EMessageError &e) {
        m_modalDepth = 0;
        Tell(e.Message());
    }
}

} // namespace wz
