#include "core/db/serverhelppage.h"

#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/settings/stylesettings.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

TFormDBHelp::TFormDBHelp(const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDB"));
    setWindowTitle(QStringLiteral("ADATBÁZIS KEZELŐ"));
    memUzenet = new QPlainTextEdit(this);
    memUzenet->setObjectName(QStringLiteral("memUzenet"));
    memUzenet->setReadOnly(true);
    memUzenet->setPlainText(text);
    memUzenet->setMinimumSize(600, 320);
    bbnTelepit = new QPushButton(QStringLiteral("Mysql Szerver &Telepítése"), this);
    bbnTelepit->setObjectName(QStringLiteral("bbnTelepit"));
    bbnSetup = new QPushButton(QStringLiteral("Mysql Szerver &beállítások"), this);
    bbnSetup->setObjectName(QStringLiteral("bbnSetup"));
    bbnExit = new QPushButton(QStringLiteral("&Kilépés"), this);
    bbnExit->setObjectName(QStringLiteral("bbnExit"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bbnTelepit);
    buttons->addWidget(bbnSetup);
    buttons->addStretch();
    buttons->addWidget(bbnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memUzenet);
    layout->addLayout(buttons);

    connect(bbnTelepit, &QPushButton::clicked, this, [this] { done(Install); });
    connect(bbnSetup, &QPushButton::clicked, this, [this] { done(Setup); });
    connect(bbnExit, &QPushButton::clicked, this, [this] { done(Exit); });
    KeysOf(this).cancel = bbnExit;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

} // namespace wz
