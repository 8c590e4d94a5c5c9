/*
 * Turns style lines into one slot of Menu_Styles and look lines into the table of menu items, then
 * fits the slot's fonts to the menu's height. The first word of a style line picks an action from
 * a key table, and the action writes into the slot. After the last line a completion step derives
 * the fields still marked unset from those already settled, so its order matters. Sizing works on
 * the slot in use, and a style loaded there later replaces the sizes.
 */
#include "menu/menu_style.h"

#include "core/text_files.h"
#include "core/text_values.h"
#include "platform/text_measure.h"
#include "platform/vb.h"

#include <QFont>
#include <QHash>

#include <cmath>
#include <functional>

using platform::VbArray;
using platform::VbError;

namespace {

constexpr double kUnsetShadeStep = -1;
// Compared with the whole packed number, in which blue weighs most: full blue alone, 16711680,
// counts as bright, while full red and green together, 65535, do not.
constexpr std::int32_t kBrightLimit = 8290688;
// A million items: far more than any menu look holds, a few dozen megabytes.
constexpr long long kMost_Look_Cells = 1'000'000;

QString Colour_Text(std::int32_t value) { return QString::number(value); }
// Ask this before splitting a colour: -1 would come apart as red -1, green 0 and blue 255 and
// blend into a false shade.
bool Unset(const QString& colour) { return Colour_Value(colour) == -1; }
bool Bright(const QString& colour) { return Colour_Value(colour) > kBrightLimit; }

// Each channel through the function, made whole again (nearest, halves to even).
template <class F>
QString Per_Channel(const QString& colour, F f) {
  const Colour_Channels c = Split_Colour(Colour_Value(colour));
  return Colour_Text(Make_Colour(platform::CInt(f(c.Red)), platform::CInt(f(c.Green)), platform::CInt(f(c.Blue))));
}
QString Darken(const QString& colour, double f) {
  return Per_Channel(colour, [f](double c) { return c - f * c; });
}
// Moves each channel the share f of its way to 255: 220 at 0.4 gains 14 and becomes 234.
QString Lighten(const QString& colour, double f) {
  return Per_Channel(colour, [f](double c) { return c + f * (255 - c); });
}

// One split line, "KEY = value", as the actions see it: token 1 is passed over whatever it holds.
// It refers to the caller's token list and must not outlive it.
struct Line_Value {
  const QStringList& tokens;
  QString value;  // tokens 2 onwards, each followed by one space

