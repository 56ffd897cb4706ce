#pragma once
// TFormVSzanalDev "Vevő/Szállító analitika": option program B's customer/
// supplier analytics in one foreign currency. The currencies come from
// Penzek.ini without forints, "EUR" chosen at every activation; every date
// range is a range of due dates, and the lists show currency amounts.

#include "yearend/analytics/formvszanal.h"

namespace wz {

class TFormVSzanalDev : public TFormVSzanal {
public:
    explicit TFormVSzanalDev(TUniSQLDatabase &company, QWidget *parent = nullptr)
        : TFormVSzanal(company, parent, true)
    {
    }
};

} // namespace wz
