#pragma once
// TFormArfoly ("Árfolyamok"): the exchange rates of the master database, a
// read-only list with insert, modify, delete, refresh and download. A rate
// row is told apart by its bank, currency and day; a second row of the same
// three is refused.

#include "masterdata/common/masterdataform.h"

#include <QDate>

#include <utility>

#include <functional>

class QComboBox;

namespace wz {

class TCurrencyEdit;
class TdateEdit;

class TFormArfoly : public TMasterDataForm {
public:
    // `company` gives the bank offered for new rows (ARFBANK of its company
    // data); it may be null.
    TFormArfoly(TUniSQLDatabase &master, TUniSQLDatabase *company, QWidget *parent = nullptr);

    QComboBox *DBCBanknev;
    QComboBox *DBCPenznem;
    TdateEdit *DBDatum;
    TCurrencyEdit *DBFTMenny;
    TCurrencyEdit *DBFTelad;
    TCurrencyEdit *DBFTkozep;
    TCurrencyEdit *DBFTveteli;
    QPushButton *BtnLetoltes;

    // What a new row starts with.
    const QString &OfferedBank() const { return m_offeredBank; }
    const QDate &OfferedDay() const { return m_offeredDay; }

    // Opens the rates ordered by day, newest last.
    void OpenRates();

    QString CurrentKey() override;
    void SortBy(const QString &field) override;

protected:
    QString KeyField() const override { return QStringLiteral("BANKNEV"); }
    void ShowRecord() override;
    void WriteRecord() override;
    void InitNewRecord() override;
    bool CheckEdit(EditMode mode) override;
    void AfterSave(EditMode mode) override;
    QWidget *FocusField(EditMode mode) override;

private:
    void TakeOfferedFromCurrent();

    QString m_offeredBank;
    QDate m_offeredDay;
    bool m_inserting = false;
};

// The national bank's download form, plugged in by its own module; the
// download button is disabled while there is none.
std::function<void(QWidget *owner, TUniSQLTable &rates)> &RateDownloadHook();

// "Árfolyamok" from the main menu and the currency converter: the master
// connection of the data module, the table created when it cannot be opened.
void ShowExchangeRates();
void ShowExchangeRates(TUniSQLDatabase &master, TUniSQLDatabase *company);

} // namespace wz
