#include "vatstatement/anyk65m.h"

#include "core/settings/biginifile.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/text/rounding.h"
#include "vatstatement/anyktext.h"

#include <QXmlStreamWriter>

#include <array>

namespace wz {

QString AnykNamespace(const QString &programWideSettingsFile)
{
    return TBigIniFile(programWideSettingsFile)
        .ReadString(QStringLiteral("ANYK"), QStringLiteral("XMLNS"), kDefaultAnykNamespace);
}

Anyk65MCompany Read65MCompany(TUniSQLDatabase &db, int year)
{
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT CEGNEV1, CEGNEV2, ADOSZAM, IRSZ, VAROS, UTCA, BANKSZLA, BANKNEV "
                           "FROM CEG WHERE EV<=:YEAR ORDER BY EV DESC LIMIT 1"),
            {{QStringLiteral("YEAR"), QString::number(year)}});
    Anyk65MCompany c;
    if (q.IsEmpty())
        return c;
    auto text = [&q](const char *name) { return q.FieldByName(QLatin1String(name)).AsString(); };
    c.name = (text("CEGNEV1").trimmed() + u' ' + text("CEGNEV2").trimmed()).trimmed();
    c.taxNumber = text("ADOSZAM");
    c.irsz = text("IRSZ");
    c.varos = text("VAROS");
    c.utca = text("UTCA");
    c.bankszla = text("BANKSZLA");
    c.banknev = text("BANKNEV");
    return c;
}

QList<Anyk65MRow> Read65MRows(TUniSQLDatabase &db, const QString &resultTable, const QDate &from,
                              double threshold)
{
    QString sql =
        QStringLiteral(
            "SELECT DISTINCT W.rektip, W.fl, W.pazon, W.bizszam, W.ebizszam, W.eredeti, "
            "W.teljdat, W.bizdat, ROUND(W.netto/1000) AS nettoe, ROUND(W.afa/1000) AS afae, "
            "W.afa, P.PNEV1, P.PNEV2, P.ADOSZAM_1, W.ev, W.naplo, W.rendezo, W.penzforgafa "
            "FROM %1 W JOIN PARTNER P ON P.PAZON=W.pazon ")
            .arg(QuoteSqlIdentifier(resultTable));
    if (from >= QDate(2018, 7, 1))
        sql += QStringLiteral("WHERE W.fl='L' AND ABS(W.afa)>=:LIMIT ");
    sql += QStringLiteral("ORDER BY W.pazon, W.rektip, W.fl, W.eredeti, W.bizszam");
    TUniSQLQuery q;
    SqlOpen(q, db, sql, {{QStringLiteral("LIMIT"), QString::number(threshold, 'f', 2)}});
    QList<Anyk65MRow> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        auto text = [&q](const char *name) {
            return q.FieldByName(QLatin1String(name)).AsString();
        };
        Anyk65MRow r;
        r.rektip = text("rektip");
        r.fl = text("fl");
        r.pazon = text("pazon");
        r.bizszam = text("bizszam");
        r.ebizszam = text("ebizszam");
        r.eredeti = text("eredeti");
        r.teljdat = text("teljdat");
        r.bizdat = text("bizdat");
        r.netto = q.FieldByName(QStringLiteral("nettoe")).AsFloat();
        r.afa = q.FieldByName(QStringLiteral("afae")).AsFloat();
        r.afaHuf = q.FieldByName(QStringLiteral("afa")).AsFloat();
        r.partnerName = (text("PNEV1").trimmed() + u' ' + text("PNEV2").trimmed()).trimmed();
        r.partnerTaxNumber = text("ADOSZAM_1");
        rows << r;
    }
    return rows;
}

namespace {

QString ThousandsText(double value)
{
    return QString::number(qint64(RoundHalfEven(value)));
}

class Anyk65MWriter {
public:
    explicit Anyk65MWriter(const Anyk65MInput &in) : in(in), xml(&bytes)
    {
        xml.setAutoFormatting(true);
        xml.setAutoFormattingIndent(1);
    }

