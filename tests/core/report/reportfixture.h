#pragma once
// A small partner card: five voucher lines of two partners, and a two-level
// band report over them (the whole list with its grand totals, a group per
// partner with its header, detail lines and footer sums), as a listing form
// would design it.

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/report/wreport.h"
#include "core/sql/unisqlquery.h"
#include "tests/support/sqltestdb.h"

#include <QWidget>

struct KartonFixtureDb : SqlTestDb {
    KartonFixtureDb()
    {
        exec("CREATE TABLE KARTON (PAZON char(8), PNEV char(30), BIZSZAM char(10), "
             "FT numeric(14,2), DB int, MEGJ varchar(40))");
        exec("INSERT INTO KARTON VALUES "
             "('000001AA', 'Kőműves Bt', 'KI/0001', 1234.50, 2, 'első'),"
             "('000001AA', 'Kőműves Bt', 'KI/0002', 100000, 1, 'sor1\\r\\nsor2'),"
             "('000002AA', 'Fűrész Kft', 'KI/0003', 99.99, 5, ''),"
             "('000002AA', 'Fűrész Kft', 'KI/0004', -12.49, 1, 'jóváírás'),"
             "('000002AA', 'Fűrész Kft', 'KI/0005', 0.50, 3, 'ÁRVÍZTŰRŐ')");
        exec("CREATE TABLE URES LIKE KARTON");
    }

    void OpenQuery(TUniSQLQuery &query, const QString &table = QStringLiteral("KARTON"))
    {
        query.SetDatabase(&db);
        query.SetSQL(QStringLiteral("SELECT PAZON, PNEV, BIZSZAM, FT, DB, MEGJ FROM ") + table +
                     QStringLiteral(" ORDER BY PAZON, BIZSZAM"));
        wz::FieldDisplays(query).SetCurrency(QStringLiteral("FT"));
        query.Open();
    }
};

// The report's components by name, as a form holds them.
struct KartonReport {
    QWidget form;
    wz::TDataSource source;
    wz::TWreport *report = nullptr;
    wz::TWHeader *pageHeader = nullptr;
    wz::TWFooter *pageFooter = nullptr;
    wz::TWGroup *main = nullptr;
    wz::TWHeader *mainHeader = nullptr;
    wz::TWGroup *partner = nullptr;
    wz::TWHeader *partnerHeader = nullptr;
    wz::TWDetail *line = nullptr;
    wz::TWFooter *partnerFooter = nullptr;
    wz::TWFooter *mainFooter = nullptr;
    wz::TWField *title = nullptr;

    template <typename T> static T *Named(QWidget *parent, const char *name)
    {
        auto *c = new T(parent);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    }

    template <typename T>
    T *Item(QWidget *band, const char *name, int left, int top, int width, int height = 16)
    {
        T *item = Named<T>(band, name);
        item->setGeometry(left, top, width, height);
        return item;
    }

    wz::TWField *Bound(QWidget *band, const char *name, const char *field, int left, int top,
                       int width)
    {
        auto *f = Item<wz::TWField>(band, name, left, top, width);
        f->DataSource = &source;
        f->DataField = QString::fromLatin1(field);
        return f;
    }

    explicit KartonReport(Tunisqldataset &dataset)
    {
        source.SetDataSet(&dataset);
        report = Named<wz::TWreport>(&form, "Karton");
        report->Datasource = &source;
        report->Title = QStringLiteral("Partnerkarton");

        pageHeader = Named<wz::TWHeader>(report, "Fejlec");
        auto *caption = Item<wz::TWLabel>(pageHeader, "LblCim", 200, 4, 240, 24);
        caption->setText(QStringLiteral("Partnerkarton – vevők"));
        caption->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        title = Item<wz::TWField>(pageHeader, "CEGNEV", 4, 4, 180);
        Item<wz::TWPageNo>(pageHeader, "PageNo", 560, 4, 60)->setAlignment(Qt::AlignRight);

        pageFooter = Named<wz::TWFooter>(report, "Lablec");
        pageFooter->resize(645, 20);
        pageFooter->RepeatNewpage = false;
        pageFooter->BorderSize = 1;
        Item<wz::TWLabel>(pageFooter, "LblVege", 4, 2, 200)->setText(QStringLiteral("Folytatás"));

        main = Named<wz::TWGroup>(report, "Osszes");
        main->Datasource = &source;
        mainHeader = Named<wz::TWHeader>(main, "OsszesFej");
        mainHeader->resize(645, 30);
        Item<wz::TWField>(mainHeader, "IDOSZAK", 4, 4, 200)->Hint = QStringLiteral("2024.01-12");

        partner = Named<wz::TWGroup>(main, "Partner");
        partner->Datasource = &source;
        partner->DataField = QStringLiteral("PAZON");
        partnerHeader = Named<wz::TWHeader>(partner, "PartnerFej");
        partnerHeader->resize(645, 20);
        partnerHeader->MinSpaceInpage = 30;
        // Created out of their order on the band: the template sorts them.
        auto *name = Bound(partnerHeader, "PNEV", "PNEV", 160, 2, 200);
        QFont italic(QStringLiteral("Arial"), 9);
        italic.setItalic(true);
        italic.setUnderline(true);
        name->setFont(italic);
        Bound(partnerHeader, "PAZON", "PAZON", 70, 2, 80);
        Item<wz::TWLabel>(partnerHeader, "LblPartner", 4, 2, 60)
            ->setText(QStringLiteral("Partner:"));

        line = Named<wz::TWDetail>(partner, "Sor");
        line->resize(645, 18);
        Bound(line, "BIZSZAM", "BIZSZAM", 20, 1, 90);
        auto *amount = Bound(line, "FT", "FT", 120, 1, 100);
        amount->setAlignment(Qt::AlignRight);
        amount->Bordersize = 1;
        Bound(line, "DB", "DB", 230, 1, 40)->setAlignment(Qt::AlignHCenter);
        Bound(line, "MEGJ", "MEGJ", 280, 1, 200);

        partnerFooter = Named<wz::TWFooter>(partner, "PartnerLab");
        partnerFooter->resize(645, 22);
        Bound(partnerFooter, "PFT", "FT", 120, 2, 100)->setAlignment(Qt::AlignRight);
        Bound(partnerFooter, "PDB", "DB", 230, 2, 40);
        Bound(partnerFooter, "PPNEV", "PNEV", 300, 2, 200);

        mainFooter = Named<wz::TWFooter>(main, "OsszesLab");
        mainFooter->resize(645, 25);
        Bound(mainFooter, "OFT", "FT", 120, 2, 100)->setAlignment(Qt::AlignRight);
        Bound(mainFooter, "ODB", "DB", 230, 2, 40);
    }
};
