#include "reportprinter/groupmailform.h"

#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/platform/process.h"
#include "core/settings/programsettings.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/reportexports.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

QJsonObject AskMailHelper(const QJsonObject &request)
{
    const QString program = wz::ResolveProgramFile(QStringLiteral("pagoramail"));
    if (program.isEmpty())
        return QJsonObject{{QStringLiteral("error"),
                            QStringLiteral("Ehez a funkcióhoz a \"pagoramail\" modul szükséges\n"
                                           "Vegye fel a kapcsolatot a prg. forgalmazójával!")}};
    QProcess helper;
    helper.start(program, {});
    if (!helper.waitForStarted(-1))
        return QJsonObject{{QStringLiteral("error"), helper.errorString()}};
    helper.write(QJsonDocument(request).toJson(QJsonDocument::Compact));
    helper.closeWriteChannel();
    helper.waitForFinished(-1);
    const QJsonDocument answer = QJsonDocument::fromJson(helper.readAllStandardOutput());
    if (!answer.isObject())
        return QJsonObject{
            {QStringLiteral("error"), QStringLiteral("A levelező program nem válaszolt.")}};
    return answer.object();
}

TGroupMailChannel &GroupMailChannel()
{
    static TGroupMailChannel channel = AskMailHelper;
    return channel;
}

namespace {

QString answerError(const QJsonObject &answer)
{
    return answer.value(QLatin1String("error")).toString();
}

} // namespace

