/*
 * Finds exercise files, reads them into a local record or header, deciphers the texts and only
 * then moves the result into the shared current data, so a failed read leaves the earlier exercise
 * in place. Exercise_Source_Kind is set before the file is looked for and changes even when the
 * load fails. The two header loaders share Current_Exercise_Header and then reset the score table;
 * the record loader leaves the scores alone. Load_Eat_File takes number and title from the current
 * exercise, so these must be set first.
 */
#include "exercise/exercise_loaders.h"

#include "exercise/exercise_end.h"

#include "core/decipher_text.h"
#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "platform/paths.h"
#include "platform/record_io.h"
#include "platform/vb.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

using platform::VbError;

namespace {

template <class T, class F>
void From_Index(VbArray<T>& list, int first, F&& step) {
  for (int i = std::max(first, list.LBound()); i <= list.UBound(); ++i) step(list[i]);
}

// ".EAT" files keep their part and variant lists from index 0 and nowhere else.
template <class T, class F>
void From_Zero_Strict(VbArray<T>& list, F&& step) {
  // An empty list passes. A list from 1 throws, and Load_Eat_File turns that into a failed load.
  if (!list.Empty() && list.LBound() != 0) throw VbError(VbError::Subscript, "list does not start at 0");
  for (T& element : list) step(element);
}

// Items are used from 1 to the upper bound, and their count is a 16-bit number.
template <class T>
void Check_Item_Bounds(const VbArray<T>& items) {
  if (items.Empty()) return;
  // A lower bound of 0 is accepted and entry 0 goes unused; 2 is refused because the loops index
  // from 1.
  if (items.LBound() > 1) throw VbError(VbError::Subscript, "item list does not reach index 1");
  // Keeps the casts to a 16-bit item count in the loaders from wrapping.
  if (items.UBound() > 32767) throw VbError(VbError::Overflow, "too many items");
}

int Item_Upper_Bound(const VbArray<Exercise_Item>& items) { return std::max(0, items.UBound()); }

// The file as this machine has it: exact name first, then any letter case.
std::optional<QString> Existing_File(const QString& path) {
  // A path with a drive letter counts as not found, without a look at the disk.
  if (platform::Is_Drive_Letter_Path(path)) return std::nullopt;
  const QString found = platform::Resolve_Path_Case(path);
  if (!QFileInfo(found).isFile()) return std::nullopt;
  return found;
}

QByteArray Read_File(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw VbError(VbError::FileIo, "cannot open " + path.toStdString());
  const QByteArray bytes = f.readAll();
  // readAll returns what it got without reporting a failure, so a broken read shows only here.
  if (f.error() != QFileDevice::NoError) throw VbError(VbError::FileIo, "cannot read " + path.toStdString());
  return bytes;
}

void Decipher_Pass(QString& text) { Decipher_Text(text); }

}  // namespace

QString Format_000(long long number) {
  // 7 gives "007", -7 gives "-007", and 1234 keeps its four digits.
  const QString digits = QString::number(number < 0 ? -number : number).rightJustified(3, u'0');
  return number < 0 ? QStringLiteral("-") + digits : digits;
}

QString Exercise_Record_Path(std::int16_t number) {
  // No separator is added, so Exercise_Folder has to bring its own.
  return Exercise_Folder + Product_Code + Format_000(number) + QStringLiteral(".tht");
}

QString Exercise_File_Path(const QString& name) {
  // A name with a slash of either kind is a path of its own and gets neither folder nor product
  // code.
  if (name.contains(u'\\') || name.contains(u'/')) return platform::To_Slashes(name);
  return Exercise_Folder + Product_Code + name;
}

QString Eat_Series_Code(std::int16_t series) {
  switch (series) {
    case 0: return QStringLiteral("DT");
    case 1: return QStringLiteral("FF");
    case 2: return QStringLiteral("KL");
    // Any other number falls to the series that Load_Eat_File also tries as its fallback.
    default: return QStringLiteral("KM");
  }
}

QString Eat_File_Path(const QString& seriesCode, std::int16_t number) {
  return Exercise_Folder + seriesCode + Format_000(number) + QStringLiteral(".EAT");
}

void Read_Exercise_Record(const QByteArray& bytes, Exercise_Record& record) {
  // The record is filled before its bounds are checked, so after a throw the caller must discard
  // it.
  platform::Read_Record(bytes, record);
  Check_Item_Bounds(record.Items);
}

void Read_Exercise_Header(const QByteArray& bytes, Exercise_Header& header) {
  platform::Read_Record(bytes, header);
  Check_Item_Bounds(header.Items);
}

