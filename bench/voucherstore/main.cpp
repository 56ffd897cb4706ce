// Workstations storing invoices into one automatically numbered journal at
// once: each is a process of its own with its own connection and workstation
// key, and enters its invoices through the entry driver's new-voucher path
// (header, VAT screen, posting lines, the store under the table locks) with
// the windows answered by script. In the same run one workstation stores as
// many alone first. Prints both rates, their ratio, the store's own time per
// voucher (from the lock to the counter, without the windows) and the longest
// wait of any store for its locks, and checks the books after each part: no number
// twice, no gap, every header with its VAT line and its two posting lines,
// no line without its header, the journal's next number one past the last.
//
//   bench_voucherstore HOST PORT [VOUCHERS] [WORKSTATIONS]   (bench/run.sh)
//
// Defaults: 1,000 vouchers, 8 workstations.
#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/transactionjournal.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/rates/exchangeratetable.h"
#include "vouchers/entry/invoicevoucherentry.h"
#include "vouchers/invoices/formzunosz.h"
#include "vouchers/invoices/voucherheader.h"
#include "vouchers/vat/formafa2k2.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/companybench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace wz;

namespace {

const QString kDatabase = QStringLiteral("wzbench_voucherstore");
const QString kJournal = QStringLiteral("K1");

void Connect(TUniSQLDatabase &db, const QString &host, const QString &port, const QString &database)
{
    db.Host = host;
    db.Port = port;
    db.Databasename = database;
    db.Connect();
}

// --- the workstation ------------------------------------------------------------

void ShowActive(QWidget &form)
{
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        std::fprintf(stderr, "a window did not become active\n");
}

// The bookkeeper of the benchmark: every screen confirmed, an invoice of net
// 1000 at 27 %.
class EntryScript : public DialogScript {
public:
    int unexpected = 0;