TfrmPagoraCsoportosEmail::TfrmPagoraCsoportosEmail(const QString &f, const std::vector<TPage> &p,
                                                   TpazonEmailList r, const TExportOffsets &o,
                                                   QWidget *parent)
    : QDialog(parent), folder(f), pages(p), offsets(o)
{
    setObjectName(QStringLiteral("TfrmPagoraCsoportosEmail"));
    setWindowTitle(QStringLiteral("Csoportos levélküldés"));
    auto line = [this] { return new QLineEdit(this); };
    edServer = line();
    edPort = line();
    edPort->setMaximumWidth(70);
    edSender = line();
    edUser = line();
    edPassword = line();
    edPassword->setEchoMode(QLineEdit::Password);
    edSubject = line();
    edTestEmail = line();
    edBody = new QPlainTextEdit(this);
    edBody->setMinimumHeight(100);
    cbTest = new QCheckBox(QStringLiteral("Csak a teszt e-mail címre:"), this);
    lbRecipients = new QListWidget(this);
    lbResults = new QListWidget(this);
    lbResults->setSelectionMode(QAbstractItemView::NoSelection);
    btnSend = new QPushButton(QStringLiteral("Küldés"), this);
    btnExit = new QPushButton(QStringLiteral("&Kilépés"), this);
    btnSend->setDefault(true);

    auto *box = new QGroupBox(QStringLiteral("Kimutatás küldése e-mail mellékletként"), this);
    auto *grid = new QGridLayout(box);
    int row = 0;
    auto add = [&](const QString &caption, QWidget *w) {
        grid->addWidget(new QLabel(caption, box), row, 0);
        grid->addWidget(w, row++, 1);
    };
    auto *server = new QHBoxLayout;
    server->addWidget(edServer);
    server->addWidget(new QLabel(QStringLiteral("port:"), box));
    server->addWidget(edPort);
    grid->addWidget(new QLabel(QStringLiteral("SMTP szerver:"), box), row, 0);
    grid->addLayout(server, row++, 1);
    add(QStringLiteral("küldő email:"), edSender);
    add(QStringLiteral("felhasználó:"), edUser);
    add(QStringLiteral("jelszó:"), edPassword);
    add(QStringLiteral("Tárgy:"), edSubject);
    grid->addWidget(new QLabel(QStringLiteral("Levél szövege:"), box), row, 0, Qt::AlignTop);
    grid->addWidget(edBody, row++, 1);
    grid->addWidget(cbTest, row, 0);
    grid->addWidget(edTestEmail, row++, 1);

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Cimzettek:"), this), 0, 0);
    lists->addWidget(lbRecipients, 1, 0);
    lists->addWidget(new QLabel(QStringLiteral("Csoportos levélküldés eredménye:"), this), 0, 1);
    lists->addWidget(lbResults, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSend);
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(760, 640);

    SetRuns(std::move(r));
    connect(cbTest, &QCheckBox::toggled, edTestEmail, &QWidget::setEnabled);
    connect(btnSend, &QPushButton::clicked, this, &TfrmPagoraCsoportosEmail::BtnKuldesClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    wz::PrepareFormKeepColors(this);
}

void TfrmPagoraCsoportosEmail::SetRuns(TpazonEmailList r)
{
    runs = std::move(r);
    lbRecipients->clear();
    for (const TpazonEmail &run : runs)
        if (!run.email.trimmed().isEmpty()) {
            auto *item = new QListWidgetItem(run.email, lbRecipients);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
}

void TfrmPagoraCsoportosEmail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmPagoraCsoportosEmail::FormActivate()
{
    lbResults->clear();
    settings = ReadGroupMailSettings(folder);
    edServer->setText(settings.server);
    edPort->setText(QString::number(settings.port));
    edSender->setText(settings.sender);
    edUser->setText(settings.user);
    edSubject->setText(settings.subject);
    edBody->setPlainText(settings.body);
    edTestEmail->setText(settings.testEmail);
    QString password;
    if (!settings.storedPassword.isEmpty())
        password =
            GroupMailChannel()(QJsonObject{{QStringLiteral("op"), QStringLiteral("reveal")},
                                           {QStringLiteral("stored"), settings.storedPassword}})
                .value(QLatin1String("password"))
                .toString();
    edPassword->setText(password);
    edTestEmail->setEnabled(cbTest->isChecked());
}

void TfrmPagoraCsoportosEmail::storeSettings()
{
    settings.server = edServer->text();
    settings.port = edPort->text().trimmed().toInt();
    settings.sender = edSender->text();
    settings.user = edUser->text();
    settings.subject = edSubject->text();
    settings.body = edBody->toPlainText();
    settings.testEmail = edTestEmail->text();
    const QJsonObject stored =
        GroupMailChannel()(QJsonObject{{QStringLiteral("op"), QStringLiteral("protect")},
                                       {QStringLiteral("password"), edPassword->text()}});
    // Never the password in the clear: without its protected form the stored
    // value stays as it was.
    if (answerError(stored).isEmpty())
        settings.storedPassword = stored.value(QLatin1String("stored")).toString();
    else
        wz::ShowError(answerError(stored));
    WriteGroupMailSettings(folder, settings);
}

bool TfrmPagoraCsoportosEmail::ticked(const QString &address) const
{
    for (int i = 0; i < lbRecipients->count(); ++i)
        if (lbRecipients->item(i)->text() == address)
            return lbRecipients->item(i)->checkState() == Qt::Checked;
    return false;
}

void TfrmPagoraCsoportosEmail::BtnKuldesClick()
{
    const QString question =
        cbTest->isChecked()
            ? QStringLiteral(
                  "TESZT: Indulhat az összes kijelölt levél elküldése a teszt email címre?")
            : QStringLiteral("Indulhat a levelek kiküldése a kijelölt címzetteknek?");
    if (wz::MessageByKind(question, 10, 0) != 6)
        return;
    storeSettings();
    const SendOutcome outcome = sendLoop();
    repaint();
    const int unsent = outcome.failed + outcome.notSent;
    if (outcome.stopped)
        wz::ShowInfo(
            QStringLiteral("A feldolgozás megszakadt.\n%1 levél nem lett elküldve.").arg(unsent),
            QStringLiteral("Üzenet"));
    else if (unsent > 0)
        wz::ShowInfo(QStringLiteral("A feldolgozás befejeződött.\n%1 levél elküldése nem sikerült.")
                         .arg(unsent),
                     QStringLiteral("Üzenet"));
    else
        wz::ShowInfo(QStringLiteral("A feldolgozás befejeződött."), QStringLiteral("Üzenet"));
}

TfrmPagoraCsoportosEmail::SendOutcome TfrmPagoraCsoportosEmail::sendLoop()
{
    SendOutcome outcome;
    const QString pdf = folder + QStringLiteral("egyenlegkozlo.pdf");
    const QJsonObject account{{QStringLiteral("server"), edServer->text()},
                              {QStringLiteral("port"), edPort->text().trimmed().toInt()},
                              {QStringLiteral("user"), edUser->text()},
                              {QStringLiteral("password"), edPassword->text()},
                              {QStringLiteral("caFile"), settings.caFile}};
    wz::BusyCursor cursor;
    std::vector<const TpazonEmail *> letters;
    for (const TpazonEmail &run : runs)
        if (!run.email.trimmed().isEmpty() && ticked(run.email))
            letters.push_back(&run);
    for (size_t i = 0; i < letters.size(); ++i) {
        const TpazonEmail &run = *letters[i];
        const QString address = run.email.trimmed();
        try {
            WritePdfPages(pdf, pages, run.first, run.last, offsets,
                          TPdfDocumentInfo{QStringLiteral("Egyenlegközlő")});
        } catch (const TExportError &e) {
            wz::ShowError(e.Text());
            outcome.stopped = true;
            outcome.notSent = int(letters.size() - i);
            return outcome;
        }
        QString recipient = address, logName = address, subject = edSubject->text();
        if (cbTest->isChecked()) {
            recipient = edTestEmail->text();
            logName = recipient + QStringLiteral(" (") + address + QLatin1Char(')');
            subject += QStringLiteral(" (") + address + QLatin1Char(')');
        }
        const QJsonObject letter{{QStringLiteral("sender"), edSender->text()},
                                 {QStringLiteral("recipient"), recipient},
                                 {QStringLiteral("subject"), subject},
                                 {QStringLiteral("body"), edBody->toPlainText()},
                                 {QStringLiteral("attachmentFile"), pdf}};
        const QJsonObject answer =
            GroupMailChannel()(QJsonObject{{QStringLiteral("op"), QStringLiteral("send")},
                                           {QStringLiteral("account"), account},
                                           {QStringLiteral("letter"), letter}});
        const bool sent = answer.value(QLatin1String("sent")).toBool();
        if (!sent)
            ++outcome.failed;
        lbResults->addItem(sent ? QStringLiteral("+ Sikeresen elküldve ide: ") + logName
                                : QStringLiteral("- Sikertelen küldés kísérlet: ") + logName);
        lbResults->repaint();
    }
    return outcome;
}

void RunGroupMail(TFtPreview &store, QWidget *parent)
{
    if (store.PageCount() == 0) {
        wz::ShowError(QStringLiteral("Nincs elküldhető kimutatás!"));
        return;
    }
    // The form shows while the recipients are looked up.
    TfrmPagoraCsoportosEmail form(store.Folder, store.Pages, {},
                                  TExportOffsets{store.PrintValues.ox, store.PrintValues.oy},
                                  parent);
    form.show();
    form.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const wz::TProgramSettings &s = wz::ProgramSettings();
    QJsonArray pageFields;
    for (const TPage &page : store.Pages) {
        const TPagePartner p = PagePartner(page);
        pageFields.append(QJsonObject{{QStringLiteral("code"), p.code},
                                      {QStringLiteral("name"), p.name},
                                      {QStringLiteral("postcode"), p.postcode},
                                      {QStringLiteral("city"), p.city},
                                      {QStringLiteral("street"), p.street}});
    }
    const QJsonObject connection{{QStringLiteral("host"), s.ServerHost},
                                 {QStringLiteral("port"), s.ServerPort},
                                 {QStringLiteral("user"), s.ServerUser},
                                 {QStringLiteral("password"), s.ServerPassword},
                                 {QStringLiteral("database"), s.CompanyAlias}};
    QJsonObject answer;
    {
        wz::BusyCursor cursor;
        answer = GroupMailChannel()(QJsonObject{{QStringLiteral("op"), QStringLiteral("partners")},
                                                {QStringLiteral("connection"), connection},
                                                {QStringLiteral("pages"), pageFields}});
    }
    if (!answerError(answer).isEmpty()) {
        form.hide();
        wz::ShowError(answerError(answer));
        return;
    }
    std::vector<QString> codes;
    for (const QJsonValue &v : answer.value(QLatin1String("codes")).toArray())
        codes.push_back(v.toString());
    TpazonEmailList runs = BuildPartnerRuns(codes);
    const QJsonObject addresses = answer.value(QLatin1String("addresses")).toObject();
    for (TpazonEmail &run : runs)
        run.email = addresses.value(run.code).toString();
    form.SetRuns(std::move(runs));
    form.hide();
    wz::ExecModal(form);
}
