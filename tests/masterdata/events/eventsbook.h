#pragma once
// A company with the economic-event templates of 2024: leaves stored as the
// editor stores them, and the GAZDES rows read back.

#include "masterdata/events/economicevents.h"
#include "tests/support/companydb.h"

struct EventsBook {
    wztest::VoucherTestDb t;
    wz::EconomicEvents events{t.db, 2024};

    void Leaf(const QString &owner, const QString &id, const QList<wz::EventLine> &lines)
    {
        events.StoreLines(id, lines);
        events.ReplaceEventRow(owner, id, "Esemény " + id);
    }
    QStringList Rows(const QString &where)
    {
        return t.rows("SELECT TULAJ, AZON, JELLEG, SORSZAM, SZOVEG, TARTOZIK, KOVETEL, KEPLET"
                      " FROM GAZDES WHERE EV=2024 AND " +
                      where + " ORDER BY TULAJ, AZON, SORSZAM");
    }
};
