#pragma once
// The hand-over file's DTD (feladas.dtd of the program folder) shown
// read-only in the text viewer, captioned "Feladás DTD"; nothing when the
// program folder has none. The export and the import form both offer it.

class QWidget;

namespace wz {

void ShowHandoverDtd(QWidget *parent);

} // namespace wz
