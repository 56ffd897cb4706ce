#pragma once
// "Csoportos email küldés": the partner letters of the preview sent to each
// partner's address (or, in test mode, to one test address), one PDF of the
// partner's pages a letter. The company database, TLS and the protected
// password are the mail helper program's (core/mail/groupmailrequests.h);
// the report printer reaches it through the channel.

#include "reportprinter/groupmail.h"
#include "reportprinter/reportexports.h"

#include <QDialog>
#include <QJsonObject>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TFtPreview;

using TGroupMailChannel = std::function<QJsonObject(const QJsonObject &)>;
// Starts the program folder's mail helper with the request on its input.
QJsonObject AskMailHelper(const QJsonObject &request);
// The channel in use: the mail helper; tests answer in its place.
TGroupMailChannel &GroupMailChannel();

class TfrmPagoraCsoportosEmail : public QDialog {
    Q_OBJECT
public:
    // The partners' PDFs are written with the preview's print offsets, as
    // the single e-mail writes its PDF.
    TfrmPagoraCsoportosEmail(const QString &folder, const std::vector<TPage> &pages,
                             TpazonEmailList runs, const TExportOffsets &offsets = {},
                             QWidget *parent = nullptr);

    // The runs found once the form shows; each run with an address is
    // listed, ticked.
    void SetRuns(TpazonEmailList runs);
    void FormActivate();
    void BtnKuldesClick();

    QLineEdit *edServer, *edPort, *edSender, *edUser, *edPassword, *edSubject, *edTestEmail;
    QPlainTextEdit *edBody;
    QCheckBox *cbTest;
    QListWidget *lbRecipients, *lbResults;
    QPushButton *btnSend, *btnExit;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct SendOutcome {
        int failed = 0;       // letters tried and not sent
        int notSent = 0;      // letters left when a PDF could not be written
        bool stopped = false; // a PDF could not be written: the loop ended there
    };
    void storeSettings();
    SendOutcome sendLoop();
    bool ticked(const QString &address) const;

    QString folder;
    const std::vector<TPage> &pages;
    TpazonEmailList runs;
    TExportOffsets offsets;
    TGroupMailSettings settings;
};

// The preview's button: the form shows while the runs of the store's pages
// and their partners' addresses are looked up, then takes the input.
void RunGroupMail(TFtPreview &store, QWidget *parent);
