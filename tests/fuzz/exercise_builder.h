#pragma once
// The exercise builders' targets share this: the input is an exercise file
// (".eat") loaded as the launcher loads it, before the screen builds on it.
#include "fuzz_support.h"

#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"

namespace fuzz {

// Loads the input as exercise 1 of the given type and subtype; false when the
// loader refused it (the screen would not open).
inline bool Load_Exercise_Input(const std::uint8_t* data, std::size_t size, std::int16_t type, std::int16_t subtype) {
  Start();
  Exercise_Folder = Fresh_Folder();
  Data_Folder = Exercise_Folder;
  Product_Code = QStringLiteral("qal");
  Current_Exercise_Number = 1;
  Current_Exercise_Type = type;
  Current_Exercise_Subtype = subtype;
  Write_Input(QStringLiteral("qal001.eat"), data, size);
  bool loaded = false;
  Guarded([&] { loaded = Load_Exercise_File(QStringLiteral("001.eat")); });
  return loaded;
}

// The subtype taken from the input's last byte, so that each variant is reached.
inline std::int16_t Subtype_Of(const std::uint8_t* data, std::size_t size, int variants) {
  return size == 0 ? 1 : static_cast<std::int16_t>(1 + data[size - 1] % variants);
}

}  // namespace fuzz
