#include "masterdata/common/yearcodeform.h"

#include "core/forms/messages.h"
#include "masterdata/common/yearcoderecord.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace wz {

TYearCodeForm::TYearCodeForm(TUniSQLDatabase &company, int year, const QString &table,
                             const QString &codeField, const YearCodeFormTexts &texts,
                             QWidget *parent)
    : TMasterDataForm(company, parent), m_year(year), m_codeField(codeField), m_texts(texts)
{
    Table.Tablename = table;
    FilterByYear(year);
    Table.IndexFields = codeField;
    SetColumns({
        {QStringLiteral("EV"), QStringLiteral("Év"), 4, {}},
        {codeField, texts.codeColumn, 12, {}},
        {QStringLiteral("GYNEV"), texts.nameColumn, 40, {}},
        {QStringLiteral("ALLAPOT"), QStringLiteral("Állapot"), 7, {}},
    });

    EditEv = MakeLineEdit(EditPanel, "EditEv", 4);
    EditEv->setReadOnly(true);
    EditEv->setFocusPolicy(Qt::NoFocus);
    EditKod = MakeLineEdit(EditPanel, "EditKod", 12);
    EditNev = MakeLineEdit(EditPanel, "EditNev", 40);
    CheckZart = new QCheckBox(QStringLiteral("Zárt"), EditPanel);
    CheckZart->setObjectName(QStringLiteral("CheckZart"));
    EditLayout->addWidget(new QLabel(texts.yearLabel, EditPanel), 0, 0);
    EditLayout->addWidget(EditEv, 0, 1);
    EditLayout->addWidget(new QLabel(texts.codeLabel, EditPanel), 1, 0);
    EditLayout->addWidget(EditKod, 1, 1);
    EditLayout->addWidget(CheckZart, 1, 2);
    EditLayout->addWidget(new QLabel(QStringLiteral("Megnevezés"), EditPanel), 2, 0);
    EditLayout->addWidget(EditNev, 2, 1, 1, 2);
    setTabOrder(EditKod, EditNev);
    setTabOrder(EditNev, CheckZart);
}

void TYearCodeForm::ShowRecord()
{
    EditEv->setText(RecordText(QStringLiteral("EV")));
    EditKod->setText(RecordText(m_codeField));
    EditNev->setText(RecordText(QStringLiteral("GYNEV")));
    CheckZart->setChecked(RecordText(QStringLiteral("ALLAPOT")) == QLatin1String("Z"));
}

void TYearCodeForm::WriteRecord()
{
    if (Mode() == EditMode::New)
        Table.FieldByName(m_codeField).SetAsString(TrimmedRight(EditKod->text()));
    Table.FieldByName(QStringLiteral("GYNEV")).SetAsString(EditNev->text());
    Table.FieldByName(QStringLiteral("ALLAPOT"))
        .SetAsString(CheckZart->isChecked() ? QStringLiteral("Z") : QStringLiteral("N"));
}

void TYearCodeForm::InitNewRecord()
{
    InitYearCodeRecord(Table, m_year);
}

void TYearCodeForm::InitModifiedRecord()
{
    MarkYearCodeRecordChanged(Table);
}

QWidget *TYearCodeForm::FocusField(EditMode mode)
{
    return mode == EditMode::New ? static_cast<QWidget *>(EditKod) : EditNev;
}

QString TYearCodeForm::EditedCode()
{
    return TrimmedRight(Table.FieldByName(m_codeField).AsString());
}

bool TYearCodeForm::CheckEdit(EditMode mode)
{
    if (mode == EditMode::New) {
        const QString code = EditedCode();
        if (CodeTaken(code)) {
            ShowError(m_texts.codeTaken);
            EditKod->setFocus();
            return false;
        }
        if (IsEmptyYearCode(code)) {
            ShowError(m_texts.codeEmpty);
            EditKod->setFocus();
            return false;
        }
    }
    bool yearOk = false;
    EditEv->text().trimmed().toInt(&yearOk);
    if (!yearOk) {
        ErrorBox(QStringLiteral("A megadott év adat nem megfelelő."),
                 QStringLiteral("HIBÁS KITÖLTÉS!"));
        return false;
    }
    return true;
}

} // namespace wz
