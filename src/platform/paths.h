#pragma once
// Paths as the course data writes them ("\" separators, folders ending in a
// separator, any letter case) turned into paths of this machine.
#include <QString>

namespace platform {

// Every "\" becomes "/".
QString To_Slashes(const QString& path);
// The path with one trailing "/" (an empty path stays empty).
QString With_Trailing_Slash(const QString& path);
// "D:\..." and "D:/..." name a drive of another system: such a path is missing here.
bool Is_Drive_Letter_Path(const QString& path);
// The path as it exists on disk: exactly when it exists so, else each component
// matched case-insensitively. Gives the slashed path unchanged when nothing matches.
// A folder searched for another letter case is listed once and listed again
// only when it changes.
QString Resolve_Path_Case(const QString& path);
// True when the name is a plain file name: not empty, no separator, not "." or "..",
// no ".." component and no control character.
bool Is_Plain_File_Name(const QString& name);
// True when the relative path stays inside its folder: no absolute start, no ".."
// component, no drive letter.
bool Is_Contained_Relative_Path(const QString& path);

}  // namespace platform