  // Drops the blank that was added after the last token; blanks inside a name stay.
  QString Font_Name() const { return value.left(value.size() - 1); }
  double Number() const { return Text_To_Double(value); }
  std::int16_t Whole() const { return Text_To_Int16(value); }
  bool Truth() const { return Text_To_Truth(value); }
  QString Colour() const {
    if (tokens.size() < 5) throw VbError(VbError::Subscript, "a colour needs three numbers");
    return Colour_Text(Make_Colour(Text_To_Int16(tokens[2]), Text_To_Int16(tokens[3]), Text_To_Int16(tokens[4])));
  }
};

using Key_Action = std::function<void(MenuStyle&, const Line_Value&, double& shade)>;

// Every key of the style file; the first entry of a key wins.
const QHash<QString, Key_Action>& Key_Actions() {
  // Built at the first call and kept. Keys must be in upper case here, because the lookup turns
  // the file's key to upper case first.
  static const QHash<QString, Key_Action> actions = [] {
    QHash<QString, Key_Action> a;
    auto add = [&a](std::initializer_list<const char*> keys, Key_Action action) {
      for (const char* key : keys) {
        const QString k = QString::fromUtf8(key);
        if (!a.contains(k)) a.insert(k, action);
      }
    };
    using S = MenuStyle;
    using V = Line_Value;
    // The six text blocks share the same six suffixes; the member pointer tells the shared actions
    // which font to write, so "AKTIIVIVALIKKOTXT.FONTSIZE" ends in Active_Menu_Text.Size.
    const std::pair<const char*, MenuFont MenuStyle::*> blocks[] = {
        {"VALIKKOTXT.", &S::Menu_Text},
        {"HARJOITUSTXT.", &S::Exercise_Text},
        {"PASSIIVIVALIKKOTXT.", &S::Passive_Menu_Text},
        {"PASSIIVIHARJOITUSTXT.", &S::Passive_Exercise_Text},
        {"AKTIIVIHARJOITUSTXT.", &S::Active_Exercise_Text},
        {"AKTIIVIVALIKKOTXT.", &S::Active_Menu_Text}};
    for (const auto& [prefix, member] : blocks) {
      const auto font = member;  // a copy: a structured binding cannot be captured by every compiler
      const std::string p = prefix;
      auto key = [&p](const char* suffix) { return p + suffix; };
      const std::string name = key("FONTNAME"), size = key("FONTSIZE"), bold = key("FONTBOLD"),
                        italic = key("FONTITALIC"), underline = key("FONTUNDERLINE"), colour = key("FONTCOLOR");
      add({name.c_str()}, [font](S& s, const V& v, double&) { (s.*font).Name = v.Font_Name(); });
      add({size.c_str()}, [font](S& s, const V& v, double&) { (s.*font).Size = v.Number(); });
      add({bold.c_str()}, [font](S& s, const V& v, double&) { (s.*font).Bold = v.Truth(); });
      add({italic.c_str()}, [font](S& s, const V& v, double&) { (s.*font).Italic = v.Truth(); });
      add({underline.c_str()}, [font](S& s, const V& v, double&) { (s.*font).Underline = v.Truth(); });
      add({colour.c_str()}, [font](S& s, const V& v, double&) { (s.*font).Colour = v.Colour(); });
    }

    // Shorter keys for fields the VALIKKOTXT. block also sets; if a file gives both, the later
    // line stands.
    add({"FONT", "FONTNAME", "TXT.FONTNAME"}, [](S& s, const V& v, double&) { s.Menu_Text.Name = v.Font_Name(); });
    add({"FONTSIZE", "TXT.FONTSIZE"}, [](S& s, const V& v, double&) { s.Menu_Text.Size = v.Number(); });
    add({"TXT.COLOR", "TXTCOLOR"}, [](S& s, const V& v, double&) { s.Menu_Text.Colour = v.Colour(); });
    add({"HARJOITUSTXTCOLOR", "HARJOITUSTXT.COLOR"},
        [](S& s, const V& v, double&) { s.Exercise_Text.Colour = v.Colour(); });
    add({"PASSIIVITXT.FONTCOLOR"}, [](S& s, const V& v, double&) { s.Passive_Menu_Text.Colour = v.Colour(); });
    add({"PASSIIVITXT.FONTBOLD"}, [](S& s, const V& v, double&) { s.Passive_Menu_Text.Bold = v.Truth(); });
    add({"PASSIIVITXTCOLOR"}, [](S& s, const V& v, double&) {
      s.Passive_Exercise_Text.Colour = v.Colour();
      s.Passive_Menu_Text.Colour = v.Colour();
    });
    // The active exercise text is not set here; the completion hands it this colour unless it has
    // its own.
    add({"AKTIIVITXT.FONTCOLOR", "AKTIIVITXTCOLOR"},
        [](S& s, const V& v, double&) { s.Active_Menu_Text.Colour = v.Colour(); });
    add({"AKTIIVITXT.FONTBOLD"}, [](S& s, const V& v, double&) { s.Active_Menu_Text.Bold = v.Truth(); });
    add({"AKTIIVIBOLD"}, [](S& s, const V& v, double&) {
      s.Active_Menu_Text.Bold = v.Truth();
      s.Active_Exercise_Text.Bold = v.Truth();
    });

    add({"VALIKKO", "VALIKKOCOLOR", "COLOR"}, [](S& s, const V& v, double&) { s.Menu_Colour = v.Colour(); });
    add({"HARJOITUS", "HARJOITUSCOLOR", "HARJOITUSCOLOR(0)"},
        [](S& s, const V& v, double&) { s.Exercise_Colours[0] = v.Colour(); });
    add({"HARJOITUSCOLOR(1)"}, [](S& s, const V& v, double&) { s.Exercise_Colours[1] = v.Colour(); });
    add({"HARJOITUSCOLOR(2)"}, [](S& s, const V& v, double&) { s.Exercise_Colours[2] = v.Colour(); });
    add({"PASSIIVIVALIKKOCOLOR", "PASSIIVICOLOR"},
        [](S& s, const V& v, double&) { s.Passive_Menu_Colour = v.Colour(); });
    add({"PASSIIVIHARJOITUSCOLOR", "PASSIIVIHARJOITUSCOLOR(0)"},
        [](S& s, const V& v, double&) { s.Passive_Exercise_Colours[0] = v.Colour(); });
    add({"PASSIIVIHARJOITUSCOLOR(1)"}, [](S& s, const V& v, double&) { s.Passive_Exercise_Colours[1] = v.Colour(); });
    add({"PASSIIVIHARJOITUSCOLOR(2)"}, [](S& s, const V& v, double&) { s.Passive_Exercise_Colours[2] = v.Colour(); });
    // Filling all three levels leaves none unset, so the completion does not shade levels 1 and 2
    // from level 0.
    add({"PASSIIVI"}, [](S& s, const V& v, double&) {
      const QString c = v.Colour();
      s.Passive_Menu_Colour = c;
      s.Passive_Exercise_Colours = {c, c, c};
    });
    add({"AKTIIVIVALIKKOCOLOR", "AKTIIVICOLOR"}, [](S& s, const V& v, double&) { s.Active_Menu_Colour = v.Colour(); });
    add({"VALINTA"}, [](S& s, const V& v, double&) {
      s.Active_Menu_Colour = v.Colour();
      s.Active_Exercise_Colour = v.Colour();
    });
    add({"AKTIIVIHARJOITUSCOLOR"}, [](S& s, const V& v, double&) { s.Active_Exercise_Colour = v.Colour(); });
    add({"PASSIIVIVALINTA", "PASSIIVIAKTIIVIVALIKKOCOLOR", "PASSIIVIAKTIIVICOLOR"},
        [](S& s, const V& v, double&) { s.Passive_Active_Colour = v.Colour(); });

    add({"NIMI"}, [](S& s, const V& v, double&) { s.Name = v.value; });
    add({"LEFT"}, [](S& s, const V& v, double&) { s.Left = v.Whole(); });
    add({"TOP"}, [](S& s, const V& v, double&) { s.Top = v.Whole(); });
    add({"TULOSLEVEYS"}, [](S& s, const V& v, double&) { s.Result_Width = v.Whole(); });
    // Sets all four sides, so a line for a single side has to come after it to count.
    add({"MARGINAALI", "TXT.MARGINAALI"}, [](S& s, const V& v, double&) {
      const std::int16_t m = v.Whole();
      s.Margin_Left = s.Margin_Top = s.Margin_Right = s.Margin_Bottom = m;
    });
    add({"TXT.MARGINAALI.LEFT"}, [](S& s, const V& v, double&) { s.Margin_Left = v.Whole(); });
    add({"TXT.MARGINAALI.TOP"}, [](S& s, const V& v, double&) { s.Margin_Top = v.Whole(); });
    add({"TXT.MARGINAALI.RIGHT"}, [](S& s, const V& v, double&) { s.Margin_Right = v.Whole(); });
    add({"TXT.MARGINAALI.BOTTOM"}, [](S& s, const V& v, double&) { s.Margin_Bottom = v.Whole(); });
    // The step is no field of the style, so it leaves through the reference and is used by the
    // completion after the last line.
    add({"TASOSÄVYERO", "VÄMUKE"}, [](S&, const V& v, double& shade) { shade = platform::Val(v.value); });
    return a;
  }();
  return actions;
}

MenuStyle& Slot(std::int32_t slot) {
  if (!Menu_Styles.In_Range(slot)) throw VbError(VbError::Subscript, "menu style slot out of range");
  return Menu_Styles[slot];
}

}  // namespace

