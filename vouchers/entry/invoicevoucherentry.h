#pragma once
// The entry of invoice, cash, opening and VAT-bearing general-journal
// vouchers: the header, the VAT screen and the posting-line screen in turn,
// a new voucher stored under the table locks, a stored one changed through
// the modification menu or shown read-only.
//
//     int r = InvoiceVoucherEntry(owner, "F", "2024", "K1", QString(), true);  // 1: stored
//     InvoiceVoucherEntry(owner, "M", "2024", "K1", "K1/0005", true);
//     ShowVoucherWithSettlements(owner, "2024", "K1", "K1/0005");
//
// The calls without connections take the data module's; a test hands its own.

#include "core/sql/unisqltable.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TUniSQLDatabase;

namespace wz {

class TFormAFA2k2;
class TFormKontirozo;
class TFormZunosz;

struct InvoiceEntryConnections {
    TUniSQLDatabase &company;
    TUniSQLDatabase *master = nullptr; // the data module's when none
    // The store's lock attempts and the duplicate-number question.
    LockedStoreOptions lock;
    AskOtherVoucherNumber askOtherNumber;
    // Told each store's outcome, its lock wait among it.
    std::function<void(const LockedStoreOutcome &)> storeDone;
};

// Mode "F" new (empty number), "M" change, "L" view. Mode "F" gives 1 when
// the voucher was stored, else the result of the header that ended the run;
// mode "M" the menu's result or that of the last step run; mode "L" the
// menu's closing result.
int InvoiceVoucherEntry(QWidget *owner, const QString &mode, const QString &year,
                        const QString &journal, const QString &number, bool proposeNumber);
int InvoiceVoucherEntry(const InvoiceEntryConnections &connections, QWidget *owner,
                        const QString &mode, const QString &year, const QString &journal,
                        const QString &number, bool proposeNumber);

// The voucher's header read-only with its open amount and its settlements,
// then its posting lines. Nothing is written.
void ShowVoucherWithSettlements(QWidget *owner, const QString &year, const QString &journal,
                                const QString &number);
void ShowVoucherWithSettlements(const InvoiceEntryConnections &connections, QWidget *owner,
                                const QString &year, const QString &journal, const QString &number);

// One run of the driver over one header: the header row, the header form and
// its VAT screen, and the steps that carry the header into the two screens.
class InvoiceEntryRun {
public:
    InvoiceEntryRun(const InvoiceEntryConnections &connections, QWidget *owner, bool proposeNumber);
    ~InvoiceEntryRun();
    InvoiceEntryRun(const InvoiceEntryRun &) = delete;
    InvoiceEntryRun &operator=(const InvoiceEntryRun &) = delete;

    int NewVoucher(int year, const QString &journal);
    int ChangeVoucher(const VoucherKey &key);
    int ViewVoucher(const VoucherKey &key);
    void ShowWithSettlements(const VoucherKey &key);

    // The header's values into the VAT screen; its result (1 confirmed).
    int RunHeaderVatStep();
    // The header's values into a new posting-line screen; its result (1
    // confirmed). A changed voucher's lines are saved at once.
    int RunHeaderPostingStep();

    TFormZunosz &Header() { return *m_header; }
    TUniSQLTable &HeaderRow() { return m_row; }

private:
    bool Editable() const;
    bool IsNew() const;
    void OpenRow(const QString &filter);
    void PrepareStoredVoucher(const VoucherKey &key);
    LockedStoreOutcome Store();
    void AfterStore(const VoucherKey &stored);
    // A foreign-currency voucher was saved: the remembered individual rate goes.
    void ForgetIndividualRate();
    void SaveVatLines();
    bool HeaderOkWithRate();
    int VatThenPosting();
    void StoreChange();
    int ChangeChoice(int chosen, const VoucherKey &key);
    void ShowLinkedVouchers(const VoucherKey &key);
    int RunMenu(const QString &caption, const QStringList &choices, int &chosen);
    VoucherKey RowKey();

    InvoiceEntryConnections m_connections;
    TUniSQLTable m_row;
    std::unique_ptr<TFormZunosz> m_header;
    std::unique_ptr<TFormAFA2k2> m_vat;
    std::unique_ptr<TFormKontirozo> m_posting;
};

// Fills the hooks through which other forms open a voucher's details. The
// programs call it once at entry.
void InstallVoucherEntryServices();

} // namespace wz
