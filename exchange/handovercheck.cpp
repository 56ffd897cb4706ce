// The whole-file check of a hand-over file before the import writes anything.
#include "exchange/handoverformat.h"
#include "exchange/handoverimport.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace wz {

namespace {

namespace h = handover;
namespace a = handover::attr;

// Larger files are no hand-over file of one company.
constexpr qint64 kMaxHandoverFileBytes = qint64(2) * 1024 * 1024 * 1024;

// Reads the file for the reader and counts the lines handed out, so that a
// finding names its line.
class LineCountingDevice : public QIODevice {
public:
    explicit LineCountingDevice(const QString &fileName) : m_file(fileName) {}

    bool openFile()
    {
        return m_file.open(QIODevice::ReadOnly) && open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    int line() const { return m_lines; }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_file.atEnd(); }
    qint64 bytesAvailable() const override { return m_file.bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override { return m_file.read(data, maxSize); }
    qint64 readLineData(char *data, qint64 maxSize) override
    {
        const qint64 n = m_file.readLine(data, maxSize);
        if (n > 0)
            ++m_lines;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QFile m_file;
    int m_lines = 0;
};

bool IsVoucherElement(const QString &name)
{
    return name == h::SZAMLA || name == h::VEGYES || name == h::BANK;
}

const QStringList &AmountsAnywhere()
{
    static const QStringList names{a::HUF, a::DEV, a::NYITO, a::AFAHUF};
    return names;
}
const QStringList &VatAmounts()
{
    static const QStringList names{a::OSSZEG, a::AFAALAP, a::AFAERTEK};
    return names;
}
const QStringList &SummaryAmounts()
{
    static const QStringList names{a::NEMAFAS, a::ALAP0,  a::ALAP12, a::ALAP25,
                                   a::ALAP27,  a::AFA12, a::AFA25,  a::AFA27};
    return names;
}

class CheckHandler : public TSaxContentHandler {
public:
    explicit CheckHandler(const LineCountingDevice &device) : m_device(device) {}

    QString finding;
    QString findingElement;
    int findingLine = 0;

    void StartDocument() override {}
    void Characters(const QString &, int, int) override {}

    void StartElement(const QString &name, const TSaxAttributes &) override
    {
        if (!finding.isEmpty() || name.startsWith(QLatin1Char('?')) ||
            name.startsWith(QLatin1Char('!')))
            return;
        if (!m_rootSeen) {
            m_rootSeen = true;
            if (name != h::FELADAS)
                return fail(name, QStringLiteral("nem FELADAS a gyökérelem"));
        } else if (m_rootClosed) {
            return fail(name, QStringLiteral("elem a </FELADAS> után"));
        }
        if (IsVoucherElement(name) && !m_voucher.isEmpty())
            return fail(m_voucher, QStringLiteral("a bizonylat eleme nincs lezárva a következő előtt"));
        m_stack.append(name);
        if (m_stack.size() > kHandoverMaxDepth)
            return fail(name, QStringLiteral("az elemek %1 szintnél mélyebben vannak egymásba ágyazva")
                                  .arg(kHandoverMaxDepth));
        if (IsVoucherElement(name)) {
            m_voucher = name;
            m_voucherLine = m_device.line();
        }
        checkAmounts(name, AmountsAnywhere());
        if (name == h::AFA || name == h::AFATAJ)
            checkAmounts(name, VatAmounts());
        if (name == h::SZUMMA)
            checkAmounts(name, SummaryAmounts());
    }

    void EndElement(const QString &name) override
    {
        if (!finding.isEmpty() || !m_rootSeen || m_rootClosed)
            return;
        const qsizetype at = m_stack.lastIndexOf(name);
        if (at < 0)
            return; // the reader matches end tags by name only
        for (qsizetype i = m_stack.size() - 1; i > at; --i)
            if (IsVoucherElement(m_stack.at(i)))
                return fail(m_stack.at(i), QStringLiteral("a bizonylat eleme nincs lezárva"),
                            m_voucherLine);
        m_stack.resize(at);
        if (IsVoucherElement(name))
            m_voucher.clear();
        if (name == h::FELADAS && m_stack.isEmpty())
            m_rootClosed = true;
    }

    void EndDocument() override
    {
        if (!finding.isEmpty())
            return;
        if (!m_rootSeen)
            return fail(QString(h::FELADAS), QStringLiteral("nincs FELADAS elem"));
        if (!m_voucher.isEmpty())
            return fail(m_voucher, QStringLiteral("az állomány a bizonylat lezárása előtt véget ér"),
                        m_voucherLine);
        if (!m_rootClosed)
            return fail(QString(h::FELADAS), QStringLiteral("hiányzik a </FELADAS> a végéről"));
    }

private:
    void checkAmounts(const QString &element, const QStringList &names)
    {
        for (const QString &n : names) {
            const QString value = SaxAttrValue(n);
            if (!ReadHandoverNumber(value))
                return fail(element,
                            QStringLiteral("hibás összeg: %1=\"%2\"").arg(n, value));
        }
    }

    void fail(const QString &element, const QString &what, int line = -1)
    {
        if (!finding.isEmpty())
            return;
        finding = what;
        findingElement = element;
        findingLine = line >= 0 ? line : m_device.line();
    }

    const LineCountingDevice &m_device;
    QStringList m_stack;
    QString m_voucher;
    int m_voucherLine = 0;
    bool m_rootSeen = false;
    bool m_rootClosed = false;
};

} // namespace

HandoverFileCheck CheckHandoverFile(const QString &fileName, int codePage)
{
    HandoverFileCheck check;
    const QString refusal = QStringLiteral("Nem megfelelő a feladást tartalmazó állomány!");
    if (QFileInfo(fileName).size() > kMaxHandoverFileBytes) {
        check.message = refusal + QStringLiteral("\r\n\r\nAz állomány túl nagy.");
        return check;
    }
    LineCountingDevice device(fileName);
    if (!device.openFile()) {
        check.message = QStringLiteral("Nincs meg az XML file");
        return check;
    }
    SaxCodePage = codePage;
    CheckHandler handler(device);
    {
        TSAXparser parser;
        parser.SetContentHandler(&handler);
        parser.ParseDevice(device);
    }
    if (!handler.finding.isEmpty()) {
        check.message = refusal + QStringLiteral("\r\n\r\n%1. sor, %2 elem: %3")
                                      .arg(handler.findingLine)
                                      .arg(handler.findingElement, handler.finding);
        return check;
    }
    check.ok = true;
    return check;
}

} // namespace wz
