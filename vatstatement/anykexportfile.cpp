#include "vatstatement/anykexportfile.h"

#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "vatstatement/anyktext.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace wz {

void PickAnykExportFile(QWidget *parent, QLineEdit *edit)
{
    QFileDialog dialog(parent, QString(), QFileInfo(edit->text()).path());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("imp"));
    if (ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edit->setText(dialog.selectedFiles().constFirst());
}

QString ConfirmAnykExportFile(QLineEdit *edit, const QString &extension, const QString &mapName,
                              const QString &mapPath)
{
    const QString path = NormalizeExportFileName(edit->text(), extension);
    if (path.isEmpty()) {
        ShowError(QStringLiteral("Az adatátadó állomány neve nincs megadva!"));
        edit->setFocus();
        return QString();
    }
    edit->setText(path);
    if (!FileExistsAnyCase(mapPath)) {
        ShowError(QStringLiteral("Az exportálás nem történt meg!"),
                  QStringLiteral("Az \"") + mapName +
                      QStringLiteral("\" meződefiniciós állomány nem elérhető."));
        return QString();
    }
    if (FileExistsAnyCase(path) &&
        !AskYesNo(QStringLiteral("A(z) \"") + path + QStringLiteral("\" állomány már létezik."),
                  QString(), QStringLiteral("Kívánja felülírni?"), QStringLiteral("FIGYELEM!"))) {
        edit->setFocus();
        return QString();
    }
    return path;
}

} // namespace wz