    QByteArray Write()
    {
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("nyomtatvanyok"));
        xml.writeDefaultNamespace(in.Namespace);
        MainForm();
        QString partner;
        bool open = false;
        for (qsizetype i = 0; i < in.Rows.size(); ++i) {
            const Anyk65MRow &r = in.Rows[i];
            if (!open || r.pazon != partner) {
                xml.writeEndElement(); // mezok
                xml.writeEndElement(); // nyomtatvany
                PartnerForm(r);
                partner = r.pazon;
                open = true;
                counters = {1, 1, 1, 1};
                belowThreshold = 0;
            }
            Row(r);
            const bool last = i + 1 == in.Rows.size() || in.Rows[i + 1].pazon != partner;
            if (last && in.From < QDate(2018, 7, 1)) {
                const double total = RoundHalfEven(belowThreshold / 1000.0);
                if (total != 0)
                    Field(QStringLiteral("0A0001E0006DA"), ThousandsText(total));
            }
        }
        xml.writeEndElement(); // mezok
        xml.writeEndElement(); // nyomtatvany
        xml.writeEndElement(); // nyomtatvanyok
        xml.writeEndDocument();
        // The form program's files end their lines with CR LF.
        return bytes.replace("\n", "\r\n");
    }

private:
    int Year() const { return in.To.year(); }
    QString Digits8(const QDate &d) const { return d.toString(QStringLiteral("yyyyMMdd")); }

    void Field(const QString &code, const QString &value)
    {
        xml.writeStartElement(QStringLiteral("mezo"));
        xml.writeAttribute(QStringLiteral("eazon"), code);
        xml.writeCharacters(value);
        xml.writeEndElement();
    }

    void FormStart(const QString &kind)
    {
        xml.writeStartElement(QStringLiteral("nyomtatvany"));
        xml.writeStartElement(QStringLiteral("nyomtatvanyinformacio"));
        xml.writeTextElement(QStringLiteral("nyomtatvanyazonosito"),
                             in.To.toString(QStringLiteral("yy")) + kind);
        xml.writeTextElement(QStringLiteral("nyomtatvanyverzio"), QStringLiteral("0.14"));
        xml.writeStartElement(QStringLiteral("adozo"));
        xml.writeTextElement(QStringLiteral("nev"), in.Company.name);
        xml.writeTextElement(QStringLiteral("adoszam"), DigitsOnly(in.Company.taxNumber));
        xml.writeEndElement();
    }

    void FormPeriod()
    {
        xml.writeStartElement(QStringLiteral("idoszak"));
        xml.writeTextElement(QStringLiteral("tol"), Digits8(in.From));
        xml.writeTextElement(QStringLiteral("ig"), Digits8(in.To));
        xml.writeEndElement();
        xml.writeEndElement(); // nyomtatvanyinformacio
        xml.writeStartElement(QStringLiteral("mezok"));
    }

    void MainForm()
    {
        FormStart(QStringLiteral("65A"));
        FormPeriod();
        const Anyk65MCompany &c = in.Company;
        Field(QStringLiteral("0A0001F001A"), Digits8(in.From));
        Field(QStringLiteral("0A0001F002A"), Digits8(in.To));
        Field(QStringLiteral("0A0001E001A"), DigitsOnly(c.taxNumber));
        if (Year() < 2015) {
            Field(QStringLiteral("0A0001E008A"), c.name);
            Field(QStringLiteral("0A0001E011A"), c.irsz);
            Field(QStringLiteral("0A0001E012A"), c.varos);
            Field(QStringLiteral("0A0001E013A"), StreetNamePart(c.utca));
            Field(QStringLiteral("0A0001E014A"), SplitStreetAddress(c.utca, false));
        } else if (Year() <= 2018) {
            Field(QStringLiteral("0A0001E005A"), c.name);
        } else {
            Field(QStringLiteral("0A0001E006A"), c.name);
        }
        if (Year() >= 2015) {
            const QString account = DigitsOnly(c.bankszla);
            Field(QStringLiteral("0A0001G001A"), account.left(8));
            Field(QStringLiteral("0A0001G002A"), account.mid(8));
            Field(QStringLiteral("0A0001G003A"), c.banknev.trimmed());
        }
        Field(Year() < 2017 ? QStringLiteral("0A0001F005A") : QStringLiteral("0A0001F006A"),
              DeclarationFrequency(in.From, in.To));
    }

