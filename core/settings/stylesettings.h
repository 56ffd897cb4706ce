#pragma once
// Keyboard, colour and size settings of the forms ([STILUS] of the settings
// files), one record for the whole process.


namespace wz {

class TBigIniFile;

// Colour numbers as the settings files store them: 0x00BBGGRR, or a system
// colour with the high bit set and its index in the low byte.
constexpr int clInactiveBorder = int(0x8000000B);
constexpr int clWindowText = int(0x80000008);
constexpr int clBtnText = int(0x80000012);

struct TStyleSettings {
    int CR_TAB = 2; // 1: Enter moves to the next field, 2: Enter confirms the form
    int NormalSzin = clInactiveBorder; // background of the normal (master-data) forms
    int AblakSzin = clInactiveBorder;  // background of the auxiliary windows
    int HibaSzin = clInactiveBorder;   // background of the message window
    int NBetuSzin = clWindowText;
    int ABetuSzin = clWindowText;
    int HBetuSzin = clWindowText;
    double GrSzorzo = 1.0;   // size factor; 0 or less: screen width / 800
    double FontSzorzo = 1.0; // font factor; 0 or less: fonts follow GrSzorzo
    int PRINTERNO = -1;      // [PRINTER]; -1: the system's default printer

    bool EnterMovesToNextField() const { return CR_TAB == 1; }
};

TStyleSettings &StyleSettings();

// Reads [STILUS] and [PRINTER] PRINTERNO of a settings file, every key with
// its default (the factors are stored as percent).
void LoadStyleSettings(const TBigIniFile &ini);
// Writes the [STILUS] keys as the settings files keep them.
void WriteStyleSettings(TBigIniFile &ini);
// At program start, before any form: the settings of the program-wide
// "WZUNO.ini". The user settings file overrides them afterwards.
void StartStyleSettings();

} // namespace wz
