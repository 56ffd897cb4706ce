// The import files of the form program: the text routines, the form-65M XML
// file and the A60 "$" file, built from rows the tests give.
#include "vatstatement/anyk65m.h"
#include "vatstatement/anyktext.h"
#include "vatstatement/eusummary.h"

#include "core/text/codepages.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

using namespace wz;

namespace {

TEST(AnykText, StreetAddressesFileNamesTaxNumbersAndFrequencies)
{
    const struct {
        const char *address, *name, *type;
    } streets[] = {
        {"Fő utca 12", "Fő", "utca"},
        {"Petőfi u. 3", "Petőfi", "utca"},
        {"Kossuth tér", "", ""}, // the type word ends the text
        {"Rákóczi út, 5", "Rákóczi", "út"},
        {"Deák Ferenc tere 1", "Deák Ferenc", "tere"},
        {"Jókai köz.", "Jókai", "köz"},
        {"Hungária sugárút 7", "Hungária", "sugárút"},
    };
    for (const auto &s : streets) {
        EXPECT_EQ(StreetNamePart(QString::fromUtf8(s.address)), QString::fromUtf8(s.name))
            << s.address;
        EXPECT_EQ(SplitStreetAddress(QString::fromUtf8(s.address), false),
                  QString::fromUtf8(s.type))
            << s.address;
    }
    EXPECT_EQ(SplitStreetAddress("Petőfi u. 3", true), " U.");

    EXPECT_EQ(NormalizeExportFileName("/tmp/ki/my file.txt", ".xml"), "/tmp/ki/my_file.xml");
    EXPECT_EQ(NormalizeExportFileName("C:\\ki\\a*b?.XML", ".xml"), "/ki/ab.XML");
    EXPECT_EQ(NormalizeExportFileName("/tmp/ki/  ", ".imp"), "");
    EXPECT_EQ(SanitizeExportFileName("\"Kft\" <1>|2"), "'Kft'_12");

    EXPECT_EQ(CleanEuTaxNumber("HU", "HU 12-345 678"), "12345678");
    EXPECT_EQ(CleanEuTaxNumber("", "de 123/456"), "123456");
    EXPECT_EQ(CleanEuTaxNumber("", "1A23"), "1A23");
    EXPECT_EQ(EuCountryCode(" atu 1234"), "AT");
    EXPECT_EQ(EuCountryCode("12-DE"), "");
    EXPECT_EQ(DigitsOnly(" 12345678-2-42 "), "12345678242");

    const QDate from(2024, 1, 1);
    EXPECT_EQ(DeclarationFrequency(from, from.addDays(31)), "H");
    EXPECT_EQ(DeclarationFrequency(from, from.addDays(92)), "N");
    EXPECT_EQ(DeclarationFrequency(from, from.addDays(93)), "E");
    EXPECT_EQ(DataSheetFieldCode("0B", 1, "AA"), "0B0001C0001AA");
    EXPECT_EQ(DataSheetFieldCode("0B", 36, "DA"), "0B0001C0036DA");
    EXPECT_EQ(DataSheetFieldCode("0B", 37, "AA"), "0B0002C0001AA");
}

// Every field of every form, "form/code" to value, read back as XML.
QMap<QString, QString> Parse65MFields(const QByteArray &bytes, QStringList *forms)
{
    QMap<QString, QString> fields;
    QXmlStreamReader xml(bytes);
    QString form;
    int index = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("nyomtatvanyazonosito")) {
            form = QString::number(index++) + u':' + xml.readElementText();
            forms->append(form);
        } else if (xml.name() == QLatin1String("megnevezes")) {
            fields.insert(form + QStringLiteral("/megnevezes"), xml.readElementText());
        } else if (xml.name() == QLatin1String("mezo")) {
            const QString code = xml.attributes().value(QLatin1String("eazon")).toString();
            fields.insert(form + u'/' + code, xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return fields;
}

Anyk65MRow Deductible65MRow(const QString &partner, const QString &name, const QString &number,
                            double afaThousands)
{
    Anyk65MRow r;
    r.rektip = "__";
    r.fl = "L";
    r.pazon = partner;
    r.bizszam = "BE0001";
    r.ebizszam = number;
    r.teljdat = "2024.05.10";
    r.netto = afaThousands * 4;
    r.afa = afaThousands;
    r.afaHuf = afaThousands * 1000;
    r.partnerName = name;
    r.partnerTaxNumber = "12345678-2-13";
    return r;
}

// The closing messages after the two import files, whole, line breaks and
// spelling as the bookkeepers know them.
TEST(AnykText, ClosingMessagesOfTheImportFiles)
{
    const QString check =
        "\r\n\r\nFONTOS:\r\nA nyomtatványkitöltőnek átadott adatok köre nem teljes, így azok "
        "utólagos ellenőrzésére, módosítására, kiegészítésére van szükség!\r\n" +
        AnykCompanyDataNote() +
        "\r\n\r\nAz adatok exportálása során a program az ezer forintra kerekítést a "
        "kerekítésre vonatkozó általános szabályok szerint végzi";
    EXPECT_EQ(Anyk65MDoneText("/tmp/a.xml"),
              "Az ÁNYK - AbevJava programba beolvasható adatokat tartalmazó import állomány "
              "elkészült: \r\n /tmp/a.xml\r\nEzt az állományt az ÁNYK program elindítása után, "
              "a \"Szerviz/Egyedi importálás\" menüpont segítségével lehet beolvasni. Az import "
              "állomány kiválasztásakor a fájltipusnál \"XML állományok\"-at kell a megadni." +
                  check + ".");
    EXPECT_EQ(A60DoneText("/tmp/b.imp"),
              "Az ÁNYK programba beolvasható adatokat tartalmazó import állomány elkészült: "
              "\r\n /tmp/b.imp\r\nEzt az állományt az ÁNYK-AbevJava program elindítása után, a "
              "\"Szeriz/Egyedi importálás\" menüpont segítségével lehet beolvasni. Az import "
              "állomány kiválasztásakor a fájltipusnál \"IMP állományok\"-at kell a megadni." +
                  check +
                  ", ezért elképzelhető, hogy a xxA60 nyomtatványon szereplő végösszesen és a "
                  "könyvelőprogram által előállított listán szereplő végösszesen egymástól "
                  "eltérő összeget tartalmaz.\r\nAmennyiben szükséges, a nyomtatvány beküldése "
                  "elött lehetőség van a nettó értékek utólagos módosítására is.");
}

TEST(Anyk65MFile, PartnerFormsEscapedUtf8AndPagedBy36Rows)
{
    Anyk65MInput in;
    in.From = QDate(2024, 5, 1);
    in.To = QDate(2024, 5, 31);
    in.Company = {"Kővágó Kft", "12345678-2-42", "1011",
                  "Budapest",   "Fő utca 1",     "11111111-22222222-33333333",
                  " OTP Bank "};
    in.Rows << Deductible65MRow("00000101", "A&B <Kft>", "SZ-1", 300);
    for (int i = 1; i <= 37; ++i)
        in.Rows << Deductible65MRow("00000102", "Bäcker GmbH", QStringLiteral("B-%1").arg(i), 1);
    const QByteArray bytes = Build65MFile(in);
    EXPECT_TRUE(bytes.contains("A&amp;B &lt;Kft&gt;"));
    EXPECT_TRUE(bytes.contains(QStringLiteral("Kővágó").toUtf8()));
    EXPECT_TRUE(bytes.contains(QStringLiteral("Bäcker").toUtf8()));
    EXPECT_TRUE(bytes.contains("\r\n"));

    QStringList forms;
    const QMap<QString, QString> f = Parse65MFields(bytes, &forms);
    EXPECT_EQ(forms, QStringList({"0:2465A", "1:2465M", "2:2465M"}));
    EXPECT_EQ(f.value("0:2465A/0A0001E006A"), "Kővágó Kft");
    EXPECT_EQ(f.value("0:2465A/0A0001G001A"), "11111111");
    EXPECT_EQ(f.value("0:2465A/0A0001G002A"), "2222222233333333");
    EXPECT_EQ(f.value("0:2465A/0A0001G003A"), "OTP Bank");
    EXPECT_EQ(f.value("0:2465A/0A0001F006A"), "H");
    EXPECT_EQ(f.value("1:2465M/megnevezes"), "A&B <Kft>");
    EXPECT_EQ(f.value("1:2465M/0A0001C006A"), "A&B <Kft>");
    EXPECT_EQ(f.value("1:2465M/0A0001C005A"), "12345678");
    EXPECT_EQ(f.value("1:2465M/0B0001C0001AA"), "SZ-1");
    EXPECT_EQ(f.value("1:2465M/0B0001C0001BA"), "20240510");
    EXPECT_EQ(f.value("1:2465M/0B0001C0001DA"), "300");
    // The counters start again in each partner's form; the 37th row is on page 2.
    EXPECT_EQ(f.value("2:2465M/0B0001C0001AA"), "B-1");
    EXPECT_EQ(f.value("2:2465M/0B0001C0036AA"), "B-36");
    EXPECT_EQ(f.value("2:2465M/0B0002C0001AA"), "B-37");
    EXPECT_FALSE(f.contains("2:2465M/0B0001C0037AA"));

    in.Rows.clear();
    QStringList only;
    Parse65MFields(Build65MFile(in), &only);
    EXPECT_EQ(only, QStringList({"0:2465A"}));
}

// Before 2018-07-01 the deductible rows below the threshold only add up to
// the partner's total; before 2019 they have sections of their own.
TEST(Anyk65MFile, BelowThresholdTotalAndTheSectionsOfEarlierYears)
{
    Anyk65MInput in;
    in.From = QDate(2017, 1, 1);
    in.To = QDate(2017, 3, 31);
    in.Threshold = 1000000;
    in.Company.name = "Teszt Kft";
    for (double afa : {1200.0, 400.0, 350.0})
        in.Rows << Deductible65MRow("00000101", "Partner", QString::number(afa), afa);
    Anyk65MRow correction = Deductible65MRow("00000101", "Partner", "JV-1", -5);
    correction.rektip = "KT";
    correction.eredeti = "SZ-9";
    correction.bizdat = "2017.02.03";
    in.Rows << correction;
    QStringList forms;
    const QMap<QString, QString> f = Parse65MFields(Build65MFile(in), &forms);
    EXPECT_EQ(forms, QStringList({"0:1765A", "1:1765M"}));
    EXPECT_EQ(f.value("0:1765A/0A0001E005A"), "Teszt Kft");
    EXPECT_EQ(f.value("0:1765A/0A0001F006A"), "N");
    EXPECT_EQ(f.value("1:1765M/0D0001C0001AA"), "1200");
    EXPECT_FALSE(f.contains("1:1765M/0D0002C0001AA"));
    EXPECT_FALSE(f.contains("1:1765M/0D0001C0002AA"));
    EXPECT_EQ(f.value("1:1765M/0E0001C0001BA"), "KT");
    EXPECT_EQ(f.value("1:1765M/0E0001C0001CA"), "SZ-9");
    EXPECT_EQ(f.value("1:1765M/0E0001C0001DA"), "20170203");
    EXPECT_EQ(f.value("1:1765M/0E0001C0001GA"), "-5");
    EXPECT_EQ(f.value("1:1765M/0A0001E0006DA"), "750");
}

// A map that names only the first row of each sheet and the header fields.
A60FieldMap HandMadeA60Map()
{
    A60FieldMap map;
    for (const char *sheet : {"01", "02", "03", "04"})
        for (const char *column : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"})
            map.Add(
                QStringLiteral("[%1]%2%3").arg(QLatin1String(sheet), QLatin1String(column), "1"),
                QStringLiteral("%1%2").arg(QLatin1String(sheet), QLatin1String(column)));
    for (const char *name :
         {"bevtol", "bevig", "adóazonosító", "közösségi_adószám", "adózó_név", "cím_irszám",
          "cím_város", "cím_közterületnév", "cím_közterületjelleg", "gyakoriság"})
        map.Add(QString::fromUtf8(name).toUpper(), QStringLiteral("H_") + QString::fromUtf8(name));
    return map;
}

A60Row EuRow(const char *category, const char *orszag, const char *number, double net)
{
    A60Row r;
    r.category = category;
    r.orszag = orszag;
    r.euTaxNumber = number;
    r.net = net;
    return r;
}

TEST(A60File, SheetsPagesHeaderAndRefusedRowsWithoutNumber)
{
    A60Input in;
    in.Year = 2020;
    in.From = QDate(2020, 1, 1);
    in.To = QDate(2020, 3, 31);
    in.Company = {"Kővágó\nKft", "", "HU 12-345 678", "12345678-2-42", "1011", "Bp", "Fő utca 1"};
    for (int i = 1; i <= 25; ++i)
        in.Rows << EuRow("EUTE", "at", QStringLiteral("ATU%1").arg(i).toLatin1(), 1500 * i);
    in.Rows << EuRow("EUSI", "", "", 7000) << EuRow("EUSI", "", " ", 8000);
    QStringList asked;
    in.keepMissingNumbers = [&asked](const QString &category) {
        asked << category;
        return false;
    };
    const QStringList lines = BuildA60Lines(in, HandMadeA60Map());
    EXPECT_EQ(asked, QStringList({"EUSI"}));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "$ny_azon=20A60");
    EXPECT_EQ(lines[1], QStringLiteral("$sorok_száma=%1").arg(lines.size()));
    EXPECT_EQ(lines[2], "$d_lapok_száma=1");
    EXPECT_EQ(lines[3], "$d_lap4=01,2");
    EXPECT_EQ(lines[4], "$info=");
    EXPECT_TRUE(lines.contains("H_bevtol=20200101"));
    EXPECT_TRUE(lines.contains("H_gyakoriság=N"));
    EXPECT_TRUE(lines.contains("H_közösségi_adószám=12345678"));
    EXPECT_TRUE(lines.contains("H_adózó_név=Kővágó Kft"));
    EXPECT_FALSE(lines.filter("cím_").size()) << "no address from 2020 on";
    EXPECT_TRUE(lines.contains("01A[1]=AT"));
    EXPECT_TRUE(lines.contains("01B[1]=U1"));
    EXPECT_TRUE(lines.contains("01C[1]=2"));  // 1.5 thousand, half to even
    EXPECT_TRUE(lines.contains("01C[2]=38")); // row 25: page 2, row 1; 37.5
    EXPECT_TRUE(lines.contains("01G[2]=false"));
    EXPECT_TRUE(lines.contains("[1]=AT")) << "rows 2-24 have no code in the map";
    EXPECT_TRUE(lines.filter("04B").isEmpty());

    // Kept, the rows without a number go on sheet 04 with an empty number.
    in.keepMissingNumbers = [](const QString &) { return true; };
    in.Year = 2019;
    const QStringList kept = BuildA60Lines(in, HandMadeA60Map());
    EXPECT_EQ(kept[2], "$d_lapok_száma=2");
    EXPECT_EQ(kept[3], "$d_lap1=04,1");
    EXPECT_EQ(kept[4], "$d_lap4=01,2");
    EXPECT_TRUE(kept.contains("04B[1]="));
    EXPECT_TRUE(kept.contains("H_cím_közterületnév=Fő"));
    EXPECT_TRUE(kept.contains("H_cím_közterületjelleg=utca"));

    in.Year = 2010;
    in.Rows.clear();
    const QStringList fixed = BuildA60Lines(in, HandMadeA60Map());
    EXPECT_EQ(fixed.mid(0, 5), QStringList({"$ny_azon=10A60", "$sorok_száma=19", "$d_lapok_száma=0",
                                            "$info=", "17=20200101"}));
    EXPECT_TRUE(fixed.contains("9050=Fő"));
    EXPECT_TRUE(fixed.contains("10419=N"));

    const QByteArray bytes = A60FileBytes({"név=Kővágó ☃"});
    EXPECT_EQ(bytes, EncodeText(QStringLiteral("név=Kővágó ?"), CodePage::Windows1250) + "\r\n");
}

TEST(A60File, TheFilingFrequencyCountsBothEndsOfThePeriod)
{
    const struct {
        int year;
        QDate from, to;
        const char *line;
    } cases[] = {
        {2010, QDate(2010, 1, 1), QDate(2010, 1, 31), "10419=H"},
        {2010, QDate(2010, 1, 1), QDate(2010, 2, 1), "10419=N"}, // 32 days
        {2020, QDate(2020, 2, 1), QDate(2020, 3, 2), "H_gyakoriság=H"},
        {2020, QDate(2020, 2, 1), QDate(2020, 3, 3), "H_gyakoriság=N"}, // 32 days
        {2020, QDate(2020, 4, 1), QDate(2020, 6, 30), "H_gyakoriság=N"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.to.toString(Qt::ISODate).toStdString());
        A60Input in;
        in.Year = c.year;
        in.From = c.from;
        in.To = c.to;
        in.Company = {"Teszt Kft", "", "", "12345678-2-42", "1011", "Bp", "Fő utca 1"};
        EXPECT_TRUE(BuildA60Lines(in, HandMadeA60Map()).contains(c.line));
    }
}

} // namespace
