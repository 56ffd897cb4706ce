#include "vatstatement/formtoviobj.h"

#include "core/text/texthelpers.h"

#include <QFont>

namespace wz {

namespace {

constexpr int kBandWidth = 700;
constexpr int kLine = 14;

// The analytics and the return are columns of text: a fixed-pitch font keeps
// the amounts under their heads.
TWField *TextField(QWidget *band, const QString &name, int top, int left = 4,
                   int width = kBandWidth - 8)
{
    auto *f = NewNamed<TWField>(band, name);
    f->setGeometry(left, top, width, kLine);
    f->setFont(QFont(QStringLiteral("Courier New"), 7));
    return f;
}

TWLabel *Title(QWidget *band, const QString &text)
{
    auto *l = NewNamed<TWLabel>(band, QStringLiteral("LblCim"));
    l->setGeometry(200, 2, 300, 20);
    l->setText(text);
    l->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return l;
}

} // namespace

TFormTOVIobj::TFormTOVIobj(TUniSQLDatabase &db, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormTOVIobj"));
    CEG.SetDatabase(&db);
    CEG.SetSQL(QStringLiteral("select * from CEG where EV = :PEV"));
    cegSource.SetDataSet(&CEG);
    BuildAnalytics();
    BuildForm65();
}

void TFormTOVIobj::CompanyFields(QWidget *band, int top, const CompanyFieldNames &names)
{
    const struct {
        const char *name, *column;
        int left, width;
    } fields[] = {{names.name, "CEGNEV1", 4, 300},
                  {names.taxNumber, "ADOSZAM", 310, 110},
                  {names.bankAccount, "BANKSZLA", 425, 200},
                  {"PENZFORGAFA", "PENZFORGAFA", 630, 20}};
    for (const auto &c : fields) {
        TWField *f = NewNamed<TWField>(band, QString::fromLatin1(c.name));
        f->setGeometry(c.left, top, c.width, kLine);
        f->DataSource = &cegSource;
        f->DataField = QString::fromLatin1(c.column);
    }
    NewNamed<TWPageNo>(band, QStringLiteral("PageNo"))->setGeometry(640, 2, 50, kLine);
}

void TFormTOVIobj::BuildAnalytics()
{
    Analytics = NewNamed<TWreport>(this, QStringLiteral("AFAAnal"));
    Analytics->Title = QStringLiteral("ÁFA ANALITIKA");
    auto *page = NewNamed<TWGroup>(Analytics, QStringLiteral("AFAAnal"));
    // The bands and fields carry the names the report printer's workbook
    // layout of the VAT analytics reads.
    auto *pageHeader = NewNamed<TWHeader>(page, QStringLiteral("WHEADER1"));
    pageHeader->resize(kBandWidth, 62);
    Title(pageHeader, QStringLiteral("ÁFA ANALITIKA"));
    TWField *created = TextField(pageHeader, QStringLiteral("WFIELDKELT"), 2, 4, 180);
    pageHeader->OnEnter = [this, created](TWBand &) {
        created->Hint = QStringLiteral("Készült:") + DateToText(ListingDate);
    };
    CompanyFields(pageHeader, 24, {"WFIELD1", "WFIELD2", "WFIELD3"});
    analyticsKind = TextField(pageHeader, QStringLiteral("WFIELDTIPUS"), 40, 4, 400);
    AnalyticsPeriod = TextField(pageHeader, QStringLiteral("WFIELDIDOSZAK"), 40, 410, 280);

    TypeGroup = NewNamed<TWGroup>(page, QStringLiteral("AFATipus"));
    auto *typeHeader = NewNamed<TWHeader>(TypeGroup, QStringLiteral("WHEADERAFATIP"));
    typeHeader->resize(kBandWidth, 62);
    TypeName = TextField(typeHeader, QStringLiteral("WFIELDTIPUSNEV"), 2, 4, 400);
    TypePeriod = TextField(typeHeader, QStringLiteral("WFIELDTIPUSIDOSZAK"), 2, 410, 280);
    ColumnHead1 = TextField(typeHeader, QStringLiteral("WFIELDTIPUSFEJ1"), 24);
    ColumnHead2 = TextField(typeHeader, QStringLiteral("WFIELDTIPUSFEJ2"), 40);
    // A footer is written when its group closes, long after the group's
    // last total was set: a new group starts with empty footer texts, so a
    // group without a total never shows the one before.
    typeHeader->OnEnter = [this](TWBand &) {
        FooterText1->Hint.clear();
        FooterText2->Hint.clear();
        FooterText3->Hint.clear();
    };

    Detail = NewNamed<TWDetail>(TypeGroup, QStringLiteral("WDETAILAFATIP"));
    Detail->resize(kBandWidth, 15);
    DetailText1 = TextField(Detail, QStringLiteral("WFIELDANALSOR1"), 0);
    DetailText2 = TextField(Detail, QStringLiteral("WFIELDANALSOR2"), 14);

    auto *footer = NewNamed<TWFooter>(TypeGroup, QStringLiteral("WFOOTERAFATIP"));
    footer->resize(kBandWidth, 48);
    FooterText1 = TextField(footer, QStringLiteral("WFIELDTIPUSSUM"), 2);
    FooterText2 = TextField(footer, QStringLiteral("WFIELDTIPUSSUM2"), 16);
    FooterText3 = TextField(footer, QStringLiteral("WFIELDTIPUSSUM3"), 30);
}

void TFormTOVIobj::BuildForm65()
{
    Form65 = NewNamed<TWreport>(this, QStringLiteral("AFA65"));
    Form65->Title = QStringLiteral("65 BEVALLÁS");
    Form65Group = NewNamed<TWGroup>(Form65, QStringLiteral("AFA65"));
    auto *header = NewNamed<TWHeader>(Form65Group, QStringLiteral("BevallasFej"));
    header->resize(kBandWidth, 62);
    Title(header, QStringLiteral("65 BEVALLÁS"));
    CompanyFields(header, 24, {"CEGNEV1", "ADOSZAM", "BANKSZLA"});
    form65Kind = TextField(header, QStringLiteral("LISTAFAJTA65"), 40, 4, 400);
    Form65Period = TextField(header, QStringLiteral("IDOSZAK65"), 40, 410, 280);
    auto *detail = NewNamed<TWDetail>(Form65Group, QStringLiteral("BevallasSor"));
    detail->resize(kBandWidth, 15);
    Form65Text = TextField(detail, QStringLiteral("SOR65"), 0);
}

void TFormTOVIobj::OpenCompany(const QString &year)
{
    CEG.Close();
    bool ok = false;
    const int number = year.toInt(&ok);
    // The year is the period id's first four characters: a number, never text.
    CEG.SetParamText(QStringLiteral("PEV"), QString::number(ok ? number : 0));
    CEG.Open();
}

void TFormTOVIobj::CloseCompany()
{
    CEG.Close();
}

void TFormTOVIobj::SetListingKind(const QString &text)
{
    analyticsKind->Hint = text;
    form65Kind->Hint = text;
}

} // namespace wz