void Walk_Exercise_Items(Exercise_Header& h, const Exercise_Text_Pass& pass) {
  pass(h.Title);
  pass(h.Type_Name);
  pass(h.Text_3);
  pass(h.Text_4);
  From_Index(h.Header_Pairs, 0, [&](Text_Pair& p) { pass(p.First); pass(p.Second); });
  pass(h.Layout_Text);
  pass(h.Speaker_Text);
  From_Index(h.Items, 1, [&](Exercise_Item& item) {
    From_Index(item.Parts, 0, [&](Exercise_Item_Part& part) {
      for (QString& t : part.Texts) pass(t);
    });
    for (QString& t : item.Texts) pass(t);
    From_Index(item.Variants, 0, [&](Item_Variant& v) { pass(v.Text); });
    From_Index(item.Pairs, 0, [&](Text_Pair& p) { pass(p.First); pass(p.Second); });
  });
}

// Unlike Walk_Exercise_Items, leaves Header_Pairs and the items' Pairs untouched and throws on
// part or variant lists that do not start at 0.
void Walk_Eat_Items(Exercise_Header& h, const Exercise_Text_Pass& pass) {
  pass(h.Title);
  pass(h.Type_Name);
  pass(h.Text_3);
  pass(h.Text_4);
  pass(h.Layout_Text);
  pass(h.Speaker_Text);
  From_Index(h.Items, 1, [&](Exercise_Item& item) {
    From_Zero_Strict(item.Parts, [&](Exercise_Item_Part& part) {
      for (QString& t : part.Texts) pass(t);
    });
    for (QString& t : item.Texts) pass(t);
    From_Zero_Strict(item.Variants, [&](Item_Variant& v) { pass(v.Text); });
  });
}

// The loaders have already deciphered what they put in Current_Exercise_Header; running this or
// the next function on it passes the texts through the decipher again.
void Decipher_Exercise_Items() { Walk_Exercise_Items(Current_Exercise_Header, Decipher_Pass); }
void Decipher_Eat_Items() { Walk_Eat_Items(Current_Exercise_Header, Decipher_Pass); }

bool Load_Exercise_Record(std::int16_t number) {
  Exercise_Source_Kind = 1;
  const auto path = Existing_File(Exercise_Record_Path(number));
  if (!path) return false;
  try {
    Exercise_Record record;
    Read_Exercise_Record(Read_File(*path), record);
    Decipher_Exercise_Texts(record);
    Current_Exercise_Record = std::move(record);
  } catch (const std::exception&) {
    // A damaged file, or one whose sizes no memory holds: not loaded.
    return false;
  }
  return true;
}

bool Load_Exercise_File(const QString& name) {
  Exercise_Source_Kind = 2;
  const auto path = Existing_File(Exercise_File_Path(name));
  if (!path) return false;
  int scored = 0;
  try {
    Exercise_Header header;
    Read_Exercise_Header(Read_File(*path), header);
    Walk_Exercise_Items(header, Decipher_Pass);
    // Counts from 1, so an entry 0 is never scored. With Flag_2 values 1, 0, 0, 1, 0 the count is
    // 3 and each row weighs 100 / 3 points.
    for (int i = 1; i <= header.Items.UBound(); ++i)
      if (header.Items[i].Flag_2 != 1) ++scored;
    Current_Exercise_Header = std::move(header);
  } catch (const std::exception&) {
    // A damaged file, or one whose sizes no memory holds: not loaded.
    return false;
  }
  // Replaces the score rows and marks a result as pending again, so the previous exercise must be
  // closed before this load.
  Init_Score_Items(static_cast<std::int16_t>(scored));
  return true;
}

bool Load_Eat_File(std::int16_t series) {
  Exercise_Source_Kind = 2;
  auto path = Existing_File(Eat_File_Path(Eat_Series_Code(series), Current_Exercise_Number));
  if (!path) path = Existing_File(Eat_File_Path(QStringLiteral("KM"), Current_Exercise_Number));
  if (!path) return false;
  try {
    Exercise_Header header;
    Read_Exercise_Header(Read_File(*path), header);
    Walk_Eat_Items(header, Decipher_Pass);
    // These values replace the ones from the file. The title is set after the walk, because the
    // walk would decipher it like a stored text.
    header.Number_B = 0;
    header.Number_A = 0;
    header.Title = Current_Exercise_Title;
    header.Exercise_Number = Current_Exercise_Number;
    Current_Exercise_Header = std::move(header);
  } catch (const std::exception&) {
    // A damaged file, or one whose sizes no memory holds: not loaded.
    return false;
  }
  // Flag_2 is not looked at here: with 20 items each row weighs 5 points, whatever their flags.
  Init_Score_Items(static_cast<std::int16_t>(Item_Upper_Bound(Current_Exercise_Header.Items)));
  // Set on success only; a failed load leaves the earlier value.
  Eat_File_Loaded = -1;
  return true;
}
