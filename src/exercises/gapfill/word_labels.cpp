/*
 * Keeps a column's labels in one array whose element 0 is a hidden template. Create_Template has
 * to run first, since Load takes the parent widget and the settings from that element. Labels are
 * added and removed at the end only, so a label's "Index" property stays equal to its place in
 * SANA.
 */
#include "exercises/gapfill/word_labels.h"

#include "platform/label.h"
#include "platform/vb.h"

#include <QWidget>

void Word_Labels::Create_Template(QWidget* column) {
  auto* t = new platform::Label(column);
  t->setObjectName(QStringLiteral("SANA"));
  t->setProperty("Index", 0);
  t->Set_FontName(QStringLiteral("Arial"));
  t->Set_FontSize(14.25);
  t->Set_AutoSize(true);
  t->Set_Caption(QStringLiteral("label"));
  t->Move_Twips(0, 60);
  t->hide();
  SANA.assign(1, t);
}

platform::Label* Word_Labels::operator[](int index) const {
  return index >= 0 && index < Count() ? SANA[static_cast<std::size_t>(index)] : nullptr;
}

int Word_Labels::Index_Of(const platform::Label* label) const {
  for (int i = 0; i < Count(); ++i)
    if (SANA[static_cast<std::size_t>(i)] == label) return i;
  return -1;
}

platform::Label* Word_Labels::Load() {
  const platform::Label* t = SANA.empty() ? nullptr : SANA[0];
  auto* l = new platform::Label(t ? t->parentWidget() : nullptr);
  l->setObjectName(QStringLiteral("SANA"));
  // Elements are loaded and unloaded at the end only, so the count is the new one's index.
  l->setProperty("Index", Count());
  if (t) {
    l->Set_Font(t->Font());
    l->Set_BackStyle(t->BackStyle());
    l->Set_ForeColor(t->ForeColor());
    l->Set_AutoSize(t->AutoSize());
    l->Set_WordWrap(t->WordWrap());
    l->Set_Caption(t->Caption());
    l->Move_Twips(t->Left(), t->Top(), t->Width(), t->Height());
  }
  // Without tracking, Qt reports mouse moves over the label only while a button is held.
  l->setMouseTracking(true);
  l->hide();
  SANA.push_back(l);
  return l;
}

void Word_Labels::Unload_Last() {
  if (Count() < 2) return;
  platform::Label* l = SANA.back();
  // Popped before deleteLater, so SANA holds no pointer to a widget waiting for deletion.
  SANA.pop_back();
  l->hide();
  l->deleteLater();
}

// The fraction is cut off: 3.7 gives gap 3, while 0.5 and 40000 give 0.
int Tag_Gap(const platform::Label& label) {
  const double v = platform::Val(label.Tag);
  return v >= 1 && v <= 32767 ? static_cast<int>(v) : 0;
}