std::int32_t Make_Colour(std::int16_t red, std::int16_t green, std::int16_t blue) {
  auto cap = [](std::int16_t c) { return static_cast<std::int32_t>(c > 255 ? 255 : c); };
  return cap(red) + 256 * cap(green) + 65536 * cap(blue);
}

// Undoes the packing for values from 0 up: 14474460 gives 220 for each channel.
Colour_Channels Split_Colour(std::int32_t value) {
  return {static_cast<std::int16_t>(value % 256), static_cast<std::int16_t>((value / 256) % 256),
          static_cast<std::int16_t>((value & 0xFF0000) / 65536)};
}

std::int32_t Colour_Value(const QString& colour) { return platform::CLng(platform::Val(colour)); }

void Apply_Menu_Style_Lines(const VbArray<QString>& lines, std::int32_t slot) {
  MenuStyle& style = Slot(slot);
  // Without this reset, values of the slot's former style would show through where the file is
  // silent.
  style = MenuStyle{};
  double shade = kUnsetShadeStep;
  for (const QString& line : lines) {
    // The semicolon counts in the first column only. A key with a blank before it yields an empty
    // first token and matches nothing.
    if (line.startsWith(u';') || platform::Trim(line).isEmpty()) continue;
    // Empty parts are kept, so a second blank after the equals sign makes token 2 empty and moves
    // a colour's numbers one place on.
    const QStringList tokens = line.split(u' ');
    if (tokens.size() < 3) continue;
    Line_Value value{tokens, {}};
    for (int i = 2; i < tokens.size(); ++i) value.value += tokens[i] + u' ';
    const auto it = Key_Actions().constFind(tokens[0].toUpper());
    if (it != Key_Actions().constEnd()) (*it)(style, value, shade);
  }
  Complete_Menu_Style(style, shade);
}

