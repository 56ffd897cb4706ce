#include "vatstatement/formtoviobjprn.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/platform/paths.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "vatstatement/formafapartnerosszesitop.h"
#include "vatstatement/formeuossz.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TFormTOVIobjPrn::TFormTOVIobjPrn(TUniSQLDatabase &db, const QDate &periodStart,
                                 const QDate &periodEnd, TVatEngineEdition edition, QWidget *parent)
    : QDialog(parent), m_db(db), m_start(periodStart), m_end(periodEnd)
{
    setObjectName(QStringLiteral("FormTOVIobjPrn"));
    setWindowTitle(QStringLiteral("ÁFA kimutatás"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems({QStringLiteral("ÁFA analitika"), QStringLiteral("65-ös bevallás")});
    if (edition == TVatEngineEdition::Statement)
        ListBox1->addItems({QStringLiteral("Partner összesítő kimutatás"),
                            QStringLiteral("EU adószámos kimutatás")});
    ListBox1->setFixedSize(280, ListBox1->sizeHintForRow(0) * 4 + 2 * ListBox1->frameWidth() + 8);
    std::tie(BtnMegtekintes, BtnTovabb) =
        MakeOkCancelButtons(this, "BtnMegtekintes", "BtnTovabb", QStringLiteral("&Megtekintés"));
    BtnTovabb->setText(QStringLiteral("&Tovább"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addLayout(MakeButtonRow({BtnMegtekintes, BtnTovabb}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnMegtekintes, &QPushButton::clicked, this, [this] { BtnMegtekintesClick(); });
    connect(BtnTovabb, &QPushButton::clicked, this, [this] { reject(); });
    connect(ListBox1, &QListWidget::itemActivated, this, [this] { BtnMegtekintesClick(); });
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        // Enter in the list views the item, whatever Enter does elsewhere.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            focusWidget() == ListBox1) {
            BtnMegtekintesClick();
            return true;
        }
        return false;
    };
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormTOVIobjPrn::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormTOVIobjPrn::FormActivate()
{
    ListBox1->setCurrentRow(0);
    ListBox1->setFocus();
}

void TFormTOVIobjPrn::ViewReport(const QString &dataFile)
{
    const TProgramSettings &s = ProgramSettings();
    RunReportPrinter(ResolveIn(s.PrivateDir, dataFile), s.ProgramDir + QStringLiteral("sema/alap/"),
                     CompanyFolder());
}

void TFormTOVIobjPrn::BtnMegtekintesClick()
{
    switch (ListBox1->currentRow()) {
    case 0:
        ViewReport(QStringLiteral("afaanal.xml"));
        break;
    case 1:
        ViewReport(QStringLiteral("afa65.xml"));
        break;
    case 2: {
        TFormAFApartnerosszesitop summary(m_db, m_start, m_end, this);
        ExecModal(summary);
        break;
    }
    case 3: {
        TFormEUOssz eu(m_db, TEuOsszEdition::Statement, this);
        eu.SetFixedPeriod(m_start, m_end);
        ExecModal(eu);
        accept();
        break;
    }
    default:
        break;
    }
}

} // namespace wz
