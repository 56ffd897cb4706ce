#include "core/forms/formsetup1.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/programprinter.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using wz::StyleSettings;

int ColorNumberOf(const QColor &colour)
{
    return (colour.blue() << 16) | (colour.green() << 8) | colour.red();
}

QFrame *TSetup1::Sample(const QString &name, const QString &caption)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setAutoFillBackground(true);
    auto *text = new QLabel(caption, panel);
    text->setObjectName(name + QStringLiteral("Label"));
    auto *layout = new QHBoxLayout(panel);
    layout->addWidget(text);
    return panel;
}

TSetup1::TSetup1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Setup1"));
    setWindowTitle(QStringLiteral("Beállitások"));

    auto button = [this](const QString &caption, const char *name) {
        return wz::MakeDialogButton(this, name, caption);
    };
    PanelNormal = Sample(QStringLiteral("PanelNormal"), QStringLiteral("Normál abalk"));
    PanelSeged = Sample(QStringLiteral("PanelSeged"), QStringLiteral("Segéd ablak"));
    PanelUzeno = Sample(QStringLiteral("PanelUzeno"), QStringLiteral("Üzenet ablak"));
    ButtonNormal = button(QStringLiteral("  Háttér szine"), "ButtonNormal");
    ButtonNormalbetu = button(QStringLiteral("  Betű szine"), "ButtonNormalbetu");
    ButtonAblak = button(QStringLiteral("  Háttér szine"), "ButtonAblak");
    ButtonAblakBetu = button(QStringLiteral("Betű szine"), "ButtonAblakBetu");
    ButtonHiba = button(QStringLiteral("  Háttér szine"), "ButtonHiba");
    ButtonHibaBetu = button(QStringLiteral("  Betű szine"), "ButtonHibaBetu");
    ButtonNyomtBeall = button(QStringLiteral("Nyom&tató beállitás"), "ButtonNyomtBeall");

    auto *colours = new QGridLayout;
    const QList<std::tuple<QFrame *, QPushButton *, QPushButton *>> rows{
        {PanelNormal, ButtonNormal, ButtonNormalbetu},
        {PanelSeged, ButtonAblak, ButtonAblakBetu},
        {PanelUzeno, ButtonHiba, ButtonHibaBetu}};
    for (int r = 0; r < rows.size(); ++r) {
        colours->addWidget(std::get<0>(rows[r]), r, 0);
        colours->addWidget(std::get<1>(rows[r]), r, 1);
        colours->addWidget(std::get<2>(rows[r]), r, 2);
    }

    auto *style = new QGroupBox(QStringLiteral("Kezelési stilus"), this);
    style->setObjectName(QStringLiteral("GroupBoxStilus"));
    auto *enterLabel = new QLabel(QStringLiteral("ENTER gomb funkciója:"), style);
    enterLabel->setObjectName(QStringLiteral("LabelEnter"));
    RbOK = new QRadioButton(QStringLiteral("Rendben"), style);
    RbOK->setObjectName(QStringLiteral("RbOK"));
    RbNext = new QRadioButton(QStringLiteral("Következő mező"), style);
    RbNext->setObjectName(QStringLiteral("RbNext"));
    auto *styleLayout = new QVBoxLayout(style);
    styleLayout->addWidget(enterLabel);
    styleLayout->addWidget(RbOK);
    styleLayout->addWidget(RbNext);

    auto *size = new QGroupBox(QStringLiteral("Képernyő méret"), this);
    size->setObjectName(QStringLiteral("GroupBoxMeret"));
    auto spin = [size](const char *name) {
        auto *s = new QSpinBox(size);
        s->setObjectName(QLatin1String(name));
        s->setRange(80, 250);
        return s;
    };
    EditGRSZORZO = spin("EditGRSZORZO");
    EditFONTSZORZO = spin("EditFONTSZORZO");
    CheckBoxAuto = new QCheckBox(QStringLiteral("Monitor felbontás szerint automatikus"), size);
    CheckBoxAuto->setObjectName(QStringLiteral("CheckBoxAuto"));
    CheckBoxAuto->hide();
    auto *sizeLayout = new QGridLayout(size);
    auto *grLabel = new QLabel(QStringLiteral("Grafikai elemek, poziciók %:"), size);
    grLabel->setObjectName(QStringLiteral("LabelGr"));
    auto *fontLabel = new QLabel(QStringLiteral("Betü méretek %:"), size);
    fontLabel->setObjectName(QStringLiteral("LabelFont"));
    sizeLayout->addWidget(grLabel, 0, 0);
    sizeLayout->addWidget(EditGRSZORZO, 0, 1);
    sizeLayout->addWidget(fontLabel, 1, 0);
    sizeLayout->addWidget(EditFONTSZORZO, 1, 1);
    sizeLayout->addWidget(CheckBoxAuto, 2, 0, 1, 2);

    BtnOK = button(QStringLiteral("&Rendben"), "BtnOK");
    BtnCancel = button(QStringLiteral("&Mégsem"), "BtnCancel");
    auto *notice = new QLabel(QStringLiteral("A beállitások az ablakok\nkövetkező megnyitásakor\n"
                                             "lépnek érvénybe."),
                              this);
    notice->setObjectName(QStringLiteral("StatusBar1"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonNyomtBeall);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(colours);
    layout->addWidget(style);
    layout->addWidget(size);
    layout->addLayout(buttons);
    layout->addWidget(notice);

    wz::TStyleSettings &s = StyleSettings();
    connect(ButtonNormal, &QPushButton::clicked, this,
            [this, &s] { ChooseColour(ButtonNormal, s.NormalSzin); });
    connect(ButtonNormalbetu, &QPushButton::clicked, this,
            [this, &s] { ChooseColour(ButtonNormalbetu, s.NBetuSzin); });
    connect(ButtonAblak, &QPushButton::clicked, this,
            [this, &s] { ChooseColour(ButtonAblak, s.AblakSzin); });
    connect(ButtonAblakBetu, &QPushButton::clicked, this,
            [this, &s] { ChooseColour(ButtonAblakBetu, s.ABetuSzin); });
    connect(ButtonHiba, &QPushButton::clicked, this,
            [this, &s] { ChooseColour(ButtonHiba, s.HibaSzin); });
    connect(ButtonHibaBetu, &QPushButton::clicked, this,
            [this, &s] { ChooseColour(ButtonHibaBetu, s.HBetuSzin); });
    connect(ButtonNyomtBeall, &QPushButton::clicked, this, [this] {
        QPrintDialog dialog(&wz::ProgramPrinter(), this);
        dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
        wz::ExecModal(dialog);
        // In memory only: "&Rendben" saves [STILUS], not the printer.
        StyleSettings().PRINTERNO = wz::ProgramPrinterIndex();
    });
    connect(RbOK, &QRadioButton::toggled, this, [](bool on) {
        if (on)
            StyleSettings().CR_TAB = 2;
    });
    connect(RbNext, &QRadioButton::toggled, this, [](bool on) {
        if (on)
            StyleSettings().CR_TAB = 1;
    });
    // Leaving the group takes the Enter mode again and shows it on OK.
    connect(qApp, &QApplication::focusChanged, this, [this, style](QWidget *from, QWidget *to) {
        if (!from || !style->isAncestorOf(from) || (to && style->isAncestorOf(to)))
            return;
        StyleSettings().CR_TAB = RbNext->isChecked() ? 1 : 2;
        BtnOK->setText(RbNext->isChecked() ? QStringLiteral(" F9 &Rendben")
                                           : QStringLiteral(" &Rendben"));
    });
    connect(CheckBoxAuto, &QCheckBox::toggled, this, [this](bool automatic) {
        if (!automatic && EditGRSZORZO->value() == 0) {
            EditGRSZORZO->setValue(100);
            EditFONTSZORZO->setValue(100);
        }
        EditGRSZORZO->setEnabled(!automatic);
        EditFONTSZORZO->setEnabled(!automatic);
    });
    connect(BtnOK, &QPushButton::clicked, this, &TSetup1::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    wz::PrepareForm(this, s.NormalSzin, s.NBetuSzin);
    wz::KeysOf(this).ok = BtnOK;
    wz::KeysOf(this).cancel = BtnCancel;
}

void TSetup1::PaintSamples()
{
    const wz::TStyleSettings &s = StyleSettings();
    auto paint = [](QWidget *w, int colour, int fontColour) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, wz::ColorFromNumber(colour));
        p.setColor(QPalette::WindowText, wz::ColorFromNumber(fontColour));
        w->setPalette(p);
    };
    paint(this, s.AblakSzin, s.ABetuSzin);
    paint(PanelNormal, s.NormalSzin, s.NBetuSzin);
    paint(PanelSeged, s.AblakSzin, s.ABetuSzin);
    paint(PanelUzeno, s.HibaSzin, s.HBetuSzin);
}

