/*
 * Selects each judgement mark in turn and flags it, then puts the caller's selection back.
 */
#include "exercise/answer_marks.h"

#include "platform/text_control.h"

void Mark_Judgement_Marks(platform::TextControl& box) {
  const QString text = box.Text();
  const long start = box.SelStart(), length = box.SelLength();
  const bool formatting = box.FormatSelection();
  box.SetFormatSelection(true);
  auto mark = [&](long at, long n, const QString& standsFor) {
    box.SetSelLength(0);
    box.SetSelStart(at);
    box.SetSelLength(n);
    box.SetSelMark(true, standsFor);
  };
  // Finds where the closing blanks begin: "ab_ " gives 3, so the last blank is marked as part of
  // that run and the "_" separately.
  long end = text.size();
  while (end > 0 && text.at(end - 1) == u' ') --end;
  if (end < text.size()) mark(end, text.size() - end, QString());
  for (long i = 0; i < end; ++i) {
    if (text.at(i) == u'*') mark(i, 1, QString());
    else if (text.at(i) == u'_') mark(i, 1, QStringLiteral(" "));
  }
  box.SetSelLength(0);
  box.SetSelStart(start);
  box.SetSelLength(length);
  box.SetFormatSelection(formatting);
}