void Load_Menu_Style(const QString& path, std::int32_t slot) {
  // Called for its range check alone, so a bad slot throws before the file is read.
  Slot(slot);
  Load_Program_Text_File(path, [slot](const VbArray<QString>& lines) { Apply_Menu_Style_Lines(lines, slot); });
}

// Works from the top down: later steps read colours, names and sizes settled above them, and
// moving one up could make it calculate from an unset -1. Values that were given are kept, except
// that bold, italic and underline may be switched on.
void Complete_Menu_Style(MenuStyle& s, double shade) {
  if (shade == kUnsetShadeStep) shade = 0.13;
  if (Unset(s.Menu_Colour)) s.Menu_Colour = Colour_Text(Make_Colour(220, 220, 220));
  if (Unset(s.Passive_Menu_Colour)) s.Passive_Menu_Colour = Colour_Text(Make_Colour(210, 210, 210));
  // The default grey of 220 is bright, so the active colour becomes 220 - 165 = 55 in each
  // channel.
  if (Unset(s.Active_Menu_Colour))
    s.Active_Menu_Colour = Bright(s.Menu_Colour) ? Darken(s.Menu_Colour, 0.75) : Lighten(s.Menu_Colour, 0.75);
  // A grey between active and passive: 55 and 210 give 132.5, cut to 132 per channel, and the mean
  // of the three serves for all of them.
  if (Unset(s.Passive_Active_Colour)) {
    const Colour_Channels a = Split_Colour(Colour_Value(s.Active_Menu_Colour));
    const Colour_Channels p = Split_Colour(Colour_Value(s.Passive_Menu_Colour));
    const auto half = [](int x, int y) { return platform::Int((x + y) / 2.0); };
    const auto v = static_cast<std::int16_t>(
        platform::Int((half(a.Red, p.Red) + half(a.Green, p.Green) + half(a.Blue, p.Blue)) / 3));
    s.Passive_Active_Colour = Colour_Text(Make_Colour(v, v, v));
  }
  if (Unset(s.Exercise_Colours[0])) s.Exercise_Colours[0] = Lighten(s.Menu_Colour, 0.4);
  if (Unset(s.Passive_Exercise_Colours[0])) {
    const Colour_Channels p = Split_Colour(Colour_Value(s.Passive_Menu_Colour));
    const Colour_Channels e = Split_Colour(Colour_Value(s.Exercise_Colours[0]));
    // Four parts passive menu colour to one part exercise colour: 210 and 234 give 1074 / 5 =
    // 214.8, cut to 214.
    const auto mix = [](int passive, int exercise) {
      return static_cast<std::int16_t>(platform::Int((4.0 * passive + exercise) / 5));
    };
    s.Passive_Exercise_Colours[0] =
        Colour_Text(Make_Colour(mix(p.Red, e.Red), mix(p.Green, e.Green), mix(p.Blue, e.Blue)));
  }
  // Each level one shade darker than the one before; the chain runs from level 0
  // whether or not level 1 was given.
  for (auto* levels : {&s.Exercise_Colours, &s.Passive_Exercise_Colours}) {
    // With a step of 0.13, a level 0 of 234 gives 204 and then 177; the second step starts from
    // the rounded 204.
    const QString first = Darken((*levels)[0], shade);
    const QString second = Darken(first, shade);
    if (Unset((*levels)[1])) (*levels)[1] = first;
    if (Unset((*levels)[2])) (*levels)[2] = second;
  }
  if (Unset(s.Active_Exercise_Colour)) s.Active_Exercise_Colour = s.Active_Menu_Colour;

  if (s.Menu_Text.Name == u"-1") s.Menu_Text.Name = QStringLiteral("Arial");
  for (MenuFont* f : {&s.Passive_Menu_Text, &s.Active_Menu_Text}) {
    if (f->Name == u"-1") f->Name = s.Menu_Text.Name;
  }
  if (s.Menu_Text.Size == -1) s.Menu_Text.Size = 8;
  for (MenuFont* f : {&s.Passive_Menu_Text, &s.Active_Menu_Text}) {
    if (f->Size == -1) f->Size = s.Menu_Text.Size;
    // These flags have no unset mark, so they can only be added: a bold menu text makes the
    // passive and active ones bold even if the file said otherwise. The exercise fonts do not take
    // them over.
    if (s.Menu_Text.Bold) f->Bold = true;
    if (s.Menu_Text.Italic) f->Italic = true;
    if (s.Menu_Text.Underline) f->Underline = true;
  }
  if (Unset(s.Passive_Menu_Text.Colour))
    s.Passive_Menu_Text.Colour =
        Bright(s.Passive_Menu_Colour) ? Darken(s.Passive_Menu_Colour, 0.25) : Lighten(s.Passive_Menu_Colour, 0.25);

  if (s.Exercise_Text.Name == u"-1") s.Exercise_Text.Name = s.Menu_Text.Name;
  for (MenuFont* f : {&s.Active_Exercise_Text, &s.Passive_Exercise_Text}) {
    if (f->Name == u"-1") f->Name = s.Exercise_Text.Name;
  }
  if (s.Exercise_Text.Size == -1) s.Exercise_Text.Size = s.Menu_Text.Size;
  // The active and passive sizes follow the menu text of the same state, although their names
  // above come from Exercise_Text.
  if (s.Active_Exercise_Text.Size == -1) s.Active_Exercise_Text.Size = s.Active_Menu_Text.Size;
  if (s.Passive_Exercise_Text.Size == -1) s.Passive_Exercise_Text.Size = s.Passive_Menu_Text.Size;
  if (Unset(s.Exercise_Text.Colour))
    s.Exercise_Text.Colour = Colour_Value(s.Menu_Colour) < kBrightLimit ? Darken(s.Menu_Colour, 0.8)
                                                                         : Lighten(s.Menu_Colour, 0.8);
  if (Unset(s.Active_Exercise_Text.Colour)) s.Active_Exercise_Text.Colour = s.Active_Menu_Text.Colour;
  if (Unset(s.Passive_Exercise_Text.Colour))
    s.Passive_Exercise_Text.Colour = Colour_Value(s.Exercise_Text.Colour) >= kBrightLimit
                                         ? Lighten(s.Exercise_Text.Colour, 0.3)
                                         : Darken(s.Exercise_Text.Colour, 0.3);
}

