#include "masterdata/postinglines/formkontirdb.h"

#include "core/forms/formsetup.h"
#include "core/settings/stylesettings.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <memory>

namespace wz {

TFormKontirdb::TFormKontirdb(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormKontirdb"));
    setWindowTitle(QStringLiteral("Adatkitárolás"));
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Türelmet kérek.."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    layout->addWidget(Label1);
    layout->addWidget(pb1);
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormKontirdb::Begin(int maximum)
{
    pb1->setRange(0, maximum);
    pb1->setValue(0);
    show();
}

void TFormKontirdb::Step()
{
    pb1->setValue(qMin(pb1->value() + 1, pb1->maximum()));
}

void TFormKontirdb::End()
{
    hide();
}

SaveProgress SaveProgressInWindow()
{
    auto window = std::make_shared<std::unique_ptr<TFormKontirdb>>();
    return {[window](int steps) {
                *window = std::make_unique<TFormKontirdb>();
                (*window)->Begin(steps);
            },
            [window] {
                if (*window)
                    (*window)->Step();
            },
            [window] {
                if (*window)
                    (*window)->End();
                window->reset();
            }};
}

} // namespace wz
