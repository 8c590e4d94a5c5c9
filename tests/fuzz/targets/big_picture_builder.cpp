// The big-picture screen's build: the loaded exercise's items and its area
// file (".ikd", the input's second half), scaled to the picture.
#include "../exercise_builder.h"

#include "exercises/listening/big_picture_areas.h"
#include "exercises/listening/big_picture_data.h"

LUMORA_FUZZ_TARGET(big_picture_builder, {{QStringLiteral("tehtavat/*.eat")}, {QStringLiteral("data/*.ikd")}}) {
  // The same bytes are the exercise and the area file: each seed kind feeds one reader.
  const bool loaded = fuzz::Load_Exercise_Input(data, size, 0, 1);
  fuzz::Write_Input(QStringLiteral("1.ikd"), data, size);
  fuzz::Guarded([&] {
    int count = Max_Picture_Areas;
    if (loaded) {
      Fill_Picture_Items(1);
      count = std::min<int>(Picture_Items.UBound(), Max_Picture_Areas);
    }
    Picture_Area_Table areas{};
    Read_Picture_Areas(Data_Folder + QStringLiteral("1.ikd"), areas, count, 640, 480);
    Decode_Picture_Areas(fuzz::Bytes(data, size));
  });
  return 0;
}
