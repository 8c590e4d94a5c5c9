#pragma once
// Pairing the embedded objects of a text control with the table of the
// exercise's object pictures by name. The objects are inline pictures of the
// control, so the "window" an entry gets is the object's id in the control.
#include "platform/text_control.h"

// Table: an indexed table (VbArray) of entries with `Window` (32-bit),
// `Object_Name` and `Picture_Name`. Objects whose kind is not 0 are passed over.
template <class Table>
void Bind_Text_Objects(platform::TextControl& control, Table& table) {
  if (table.Empty()) return;
  if (table.UBound() == 0 && table[table.LBound()].Picture_Name.isEmpty()) return;
  for (int id = control.ObjectNext(0, 0); id != 0; id = control.ObjectNext(0, id)) {
    control.SetObjectCurrent(id);
    if (control.ObjectKind() != 0) continue;
    const QString name = control.ObjectName().toLower();
    for (int i = table.LBound(); i <= table.UBound(); ++i) {
      if (table[i].Object_Name.toLower() == name) {
        table[i].Window = id;
        break;
      }
    }
  }
}