void Apply_Menu_Look_Lines(const VbArray<QString>& lines) {
  long long at = lines.LBound();
  // Hands out the lines one by one and throws when they run out, so a file that stops early is
  // caught at the read that misses a line.
  auto next = [&]() -> const QString& {
    if (!lines.In_Range(at)) throw VbError(VbError::PastEnd, "Input past end of file");
    return lines[at++];
  };
  Menu_Look_Group_Max = platform::CInt(platform::Val(next()));
  Menu_Look_Item_Max = platform::CInt(platform::Val(next()));
  // A group maximum of 2 means groups 0 to 2, so at least three count lines must still follow.
  // Both checks calculate in 64 bits and come before the arrays are sized.
  const std::int16_t groups = Menu_Look_Group_Max, items = Menu_Look_Item_Max;
  // Every group takes a count line, so a file shorter than that is cut short;
  // a table far larger than any look is a damaged count, not an allocation.
  if (groups + 1LL > lines.UBound() - at + 1) throw VbError(VbError::PastEnd, "Input past end of file");
  if ((groups + 1LL) * (items + 1LL) > kMost_Look_Cells) throw VbError(VbError::Subscript, "look table out of bounds");
  Menu_Look_Items.ReDim(0, groups, 0, items);
  Menu_Look_Counts.ReDim(0, groups);
  for (int g = 0; g <= groups; ++g) {
    const std::int16_t n = platform::CInt(platform::Val(next()));
    Menu_Look_Counts[g] = n;
    for (int i = 1; i <= n; ++i) {
      MenuLookItem item;
      item.Text = next();
      item.Number = platform::CInt(platform::Val(next()));
      item.Flag = next() == u"#TRUE#";
      Menu_Look_Items(g, i) = item;
    }
  }
  // Measures with the style slot in use, so the style has to be loaded first for its font and
  // margins to count.
  Set_Menu_Text_Size(Menu_Text_Size_Mode);
}

