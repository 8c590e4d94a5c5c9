#pragma once
// The seams by which the lower libraries reach routines above them, as the
// program's start-up has set them: the names of those still empty.
#include <QStringList>

// "Sound_Services.close_exercise", ... for every seam left empty; none after
// Install_Program_Seams.
QStringList Empty_Program_Seams();
