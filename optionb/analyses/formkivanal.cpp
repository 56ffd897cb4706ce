#include "optionb/analyses/formkivanal.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/texthelpers.h"
#include "listings/ledger/ledgeraccumulation.h"
#include "optionb/analyses/composition.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace wz {

namespace {

constexpr int kValueRole = Qt::UserRole;
constexpr int kPiePage = 0;
constexpr int kBarPage = 1;

QChartView *MakeChartView(QWidget *parent, const char *name, QAbstractSeries *series)
{
    auto *chart = new QChart;
    chart->legend()->setVisible(false);
    chart->addSeries(series);
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(520, 360);
    return view;
}

QString NodeCode(const QTreeWidgetItem *node)
{
    return node->text(0).section(QLatin1Char(' '), 0, 0);
}

} // namespace

TFormKivanal::TFormKivanal(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormKivanal"));
    setWindowTitle(QStringLiteral("Kivonat összetétel analizis"));
    EditEv = MakeSpinBox(this, "EditEv", 1900, 2300, QDate::currentDate().year());
    EditHoTol = MakeSpinBox(this, "EditHoTol", 0, 15, 0);
    EditHoig = MakeSpinBox(this, "EditHoig", 0, 15, 12);
    EditHalmozas = new QLineEdit(this);
    EditHalmozas->setObjectName(QStringLiteral("EditHalmozas"));
    EditHalmozas->setReadOnly(true);
    EditErtek = new QLineEdit(this);
    EditErtek->setObjectName(QStringLiteral("EditErtek"));
    EditErtek->setReadOnly(true);
    EditErtek->setAlignment(Qt::AlignRight);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumWidth(260);
    TreeView1->setVisible(false);

    PieView = MakeChartView(this, "PieChart", new QPieSeries);
    auto *bars = new QBarSeries;
    bars->setName(QStringLiteral("Összetétel"));
    BarView = MakeChartView(this, "BarChart", bars);
    auto *categories = new QBarCategoryAxis;
    categories->append(QString());
    auto *amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    BarView->chart()->addAxis(categories, Qt::AlignBottom);
    BarView->chart()->addAxis(amounts, Qt::AlignLeft);
    bars->attachAxis(categories);
    bars->attachAxis(amounts);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(PieView, QStringLiteral("Torta diagram"));
    PageControl1->addTab(BarView, QStringLiteral("Oszlop diagram"));
    PageControl1->setVisible(false);
    LabelCeg = new QLabel(ProgramSettings().CompanyName, this);
    LabelCeg->setObjectName(QStringLiteral("LabelCeg"));

    BtnOK = MakeFormButton(this, "BtnOK", QStringLiteral("&Rendben"));
    BtnNyomtatas = MakeFormButton(this, "BtnNyomtatas", QStringLiteral("&Nyomtatás"));
    BtnNyomtatas->setEnabled(false);
    BtnBezaras = MakeFormButton(this, "BtnBezaras", QStringLiteral("&Bezárás"));
    BtnKilepes = MakeFormButton(this, "BtnKilepes", QStringLiteral("&Kilépés"));

    auto *inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Év:"), this), 0, 0);
    inputs->addWidget(EditEv, 0, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Hó:"), this), 0, 2);
    inputs->addWidget(EditHoTol, 0, 3);
    inputs->addWidget(new QLabel(QStringLiteral("-"), this), 0, 4);
    inputs->addWidget(EditHoig, 0, 5);
    inputs->addWidget(new QLabel(QStringLiteral("Utolsó gyüjtök halmozás:"), this), 1, 0, 1, 2);
    inputs->addWidget(EditHalmozas, 1, 2, 1, 4);
    inputs->setColumnStretch(6, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(inputs);
    left->addWidget(TreeView1, 1);
    left->addWidget(EditErtek);
    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(PageControl1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(LabelCeg);
    layout->addLayout(MakeButtonRow({BtnOK, BtnNyomtatas, BtnBezaras, BtnKilepes}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnNyomtatas, &QPushButton::clicked, this, [this] { BtnNyomtatasClick(); });
    connect(BtnBezaras, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnKilepes, &QPushButton::clicked, this, &QDialog::reject);
    connect(EditEv, &QSpinBox::valueChanged, this, [this] { EditEvChange(); });
    connect(TreeView1, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { NodeExpanded(node); });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { NodeSelected(node); });
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnBezaras;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormKivanal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    EditEvChange();
}

void TFormKivanal::EditEvChange()
{
    try {
        if (!m_company.Connected())
            m_company.Connect();
        const QString stamp = LastAccumulationStamp(m_company, EditEv->value());
        EditHalmozas->setText(stamp.isEmpty() ? QStringLiteral("Nincs halmozva") : stamp);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

double TFormKivanal::NodeValue(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kValueRole).toDouble() : 0.0;
}

void TFormKivanal::BtnOKClick()
{
    TreeView1->setVisible(true);
    PageControl1->setVisible(true);
    BtnNyomtatas->setEnabled(true);
    BtnOK->setEnabled(false);
    EditEv->setEnabled(false);
    EditHoTol->setEnabled(false);
    EditHoig->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TreeView1->clear();
    auto *root = new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral(" Kivonat")});
    try {
        if (!m_company.Connected())
            m_company.Connect();
        const QList<CompositionAccount> accounts =
            ReadComposition(m_company, EditEv->value(), EditHoTol->value(), EditHoig->value());
        QList<QTreeWidgetItem *> nodes;
        for (const CompositionAccount &a : accounts) {
            auto *node = new QTreeWidgetItem(a.parent < 0 ? root : nodes.at(a.parent),
                                             QStringList{a.code + QStringLiteral("   ") + a.name});
            node->setData(0, kValueRole, a.value);
            nodes << node;
        }
    } catch (const EMessageError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
    root->setExpanded(true);
    TreeView1->setFocus();
}

void TFormKivanal::NodeSelected(QTreeWidgetItem *node)
{
    if (node)
        EditErtek->setText(FormatAmount(NodeValue(node)));
}

void TFormKivanal::NodeExpanded(QTreeWidgetItem *node)
{
    if (!node)
        return;
    EditErtek->setText(FormatAmount(NodeValue(node)));
    if (!node->parent())
        return; // the root draws nothing
    auto *pie = static_cast<QPieSeries *>(PieView->chart()->series().first());
    auto *bars = static_cast<QBarSeries *>(BarView->chart()->series().first());
    pie->clear();
    bars->clear();
    m_title = CompositionTitle(ProgramSettings().CompanyName, node->text(0), EditEv->value(),
                               EditHoTol->value(), EditHoig->value());
    bool negative = false;
    double low = 0;
    double high = 0;
    for (int i = 0; i < node->childCount(); ++i) {
        const QTreeWidgetItem *child = node->child(i);
        const double value = NodeValue(child);
        const QString label = NodeCode(child) + QLatin1Char(' ');
        const QColor colour = CompositionColour(i);
        m_title << CompositionTitleLine(child->text(0), value);
        QPieSlice *slice = pie->append(label, value);
        slice->setColor(colour);
        slice->setLabelVisible(true);
        auto *set = new QBarSet(label);
        set->append(value);
        set->setColor(colour);
        bars->append(set);
        negative = negative || value < 0;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    auto *amounts = static_cast<QValueAxis *>(BarView->chart()->axes(Qt::Vertical).first());
    amounts->setRange(low, high > low ? high : low + 1);
    amounts->applyNiceNumbers();
    // A pie cannot show a negative part.
    PieView->setVisible(!negative);
    PageControl1->setCurrentIndex(negative ? kBarPage : kPiePage);
}

void TFormKivanal::BtnNyomtatasClick()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    QChartView *view = PageControl1->currentIndex() == kBarPage ? BarView : PieView;
    QChart *chart = view->chart();
    const QFont screenTitle = chart->titleFont();
    QFont titleFont = screenTitle;
    titleFont.setPointSize(6);
    chart->setTitleFont(titleFont);
    chart->setTitle(m_title.join(QStringLiteral("<br>")));
    QList<QPair<QPieSlice *, QFont>> slices;
    QList<QPair<QBarSet *, QFont>> sets;
    QFont marks;
    if (auto *pie = qobject_cast<QPieSeries *>(chart->series().first()))
        for (QPieSlice *s : pie->slices()) {
            slices.append({s, s->labelFont()});
            marks = s->labelFont();
            marks.setPointSize(4);
            s->setLabelFont(marks);
        }
    if (auto *bars = qobject_cast<QBarSeries *>(chart->series().first())) {
        bars->setLabelsVisible(true);
        for (QBarSet *s : bars->barSets()) {
            sets.append({s, s->labelFont()});
            marks = s->labelFont();
            marks.setPointSize(4);
            s->setLabelFont(marks);
        }
    }
    chart->layout()->activate();
    QCoreApplication::processEvents();
    QPainter painter;
    if (painter.begin(&printer)) {
        const QRectF scene = view->sceneRect();
        const double width = painter.viewport().width();
        const double height = scene.width() > 0 ? width * scene.height() / scene.width() : 0;
        view->scene()->render(&painter, QRectF(0, 0, width, height), scene);
        painter.end();
    }
    chart->setTitle(QString());
    chart->setTitleFont(screenTitle);
    for (const auto &[s, f] : slices)
        s->setLabelFont(f);
    for (const auto &[s, f] : sets)
        s->setLabelFont(f);
    if (auto *bars = qobject_cast<QBarSeries *>(chart->series().first()))
        bars->setLabelsVisible(false);
}

} // namespace wz