void Load_Menu_Look(const QString& path) {
  Load_Program_Text_File(path, Apply_Menu_Look_Lines);
}

void Set_Menu_Text_Size(std::int32_t mode) {
  // Another mode than these three leaves the factor at 0; no row then fits, and the search ends at
  // its fallback size.
  double factor = 0;
  if (mode == -1) factor = Menu_Text_Factor_Small;
  else if (mode == 0) factor = Menu_Text_Factor_Default;
  else if (mode == 1) factor = Menu_Text_Factor_Large;
  const std::int16_t target = platform::CInt(Menu_Area_Height * factor);

  MenuStyle& style = Slot(Menu_Style_Slot);
  double size = style.Menu_Text.Size;
  // Above the largest size the result is the largest one whatever the text
  // measures there; whole steps down to that range change nothing but the time.
  if (size > Menu_Font_Size_Max + 1) size -= std::floor(size - (Menu_Font_Size_Max + 1));
  for (;;) {
    QFont font(style.Menu_Text.Name);
    font.setPointSizeF(std::max(size, 1.0));
    const int h = platform::Current_Text_Measure().Label_Size(QStringLiteral("yÄ"), font, 0).height();
    // A 600 pixel area at 0.7 gives a target of 420. With margins of 6 above and below, a text 14
    // high fits (26 x 16 = 416) and one of 15 does not (432).
    if ((style.Margin_Top + h + style.Margin_Bottom) * 16 <= target) break;
    size -= 1;
    // Below 6 points the search gives up and takes 8, whether or not sixteen rows fit.
    if (size < 6) {
      size = 8;
      break;
    }
  }
  // The lower limit can raise a size that fitted, and the rows then outgrow their share.
  // std::clamp requires that the minimum does not exceed the maximum.
  size = std::clamp<double>(size, Menu_Font_Size_Min, Menu_Font_Size_Max);
  for (MenuFont* f : {&style.Menu_Text, &style.Exercise_Text, &style.Passive_Menu_Text, &style.Passive_Exercise_Text,
                      &style.Active_Exercise_Text, &style.Active_Menu_Text})
    f->Size = size;
}
