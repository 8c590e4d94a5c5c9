#pragma once
// Paths as the course data writes them ("\" separators, folders ending in a
// separator, any letter case) turned into paths of this machine.
#include <QString>
#include <QStringList>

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
// only when it changes; a listing being made for the folder (on the worker,
// say) is waited for, never one of another folder.
QString Resolve_Path_Case(const QString& path);
// The folder's listing for letter cases taken on a worker now, and once more
// when the folder has come to rest (two seconds after its last change), so
// that the look-ups that follow find it made. For a folder that has just
// changed and where names will be looked up soon: the learner folder.
void Prepare_Case_Listing(const QString& folder);
// Tests: returns once the worker has taken every listing asked for, those due
// at the folder's rest too.
void Wait_For_Case_Listings();
// How many listings for letter cases the calling thread has made.
int Case_Listings_Made_Here();
// Every name in the folder, from a listing for letter cases kept while the
// folder is as it was then; false when none is kept.
bool Kept_Folder_Names(const QString& folder, QStringList& names);
// True when the name is a plain file name: not empty, no separator, not "." or "..",
// no ".." component and no control character.
bool Is_Plain_File_Name(const QString& name);
// True when the relative path stays inside its folder: no absolute start, no ".."
// component, no drive letter.
bool Is_Contained_Relative_Path(const QString& path);

}  // namespace platform
