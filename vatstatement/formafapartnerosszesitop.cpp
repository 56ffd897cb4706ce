#include "vatstatement/formafapartnerosszesitop.h"

#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "vatstatement/formanyk65ma.h"
#include "vatstatement/partnersummary.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TFormAFApartnerosszesitop::TFormAFApartnerosszesitop(TUniSQLDatabase &db, const QDate &periodStart,
                                                     const QDate &periodEnd, QWidget *parent)
    : QDialog(parent), m_db(db), m_start(periodStart), m_end(periodEnd)
{
    setObjectName(QStringLiteral("FormAFApartnerosszesitop"));
    setWindowTitle(QStringLiteral("ÁFA összesítő partnerenként"));
    EditEv = MakeSpinBox(this, "EditEv", 1900, 2200, QDate::currentDate().year());
    EditEv->setEnabled(false);
    teljdat1 = new TdateEdit(this);
    teljdat1->setObjectName(QStringLiteral("teljdat1"));
    teljdat2 = new TdateEdit(this);
    teljdat2->setObjectName(QStringLiteral("teljdat2"));
    teljdat1->setEnabled(false);
    teljdat2->setEnabled(false);
    ceOSSZEGT = new TCurrencyEdit(this);
    ceOSSZEGT->setObjectName(QStringLiteral("ceOSSZEGT"));
    ceOSSZEGP = new TCurrencyEdit(this);
    ceOSSZEGP->setObjectName(QStringLiteral("ceOSSZEGP"));
    EditAFAtipusok = MakeLineEdit(this, "EditAFAtipusok");
    EditAfaTipusok1 = MakeLineEdit(this, "EditAfaTipusok1");
    EditAfaTipusok2 = MakeLineEdit(this, "EditAfaTipusok2");
    chbAnyk = new QCheckBox(this);
    chbAnyk->setObjectName(QStringLiteral("chbAnyk"));
    chbAnyk->setChecked(true);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *warning = new QLabel(
        QStringLiteral("EZ A KIMUTATÁS CSAK ÁFA ZÁRLAT (Végleges kimutatás) UTÁN HASZNÁLHATÓ!"),
        this);
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Év:"), this), row, 0);
    grid->addWidget(EditEv, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Teljesítés dátuma:"), this), row, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(teljdat1);
    period->addWidget(new QLabel(QStringLiteral("-tól"), this));
    period->addWidget(teljdat2);
    period->addWidget(new QLabel(QStringLiteral("-ig"), this));
    period->addStretch();
    grid->addLayout(period, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Egyedi számla ÁFA tartalma"), this), row, 0);
    auto *t = new QHBoxLayout;
    t->addWidget(new QLabel(QStringLiteral("nagyobb  egyenlő"), this));
    t->addWidget(ceOSSZEGT);
    t->addStretch();
    grid->addLayout(t, row++, 1);
    LabelP1 = new QLabel(QStringLiteral("Levonható ÁFA-nál a partner összesen ÁFA tartalom"), this);
    LabelP2 = new QLabel(QStringLiteral("nagyobb egyenlő"), this);
    LabelP3 = new QLabel(QStringLiteral("Ft"), this);
    grid->addWidget(LabelP1, row, 0);
    auto *p = new QHBoxLayout;
    p->addWidget(LabelP2);
    p->addWidget(ceOSSZEGP);
    p->addWidget(LabelP3);
    p->addStretch();
    grid->addLayout(p, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("ÁFA típusok:"), this), row, 0);
    grid->addWidget(EditAFAtipusok, row++, 1);
    grid->addWidget(EditAfaTipusok1, row++, 1);
    grid->addWidget(EditAfaTipusok2, row++, 1);
    grid->addWidget(chbAnyk, row++, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addLayout(grid);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));
    setMinimumWidth(620);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    connect(teljdat1, &TdateEdit::Exited, this, [this] { teljdat1Exit(); });
    connect(teljdat2, &TdateEdit::Exited, this, [this] { teljdat1Exit(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    FormActivate();
}

void TFormAFApartnerosszesitop::FormActivate()
{
    BtnOK->setText(OkButtonCaption());
    EditEv->setValue(m_end.year());
    teljdat1->SetValue(m_start);
    teljdat2->SetValue(m_end);
    teljdat1Exit();
    UpDownEVChanging();
}

void TFormAFApartnerosszesitop::teljdat1Exit()
{
    chbAnyk->setText(QStringLiteral("Adatátadás ÁNYK ") +
                     teljdat2->Value().toString(QStringLiteral("yy")) +
                     QStringLiteral("65M nyomtatványhoz"));
    const bool partnerTotal = teljdat1->Value() < kReceivedOnlyFrom;
    for (QWidget *w : std::initializer_list<QWidget *>{ceOSSZEGP, LabelP1, LabelP2, LabelP3})
        w->setVisible(partnerTotal);
}

void TFormAFApartnerosszesitop::UpDownEVChanging()
{
    const PartnerThreshold d =
        DefaultPartnerThreshold(ProgramSettings().ProgramDir, teljdat2->Value());
    ceOSSZEGT->SetValue(d.amount);
    ceOSSZEGP->SetValue(d.amount);
    ceOSSZEGT->setEnabled(d.editable);
    EditAFAtipusok->setText(kDefaultVatTypes1);
    EditAfaTipusok1->setText(kDefaultVatTypes2);
    EditAfaTipusok2->setText(kDefaultVatTypes3);
}

void TFormAFApartnerosszesitop::BtnOKClick()
{
    if (teljdat1->Value() >= kReceivedOnlyFrom)
        ShowInfo(QStringLiteral(
                     "A lekért időszak 2018.07.01 utánra esik, ezért a kimutatásban csak az egyedi "
                     "értékhatár feletti bejövő számlák és azok jóváírásai szerepelnek. Amennyiben "
                     "vannak olyan kimenő számlák, amiknél a felvitel dátuma korábbi, mint "
                     "2018.07.01, de a jelenlegi áfa időszakban szerepelnek, akkor ezek a számlák "
                     "is megjelennek a kimutatásban."),
                 QStringLiteral("FIGYELEM!"));
    const TProgramSettings &s = ProgramSettings();
    PartnerSummaryInputs in;
    in.Year = EditEv->value();
    in.From = teljdat1->Value();
    in.To = teljdat2->Value();
    in.VatTypes = EditAFAtipusok->text() + EditAfaTipusok1->text() + EditAfaTipusok2->text();
    in.VatTypeLists[0] = EditAFAtipusok->text();
    in.VatTypeLists[1] = EditAfaTipusok1->text();
    in.VatTypeLists[2] = EditAfaTipusok2->text();
    in.ThresholdT = ceOSSZEGT->Value();
    in.ThresholdP = ceOSSZEGP->Value();
    in.ThresholdText = ceOSSZEGT->text();
    in.PartnerThresholdText = ceOSSZEGP->text();
    in.WorkstationKey = s.WorkstationKey;
    in.ListDate = QDate::currentDate();
    in.CompanyName = SqlValue(m_db, QStringLiteral("SELECT CEGNEV1 FROM CEG WHERE EV=:EV"),
                              {{QStringLiteral("EV"), QString::number(in.Year)}})
                         .value_or(QString())
                         .trimmed();
    PartnerSummary run(m_db, in);
    try {
        if (!m_db.Connected())
            m_db.Connect();
        {
            BusyCursor busy;
            run.Build();
            run.WriteReports({s.ProgramDir, s.PrivateDir, s.CompanyAlias}, true);
        }
        if (chbAnyk->isChecked()) {
            TfrmAnyk65MA anyk(
                m_db, run.ResultTable(), [this] { return ceOSSZEGT->Value(); }, this);
            anyk.teljdat1->SetValue(in.From);
            anyk.teljdat2->SetValue(in.To);
            ExecModal(anyk);
        }
    } catch (const EMessageError &e) {
        // The result tables go also after a failure, before the message.
        run.DropResult();
        ShowError(e.Message());
        return;
    }
    run.DropResult();
    accept();
}

} // namespace wz