    void PartnerForm(const Anyk65MRow &r)
    {
        const QString taxNumber = DigitsOnly(r.partnerTaxNumber).left(8);
        FormStart(QStringLiteral("65M"));
        xml.writeStartElement(QStringLiteral("albizonylatazonositas"));
        xml.writeTextElement(QStringLiteral("megnevezes"), r.partnerName);
        xml.writeTextElement(QStringLiteral("azonosito"), taxNumber);
        xml.writeEndElement();
        FormPeriod();
        Field(QStringLiteral("0A0001D001A"), Digits8(in.From));
        Field(QStringLiteral("0A0001D002A"), Digits8(in.To));
        Field(QStringLiteral("0A0001C001A"), DigitsOnly(in.Company.taxNumber));
        const bool middle = Year() >= 2015 && Year() <= 2020;
        Field(middle ? QStringLiteral("0A0001C005A") : QStringLiteral("0A0001C004A"),
              in.Company.name);
        Field(middle ? QStringLiteral("0A0001C006A") : QStringLiteral("0A0001C005A"), taxNumber);
        Field(middle          ? QStringLiteral("0A0001C008A")
              : Year() < 2015 ? QStringLiteral("0A0001C007A")
                              : QStringLiteral("0A0001C006A"),
              r.partnerName);
    }

    void Row(const Anyk65MRow &r)
    {
        const bool before2019 = in.From < QDate(2019, 1, 1);
        const QString number = r.ebizszam.trimmed().isEmpty() ? r.bizszam : r.ebizszam;
        if (r.rektip == QLatin1String("__")) {
            int kind = -1;
            QString section;
            if (r.fl == QLatin1String("F")) {
                kind = 0;
                section = QStringLiteral("0B");
            } else if (r.fl == QLatin1String("L")) {
                if (r.afaHuf < in.Threshold)
                    belowThreshold += r.afaHuf;
                if (r.afa < RoundHalfEven(in.Threshold / 1000.0))
                    return;
                kind = 1;
                section = before2019 ? QStringLiteral("0D") : QStringLiteral("0B");
            } else {
                return;
            }
            const int n = counters[size_t(kind)]++;
            Field(DataSheetFieldCode(section, n, QStringLiteral("AA")), number);
            Field(DataSheetFieldCode(section, n, QStringLiteral("BA")), DigitsOnly(r.teljdat));
            Field(DataSheetFieldCode(section, n, QStringLiteral("CA")), ThousandsText(r.netto));
            Field(DataSheetFieldCode(section, n, QStringLiteral("DA")), ThousandsText(r.afa));
            return;
        }
        QString type;
        if (r.rektip == QLatin1String("E_"))
            type = QStringLiteral("E");
        else if (r.rektip == QLatin1String("K_"))
            type = QStringLiteral("K");
        else if (r.rektip == QLatin1String("KT"))
            type = QStringLiteral("KT");
        else
            return;
        int kind = 2;
        QString section = QStringLiteral("0C");
        if (r.fl == QLatin1String("L")) {
            kind = 3;
            section = before2019 ? QStringLiteral("0E") : QStringLiteral("0C");
        } else if (r.fl != QLatin1String("F")) {
            return;
        }
        const int n = counters[size_t(kind)]++;
        Field(DataSheetFieldCode(section, n, QStringLiteral("AA")), number);
        Field(DataSheetFieldCode(section, n, QStringLiteral("BA")), type);
        Field(DataSheetFieldCode(section, n, QStringLiteral("CA")),
              type == QLatin1String("E") ? QString() : r.eredeti);
        Field(DataSheetFieldCode(section, n, QStringLiteral("DA")), DigitsOnly(r.bizdat));
        Field(DataSheetFieldCode(section, n, QStringLiteral("EA")), DigitsOnly(r.teljdat));
        Field(DataSheetFieldCode(section, n, QStringLiteral("FA")), ThousandsText(r.netto));
        Field(DataSheetFieldCode(section, n, QStringLiteral("GA")), ThousandsText(r.afa));
    }

    const Anyk65MInput &in;
    QByteArray bytes;
    QXmlStreamWriter xml;
    std::array<int, 4> counters{1, 1, 1, 1};
    double belowThreshold = 0;
};

} // namespace

QByteArray Build65MFile(const Anyk65MInput &in)
{
    return Anyk65MWriter(in).Write();
}

QString Anyk65MDoneText(const QString &path)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Az ÁNYK - AbevJava programba beolvasható adatokat tartalmazó import "
                          "állomány elkészült: ") +
           crlf + u' ' + path + crlf +
           AnykImportReadHint(QStringLiteral("ÁNYK"), QStringLiteral("Szerviz/Egyedi importálás"),
                              QStringLiteral("XML állományok")) +
           crlf + crlf + AnykImportCheckNote() + crlf + crlf +
           QStringLiteral("Az adatok exportálása során a program az ezer forintra kerekítést a "
                          "kerekítésre vonatkozó általános szabályok szerint végzi.");
}

} // namespace wz
