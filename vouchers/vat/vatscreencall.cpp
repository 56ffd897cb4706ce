#include "vouchers/vat/vatscreencall.h"

#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/sql/unisqltable.h"
#include "core/text/datetext.h"
#include "core/text/money.h"
#include "masterdata/rates/exchangeratetable.h"
#include "vouchers/vat/formafa2k2.h"
#include "vouchers/vat/formarfbe.h"
#include "vouchers/vat/vatvoucherdata.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <QPushButton>

#include <cmath>

namespace wz {

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

const QString kNoRateText = QStringLiteral("Érvényes árfolyam nélkül az ÁFA sorok nem tárolhatók!");

void HandOver(TFormAFA2k2 &screen, const VatScreenCall &call)
{
    VatScreenInputs &in = screen.Model.in;
    in.vatDate = call.vatDate;
    in.voucherDate = call.voucherDate;
    in.direction = call.direction.left(1);
    in.currency = call.currency.left(3);
    in.journal = call.journal.left(2);
    in.year = call.year;
    in.voucherNumber = call.voucherNumber.left(12);
    in.wholeUnitVat = call.wholeUnitVat;
    in.editable = call.editable;
    in.defaultType = call.defaultType.left(4);
    in.defaultEu = call.defaultEu;
    in.defaultExternalNumber = call.externalNumber;
    in.defaultRate = call.defaultRate.left(2);
    in.defaultGross = call.gross;
    in.defaultNet = call.net;
    in.defaultVat = call.gross - call.net;
    in.conversionRate = call.conversionRate;
    in.ownEuNumber = call.ownEuNumber;
    in.partnerEuNumber = call.partnerEuNumber;
    in.partnerCountry = call.partnerCountry;
    in.paymentCode = call.paymentCode.left(2);
    if (in.partnerCode.trimmed().isEmpty() && call.partnerCodeField) {
        const QString field = *call.partnerCodeField;
        in.partnerCode = field.mid(0, 6) + field.mid(7, 2);
    }
}

bool HasRateRow(TUniSQLDatabase &master, const QString &bank, const QString &currency,
                const QDate &day)
{
    if (!master.Connected())
        master.Connect();
    TUniSQLQuery QArfMNB;
    QArfMNB.SetDatabase(&master);
    QArfMNB.SetSQL(QStringLiteral("SELECT FT_E FROM ARFOLYAM WHERE ") +
                   ExchangeRateCondition(bank, currency, day));
    QArfMNB.Open();
    return !QArfMNB.IsEmpty();
}

// The conversion rate under the VAT law; false when the voucher is left
// without a rate that can value its lines.
bool SettleVatLawRate(TFormAFA2k2 &screen, const VatScreenCall &call)
{
    VatAnalytics &m = screen.Model;
    QString bank = CompanyBankName().trimmed();
    QString label;
    if (m.VatDate < QDate(2008, 1, 1)) {
        bank = QStringLiteral("MNB");
        label = QStringLiteral(" MNB közép árfolyam:");
    } else if (m.Direction == QLatin1String("L") || m.Direction == QLatin1String("H")) {
        label = QStringLiteral(" Árfolyam:");
    } else {
        label = bank + (bank == QLatin1String("MNB") ? QStringLiteral(" közép árfolyam:")
                                                     : QStringLiteral(" eladási árfolyam:"));
    }
    const bool byVatDate = screen.ForintositIndex() == 1;
    const QDate day = byVatDate ? m.VatDate : call.voucherDate;

    TUniSQLDatabase *master = screen.Master;
    const bool found = master && HasRateRow(*master, bank, m.in.currency, day);
    if (!found) {
        VatLawRateRequest request;
        request.vatContent = m.PayableGross - m.PayableNet;
        request.currency = m.in.currency;
        request.rateLabel = label;
        request.dateText = byVatDate ? screen.EditAFADatum->text() : DateDisplayText(day);
        request.rate = m.ConversionRate;
        if (const std::optional<double> rate = RunVatLawRateDialog(request, master, &screen))
            m.ConversionRate = *rate;
    } else if (!(m.ConversionRate > 0)) {
        screen.BtnArfolyamClick();
    }
    if (m.ConversionRate > 0)
        return true;
    ShowError(kNoRateText);
    return false;
}

// The amount of a voucher whose VAT lines hold nothing.
void AskAmountOutsideVat(TFormAFA2k2 &screen, VatScreenCall &call)
{
    TUniSQLDatabase &company = screen.Model.Company();
    if (!company.Connected())
        company.Connect();
    const double dev2 = ReadVoucherDev2(company, call.year, call.journal, call.voucherNumber);
    QString answer =
        InputText(QStringLiteral("ÁFA analitikában nem szerepel"), QStringLiteral("Összeg:"),
                  dev2 != 0 ? QString::number(dev2, 'f', 2) : QString());
    answer = answer.left(20);
    if (answer.isEmpty())
        return;
    const qsizetype comma = answer.indexOf(u',');
    if (comma >= 0)
        answer[comma] = u'.';
    const qsizetype point = answer.indexOf(u'.');
    if (point >= 0)
        answer[point] = u'.';
    bool ok = false;
    const double amount = answer.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(amount))
        return;
    call.gross = amount;
    call.net = amount;
}

} // namespace

int RunVatScreen(QWidget *caller, TFormAFA2k2 &screen, VatScreenCall &call)
{
    Q_UNUSED(caller);
    screen.BtnOK->setText(call.editable ? QStringLiteral("&Rendben") : QStringLiteral("&Tovább"));
    HandOver(screen, call);
    if (call.editable) {
        TUniSQLDatabase &company = screen.Model.Company();
        if (!company.Connected())
            company.Connect();
        const std::optional<VatJournalRow> journal =
            ReadVatJournalRow(company, call.year, call.journal);
        QString mark = journal ? journal->szamlazo : QString();
        mark.remove(u' ');
        screen.Model.in.defaultApport = mark == QLatin1String("M") || mark == QLatin1String("L") ||
                                        mark == QLatin1String("G") || mark == QLatin1String("+");
    }

    int result = ExecModal(screen);
    if (result != kOk)
        result = kCancel;
    VatAnalytics &m = screen.Model;
    call.vatDate = m.VatDate;

    if (m.in.currency.trimmed() != QLatin1String("HUF") && m.Gross - m.Net > 0 && result == kOk &&
        !SettleVatLawRate(screen, call))
        result = kCancel;

    call.direction = m.Direction;
    call.gross = m.Gross;
    call.net = m.Net;
    call.telephoneVat = m.TelephoneVat;
    call.selfAssessedVat = m.SelfAssessedVatTotal;
    call.conversionRate = m.ConversionRate;

    if (WithinCent(call.gross) && call.editable && result == kOk)
        AskAmountOutsideVat(screen, call);
    return result;
}

} // namespace wz
