#pragma once
// The class library's own texts (the file, print and colour dialogs, the
// edit menu of text fields) in Hungarian, as the users' desktop shows them.

namespace wz {

// Loads the library's Hungarian catalogue into the running application;
// false when the catalogue is not installed (the texts stay English).
bool InstallLibraryTranslations();

} // namespace wz
