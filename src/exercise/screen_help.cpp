/*
 * Puts together the help text for the screen in front and shows it in the message window at a font
 * size its longest word can bear. Show_Screen_Help opens the session, makes and sizes the window,
 * fetches the text, fits the font, formats the text and only then runs the window modally. The
 * text depends on the active window's name and, for exercises, on type and subtype, with the
 * exercise's own file placed first. The text area also serves as a converter for that file, so its
 * font size has to be set again afterwards.
 */
#include "exercise/screen_help.h"

#include "content/package_pictures.h"
#include "core/current_exercise.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "core/rich_text_format.h"
#include "core/text_files.h"
#include "exercise/aid_services.h"
#include "exercise/message_window.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/picture_box.h"
#include "platform/rtf.h"
#include "platform/text_control.h"
#include "platform/text_measure.h"
#include "platform/twips.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHelpFontSize = 40;

std::int32_t Main_Menu_Message(int menuState) {
  switch (menuState) {
    case 1: return 75;
    case 2: return 80;
    case 3: return 470;
    default: return 0;
  }
}

// The message of the window in front, and the exercise's help file before it.
QString Help_Text(platform::TextControl& area) {
  // The message window is made but not yet shown, so the active window is still the screen that
  // needs help.
  QWidget* active = QApplication::activeWindow();
  if (!active) return QString();
  const QString name = active->objectName();
  if (name == u"frmNopeuspeli") return Get_Message_Text(460);
  if (name == u"frmPäävalikko") {
    auto& state = Current_Aid_Services().menu_state;
    const std::int32_t number = Main_Menu_Message(state ? state() : 0);
    return number ? Get_Message_Text(number) : QString();
  }
  const std::int32_t number = Screen_Help_Message(Current_Exercise_Type, Current_Exercise_Subtype);
  QString text = number ? Get_Message_Text(number) : QString();
  QString file;
  if (Read_Exercise_Extra_Text(Current_Exercise_Number, file, QStringLiteral(".sa2"))) {
    // Loading the file into the area and reading it back strips its formatting, leaving plain text
    // to join to the message.
    area.Load(platform::Text_To_Ansi(file), 5);
    const QString plain = area.Text();
    area.Clear();
    Set_Empty_Area_Font_Size(area, kHelpFontSize);
    text = plain + QChar(10) + QChar(13) + text;
  }
  return text;
}

}  // namespace

// 0 means there is no message for the exercise. Type 3 with subtype 2 gives 240, while type 12
// with subtype 2 is not in its table and gives 0.
std::int32_t Screen_Help_Message(std::int16_t type, std::int16_t subtype) {
  auto by_subtype = [subtype](std::initializer_list<std::pair<int, std::int32_t>> table) -> std::int32_t {
    for (const auto& [s, m] : table)
      if (s == subtype) return m;
    return 0;
  };
  switch (type) {
    case 2: return 121;
    case 3: return by_subtype({{1, 131}, {2, 240}, {3, 390}, {4, 400}});
    case 5: return 111;
    case 6: return subtype == 1 ? 162 : 0;
    case 7: return subtype == 2 ? 164 : 0;
    case 12: return by_subtype({{1, 260}, {3, 420}, {4, 320}, {5, 440}});
    case 13: return 280;
    case 14: return 300;
    case 15: return 320;
    case 16: return by_subtype({{1, 330}, {2, 347}, {3, 348}});
    case 17: return by_subtype({{1, 350}, {2, 355}, {3, 356}});
    case 18: return by_subtype({{1, 360}, {2, 370}});
    default: return 0;
  }
}

// Length is counted in characters, not drawn width, and the earlier of two equal pieces is kept.
// Text without a blank comes back whole, trimmed.
QString Longest_Help_Word(const QString& text) {
  qsizetype blank = text.indexOf(u' ');
  if (blank < 0) return text.trimmed();
  QString longest;
  while (blank >= 0) {
    const qsizetype start = blank + 1;
    const qsizetype next = text.indexOf(u' ', start);
    const QString piece = text.mid(start, next < 0 ? -1 : next - start).trimmed();
    if (piece.size() > longest.size()) longest = piece;
    blank = next;
  }
  return longest;
}

