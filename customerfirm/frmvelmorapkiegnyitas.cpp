#include "customerfirm/frmvelmorapkiegnyitas.h"

#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "customerfirm/bonusyearopening.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TfrmVelmoraPkiegNyitas::TfrmVelmoraPkiegNyitas(TUniSQLDatabase &company, QWidget *parent,
                                               const QDate &today)
    : QDialog(parent), m_company(company), m_today(today)
{
    setObjectName(QStringLiteral("frmVelmoraPkiegNyitas"));
    setWindowTitle(QStringLiteral("Évnyitás"));
    SpinEv = MakeSpinBox(this, "SpinEv", 1900, 2100, DefaultOpeningYear(today));
    EditForras = MakeReadOnlyField(this, "EditForras", 60);
    std::tie(BtnRendben, BtnMegsem) =
        MakeOkCancelButtons(this, "BtnRendben", "BtnMegsem", OkButtonCaption());
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Megnyitni kívánt év:"), this), 0, 0);
    grid->addWidget(SpinEv, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Forrás év:"), this), 1, 0);
    grid->addWidget(EditForras, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Előző évi szerződések átmásolása tervezetként a megnyitni kívánt évbe"),
        this));
    layout->addLayout(grid);
    layout->addLayout(MakeButtonRow({BtnRendben, BtnMegsem}));
    const auto source = [this] { EditForras->setText(QString::number(SpinEv->value() - 1)); };
    connect(SpinEv, &QSpinBox::valueChanged, this, source);
    source();
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TfrmVelmoraPkiegNyitas::BtnRendbenClick()
{
    const int year = SpinEv->value();
    if (!QuestionBox(QStringLiteral("Az évnyitás funkció első lépésként az összes olyan "
                                    "automatikusan létrehozott szerződést kitörli a megnyitni "
                                    "kívánt évből, amelyeknél nincs megadva egyetlen bónusz érték "
                                    "sem!\n\nKívánja az évet megnyitni?"),
                     QStringLiteral("FIGYELEM!"))) {
        reject();
        return;
    }
    try {
        OpenBonusYear(m_company, year, ProgramSettings().WorkstationKey, m_today);
        ShowInfo(QStringLiteral("Szerződés tervezetek létrehozása a ") + QString::number(year) +
                     QStringLiteral("-ik évbe megtörtént."),
                 QStringLiteral("KÉSZ!"));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    accept();
}

} // namespace wz
