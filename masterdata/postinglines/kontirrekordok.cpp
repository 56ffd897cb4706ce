#include "masterdata/postinglines/kontirrekordok.h"

#include "core/attachments/voucherattachments.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/platform/prompts.h"
#include "core/settings/programsettings.h"
#include "core/sql/recordcolumns.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlfield.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "core/sql/voucherkey.h"
#include "core/text/money.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "masterdata/voucherstore/voucherchange.h"

#include <QFile>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace wz {

namespace {

// " FROM BIZTET WHERE " and the key of the voucher's lines, trimmed.
QString VoucherLines(int year, const QString &journal, const QString &number)
{
    return QStringLiteral(" FROM BIZTET WHERE ") +
           VoucherKeyCondition({year, journal.trimmed(), number.trimmed()});
}

// The columns a place takes from its stored line as they stand; the rest
// of a place is derived from them.
const RecordColumns<TKontirRekord> kStoredColumns{{"KAPCSBIZ_EV", &TKontirRekord::KAPCSBIZ_EV},
                                                  {"KAPCSBIZ_TIP", &TKontirRekord::KAPCSBIZ_TIP},
                                                  {"KAPCSBIZ_BSZ", &TKontirRekord::KAPCSBIZ_BSZ},
                                                  {"FT", &TKontirRekord::FT},
                                                  {"DEV", &TKontirRekord::DEV},
                                                  {"OSSZEGDEV", &TKontirRekord::OSSZEGDEV},
                                                  {"KONT1", &TKontirRekord::KONT1},
                                                  {"KONT2", &TKontirRekord::KONT2},
                                                  {"SZOVEG", &TKontirRekord::SZOVEG},
                                                  {"GYAZON1", &TKontirRekord::GYAZON1},
                                                  {"PAZON", &TKontirRekord::PAZON},
                                                  {"IRANY", &TKontirRekord::IRANY}};

bool IsBlankDirection(const QString &irany)
{
    return irany.trimmed().isEmpty();
}

// The linked year as it is stored: the place's year, or the voucher's own
// when the place holds no whole number.
int StoredLinkYear(const TKontirRekord &r, int voucherYear)
{
    bool ok = false;
    const int year = r.KAPCSBIZ_EV.trimmed().toInt(&ok);
    return ok ? year : voucherYear;
}

} // namespace

// --- one place -----------------------------------------------------------

bool TKontirRekord::Used() const
{
    return !WithinCent(FT) || !WithinCent(DEV);
}

void TKontirRekord::Clear()
{
    *this = TKontirRekord();
}

// --- helpers -------------------------------------------------------------

QString AmountToSqlText(double amount)
{
    QString text = QString::number(amount, 'f', 4);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text == QLatin1String("-0.0000") ? QStringLiteral("0.0000") : text;
}

QString CleanLineText(const QString &text)
{
    QString clean = text;
    clean.replace(QLatin1Char('\''), QLatin1Char('`'));
    clean.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return clean;
}

QString DeriveDirection(const QString &debit, const QString &credit, const QString &kind)
{
    const QString d = debit.trimmed(), c = credit.trimmed();
    if (d.startsWith(QLatin1String("381")))
        return QStringLiteral("+");
    if (c.startsWith(QLatin1String("381")))
        return QStringLiteral("-");
    if (d.startsWith(QLatin1String("382")))
        return QStringLiteral("+");
    if (c.startsWith(QLatin1String("382")))
        return QStringLiteral("-");
    const QString k = kind.trimmed().toUpper();
    if (k == QLatin1String("BE") || k == QLatin1String("KJ"))
        return QStringLiteral("-");
    if (k == QLatin1String("BJ") || k == QLatin1String("KI"))
        return QStringLiteral("+");
    return QStringLiteral(" ");
}

QString PartnerCodeForDisplay(const QString &stored)
{
    const QString code = stored.trimmed();
    if (code.isEmpty())
        return code;
    return code.left(6) + QLatin1Char('-') + code.mid(6, 2);
}

QString PartnerCodeForStorage(const QString &shown)
{
    QString code = shown;
    code.remove(QLatin1Char('-'));
    return code.trimmed();
}