// Searches the sizes start - k for the largest that fits, narrowing between the largest k found
// too wide and the smallest found to fit. If tries or time run out, the best fit measured so far
// is returned, or the last size if none fitted.
double Fitted_Help_Font_Size(double start, double room, const std::function<double(double)>& width, int tries,
                             std::chrono::milliseconds time) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + time;
  if (start <= Smallest_Help_Font_Size) return start;  // nothing to lower
  double measured = width(start);
  if (measured <= room) return start;
  // The sizes are start - k, k = 0 to last; last is the first at or below the smallest.
  const int last = static_cast<int>(std::ceil(start - Smallest_Help_Font_Size));
  int tooWide = 0;  // the largest k measured too wide
  int fits = -1;    // the smallest k measured to fit; -1 none yet
  double size = start;
  for (int n = 1; n < tries && Clock::now() < until; ++n) {
    // Assumes width grows in proportion to size: 6000 measured at size 40 with room for 4500 aims
    // at 30, so k is 10. A zero width or no room aims at 0, which leads to the smallest size still
    // open.
    const double aim = measured > 0 && room > 0 ? size * room / measured : 0;
    const int upper = fits < 0 ? last : fits - 1;
    // The lower bound makes each try a new size; the max keeps the bounds in order, as std::clamp
    // requires, when no size is left.
    const int k = std::clamp(static_cast<int>(std::ceil(std::clamp(start - aim, 0.0, double(last)))), tooWide + 1,
                             std::max(tooWide + 1, upper));
    if (k > upper) break;  // every size between is measured
    size = start - k;
    measured = width(size);
    if (measured <= room) fits = k;
    else tooWide = k;
    // Stops when even the last size is too wide, or when the fit lies right beside a size that is
    // too wide.
    if (tooWide == last || fits == tooWide + 1) break;
  }
  return start - (fits >= 0 ? fits : last);
}

void Show_Screen_Help() {
  // Checked before the session exists, because a session's destructor would clear the flag of the
  // window already open.
  if (Aid_Window_Open != 0) return;
  Aid_Window_Session session;

  frmPalaute& w = New_Message_Window();
  platform::TextControl& area = *w.TXohje;
  area.Clear();
  const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().size()
                                                        : QSize(800, 600);
  // Six tenths of the screen each way: 1920 pixels across give 1152.
  w.Set_Size_Twips(0.6 * screen.width() * platform::kTwipsPerPixel, 0.6 * screen.height() * platform::kTwipsPerPixel);
  w.setWindowTitle(QStringLiteral(" Näytön ohje"));
  w.TXpalaute->hide();
  area.show();
  Set_Empty_Area_Font_Size(area, kHelpFontSize);
  const int areaWidth = std::max(1, w.width() - platform::Twips_To_Pixels(1200));
  const int top = platform::Twips_To_Pixels(600);
  area.setGeometry((w.width() - areaWidth) / 2, top, areaWidth, std::max(1, w.IM_TAUSTA->height() - top));
  // The window is not shown yet: lay the text out at the area's width now.
  area.Reformat();

  QString text = Help_Text(area);
  // Done before the word search, so that a # separates words there too.
  text.replace(u'#', u' ');

  // The longest word must fit the area's width on its own.
  const QString word = Longest_Help_Word(text);
  QFont font(area.FontName());
  const double start = area.FontSize();
  // Each measurement changes the captured font, and the last size tried need not be the one
  // chosen; that is why the size is set again after the fit.
  auto width_twips = [&](double size) {
    font.setPointSizeF(size);
    return platform::Current_Text_Measure().Label_Size(word, font, 0).width() * platform::kTwipsPerPixel;
  };
  const double size = Fitted_Help_Font_Size(start, area.width() * platform::kTwipsPerPixel - 50, width_twips);
  font.setPointSizeF(size);
  w.Label1->setFont(font);
  w.Label1->setText(word);
  // Must come before the formatting, since it replaces the area's text with a single blank.
  if (size != start) Set_Empty_Area_Font_Size(area, size);
  Format_Feedback_Text(area, text);

  Load_Package_Picture(w.IM_TAUSTA, Dialog_Picture_Package(), 2, QString(), 1, -1);
  w.update();

  session.Show_Window();
}

// Plain text becomes RTF first, and SalaaTeksti then works on those bytes in place.
QByteArray Screen_Help_File_Bytes(const QString& text) {
  QTextDocument doc;
  doc.setPlainText(text);
  QByteArray bytes = platform::Write_Rtf(doc);
  platform::SalaaTeksti(bytes);
  return bytes;
}
