#include "vatreturns/euafaosszesito.h"

#include "core/controls/dateedit.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/text/textfile.h"
#include "vatstatement/vatlistengine.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

namespace {

// A definition file is a few hundred lines; anything far larger is no such file.
constexpr qint64 kLargestDefinitionFile = 1 << 20;

TdateEdit *PeriodField(QWidget *parent, const char *name)
{
    auto *edit = new TdateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(110);
    return edit;
}

} // namespace

std::pair<QDate, QDate> PreviousCalendarQuarter(const QDate &today)
{
    const int y = today.year();
    if (today < QDate(y, 4, 1))
        return {QDate(y - 1, 10, 1), QDate(y - 1, 12, 31)};
    if (today < QDate(y, 7, 1))
        return {QDate(y, 1, 1), QDate(y, 3, 31)};
    if (today < QDate(y, 10, 1))
        return {QDate(y, 4, 1), QDate(y, 6, 30)};
    return {QDate(y, 7, 1), QDate(y, 9, 30)};
}

QString EuSummaryDefinitionFile(const QString &programDir, const QString &year)
{
    return ResolveIn(programDir, QStringLiteral("AFA") + year + QStringLiteral("E.INI"));
}

std::optional<QStringList> EuSummaryContent(const QString &definitionFile)
{
    const QFileInfo info(definitionFile);
    if (!info.isFile())
        return std::nullopt;
    if (info.size() > kLargestDefinitionFile)
        throw InOutError(kSharingViolation, definitionFile);
    QStringList lines;
    LoadStringsFromFile(lines, definitionFile);
    QStringList captions;
    for (const QString &line : lines) {
        if (line.size() <= 10)
            continue;
        const QChar kind = line.at(0);
        if ((kind != u'F' && kind != u'L') || line.mid(2, 2) != QLatin1String("EU"))
            continue;
        if (kind == u'F' && line.mid(2, 3) == QLatin1String("EUI"))
            continue;
        captions << line.mid(2, 30) + (kind == u'F'
                                           ? QStringLiteral(" Ertékesítés   -- EU Adószámonként")
                                           : QStringLiteral(" Beszerzés     -- EU Adószámonként"));
    }
    captions << QStringLiteral("Egyéb EU -ba irányuló értékesítések    -országonként")
             << QStringLiteral("Egyéb beszerzések EU -ból     --országonként");
    return captions;
}

TEUAFAOsszesito::TEUAFAOsszesito(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EUAFAOsszesito"));
    setWindowTitle(QStringLiteral("ÁFA Összesítő"));
    Datum1 = PeriodField(this, "Datum1");
    Datum2 = PeriodField(this, "Datum2");
    Panel2 = new QScrollArea(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setMinimumSize(460, 260);
    m_content = new QWidget;
    Panel2->setWidget(m_content);
    BtnSugo = MakeDialogButton(this, "BtnSugo", QStringLiteral("&Súgó"));
    BtnSugo->setProperty("HelpButton", true);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Időszak:"), this));
    period->addWidget(Datum1);
    period->addWidget(new QLabel(QStringLiteral("-tól"), this));
    period->addWidget(Datum2);
    period->addWidget(new QLabel(QStringLiteral("-ig"), this));
    period->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addWidget(new QLabel(QStringLiteral("Összesítés tartalma:"), this));
    layout->addWidget(Panel2, 1);
    layout->addLayout(MakeButtonRow({BtnSugo, BtnOK, BtnMegsem}));

    connect(Datum2, &TdateEdit::Exited, this, [this] {
        if (Datum2->text() != m_builtFor)
            BuildList();
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        AfterOk();
        accept();
    });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 1);
}

void TEUAFAOsszesito::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate(QDate::currentDate());
    }
}

void TEUAFAOsszesito::FormActivate(const QDate &today)
{
    const auto [from, to] = PreviousCalendarQuarter(today);
    Datum1->SetValue(from);
    Datum2->SetValue(to);
    BuildList();
    Datum1->setFocus();
}

QString TEUAFAOsszesito::EndYear() const
{
    return Datum2->text().left(4);
}

void TEUAFAOsszesito::ClearList()
{
    qDeleteAll(Boxes);
    Boxes.clear();
}

void TEUAFAOsszesito::BuildList()
{
    ClearList();
    m_builtFor = Datum2->text();
    const QString file = EuSummaryDefinitionFile(ProgramSettings().ProgramDir, EndYear());
    std::optional<QStringList> captions;
    try {
        captions = EuSummaryContent(file);
    } catch (const InOutError &e) {
        ShowVatDefinitionError(e);
        return;
    }
    if (!captions) {
        ShowError(QStringLiteral("Nincs meg a ") + file + QStringLiteral(" fájl!"));
        return;
    }
    int top = 10;
    int width = 0;
    for (const QString &caption : *captions) {
        auto *box = new QCheckBox(caption, m_content);
        box->setChecked(true);
        box->adjustSize();
        box->move(10, top);
        box->show();
        top += box->height() + 2;
        width = qMax(width, box->width() + 20);
        Boxes << box;
    }
    m_content->resize(width, top + 8);
}

void TEUAFAOsszesito::AfterOk()
{
}

} // namespace wz
