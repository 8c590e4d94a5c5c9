#pragma once
// The search for sound files and clip tables ("rule files") that are not in
// the folder where they were first looked for: the two configured folders of
// the kind, then the "aanet/" or "saanto/" folder of every CD, then the
// insert-CD prompt until the file is found or the learner cancels. After a
// Cancel the prompt is not shown again in the same run.
#include "platform/vb_array.h"

#include <QString>

// Not filled from the settings: an empty folder is tried as the root "/".
inline QString Rule_Folder;
inline QString Rule_Folder_2;

// The folder, ending in "/", in which the file exists; "" when the learner cancelled.
QString Find_Data_Folder(const QString& name, bool rule);
// Element 0 empty, then the root paths of the CD drives in order.
void List_CD_Drives(platform::VbArray<QString>& drives);
bool Is_CD_Drive(const QString& root);

// True when the path names an existing file ("\" taken as "/", letter case
// matched per component; a drive-letter path is missing).
bool Data_File_Exists(const QString& path);

// Set once the learner has answered the CD prompt with Cancel: for the rest of
// the run a missing file is looked for but not asked about again (machines
// without a CD drive are asked once).
inline bool CD_Prompt_Declined = false;
