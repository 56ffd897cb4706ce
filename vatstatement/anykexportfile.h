#pragma once
// The export-file line of the forms that write an import file for the tax
// authority's form program: picking the file and checking it before the
// file is written.

#include <QString>

class QLineEdit;
class QWidget;

namespace wz {

// A save dialog in the folder of the typed file; the chosen file goes into
// `edit`.
void PickAnykExportFile(QWidget *parent, QLineEdit *edit);

// The typed name made one the form program accepts, with `extension`
// (".xml", ".imp"), and shown back in `edit`. The export needs the field map
// `mapName` (found at `mapPath`), and an existing file is overwritten only
// when the user says so. The path, or empty when the export stops, its
// message shown.
QString ConfirmAnykExportFile(QLineEdit *edit, const QString &extension, const QString &mapName,
                              const QString &mapPath);

} // namespace wz
