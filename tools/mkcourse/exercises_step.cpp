// The course's exercise files, from the readable sources in sample/exercises/.
#include "crossword_sources.h"
#include "course_builder.h"
#include "exercise_sources.h"
#include "exercise_writers.h"

#include "exercise/exercise_loaders.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/rtf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <stdexcept>

namespace mkcourse {
namespace {

[[noreturn]] void Bad(const QString& what) { throw std::runtime_error(what.toStdString()); }

// A missing value, a text or a number with a fraction gives the fallback. The fallback goes
// through the range check as well, so nothing is cut off silently by the cast.
std::int16_t Int16(const QJsonValue& v, int fallback = 0) {
  const int n = v.isUndefined() ? fallback : v.toInt(fallback);
  if (n < -32768 || n > 32767) Bad(QStringLiteral("number out of 16 bits: %1").arg(n));
  return static_cast<std::int16_t>(n);
}

// Up to `count` texts from an array, the rest empty, into a fixed array from 1.
void Fill_Texts(VbArray<QString>& out, const QJsonValue& v, int count) {
  // A missing value reads as an empty array and leaves the target as it was; a longer array than
  // "count" is an error rather than being cut.
  const QJsonArray a = v.toArray();
  if (a.size() > count) Bad(QStringLiteral("more than %1 texts").arg(count));
  for (int i = 0; i < a.size(); ++i) out[out.LBound() + i] = a[i].toString();
}

// With no pairs the result stays unallocated. The first pair allocates it empty, with the upper
// bound one below the lower, so that Push_Back puts that pair at "lower".
VbArray<Text_Pair> Pairs(const QJsonValue& v, int lower = 0) {
  VbArray<Text_Pair> out;
  for (const QJsonValue& p : v.toArray()) {
    const QJsonArray pair = p.toArray();
    if (!out.Allocated()) out.ReDim(lower, lower - 1);
    out.Push_Back({pair.at(0).toString(), pair.at(1).toString()});
  }
  return out;
}

// Rich text of the text control: paragraphs with every gap as a field whose
// instruction holds the gap item's number.
QString Rtf_Text(const QString& text) {
  QString out;
  for (char c : platform::Text_To_Ansi(text)) {
    // Plain char may be signed, and then a byte such as 0xE4 would be negative and miss the test
    // for 0x80 and above. As unsigned it is written as \'e4.
    const auto b = static_cast<unsigned char>(c);
    if (b == '\\' || b == '{' || b == '}') out += u'\\' + QChar(b);
    else if (b >= 0x80 || b < 0x20) out += QStringLiteral("\\'%1").arg(b, 2, 16, QChar(u'0'));
    else out += QChar(b);
  }
  return out;
}

}  // namespace

// Starts count from 0 and ends are exclusive: "Hi. Go now." gives 0 to 3 and 4 to 11. With a split
// at 6 the second sentence becomes 4 to 6, marked as going on, and 7 to 11, marked as continuing.
VbArray<Text_Range> Sentence_Ranges(const QString& plain, const QList<int>& splits) {
  VbArray<Text_Range> ranges(1, 0);
  qsizetype start = 0;
  bool continues = false;
  const auto add = [&](qsizetype end, bool goesOn) {
    while (start < end && plain.at(start) == u' ') ++start;
    // A stretch of nothing but spaces adds no range and leaves "continues" unchanged, so the flag
    // reaches the next real range.
    if (end <= start) return;
    ranges.Push_Back({Int16(static_cast<int>(start)), Int16(static_cast<int>(end)),
                      static_cast<std::int16_t>(continues ? 1 : 0), static_cast<std::int16_t>(goesOn ? -1 : 0)});
    continues = goesOn;
    start = end;
  };
  for (qsizetype i = 0; i < plain.size(); ++i) {
    const QChar c = plain.at(i);
    // The split is handled before the character itself, so that the character at the split
    // position belongs to the next range.
    if (splits.contains(static_cast<int>(i))) add(i, true);
    if (c == u'\n') {
      add(i, false);
      // The line break is stepped over here because "add" skips only spaces.
      start = i + 1;
    } else if ((c == u'.' || c == u'!' || c == u'?') && (i + 1 == plain.size() || plain.at(i + 1) == u' ' || plain.at(i + 1) == u'\n')) {
      // A mark counts as closing only before a space, a line break or the end of the text. The
      // point in "3.5" therefore ends nothing, and "..." ends at its last point.
      add(i + 1, false);
    }
  }
  // Text after the last closing mark still becomes a range.
  add(plain.size(), false);
  return ranges;
}

namespace {

// One bracketed gap: its accepted answers, of which the first is shown in the text, and its start
// as a character position in the plain text.
struct Parsed_Gap {
  QStringList answers;
  int start = 0;
};

// Every text of a source, wherever it stands in the source's tree.
void Require_Ansi_Texts(const QJsonValue& v, const QString& where) {
  // Walks arrays and objects down to their strings. Numbers, booleans and nulls pass unchecked,
  // and so do the names of object members.
  if (v.isString()) Require_Ansi(v.toString(), where);
  else if (v.isArray())
    for (const QJsonValue& e : v.toArray()) Require_Ansi_Texts(e, where);
  else if (v.isObject())
    for (const QJsonValue& e : v.toObject()) Require_Ansi_Texts(e, where);
}

}  // namespace

// Valid JSON whose top level is an array is refused too, since the callers look up named fields.
QJsonObject Parse_Source(const QByteArray& json, const QString& name) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    Bad(name + QStringLiteral(": ") + error.errorString());
  return doc.object();
}

