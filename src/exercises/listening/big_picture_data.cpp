#include "exercises/listening/big_picture_data.h"

#include "exercise/exercise_loaders.h"
#include "platform/vb.h"

bool Fill_Picture_Items(std::int16_t) {
  Picture_Items.ReDim(0, 0);
  const auto& items = Current_Exercise_Header.Items;
  for (int k = 1; k <= items.UBound(); ++k) {
    const Exercise_Item& source = items[k];
    BigPictureItem item;
    // An item without a part keeps empty texts rather than failing the whole exercise.
    if (source.Parts.In_Range(0)) {
      const Exercise_Item_Part& part = source.Parts[0];
      item.Word = part.Texts[1];
      item.Second_Text = part.Texts[2];
      item.Cue = part.Texts[3];
      // A number outside 16 bits is no clip of ours: the word stays silent.
      const double sound = platform::Val(part.Texts[4]);
      item.Sound = sound >= -32768.5 && sound < 32767.5 ? platform::CInt(sound) : std::int16_t{0};
      item.Fifth_Text = part.Texts[5];
    }
    item.Translation = source.Texts[5];
    item.Pairs = source.Variants;
    Picture_Items.Push_Back(item);
  }
  return true;
}
