#include "masterdata/events/formgazdes1.h"

#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/common/listcolumns.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

namespace {

constexpr int kGazdes1HelpContext = 3500;
constexpr int kFieldLengths[4] = {40, 8, 8, 20};

} // namespace

QString TFormgazdes1::WorkTableName()
{
    return ProgramSettings().WorkstationKey + QStringLiteral("WGAZDES");
}

TFormgazdes1::TFormgazdes1(EconomicEvents &events, QWidget *parent)
    : QDialog(parent), m_events(events)
{
    setObjectName(QStringLiteral("Formgazdes1"));
    setWindowTitle(QStringLiteral("Gazdasági esemény tartalma"));

    EditAzon = MakeLineEdit(this, "EditAzon", 8);
    UppercaseAsTyped(EditAzon);
    EditNev = MakeLineEdit(this, "EditNev", 40);

    auto *lineWidget = new QWidget;
    auto *grid = new QGridLayout(lineWidget);
    grid->setVerticalSpacing(1);
    const char *titles[4] = {"Szöveg", "Tartozik", "Követel", "Adat"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(titles[c]), lineWidget), 0, c + 1);
    QWidget *previous = EditNev;
    for (int r = 0; r < EventEditorLines; ++r) {
        grid->addWidget(new QLabel(QString::number(r), lineWidget), r + 1, 0);
        for (int c = 0; c < 4; ++c) {
            QLineEdit *e = MakeLineEdit(lineWidget, "", kFieldLengths[c]);
            e->setObjectName(QStringLiteral("Line%1_%2").arg(r).arg(c));
            grid->addWidget(e, r + 1, c + 1);
            Lines[size_t(r)][size_t(c)] = e;
            setTabOrder(previous, e);
            previous = e;
        }
    }
    grid->setColumnStretch(1, 4);
    LineArea = new QScrollArea(this);
    LineArea->setObjectName(QStringLiteral("LineArea"));
    LineArea->setWidgetResizable(true);
    LineArea->setWidget(lineWidget);

    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem", OkButtonCaption());

    auto *head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Azonosító:"), this), 0, 0);
    head->addWidget(EditAzon, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Megnevezés:"), this), 1, 0);
    head->addWidget(EditNev, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(
        new QLabel(QStringLiteral("Adat: N - nettó, B - bruttó, A - ÁFA vagy üres"), this));
    buttons->addWidget(new QLabel(QStringLiteral("F8 - sor törlés   INS - sor beszúrás"), this));
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(LineArea, 1);
    layout->addLayout(buttons);
    setTabOrder(EditAzon, EditNev);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    KeysOf(this).keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, kGazdes1HelpContext);
}

TFormgazdes1::~TFormgazdes1() = default;

void TFormgazdes1::MakeWorkTable()
{
    TUniSQLDatabase &db = m_events.Database();
    m_workTable.reset();
    m_workTable.emplace(db, WorkTableName(), QString());
    SqlExec(db, QStringLiteral("CREATE TABLE ") + m_workTable->Sql() +
                    QStringLiteral(" (EV smallint, TULAJ char(8), AZON char(8), JELLEG char(3),"
                                   " SORSZAM smallint, SZOVEG char(40), TARTOZIK char(8),"
                                   " KOVETEL char(8), KEPLET char(20), TARTALEK char(20))"));
}

void TFormgazdes1::SetupNew(const QString &owner, const QString &proposedId)
{
    m_kind = Kind::NewEvent;
    m_owner = owner;
    MakeWorkTable();
    EditAzon->setReadOnly(false);
    EditAzon->setText(proposedId);
    EditNev->clear();
    SetLineValues({EventLine{}});
    LineArea->show();
    EditAzon->setFocus();
}