// Makes one pass over the paragraphs that builds the rich text, the plain text and the gap list
// together. The items and clip ranges are worked out afterwards, because they need the finished
// plain text and the final number of gaps.
Exercise_Record Gap_Text_Record(const QJsonObject& src) {
  Exercise_Record r;
  Exercise_Settings& s = r.Settings;
  // Without its own "sound_base" an exercise takes its number as the base of its clips.
  s.Sound_Key_Base = Int16(src.value(u"sound_base"), src.value(u"number").toInt());
  const QJsonArray numbering = src.value(u"numbering").toArray();  // per family: three options
  for (int f = 0; f < 3; ++f) {
    for (int k = 0; k < 3; ++k)
      s.Family_Options[f].Numbering_Option(k) = Int16(numbering.at(f).toArray().at(k), 2);
  }
  s.Family_Options[1].Text = src.value(u"word_bank_scope").toString();
  s.Distractor_Pairs = Pairs(src.value(u"distractors"));
  s.Text_Pairs = Pairs(src.value(u"pairs"));

  // "[answer|another accepted answer]" marks a gap.
  static const QRegularExpression gapMark(QStringLiteral("\\[([^\\]]*)\\]"));
  QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs28 ");
  QList<Parsed_Gap> gaps;
  QString plain;  // the text as the screen reads it, for the context ranges
  // Always equal to plain.size(): whatever adds to the plain text must advance this by the same
  // amount, or gap starts and splits point to the wrong characters.
  int position = 0;
  const QJsonArray paragraphs = src.value(u"text").toArray();
  // "^" splits a sentence into two clip ranges; it is no character of the text.
  // "{name}" places the embedded picture object of that name (one character).
  QList<int> splits;
  const QJsonArray objects = src.value(u"objects").toArray();
  // Adds a piece of text outside the gaps to both forms of the text. It works character by
  // character, since "^" adds nothing and an object mark adds one character however long its name
  // is.
  const auto text = [&](const QString& piece) {
    for (qsizetype k = 0; k < piece.size(); ++k) {
      const QChar c = piece.at(k);
      if (c == u'^') {
        splits << position;
        continue;
      }
      if (c == u'{') {
        const qsizetype close = piece.indexOf(u'}', k);
        if (close < 0) Bad(QStringLiteral("an object mark without its \"}\""));
        const QString name = piece.mid(k + 1, close - k - 1);
        bool found = false;
        for (const QJsonValue& v : objects) {
          const QJsonObject o = v.toObject();
          if (o.value(u"name").toString() != name) continue;
          found = true;
          // RTF gives object sizes in twips: the default width of 96 becomes 1440 and the height
          // of 72 becomes 1080.
          const int w = o.value(u"width").toInt(96) * 15, h = o.value(u"height").toInt(72) * 15;
          rtf += QStringLiteral("{\\object\\objw%1\\objh%2\\lumtype1\\lumkind1{\\*\\objname %3}{\\*\\lumdata %4}}")
                     .arg(w).arg(h).arg(Rtf_Text(name), Rtf_Text(o.value(u"data").toString()));
        }
        if (!found) Bad(QStringLiteral("no object named ") + name);
        plain += QChar::ObjectReplacementCharacter;
        ++position;
        // Continues after the closing brace, so the object's name does not land in the text.
        k = close;
        continue;
      }
      rtf += Rtf_Text(QString(c));
      plain += c;
      ++position;
    }
  };
  for (const QJsonValue& v : objects) {
    const QJsonObject o = v.toObject();
    Text_Object_Extra ref;
    ref.Object_Name = o.value(u"name").toString();
    ref.Picture_Reference = o.value(u"picture").toString();
    // The array is allocated only when there is an object, and its entries count from 1 in source
    // order.
    if (!s.Object_Picture_Refs.Allocated()) s.Object_Picture_Refs.ReDim(1, 0);
    s.Object_Picture_Refs.Push_Back(ref);
  }
  for (qsizetype p = 0; p < paragraphs.size(); ++p) {
    const QString para = paragraphs[p].toString();
    qsizetype at = 0;
    for (auto m = gapMark.globalMatch(para); m.hasNext();) {
      const auto match = m.next();
      // The text before the gap has to go in first, because the gap's start is read from
      // "position" just after. In "I [am|'m] here" the gap starts at 2 and "am" moves the position
      // to 4.
      text(para.mid(at, match.capturedStart() - at));
      Parsed_Gap g;
      g.answers = match.captured(1).split(u'|');
      g.start = position;
      gaps << g;
      // The field's id is its item's number; its data text the gap's code.
      rtf += QStringLiteral("{\\field{\\*\\fldinst{#%1}\\lumid%1 }{\\fldrslt %2}}").arg(gaps.size()).arg(Rtf_Text(g.answers[0]));
      position += g.answers[0].size();
      plain += g.answers[0];
      at = match.capturedEnd();
    }
    text(para.mid(at));
    // A paragraph break counts as one character, and the last paragraph gets none.
    if (p + 1 < paragraphs.size()) {
      rtf += QStringLiteral("\\par ");
      plain += u'\n';
      position += 1;
    }
  }
  rtf += QStringLiteral("}");
  r.Set_Rich_Text(rtf.toLatin1());

  const QJsonArray details = src.value(u"gaps").toArray();
  // Details belong to gaps by order alone. Gaps without details get the defaults, but a surplus
  // entry means that the two lists have slipped apart.
  if (details.size() > gaps.size()) Bad(QStringLiteral("more gap details than gaps in the text"));
  const QJsonArray defaultModes = src.value(u"modes").toArray({0, 1});
  // A text without gaps leaves Items unallocated.
  if (!gaps.isEmpty()) r.Items.ReDim(1, static_cast<int>(gaps.size()));
  for (qsizetype i = 0; i < gaps.size(); ++i) {
    Gap_Item& item = r.Items[i + 1];
    const QJsonObject d = details.at(i).toObject();
    item.Leading_Value = 0;  // every item of the course takes part
    item.Alternatives.ReDim(0, -1);
    // The accepted answers carry 0 and the near ones 1. The accepted ones go in first, so index 0
    // is the answer shown in the text, and it exists for every gap.
    for (const QString& a : gaps[i].answers) item.Alternatives.Push_Back({a.trimmed(), 0, 0, 0});
    for (const QJsonValue& near : d.value(u"near").toArray()) item.Alternatives.Push_Back({near.toString(), 1, 0, 0});
    item.Translations.ReDim(0, -1);
    item.Translations.Push_Back(d.value(u"translation").toString());
    if (const QJsonArray choices = d.value(u"choices").toArray(); !choices.isEmpty()) {
      item.Choices.ReDim(1, 0);
      for (const QJsonValue& c : choices) item.Choices.Push_Back({c.toString(), 0});
    }
    item.Extra_Hint = d.value(u"extra_hint").toString();
    item.Gap_Prompt = d.value(u"hint").toString();
    Fill_Texts(item.Cloze_Prompts, d.value(u"cloze_hints"), 3);
    item.Mode0_Label_Text = d.value(u"box").toString();
    Fill_Texts(item.Cloze_Label_Texts, d.value(u"cloze_boxes"), 3);
    item.Context_Start = d.value(u"context_start").toInt();
    item.Context_Length = d.value(u"context_length").toInt();
    // Replaces the start and length just read from the source with ones worked out from the plain
    // text.
    if (d.value(u"context").toBool()) {
      // The sentence that holds the gap, and its clip: base, item and 900.
      static const QRegularExpression end(QStringLiteral("[.!?\n]"));
      // For "Hi. I [am] here." the gap starts at 6. Going back stops after the first point at 3,
      // and skipping the space gives 4; the closing point at 13 makes the end 14 and the length
      // 10.
      qsizetype from = gaps[i].start;
      while (from > 0 && !end.match(plain.mid(from - 1, 1)).hasMatch()) --from;
      while (from < plain.size() && plain.at(from) == u' ') ++from;
      const qsizetype stop = plain.indexOf(end, gaps[i].start);
      // A closing mark belongs to the context, a line break does not; without either the context
      // runs to the end of the text.
      const qsizetype to = stop < 0 ? plain.size() : (plain.at(stop) == u'\n' ? stop : stop + 1);
      item.Context_Start = static_cast<std::int32_t>(from);
      item.Context_Length = static_cast<std::int32_t>(to - from);
      // With sound base 100 the second gap gets clip 100002900.
      item.Alternatives[0].Context_Clip = s.Sound_Key_Base * 1000000 + static_cast<std::int32_t>(i + 1) * 1000 + 900;
    }
    // A gap's own list replaces the default modes instead of adding to them, so an empty list
    // leaves the gap out of every mode. An entry that is no whole number becomes -1 and is
    // refused.
    for (const QJsonValue& m : d.value(u"modes").toArray(defaultModes)) {
      const int mode = m.toInt(-1);
      if (mode < 0 || mode > 20) Bad(QStringLiteral("gap mode out of 0..20"));
      item.Is_Gap_In_Mode[mode] = 1;
    }
    item.Start = gaps[i].start;
  }

  // One clip range per sentence (a sentence split by "^" over two ranges
  // carries the continues flags), numbered in text order: the sentence clips.
  if (src.value(u"clip_ranges").toString() == u"sentences") {
    r.Ranges.Clip_Ranges = Sentence_Ranges(plain, splits);
    if (r.Ranges.Clip_Ranges.Count() > 999) Bad(QStringLiteral("more than 999 sentence ranges"));
  }
  // One clip range per paragraph, for recordings read sentence by sentence.
  if (src.value(u"clip_ranges").toString() == u"paragraphs") {
    int start = 0;
    r.Ranges.Clip_Ranges.ReDim(1, 0);
    for (const QJsonValue& p : paragraphs) {
      int length = static_cast<int>(p.toString().size());
      for (auto m = gapMark.globalMatch(p.toString()); m.hasNext();) {
        const auto match = m.next();
        length -= static_cast<int>(match.capturedLength() - match.captured(1).split(u'|')[0].size());
      }
      r.Ranges.Clip_Ranges.Push_Back({Int16(start), Int16(start + length), 0, 0});
      // The extra one is the line break between the paragraphs in the plain text.
      start += length + 1;
    }
    // "passages": the paragraph numbers (from 1) that begin a passage; the
    // others go on from the one before, so the player starts at the passage's start.
    const QJsonArray passages = src.value(u"passages").toArray();
    if (!passages.isEmpty()) {
      auto begins = [&](int k) {
        for (const QJsonValue& v : passages)
          if (v.toInt() == k) return true;
        return false;
      };
      auto& ranges = r.Ranges.Clip_Ranges;
      // With four paragraphs and passages beginning at 1 and 3, ranges 1 and 3 go on to the next,
      // and ranges 2 and 4 continue the one before. The last range never goes on.
      for (int k = ranges.LBound(); k <= ranges.UBound(); ++k) {
        ranges[k].Continues_Previous = begins(k) ? 0 : 1;
        ranges[k].Continues_Next = k < ranges.UBound() && !begins(k + 1) ? -1 : 0;
      }
    }
  }
  return r;
}