VoucherAttachmentStep &EditVoucherAttachmentsHook()
{
    // The caller still holds the voucher tables: the attachments follow its UNLOCK TABLES.
    static VoucherAttachmentStep step = [](int year, const QString &journal, const QString &number,
                                           const TKontirRekordok &lines) {
        QStringList accounts;
        for (int place = 1; place <= lines.KLIMIT(); ++place)
            accounts << lines[place].KONT1 << lines[place].KONT2;
        EditVoucherAttachmentsWhenUnlocked(lines.Database(), lines.CompanyAlias(), year, journal,
                                           number, accounts);
    };
    return step;
}

// --- the store -----------------------------------------------------------

struct TKontirRekordok::Header {
    int ev = 0;
    QString tipus, bizszam;
    int ho = 0;
    QString jelleg, penznem;
    QDate feldat, moddat;
    QString felh, gep;
};

TKontirRekordok::TKontirRekordok(TUniSQLDatabase &company, const QString &companyAlias)
    : m_db(&company), m_companyAlias(companyAlias)
{
    int &limit = ProgramSettings().PostingLineLimit;
    if (limit > MaxLimit) {
        ShowError(QStringLiteral("A wzuno.ini -ben a KLIMIT paraméter max. 5000 lehet!"),
                  QString());
        platformPrompts().endProgram(1);
        limit = MaxLimit; // only when ending the program was refused (tests)
    }
    if (limit < MinLimit)
        limit = MinLimit;
    m_limit = limit;
    m_places.resize(size_t(m_limit) + 3);
}

TKontirRekordok::~TKontirRekordok() = default;

TKontirRekord &TKontirRekordok::operator[](int place)
{
    if (place < 1 || place > m_limit + 2)
        throw std::out_of_range("posting-line place out of range");
    return m_places[size_t(place)];
}

const TKontirRekord &TKontirRekordok::operator[](int place) const
{
    return const_cast<TKontirRekordok &>(*this)[place];
}

void TKontirRekordok::ClearAll()
{
    for (TKontirRekord &r : m_places)
        r.Clear();
}

int TKontirRekordok::UsedCount() const
{
    int n = 0;
    for (int i = 1; i <= m_limit; ++i)
        n += m_places[size_t(i)].Used() ? 1 : 0;
    return n;
}

bool TKontirRekordok::LinkAbsentFromStore(const QString &year, const QString &journal,
                                          const QString &number) const
{
    for (int i = 1; i <= m_limit; ++i) {
        const TKontirRekord &r = m_places[size_t(i)];
        if (r.Used() && r.KAPCSBIZ_EV == year && r.KAPCSBIZ_TIP == journal &&
            r.KAPCSBIZ_BSZ == number)
            return false;
    }
    return true;
}

int TKontirRekordok::Load(int year, const QString &journal, const QString &number)
{
    for (int i = 1; i <= m_limit; ++i)
        m_places[size_t(i)].KAPCSBIZ_EV = QString::number(year);
    const VoucherKey key{year, journal.trimmed(), number.trimmed()};
    // A save of the voucher that was cut off is put right before it is read.
    RecoverPendingStores(*m_db, key);

    TUniSQLQuery qBiztet;
    qBiztet.SetDatabase(m_db);
    qBiztet.SetSQL(QStringLiteral("SELECT *") + VoucherLines(year, journal, number) +
                   QStringLiteral(" ORDER BY SORSZAM"));
    qBiztet.Open();

    int n = 0;
    for (qBiztet.First(); !qBiztet.Eof(); qBiztet.Next()) {
        if (n >= m_limit) {
            ShowError(QStringLiteral("Túl sok tételsor van!"),
                      QStringLiteral("max.") + QString::number(m_limit) +
                          QStringLiteral(" lehet lásd:wzuno.ini/KLIMIT"));
            continue;
        }
        TKontirRekord &r = m_places[size_t(++n)];
        kStoredColumns.Read(qBiztet, r);
        // The currency of the voucher the line settles.
        r.PENZNEM.clear();
        if (!r.KAPCSBIZ_BSZ.isEmpty())
            r.PENZNEM = SqlValue(*m_db, QStringLiteral("SELECT PENZNEM FROM BIZFEJ WHERE ") +
                                            VoucherKeyCondition({r.KAPCSBIZ_EV.toInt(),
                                                                 r.KAPCSBIZ_TIP, r.KAPCSBIZ_BSZ}))
                            .value_or(QString());
        if (r.GYAZON1.trimmed() == QLatin1String("-"))
            r.GYAZON1.clear();
        r.PAZON = PartnerCodeForDisplay(r.PAZON);
        if (r.IRANY != QLatin1String("+") && r.IRANY != QLatin1String("-"))
            r.IRANY =
                r.KONT1.startsWith(QLatin1String("38")) ? QStringLiteral("+") : QStringLiteral("-");
    }
    m_read = VoucherRowsRead{key, VoucherRowsChecksum(*m_db, QStringLiteral("BIZTET"), key)};
    return n;
}