    DialogAnswer answer(const DialogRequest &request) override
    {
        DialogAnswer a;
        a.button = DialogButton::Ok;
        if (request.kind != DialogKind::Form) {
            if (!request.text().contains(QStringLiteral("Bizszam="))) {
                ++unexpected;
                std::fprintf(stderr, "unexpected message: %s\n", qPrintable(request.text()));
            }
            return a;
        }
        if (request.formName == QLatin1String("TFormZunosz")) {
            a.act = [](QDialog &d) {
                auto &h = dynamic_cast<TFormZunosz &>(d);
                ShowActive(h);
                h.EditPazon->setText(QStringLiteral("000123-00"));
                h.EditPazonExit();
                h.setResult(0);
                h.BtnOKClick();
                QCoreApplication::processEvents();
                return h.result();
            };
        } else if (request.formName == QLatin1String("FormAFA2k2")) {
            a.act = [](QDialog &d) {
                auto &s = dynamic_cast<TFormAFA2k2 &>(d);
                ShowActive(s);
                s.EditTipus[0]->setFocus(Qt::TabFocusReason);
                s.EditTipus[0]->selectAll();
                QTest::keyClicks(s.EditTipus[0], QStringLiteral("N"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *gross = s.Cell(0, TFormAFA2k2::ColGross);
                gross->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(gross, QStringLiteral("1270"));
                QTest::keyClick(gross, Qt::Key_Tab);
                s.BtnOKClick();
                return s.result();
            };
        } else if (request.formName == QLatin1String("FormKontirozo")) {
            a.act = [](QDialog &d) {
                ShowActive(d);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
                return d.result();
            };
        } else {
            ++unexpected;
            std::fprintf(stderr, "unexpected form: %s\n", qPrintable(request.formName));
        }
        return a;
    }
};

int Workstation(const QStringList &args)
{
    // The offscreen platform's notes on window sizes are no news here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        if (!text.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // worker HOST PORT KEY VOUCHERS PROGRAMDIR
    const QString key = args.value(3);
    const int vouchers = args.value(4).toInt();
    const QString programDir = args.value(5);
    TProgramSettings &s = ProgramSettings();
    s.ProgramDir = programDir;
    s.PrivateDir = programDir + key + QLatin1Char('/');
    QDir().mkpath(s.PrivateDir);
    s.WorkstationKey = key;
    s.CompanyAlias = kDatabase;
    s.CurrentUser = QStringLiteral("BENCH");
    SetTransactionJournalFolder(s.PrivateDir + QStringLiteral("TRN"));
    StyleSettings().CR_TAB = 1;
    LastVoucherDate() = QDate(2024, 3, 10);
    LastPostingMonth() = 3;

    TUniSQLDatabase db;
    Connect(db, args.value(1), args.value(2), kDatabase);
    EntryScript script;
    installDialogScript(&script);
    double longestWait = 0, storeSeconds = 0;
    InvoiceEntryConnections connections{db, &db, {}, {}, {}};
    connections.storeDone = [&](const LockedStoreOutcome &o) {
        longestWait = std::max(longestWait, o.lockWaitSeconds);
        storeSeconds += o.storeSeconds;
    };
    int stored = 0;
    for (int i = 0; i < vouchers; ++i)
        if (InvoiceVoucherEntry(connections, nullptr, QStringLiteral("F"), QStringLiteral("2024"),
                                kJournal, QString(), true) == 1)
            ++stored;
    installDialogScript(nullptr);
    std::printf("%d %.6f %d %.6f\n", stored, longestWait, script.unexpected, storeSeconds);
    return 0;
}

// --- the run ------------------------------------------------------------------------

void Prepare(TUniSQLDatabase &db)
{
    for (const QString &table :
         {QStringLiteral("BIZFEJ"), QStringLiteral("AFA2002"), QStringLiteral("BIZTET"),
          QStringLiteral("BIZTIP"), QStringLiteral("GAZDES"), QStringLiteral("CEG"),
          QStringLiteral("PARTNER"), QStringLiteral("GYUJTOK")})
        SqlExec(db, QStringLiteral("DELETE FROM ") + table);
    SqlExec(db, QStringLiteral(
                    "INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV, AUTOSZAM, SZAMFORMA, KOVSZAM,"
                    " AFADATUM, AFATIPUS, DEFAFASZ) VALUES (2024, 'K1', 'KI', 'Kimenő', 'I',"
                    " 'NNNNNN', '000001', 1, 'N', 27)"));
    SqlExec(db,
            QStringLiteral("INSERT INTO GAZDES (EV, TULAJ, AZON, JELLEG, SORSZAM, SZOVEG, TARTOZIK,"
                           " KOVETEL, KEPLET, TARTALEK) VALUES"
                           " (2024, 'K1+', '_Tétel', '', 1, 'Árbevétel', '311', '911', '', ''),"
                           " (2024, 'K1+', '_Tétel', '', 2, 'ÁFA', '311', '467', '', ''),"
                           " (2024, 'EUAFA', '_Tétel', '', 1, 'EU', '368', '467', '', ''),"
                           " (2024, '', 'EUAFA', '-', 0, 'EU', '', '', '', '')"));
    SqlExec(db, QStringLiteral("INSERT INTO CEG (EV, ARFBANK, ARFTIP, BANKNEV) VALUES (2024,"
                               " 'OTP', 0, 'OTP')"));
    SqlExec(db, QStringLiteral("INSERT INTO PARTNER (PAZON, PNEV1, ADOSZAM_1, ORSZAG) VALUES"
                               " ('00012300', 'Vevő Kft', '12345678-2-42', 'HU')"));
    SqlExec(db, QStringLiteral("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV, JELLEG) VALUES"
                               " (2024, '311', 'Vevők', 'V'), (2024, '911', 'Árbevétel', ''),"
                               " (2024, '467', 'Fizetendő ÁFA', 'VA'), (2024, '368', 'EU', '')"));
}

// What is wrong with the books after `expected` vouchers; empty when nothing.
QStringList CheckBooks(TUniSQLDatabase &db, int expected)
{
    QStringList faults;
    auto count = [&](const QString &sql) { return SqlInteger(db, sql); };
    const int headers = count(QStringLiteral("SELECT COUNT(*) FROM BIZFEJ"));
    const int numbers = count(QStringLiteral("SELECT COUNT(DISTINCT BIZSZAM) FROM BIZFEJ"));
    const int highest = count(QStringLiteral("SELECT MAX(CAST(BIZSZAM AS UNSIGNED)) FROM BIZFEJ"));
    const int lowest = count(QStringLiteral("SELECT MIN(CAST(BIZSZAM AS UNSIGNED)) FROM BIZFEJ"));
    if (headers != expected)
        faults << QStringLiteral("%1 vouchers instead of %2").arg(headers).arg(expected);
    if (numbers != headers)
        faults << QStringLiteral("%1 duplicate numbers").arg(headers - numbers);
    if (headers > 0 && (lowest != 1 || highest != numbers))
        faults << QStringLiteral("gaps: numbers %1 to %2 for %3 vouchers")
                      .arg(lowest)
                      .arg(highest)
                      .arg(numbers);
    const int half = count(QStringLiteral(
        "SELECT COUNT(*) FROM BIZFEJ f WHERE (SELECT COUNT(*) FROM AFA2002 a WHERE a.EV=f.EV AND"
        " a.NAPLO=f.TIPUS AND a.BIZSZAM=f.BIZSZAM) <> 1 OR (SELECT COUNT(*) FROM BIZTET t WHERE"
        " t.EV=f.EV AND t.TIPUS=f.TIPUS AND t.BIZSZAM=f.BIZSZAM) <> 2"));
    if (half > 0)
        faults << QStringLiteral("%1 half-written vouchers").arg(half);
    const int orphans =
        count(QStringLiteral("SELECT COUNT(*) FROM BIZTET t WHERE NOT EXISTS (SELECT 1 FROM BIZFEJ"
                             " f WHERE f.EV=t.EV AND f.TIPUS=t.TIPUS AND f.BIZSZAM=t.BIZSZAM)")) +
        count(QStringLiteral("SELECT COUNT(*) FROM AFA2002 a WHERE NOT EXISTS (SELECT 1 FROM BIZFEJ"
                             " f WHERE f.EV=a.EV AND f.TIPUS=a.NAPLO AND f.BIZSZAM=a.BIZSZAM)"));
    if (orphans > 0)
        faults << QStringLiteral("%1 lines without their header").arg(orphans);
    const QString next = SqlValue(db, QStringLiteral("SELECT KOVSZAM FROM BIZTIP")).value_or("");
    const QString wanted = QStringLiteral("%1").arg(numbers + 1, 6, 10, QLatin1Char('0'));
    if (next.trimmed() != wanted)
        faults << QStringLiteral("next number %1 instead of %2").arg(next.trimmed(), wanted);
    return faults;
}

struct Part {
    double seconds = 0;
    int stored = 0;
    double longestWait = 0;
    double storeSeconds = 0; // of all the stores of all the workstations
    int unexpected = 0;
    bool failed = false;
};

// Runs the workstations at once and waits for all of them.
Part RunWorkstations(const QStringList &server, int workstations, int vouchers,
                     const QString &programDir)
{
    Part part;
    QList<QProcess *> processes;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < workstations; ++i) {
        auto *p = new QProcess;
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->setReadChannel(QProcess::StandardOutput);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("worker")} + server +
                     QStringList{QStringLiteral("WS%1").arg(i + 1), QString::number(vouchers),
                                 programDir});
        processes << p;
    }
    for (QProcess *p : processes) {
        p->waitForFinished(-1);
        const QStringList figures =
            QString::fromLatin1(p->readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        std::fputs(p->readAllStandardError().constData(), stderr);
        if (p->exitCode() != 0 || figures.size() != 4) {
            part.failed = true;
        } else {
            part.stored += figures[0].toInt();
            part.longestWait = std::max(part.longestWait, figures[1].toDouble());
            part.unexpected += figures[2].toInt();
            part.storeSeconds += figures[3].toDouble();
        }
        delete p;
    }
    part.seconds = timer.nsecsElapsed() / 1e9;
    return part;
}

bool Report(const char *name, const Part &part, const QStringList &faults)
{
    std::printf("%-22s %6d vouchers in %8.2f s = %7.1f vouchers/s, longest lock wait %.3f s\n",
                name, part.stored, part.seconds, part.stored / part.seconds, part.longestWait);
    std::printf("%-22s store's own time %.2f ms a voucher (without the windows)\n", "",
                part.stored > 0 ? part.storeSeconds * 1000 / part.stored : 0.0);
    for (const QString &f : faults)
        std::printf("  FAULT: %s\n", qPrintable(f));
    if (part.unexpected > 0)
        std::printf("  FAULT: %d unexpected windows\n", part.unexpected);
    if (part.failed)
        std::printf("  FAULT: a workstation did not finish\n");
    std::fflush(stdout);
    return faults.isEmpty() && part.unexpected == 0 && !part.failed;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.value(0) == QLatin1String("worker")) {
        try {
            return Workstation(args);
        } catch (const EMessageError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
            return 1;
        }
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s HOST PORT [VOUCHERS] [WORKSTATIONS]\n", argv[0]);
        return 2;
    }
    const QStringList server{args[0], args[1]};
    const int vouchers = args.size() > 2 ? args[2].toInt() : 1000;
    const int workstations = args.size() > 3 ? args[3].toInt() : 8;
    try {
        QTemporaryDir folder;
        const QString programDir = folder.path() + QLatin1Char('/');
        QFile::copy(QStringLiteral(WZ_SOURCE_DIR "/shipped/afa2024e.ini"),
                    programDir + QStringLiteral("afa2024e.ini"));
        QDir().mkpath(wz::CompanyFolder(programDir, kDatabase));
        qputenv("WZUNO_PROGRAM_DIR", programDir.toLocal8Bit());

        TUniSQLDatabase db;
        ConnectBenchCompany(db, args[0], args[1].toInt(), kDatabase, true);
        CreateExchangeRateTable(db);

        Prepare(db);
        const Part alone = RunWorkstations(server, 1, vouchers, programDir);
        bool ok = Report("1 workstation alone", alone, CheckBooks(db, vouchers));

        Prepare(db);
        const Part together = RunWorkstations(server, workstations, vouchers, programDir);
        const QString name = QStringLiteral("%1 workstations").arg(workstations);
        ok = Report(qPrintable(name), together, CheckBooks(db, vouchers * workstations)) && ok;

        const double ratio = (together.stored / together.seconds) / (alone.stored / alone.seconds);
        std::printf("aggregate rate / rate alone: %.2f (required at least 0.90)\n", ratio);
        SqlExec(db, QStringLiteral("DROP DATABASE ") + kDatabase);
        return ok && ratio >= 0.9 ? 0 : 1;
    } catch (const EMessageError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
}