// Fields missing from the source come out as empty texts and zeros. Items are numbered from 1 in
// source order, which is the number that crossword placements refer to.
Exercise_Header Header_Record(const QJsonObject& src) {
  Exercise_Header h;
  h.Exercise_Number = Int16(src.value(u"number"));
  h.Title = src.value(u"title").toString();
  h.Type_Name = src.value(u"type").toString();
  h.Text_3 = src.value(u"text3").toString();
  h.Text_4 = src.value(u"text4").toString();
  h.Header_Pairs = Pairs(src.value(u"header_pairs"));
  h.Layout_Text = src.value(u"layout").toString();
  h.Speaker_Text = src.value(u"speakers").toString();
  const QJsonArray items = src.value(u"items").toArray();
  if (!items.isEmpty()) h.Items.ReDim(1, static_cast<int>(items.size()));
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QJsonObject s = items[i].toObject();
    Exercise_Item& item = h.Items[i + 1];
    QJsonArray parts = s.value(u"parts").toArray();
    // A single "part" goes in front of any "parts", so it becomes part 0.
    if (s.contains(u"part")) parts.prepend(s.value(u"part"));
    if (!parts.isEmpty()) item.Parts.ReDim(0, static_cast<int>(parts.size()) - 1);
    for (qsizetype k = 0; k < parts.size(); ++k) Fill_Texts(item.Parts[k].Texts, parts[k], 5);
    Fill_Texts(item.Texts, s.value(u"texts"), 5);
    // The translation takes the fifth text slot, so it has to come after Fill_Texts and replaces a
    // fifth entry of "texts".
    if (s.contains(u"translation")) item.Texts[5] = s.value(u"translation").toString();
    const QJsonArray variants = s.value(u"variants").toArray();
    if (!variants.isEmpty()) {
      item.Variants.ReDim(0, -1);
      for (const QJsonValue& v : variants)
        item.Variants.Push_Back({v.toArray().at(0).toString(), Int16(v.toArray().at(1))});
    }
    item.Value = Int16(s.value(u"value"));
    item.Flag_1 = Int16(s.value(u"flag1"));
    item.Flag_2 = Int16(s.value(u"flag2"));
    item.Pairs = Pairs(s.value(u"pairs"));
  }
  // Must stay after the item loop, since the placements are resolved against the words of the
  // filled header. The result replaces any "layout" text given directly.
  if (src.contains(u"layout_words")) h.Layout_Text = Crossword_Layout_Text(h, src.value(u"layout_words").toArray());
  return h;
}

