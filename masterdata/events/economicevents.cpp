#include "masterdata/events/economicevents.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"

namespace wz {

namespace {

const QString kLeafKind = QStringLiteral("-  ");

} // namespace

void EconomicEventRecord::ClearLines()
{
    for (auto *lines : {&LineText, &Debit, &Credit, &AmountKind})
        lines->fill(QString());
    LineCount = 0;
}

QList<EventLine> LinesToStore(const QList<EventLine> &rows)
{
    QList<EventLine> kept;
    for (const EventLine &l : rows) {
        if (!l.text.trimmed().isEmpty() || !l.debit.trimmed().isEmpty() ||
            !l.credit.trimmed().isEmpty())
            kept.append(l);
    }
    return kept;
}

QString ProposeEventId(const QString &lastId)
{
    const QString id = lastId.trimmed();
    bool ok = false;
    const qlonglong n = id.toLongLong(&ok);
    if (!ok)
        return QString();
    return QStringLiteral("%1").arg(n + 1, int(id.size()), 10, QLatin1Char('0'));
}

QString CheckNewEventId(bool exists, const QString &id)
{
    if (exists)
        return QStringLiteral("Már van ilyen Gazdasági esemény ebben az évben!");
    if (QString::compare(id, QStringLiteral("0"), Qt::CaseSensitive) <= 0)
        return QStringLiteral("Az Azonosító nem lehet üres!");
    return QString();
}

EconomicEvents::EconomicEvents(TUniSQLDatabase &db, int year) : m_db(db), m_year(year)
{
}

namespace {

TUniSQLQuery &Prepared(TUniSQLQuery &q, TUniSQLDatabase &db, int year, const QString &sql)
{
    q.SetDatabase(&db);
    q.SetSQL(sql);
    q.SetParamText(QStringLiteral("YEAR"), QString::number(year));
    q.SetParamText(QStringLiteral("LINE"), EventLineId);
    return q;
}

// A statement on the events of the year: YEAR and LINE come first, as in Prepared.
void Exec(TUniSQLDatabase &db, int year, const QString &sql, const QList<SqlParam> &params)
{
    SqlExec(db, sql,
            QList<SqlParam>{{QStringLiteral("YEAR"), QString::number(year)},
                            {QStringLiteral("LINE"), EventLineId}} +
                params);
}

} // namespace

EventRow EventRowOf(TUniSQLQuery &q)
{
    EventRow r;
    r.owner = q.FieldByName(QStringLiteral("TULAJ")).AsString().trimmed();
    r.id = q.FieldByName(QStringLiteral("AZON")).AsString().trimmed();
    r.kind = q.FieldByName(QStringLiteral("JELLEG")).AsString().trimmed();
    r.number = q.FieldByName(QStringLiteral("SORSZAM")).AsInteger();
    r.text = q.FieldByName(QStringLiteral("SZOVEG")).AsString();
    return r;
}

std::vector<EventRow> EconomicEvents::Level(const QString &owner)
{
    TUniSQLQuery q;
    Prepared(q, m_db, m_year,
             QStringLiteral("SELECT * FROM GAZDES WHERE EV=:YEAR AND TULAJ=':OWNER'"
                            " AND AZON<>':LINE' ORDER BY TULAJ, AZON, SORSZAM"));
    q.SetParamText(QStringLiteral("OWNER"), owner.trimmed());
    q.Open();
    std::vector<EventRow> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back(EventRowOf(q));
    return rows;
}

bool EconomicEvents::IdExists(const QString &id)
{
    TUniSQLQuery q;
    Prepared(q, m_db, m_year,
             QStringLiteral("SELECT AZON FROM GAZDES WHERE EV=:YEAR AND AZON=':ID'"));
    q.SetParamText(QStringLiteral("ID"), id.trimmed());
    q.Open();
    return !q.IsEmpty();
}

bool EconomicEvents::FindEvent(const QString &id, EventRow &row)
{
    TUniSQLQuery q;
    Prepared(q, m_db, m_year,
             QStringLiteral("SELECT * FROM GAZDES WHERE EV=:YEAR AND AZON=':ID' AND SORSZAM=0"));
    q.SetParamText(QStringLiteral("ID"), id.trimmed());
    q.Open();
    if (q.IsEmpty())
        return false;
    row = EventRowOf(q);
    return true;
}

QString EconomicEvents::ParentOf(const QString &id)
{
    EventRow row;
    return FindEvent(id, row) ? row.owner : QString();
}

QList<EventLine> EconomicEvents::Lines(const QString &id)
{
    TUniSQLQuery q;
    Prepared(q, m_db, m_year,
             QStringLiteral("SELECT * FROM GAZDES WHERE EV=:YEAR AND TULAJ=':ID' AND AZON=':LINE'"
                            " ORDER BY SORSZAM"));
    q.SetParamText(QStringLiteral("ID"), id.trimmed());
    q.Open();
    QList<EventLine> lines;
    for (q.First(); !q.Eof(); q.Next())
        lines.append({q.FieldByName(QStringLiteral("SZOVEG")).AsString(),
                      q.FieldByName(QStringLiteral("TARTOZIK")).AsString(),
                      q.FieldByName(QStringLiteral("KOVETEL")).AsString(),
                      q.FieldByName(QStringLiteral("KEPLET")).AsString()});
    return lines;
}

void EconomicEvents::StoreLines(const QString &id, const QList<EventLine> &rows)
{
    const QString owner = id.trimmed();
    Exec(m_db, m_year,
         QStringLiteral("DELETE FROM GAZDES WHERE EV=:YEAR AND TULAJ=':ID' AND AZON=':LINE'"),
         {{"ID", owner}});
    int number = 0;
    for (const EventLine &l : LinesToStore(rows)) {
        Exec(m_db, m_year,
             QStringLiteral("INSERT INTO GAZDES (EV, TULAJ, AZON, JELLEG, SORSZAM, SZOVEG,"
                            " TARTOZIK, KOVETEL, KEPLET, TARTALEK) VALUES (:YEAR, ':ID', ':LINE',"
                            " '', :NUMBER, ':TEXT', ':DEBIT', ':CREDIT', ':KIND', '')"),
             {{"ID", owner},
              {"NUMBER", QString::number(++number)},
              {"TEXT", l.text},
              {"DEBIT", l.debit.trimmed()},
              {"CREDIT", l.credit.trimmed()},
              {"KIND", l.kind.trimmed()}});
    }
}

void EconomicEvents::ReplaceEventRow(const QString &owner, const QString &id, const QString &name)
{
    Exec(m_db, m_year,
         QStringLiteral("DELETE FROM GAZDES WHERE EV=:YEAR AND AZON=':ID' AND SORSZAM=0"),
         {{"ID", id.trimmed()}});
    Exec(m_db, m_year,
         QStringLiteral("INSERT INTO GAZDES (EV, TULAJ, AZON, JELLEG, SORSZAM, SZOVEG, TARTOZIK,"
                        " KOVETEL, KEPLET, TARTALEK) VALUES (:YEAR, ':OWNER', ':ID', ':KIND', 0,"
                        " ':NAME', '', '', '', '')"),
         {{"OWNER", owner.trimmed()}, {"ID", id.trimmed()}, {"KIND", kLeafKind}, {"NAME", name}});
}

void EconomicEvents::Rename(const QString &id, const QString &name)
{
    Exec(m_db, m_year,
         QStringLiteral("UPDATE GAZDES SET SZOVEG=':NAME' WHERE EV=:YEAR AND AZON=':ID'"),
         {{"NAME", name}, {"ID", id.trimmed()}});
}

void EconomicEvents::DeleteLeaf(const QString &id)
{
    const QString owner = ParentOf(id);
    Exec(m_db, m_year, QStringLiteral("DELETE FROM GAZDES WHERE EV=:YEAR AND TULAJ=':ID'"),
         {{"ID", id.trimmed()}});
    Exec(m_db, m_year, QStringLiteral("DELETE FROM GAZDES WHERE EV=:YEAR AND AZON=':ID'"),
         {{"ID", id.trimmed()}});
    if (!owner.isEmpty())
        RecomputeKind(owner);
}

void EconomicEvents::Split(const QString &id)
{
    Exec(m_db, m_year,
         QStringLiteral("DELETE FROM GAZDES WHERE EV=:YEAR AND TULAJ=':ID' AND AZON=':LINE'"),
         {{"ID", id.trimmed()}});
    Exec(m_db, m_year,
         QStringLiteral("UPDATE GAZDES SET JELLEG='+' WHERE EV=:YEAR AND AZON=':ID' AND SORSZAM=0"),
         {{"ID", id.trimmed()}});
}

void EconomicEvents::RecomputeKind(const QString &id)
{
    TUniSQLQuery q;
    Prepared(q, m_db, m_year,
             QStringLiteral("SELECT AZON FROM GAZDES WHERE EV=:YEAR AND TULAJ=':ID'"
                            " AND AZON<>':LINE'"));
    q.SetParamText(QStringLiteral("ID"), id.trimmed());
    q.Open();
    const bool node = !q.IsEmpty();
    Exec(m_db, m_year,
         QStringLiteral("UPDATE GAZDES SET JELLEG=':KIND' WHERE EV=:YEAR AND AZON=':ID'"),
         {{"KIND", node ? QStringLiteral("+") : kLeafKind}, {"ID", id.trimmed()}});
}

void EconomicEvents::FillRecord(const QString &id, EconomicEventRecord &record)
{
    record.ClearLines();
    TUniSQLQuery q;
    Prepared(q, m_db, m_year,
             QStringLiteral("SELECT * FROM GAZDES WHERE EV=:YEAR AND TULAJ=':ID'"
                            " ORDER BY TULAJ, AZON, SORSZAM"));
    q.SetParamText(QStringLiteral("ID"), id.trimmed());
    q.Open();
    int n = 0;
    for (q.First(); !q.Eof() && n < EventRecordLines; q.Next()) {
        ++n;
        record.LineText[n] = q.FieldByName(QStringLiteral("SZOVEG")).AsString();
        record.Debit[n] = q.FieldByName(QStringLiteral("TARTOZIK")).AsString();
        record.Credit[n] = q.FieldByName(QStringLiteral("KOVETEL")).AsString();
        record.AmountKind[n] = q.FieldByName(QStringLiteral("KEPLET")).AsString();
    }
    record.LineCount = n;
}

void LoadEconomicEvent(TUniSQLDatabase &db, const QString &year, const QString &id,
                       EconomicEventRecord &record)
{
    record.Name = QStringLiteral(".");
    record.ClearLines();
    if (id.trimmed().isEmpty())
        return;
    EconomicEvents(db, year.trimmed().toInt()).FillRecord(id, record);
}

} // namespace wz
