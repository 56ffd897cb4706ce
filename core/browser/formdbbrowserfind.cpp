#include "core/browser/formdbbrowserfind.h"

#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/sql/unisqldataset.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

bool FindInDataSet(Tunisqldataset &dataset, const QString &fieldName, const QString &text,
                   FindDirection direction, bool ignoreCase)
{
    if (!dataset.Active() || dataset.IsEmpty())
        return false;
    TSqlField &field = dataset.FieldByName(fieldName);
    const QString wanted = ignoreCase ? text.toUpper() : text;
    const auto matches = [&] {
        const QString value = field.AsString();
        return (ignoreCase ? value.toUpper() : value).startsWith(wanted);
    };
    if (direction == FindDirection::FromStart) {
        dataset.First();
        if (matches())
            return true;
    }
    const bool backward = direction == FindDirection::Backward;
    for (;;) {
        if (backward)
            dataset.Prior();
        else
            dataset.Next();
        if (backward ? dataset.Bof() : dataset.Eof())
            return false; // no further record: the one reached was compared already
        if (matches())
            return true;
    }
}

TFormDBbrowserFind::TFormDBbrowserFind(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDBbrowserFind"));
    setWindowTitle(QStringLiteral("Keresés"));
    auto *label = new QLabel(QStringLiteral("Kerendő adat:"), this);
    CBmezo = new QComboBox(this);
    CBmezo->setObjectName(QStringLiteral("CBmezo"));
    CBmezo->setEditable(false);
    Edit1 = MakeLineEdit(this, "Edit1");
    auto *group = new QGroupBox(this);
    auto *groupLayout = new QVBoxLayout(group);
    Rgirany = new QButtonGroup(this);
    const char *items[3] = {"Az adott poziciótól a tábla vége felé",
                            "Az adott poziíótól a tábla eleje felé",
                            "A tábla elejétől kezdve a vége felé"};
    for (int i = 0; i < 3; ++i) {
        RBirany[i] = new QRadioButton(QString::fromUtf8(items[i]), group);
        Rgirany->addButton(RBirany[i], i);
        groupLayout->addWidget(RBirany[i]);
    }
    RBirany[0]->setChecked(true);
    CBKisnagy = new QCheckBox(QStringLiteral("Kis/Nagy betüket nem különbözteti meg"), this);
    CBKisnagy->setObjectName(QStringLiteral("CBKisnagy"));
    CBKisnagy->setChecked(true);
    std::tie(BtnStart, BtnMegsem) =
        MakeOkCancelButtons(this, "BtnStart", "BtnMegsem", QStringLiteral("Start"));
    // Enter starts the search: Start is the default button, and a focused
    // button takes Enter as in Qt's dialogs.
    for (QPushButton *b : {BtnStart, BtnMegsem})
        b->setAutoDefault(true);
    BtnStart->setDefault(true);

    auto *row = new QHBoxLayout;
    row->addWidget(CBmezo);
    row->addWidget(new QLabel(QStringLiteral("="), this));
    row->addWidget(Edit1);
    auto *buttons = MakeButtonRow({BtnStart, BtnMegsem});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(group);
    layout->addWidget(CBKisnagy);
    layout->addLayout(buttons);

    connect(BtnStart, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    PrepareFormKeepColors(this);
}

FindDirection TFormDBbrowserFind::Direction() const
{
    const int id = Rgirany->checkedId();
    return id >= 0 && id <= 2 ? FindDirection(id) : FindDirection::Forward;
}

void TFormDBbrowserFind::SetDirection(FindDirection direction)
{
    RBirany[int(direction)]->setChecked(true);
}

void TFormDBbrowserFind::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    CBmezo->setFocus();
}

} // namespace wz