// Takes each source through parsing, checking, building and writing before the next one. An error
// in a later source therefore leaves the earlier files already written.
QList<Sample_Exercise> Write_Sample_Exercises(const Course& course) {
  QList<Sample_Exercise> written;
  for (const QString& source : course.Sample_Files(QStringLiteral("exercises"), QStringLiteral("*.json"))) {
    const QJsonObject src = Parse_Source(course.Sample_Text(source).toUtf8(), source);
    Sample_Exercise e;
    e.Source = source;
    e.Kind = src.value(u"kind").toString();
    // A missing number becomes -1 and fails the range check, which also keeps the number within
    // the three digits of the file name.
    e.Number = src.value(u"number").toInt(-1);
    if (e.Number < 1 || e.Number > 999) Bad(source + QStringLiteral(": exercise number out of 1..999"));
    // The record kinds hold their texts in the ANSI code page; a reading text is
    // formatted text, which escapes any character.
    if (e.Kind != u"sal") Require_Ansi_Texts(src, source);
    QByteArray bytes;
    if (e.Kind == u"tht") {
      e.File_Name = course.Product_Code() + Format_000(e.Number) + QStringLiteral(".tht");
      bytes = Exercise_Record_File(Gap_Text_Record(src));
    } else if (e.Kind == u"eat") {
      e.File_Name = course.Product_Code() + Format_000(e.Number) + QStringLiteral(".eat");
      bytes = Exercise_Named_File(Header_Record(src));
    } else if (e.Kind == u"EAT") {
      e.File_Name = src.value(u"series").toString(QStringLiteral("KM")) + Format_000(e.Number) + QStringLiteral(".EAT");
      bytes = Exercise_Eat_File(Header_Record(src));
    } else if (e.Kind == u"sal") {
      // A reading text: paragraphs as enciphered rich text.
      e.File_Name = course.Product_Code() + Format_000(e.Number) + QStringLiteral(".sal");
      QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs44 ";
      for (const QJsonValue& p : src.value(u"text").toArray()) rtf += platform::Rtf_Escape(p.toString()) + "\\par ";
      bytes = rtf + "}";
      // The cipher runs over the whole finished file, markup included, while the record kinds have
      // their texts enciphered before the layout.
      platform::SalaaTeksti(bytes);
    } else {
      Bad(source + QStringLiteral(": kind must be tht, eat, EAT or sal"));
    }
    course.Claim_Exercise_Number(e.Number, e.Kind, source);
    // Write takes a path below the output folder, so the leading Out_Dir is cut off by its length;
    // this relies on Exercise_Dir beginning with Out_Dir.
    course.Write(course.Exercise_Dir().mid(course.Out_Dir().size()) + e.File_Name, bytes);
    written << e;
  }
  return written;
}

namespace {
void Write_Exercises(Course& course) { Write_Sample_Exercises(course); }
Step_Registration step(40, "exercises", Write_Exercises);
}  // namespace

}  // namespace mkcourse