int TKontirRekordok::LoadForHeader(Tunisqldataset &header)
{
    return Load(header.FieldByName(QStringLiteral("EV")).AsInteger(),
                header.FieldByName(QStringLiteral("TIPUS")).AsString(),
                header.FieldByName(QStringLiteral("BIZSZAM")).AsString());
}

void TKontirRekordok::InsertPlace(int place, const Header &h)
{
    TKontirRekord &r = m_places[size_t(place)];
    if (r.GYAZON1.trimmed().isEmpty())
        r.GYAZON1 = QStringLiteral("-");
    if (IsBlankDirection(r.IRANY))
        r.IRANY = DeriveDirection(r.KONT1, r.KONT2, h.jelleg);

    const bool ownCurrency = r.PENZNEM.trimmed().isEmpty() || r.KAPCSBIZ_BSZ.trimmed().isEmpty();

    TUniSQLQuery q1;
    q1.SetDatabase(m_db);
    q1.SetSQL(QStringLiteral(
        "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, PAZON, GYAZON1, GYAZON2,"
        " GYAZON3, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1, KONT2, KONT3, KONT4, JELLEG,"
        " SZOVEG, IRANY, HIBAJEL, PNZNEM, OSSZEGDEV, FELDAT, MODDAT, FELH, GEP) VALUES ("
        "':TIPUS', :EV, ':BIZSZAM', :SORSZAM, :HO, :FT, :DEV, ':PAZON', ':GYAZON1', '', '',"
        " :KEV, ':KTIP', ':KBSZ', ':KONT1', ':KONT2', '', '', ':JELLEG', ':SZOVEG', ':IRANY', '',"
        " ':PNZNEM', :OSSZEGDEV, :FELDAT, :MODDAT, ':FELH', ':GEP')"));
    auto text = [&](const char *name, const QString &value) {
        q1.SetParamText(QLatin1String(name), CleanLineText(value));
    };
    auto bare = [&](const char *name, const QString &value) {
        q1.SetParamText(QLatin1String(name), value);
    };
    text("TIPUS", h.tipus);
    bare("EV", QString::number(h.ev));
    text("BIZSZAM", h.bizszam);
    bare("SORSZAM", QString::number(place));
    bare("HO", QString::number(h.ho));
    bare("FT", AmountToSqlText(r.FT));
    bare("DEV", AmountToSqlText(r.DEV));
    text("PAZON", PartnerCodeForStorage(r.PAZON));
    text("GYAZON1", r.GYAZON1);
    bare("KEV", QString::number(StoredLinkYear(r, h.ev)));
    text("KTIP", r.KAPCSBIZ_TIP);
    text("KBSZ", r.KAPCSBIZ_BSZ);
    text("KONT1", r.KONT1);
    text("KONT2", r.KONT2);
    text("JELLEG", h.jelleg);
    text("SZOVEG", r.SZOVEG);
    text("IRANY", r.IRANY);
    text("PNZNEM", ownCurrency ? h.penznem : r.PENZNEM);
    bare("OSSZEGDEV", AmountToSqlText(r.OSSZEGDEV));
    bare("FELDAT", FormatSqlDate(h.feldat));
    bare("MODDAT", FormatSqlDate(h.moddat));
    text("FELH", h.felh);
    text("GEP", h.gep);
    q1.ExecSQL();
}

