#pragma once
// The trial-balance composition: the year's short accounts (codes of at most
// four characters) with their balances over a range of posting months, as a
// tree whose nodes the charts break down into their children.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class TUniSQLDatabase;

namespace wz {

struct CompositionAccount {
    QString code;
    QString name;
    double value = 0; // debit minus credit; credit minus debit in classes 4 and 9
    int parent = -1;  // index of the nearest earlier proper prefix, -1: the root
};

// Accounts ordered by code, from the monthly totals of GYUJTOK (months
// first to last inclusive, each 0 to 15).
QList<CompositionAccount> ReadComposition(TUniSQLDatabase &db, int year, int firstMonth,
                                          int lastMonth);

// The colour of the index-th slice or bar (0-based): 21 colours, then on
// from the second, so red comes only once.
QColor CompositionColour(int index);

// The chart title's heading lines: the company, the node, the period, an empty line.
QStringList CompositionTitle(const QString &company, const QString &nodeText, int year,
                             int firstMonth, int lastMonth);
// A child's line below them.
QString CompositionTitleLine(const QString &childText, double value);

} // namespace wz
