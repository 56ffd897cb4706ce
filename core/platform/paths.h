#pragma once
// Where the programs live and how a file name becomes the file on disk.
//
// The settings, templates and data files were written for a file system that
// ignores letter case, and the same file is spelt several ways in the code
// ("WZUNO.INI", "wzuno.ini"). Every file the system opens goes through
// ResolvePath, which finds an existing file whatever its case; a file that
// does not exist yet keeps the spelling it was asked for.

#include <QString>

namespace wz {

// The program folder: WZUNO_PROGRAM_DIR when set, else the folder of the
// running executable. Absolute, with a trailing "/".
QString ProgramDirectory();

// Turns backslashes into slashes and drops a Windows drive letter ("C:\x" is
// "/x"), so that names taken over from settings files work here.
QString NormalizePathText(const QString &path);

// The existing file or folder that `path` names without regard to case. Each
// component that exists keeps its spelling on disk; from the first one that
// does not exist on, the rest stays as asked. A relative path is looked up
// from the current folder and stays relative.
QString ResolvePath(const QString &path);

// `name` below `folder` (both resolved as above); `folder` may omit the
// trailing "/".
QString ResolveIn(const QString &folder, const QString &name);

// `name` in the program folder.
QString ProgramPath(const QString &name);

// Existence tests through the resolver.
bool FileExistsAnyCase(const QString &path);
bool FolderExistsAnyCase(const QString &path);

// A program file that switches a feature on by being present ("velmorapkieg.exe",
// the rounding program, the help file): looked up in `folder` (the program
// folder when empty) with and without ".exe", without regard to case. Gives
// the file's path, or an empty text when there is none.
QString FindFeatureFile(const QString &name, const QString &folder = QString());
bool FeatureFileExists(const QString &name, const QString &folder = QString());

// The path with a trailing "/" (the folder routines hand folders around that way).
QString WithTrailingSlash(const QString &folder);

} // namespace wz
