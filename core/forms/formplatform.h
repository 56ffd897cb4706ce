#pragma once
// The few facts of the running program that the form set-up needs from the
// settings layer, gathered in one place.

#include <QString>

namespace wz::formplatform {

QString programDir();    // the program folder, ending with "/"
QString computerName();  // the name the system reports for this computer
bool errorMessageHalt(); // [INI] ERRORMSGHALT is "I"
bool programFileExists(
    const QString &name); // "zunoxx.exe": the program file, any case, with or without ".exe"
QString existingFile(const QString &path); // the existing file of that name in any case, or empty
bool startProgram(const QString &name);    // a program of the program folder, not waited for

} // namespace wz::formplatform