void TFormgazdes1::SetupChange(const EventRow &row)
{
    m_kind = row.kind == QLatin1String("-") ? Kind::Leaf : Kind::Node;
    m_owner = row.owner;
    EditAzon->setText(row.id);
    EditAzon->setReadOnly(true);
    EditNev->setText(TrimmedRight(row.text));
    LineArea->setVisible(m_kind == Kind::Leaf);
    if (m_kind == Kind::Leaf) {
        MakeWorkTable();
        const QString table = m_workTable->Sql();
        SqlExec(m_events.Database(),
                QStringLiteral("INSERT INTO ") + table +
                    QStringLiteral(" SELECT EV, TULAJ, AZON, JELLEG, SORSZAM, SZOVEG, TARTOZIK,"
                                   " KOVETEL, KEPLET, TARTALEK FROM GAZDES WHERE EV=:YEAR"
                                   " AND TULAJ=':ID' AND AZON=':LINE'"),
                {{QStringLiteral("YEAR"), QString::number(m_events.Year())},
                 {QStringLiteral("ID"), row.id},
                 {QStringLiteral("LINE"), EventLineId}});
        TUniSQLQuery read;
        read.SetDatabase(&m_events.Database());
        read.SetSQL(QStringLiteral("SELECT SZOVEG, TARTOZIK, KOVETEL, KEPLET FROM ") + table +
                    QStringLiteral(" ORDER BY SORSZAM"));
        read.Open();
        QList<EventLine> lines;
        for (read.First(); !read.Eof(); read.Next())
            lines.append({TrimmedRight(read.Fields(0).AsString()), read.Fields(1).AsString(),
                          read.Fields(2).AsString(), read.Fields(3).AsString()});
        SetLineValues(lines.isEmpty() ? QList<EventLine>{EventLine{}} : lines);
    }
    EditNev->setFocus();
}

QString TFormgazdes1::Id() const
{
    return EditAzon->text().trimmed().toUpper();
}

QList<EventLine> TFormgazdes1::LineValues() const
{
    QList<EventLine> lines;
    for (const auto &row : Lines)
        lines.append({row[0]->text(), row[1]->text(), row[2]->text(), row[3]->text()});
    return lines;
}

void TFormgazdes1::SetLineValues(const QList<EventLine> &lines)
{
    for (int r = 0; r < EventEditorLines; ++r) {
        const EventLine l = r < lines.size() ? lines[r] : EventLine{};
        const QString values[4] = {l.text, l.debit, l.credit, l.kind};
        for (int c = 0; c < 4; ++c)
            Lines[size_t(r)][size_t(c)]->setText(values[c]);
    }
}

void TFormgazdes1::DeleteLine(int row)
{
    if (row < 0 || row >= EventEditorLines)
        return;
    QList<EventLine> lines = LineValues();
    lines.removeAt(row);
    lines.append(EventLine{});
    SetLineValues(lines);
}

void TFormgazdes1::InsertLine(int row)
{
    if (row < 0 || row >= EventEditorLines)
        return;
    QList<EventLine> lines = LineValues();
    lines.insert(row, EventLine{});
    lines.removeLast();
    SetLineValues(lines);
}

int TFormgazdes1::RowOf(QWidget *w) const
{
    for (int r = 0; r < EventEditorLines; ++r)
        for (QLineEdit *e : Lines[size_t(r)])
            if (e == w)
                return r;
    return -1;
}

void TFormgazdes1::FocusLine(int row)
{
    if (row < 0 || row >= EventEditorLines)
        return;
    QLineEdit *e = Lines[size_t(row)][0];
    e->setFocus();
    LineArea->ensureWidgetVisible(e);
}

bool TFormgazdes1::FormKeyDown(QKeyEvent *e)
{
    const int row = RowOf(focusWidget());
    if (row < 0)
        return false;
    switch (e->key()) {
    case Qt::Key_Up:
        FocusLine(row - 1);
        return true;
    case Qt::Key_Down:
        FocusLine(row + 1);
        return true;
    case Qt::Key_F8:
        DeleteLine(row);
        return true;
    case Qt::Key_Insert:
        InsertLine(row);
        return true;
    default:
        return false;
    }
}

void TFormgazdes1::BtnOKClick()
{
    const QString id = Id();
    try {
        switch (m_kind) {
        case Kind::NewEvent: {
            const QString refusal = CheckNewEventId(m_events.IdExists(id), id);
            if (!refusal.isEmpty()) {
                ShowError(refusal);
                EditAzon->setFocus();
                return;
            }
            m_events.StoreLines(id, LineValues());
            m_events.ReplaceEventRow(m_owner, id, EditNev->text());
            m_events.Database().CommitRetaining();
            break;
        }
        case Kind::Leaf:
            m_events.StoreLines(id, LineValues());
            m_events.Rename(id, EditNev->text());
            break;
        case Kind::Node:
            m_events.Rename(id, EditNev->text());
            break;
        }
    } catch (const EMessageError &e) {
        // Refused by the server: the editor stays open with what was typed.
        ShowError(e.Message());
        return;
    }
    accept();
}

} // namespace wz