void TKontirRekordok::AppendZeroLine(const Header &h)
{
    TUniSQLTable tableBiztet;
    tableBiztet.SetDatabase(m_db);
    tableBiztet.Tablename = QStringLiteral("BIZTET");
    tableBiztet.Filter = QStringLiteral("EV = 9999");
    tableBiztet.Filtered = true;
    tableBiztet.Open();
    tableBiztet.Append();
    auto set = [&](const char *name, const QString &value) {
        tableBiztet.FieldByName(QLatin1String(name)).SetAsString(CleanLineText(value));
    };
    tableBiztet.FieldByName(QStringLiteral("EV")).SetAsInteger(h.ev);
    set("BIZSZAM", h.bizszam);
    set("TIPUS", h.tipus);
    tableBiztet.FieldByName(QStringLiteral("SORSZAM")).SetAsInteger(1);
    tableBiztet.FieldByName(QStringLiteral("KAPCSBIZ_EV")).SetAsInteger(0);
    for (const char *empty :
         {"KAPCSBIZ_TIP", "KAPCSBIZ_BSZ", "KONT1", "KONT2", "GYAZON1", "SZOVEG", "PAZON"})
        set(empty, QString());
    for (const char *zero : {"FT", "DEV", "OSSZEGDEV"})
        tableBiztet.FieldByName(QLatin1String(zero)).SetAsFloat(0);
    set("PNZNEM", h.penznem);
    tableBiztet.FieldByName(QStringLiteral("FELDAT")).SetAsDate(h.feldat);
    tableBiztet.FieldByName(QStringLiteral("MODDAT")).SetAsDate(h.moddat);
    set("FELH", h.felh);
    set("GEP", h.gep);
    tableBiztet.FieldByName(QStringLiteral("HO")).SetAsInteger(h.ho);
    set("JELLEG", h.jelleg);
    set("IRANY", QStringLiteral("+"));
    tableBiztet.Post();
}