void TSetup1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const wz::TStyleSettings &s = StyleSettings();
    PaintSamples();
    ButtonNormal->setFocus();
    const bool automatic = s.GrSzorzo == 0;
    CheckBoxAuto->setChecked(automatic);
    EditGRSZORZO->setValue(int(std::lround(s.GrSzorzo * 100)));
    EditFONTSZORZO->setValue(int(std::lround(s.FontSzorzo * 100)));
    EditGRSZORZO->setEnabled(!automatic);
    EditFONTSZORZO->setEnabled(!automatic);
    if (s.CR_TAB == 1) {
        BtnOK->setText(QStringLiteral(" F9 &Rendben"));
        RbNext->setChecked(true);
    } else {
        RbOK->setChecked(true);
    }
}

void TSetup1::ChooseColour(QPushButton *button, int &setting)
{
    // The mark takes the place of the leading blank; a caption without one
    // keeps its first letter.
    const QString caption = button->text();
    button->setText(caption.startsWith(QLatin1Char(' ')) ? QLatin1Char('*') + caption.mid(1)
                                                         : QLatin1Char('*') + caption);
    QColorDialog dialog(wz::ColorFromNumber(setting), this);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    if (wz::ExecModal(dialog) == QDialog::Accepted)
        setting = ColorNumberOf(dialog.currentColor());
    button->setText(caption);
    button->setFocus();
    PaintSamples();
}

void TSetup1::BtnOKClick()
{
    wz::TStyleSettings &s = StyleSettings();
    s.GrSzorzo = CheckBoxAuto->isChecked() ? 0.0 : EditGRSZORZO->value() / 100.0;
    s.FontSzorzo = CheckBoxAuto->isChecked() ? 0.0 : EditFONTSZORZO->value() / 100.0;
    wz::TBigIniFile ini(wz::UserSettingsPath());
    wz::WriteStyleSettings(ini);
    ini.UpdateFile();
    accept();
}
