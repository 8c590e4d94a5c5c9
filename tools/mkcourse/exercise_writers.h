#pragma once
// Writers of the three exercise file kinds: each enciphers a copy of the record
// with the loader's own walk and lays it out with the record's visit().
#include "exercise/exercise_data.h"

#include <QByteArray>

namespace mkcourse {

QByteArray Exercise_Record_File(Exercise_Record record);  // ".tht"
QByteArray Exercise_Named_File(Exercise_Header header);   // named ".eat"
QByteArray Exercise_Eat_File(Exercise_Header header);     // book-series ".EAT"

}  // namespace mkcourse