void TKontirRekordok::WriteSaveLog(int used)
{
    const QString dir = ProgramSettings().ProgramDir;
    const QString line = QStringLiteral("teteldb=") + QString::number(used) +
                         QStringLiteral(" BACKPROC=N") +
                         (FeatureFileExists(QStringLiteral("WZUNOBACKPROC.EXE"), dir)
                              ? QStringLiteral(" WZUNOBACKPROC.EXE found")
                              : QStringLiteral(" WZUNOBACKPROC.EXE not found"));
    QFile f(ResolveIn(dir, QStringLiteral("kontirdb_save.txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(line.toLatin1() + "\r\n");
}

bool TKontirRekordok::Save(Tunisqldataset &header)
{
    Header h;
    h.ev = header.FieldByName(QStringLiteral("EV")).AsInteger();
    h.tipus = header.FieldByName(QStringLiteral("TIPUS")).AsString().trimmed();
    h.bizszam = header.FieldByName(QStringLiteral("BIZSZAM")).AsString().trimmed();
    h.ho = header.FieldByName(QStringLiteral("HO")).AsInteger();
    h.jelleg = header.FieldByName(QStringLiteral("JELLEG")).AsString();
    h.penznem = header.FieldByName(QStringLiteral("PENZNEM")).AsString();
    h.feldat = header.FieldByName(QStringLiteral("FELDAT")).AsDate();
    h.moddat = header.FieldByName(QStringLiteral("MODDAT")).AsDate();
    h.felh = header.FieldByName(QStringLiteral("FELH")).AsString();
    h.gep = header.FieldByName(QStringLiteral("GEP")).AsString();
    const VoucherKey key{h.ev, h.tipus, h.bizszam};
    m_refused = false;

    // A new voucher's lines are part of its store, which undoes them with
    // it; the lines of a stored voucher are a change of their own.
    std::unique_ptr<TVoucherChange> change;
    if (!StoringNewVoucher(*m_db, key)) {
        change = std::make_unique<TVoucherChange>(*m_db, key, QStringList{QStringLiteral("BIZTET")},
                                                  m_read);
        if (change->Refused()) {
            // The places stay as the user left them.
            m_refused = true;
            ShowError(change->Refusal());
            return false;
        }
    }

    // The links of the lines stored so far.
    QList<VoucherKey> oldLinks;
    {
        TUniSQLQuery qOldBiztet;
        qOldBiztet.SetDatabase(m_db);
        qOldBiztet.SetSQL(QStringLiteral("SELECT KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ") +
                          VoucherLines(h.ev, h.tipus, h.bizszam));
        qOldBiztet.Open();
        for (qOldBiztet.First(); !qOldBiztet.Eof(); qOldBiztet.Next())
            oldLinks.append({qOldBiztet.Fields(0).AsInteger(), qOldBiztet.Fields(1).AsString(),
                             qOldBiztet.Fields(2).AsString()});
    }

    TUniSQLQuery qBiztetdel;
    qBiztetdel.SetDatabase(m_db);
    qBiztetdel.SetSQL(QStringLiteral("DELETE") + VoucherLines(h.ev, h.tipus, h.bizszam));
    qBiztetdel.ExecSQL();

    const int used = UsedCount();
    struct Shown {
        const SaveProgress &p;
        ~Shown()
        {
            if (p.end)
                p.end();
        }
        void step() const
        {
            if (p.step)
                p.step();
        }
    } progress{Progress};
    if (Progress.begin)
        Progress.begin(int(oldLinks.size()) + used + 1 + m_limit);

    QString notes;
    bool linesWritten = true;
    int ordinal = 0;
    for (int place = 1; place <= m_limit && linesWritten; ++place) {
        if (!m_places[size_t(place)].Used())
            continue;
        ++ordinal;
        try {
            InsertPlace(place, h);
            if (const auto &hook = PendingStoreStepHook())
                hook(QStringLiteral("line"));
        } catch (const std::exception &) {
            notes += QStringLiteral(" insert into BIZTET teteldb:") + QString::number(ordinal);
            linesWritten = false;
        }
        progress.step();
    }
    if (linesWritten && used == 0) {
        try {
            AppendZeroLine(h);
        } catch (const std::exception &) {
            notes += QStringLiteral(" Biztet post ");
            linesWritten = false;
        }
    }

    if (!linesWritten) {
        // Half a voucher is worse than the old one: the old lines go back
        // (a new voucher's store removes it whole).
        if (change) {
            try {
                change->Pending().Undo();
            } catch (const std::exception &) {
                notes += QStringLiteral(" visszaállítás ");
            }
        }
    } else {
        if (change)
            change->Pending().Written();
        WriteSaveLog(used);

        const bool warn =
            !FeatureFileExists(QStringLiteral("VELMORA.EXE"), ProgramSettings().ProgramDir);
        for (int place = 1; place <= m_limit; ++place) {
            const TKontirRekord &r = m_places[size_t(place)];
            if (r.Used() && !r.KAPCSBIZ_BSZ.trimmed().isEmpty()) {
                try {
                    // The invoice as the line now names it in BIZTET.
                    UpdateInvoiceSettlement(*m_db, StoredLinkYear(r, h.ev),
                                            CleanLineText(r.KAPCSBIZ_TIP),
                                            CleanLineText(r.KAPCSBIZ_BSZ), warn);
                } catch (const std::exception &) {
                    notes += QStringLiteral(" Dev4Update ");
                }
            }
            progress.step();
        }

        // Invoices that this voucher no longer settles get their paid amount lowered.
        for (const VoucherKey &link : oldLinks) {
            if (LinkAbsentFromStore(QString::number(link.year), link.journal, link.number)) {
                try {
                    UpdateInvoiceSettlement(*m_db, link.year, link.journal, link.number, false);
                } catch (const std::exception &) {
                    notes += QStringLiteral(" Dev4Update/2 ");
                }
            }
            progress.step();
        }

        if (change) {
            try {
                change->Pending().Finish();
            } catch (const std::exception &) {
                // The lines stand whole: the record is completed by the next store.
            }
            m_read =
                VoucherRowsRead{key, VoucherRowsChecksum(*m_db, QStringLiteral("BIZTET"), key)};
        }

        if (const VoucherAttachmentStep &step = EditVoucherAttachmentsHook()) {
            try {
                step(h.ev, h.tipus, h.bizszam, *this);
            } catch (const std::exception &) {
                notes += QStringLiteral(" Melléklet");
            }
        }
    }

    if (!notes.isEmpty())
        ShowError(QStringLiteral("FIGYELEM az adatok tárolása során nem várt hiba lépett fel"),
                  QStringLiteral("kérem ellenörizze az érintett adatokat! (") + notes +
                      QLatin1Char(')'));
    return notes.isEmpty();
}

} // namespace wz
