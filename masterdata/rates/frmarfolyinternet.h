#pragma once
// TfrmArfolyInternet ("Árfolyamok letöltése az internetről"): the national
// bank's middle rates of one day for the ticked currencies, stored under the
// bank name "MNB". The ticked currencies are remembered per company in
// sema/<company>/arfnet.ini.

#include <QDialog>

#include <memory>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TUniSQLDatabase;

namespace wz {

class TdateEdit;
class TDailyRateReader;

class TfrmArfolyInternet : public QDialog {
public:
    // `master` holds ARFOLYAM; `serviceAddress` is the service's address.
    TfrmArfolyInternet(TUniSQLDatabase &master, const QString &serviceAddress,
                       QWidget *parent = nullptr);
    ~TfrmArfolyInternet() override;

    QListWidget *clbPenznemek;
    TdateEdit *dateEdit1;
    QWidget *pnlResult;
    QListWidget *ListBox1;
    QPlainTextEdit *Memo1;
    QCheckBox *CheckBox1;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *BitBtn2;

    void BtnOKClick();
    // The ticked currencies as the request names them ("EUR,USD").
    QString TickedCurrencies() const;

    // The daily rate-table page of the bank's site (dailyratepage.h), for
    // the late-payment interest, which keeps this form hidden for its run:
    // the date as yyyy.mm.dd; the log lines go into Memo1.
    double ReadDailyRatePage(const QString &dateText, const QString &currency);
    double GetDailyRate(const QString &dateText, const QString &currency);
    TDailyRateReader &DailyRates();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TUniSQLDatabase &m_master;
    QString m_serviceAddress;
    std::unique_ptr<TDailyRateReader> m_dailyRates;
};

// The settings key of the service's address ([ARFOLYAM] MNBURL of WZUNO.INI).
QString MnbServiceAddress();

// Plugs the form into the exchange-rate form's download button.
void InstallRateDownload();

} // namespace wz
