#pragma once
// The ten tables that the CSV export and import carry, in their order, with
// the form's label and the settings keys of their boxes.

#include <QString>

#include <array>

namespace wz {

struct CsvTable {
    const char *name;  // the table, also the file's name before ".csv"
    const char *label; // the form's label
    int loadKey;       // CB<n> of the export's and the import's load box
    int emptyKey;      // CB<n> of the import's empty box
    bool master;       // in the master database
};

inline constexpr std::array<CsvTable, 10> kCsvTables{{
    {"PARTNER", "Partner adatok", 1, 2, false},
    {"GYUJTOK", "Számlatükör", 3, 4, false},
    {"MUNKASZA", "Munkaszámok", 5, 6, false},
    {"BIZTIP", "Napló adatok", 7, 8, false},
    {"GAZDES", "Gazdasági események", 9, 10, false},
    {"BIZFEJ", "Bizonylat fej adatok", 11, 12, false},
    {"BIZTET", "Bizonylat tétel adatok", 15, 16, false},
    {"AFA2002", "AFA analitika adatai", 17, 18, false},
    {"CEG", "Cég adatok", 13, 14, false},
    {"ARFOLYAM", "Árfolyam adatok", 19, 20, true},
}};

// The folder text as the files are named from it: trimmed, "/" after it;
// empty stays empty (the current folder).
QString CsvFolderPrefix(const QString &folder);

} // namespace wz
