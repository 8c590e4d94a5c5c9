// The text control's load of a formatted or plain text, in both of its
// formats, and what the screens then ask of it.
#include "../fuzz_support.h"

#include "platform/text_control.h"

LUMORA_FUZZ_TARGET(text_control_load, {{QStringLiteral("data/*.TX")}, {QStringLiteral("data/*.poh")}}) {
  fuzz::Start();
  const QByteArray bytes = fuzz::Bytes(data, size);
  fuzz::Guarded([&] {
    for (int format : {5, 8}) {
      platform::TextControl t;
      t.Load(bytes, format);
      t.Text();
      for (int id = t.ObjectNext(0, 0), guard = 0; id != 0 && guard < 1000; id = t.ObjectNext(0, id), ++guard) {
        t.SetObjectCurrent(id);
        t.ObjectSize();
      }
      t.Save(5);
    }
  });
  return 0;
}
