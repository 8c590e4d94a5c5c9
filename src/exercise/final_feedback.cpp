/*
 * Compares the points in row 0 of the score table with the learner's best stored result and shows
 * a message, the points and a randomly drawn feedback text in a window. Load_Feedback_Texts must
 * have filled Feedback_Texts before a row can be drawn; without a fitting row the neutral text
 * stands in and no clip field is made. Count_Feedback_Categories works on the lines that
 * Load_Cumulative_Feedback read, so it comes after it. The two byte functions at the end go the
 * other way and turn rows or lines into enciphered file bytes.
 */
#include "exercise/final_feedback.h"

#include "content/package_pictures.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/menu_data.h"
#include "core/program_settings.h"
#include "core/rich_text_format.h"
#include "core/text_files.h"
#include "exercise/aid_services.h"
#include "exercise/data_text_writer.h"
#include "exercise/message_window.h"
#include "exercise/score_items.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <stdexcept>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Writes out only on success, so a failed call leaves the caller's value alone. The range is
// checked on the rounded number before the conversion to 16 bits: "32767.4" passes, while "40000",
// an empty text or "inf" is refused.
bool Whole_Number(const QString& text, std::int16_t& out) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v) || !platform::Fits_Int16(std::llround(v))) return false;
  out = platform::CInt(v);
  return true;
}

// A whole number by rounding halves to even, kept inside the points' range.
long long Whole_Points(double value) {
  // NaN must be caught here, because std::clamp would let it through to the integer cast. The
  // clamp keeps that cast in range for huge values.
  if (!std::isfinite(value)) return 0;
  return static_cast<long long>(platform::Round(std::clamp(value, -1e9, 1e9)));
}

// The grade scale loaded for the learner, in file order.
QList<Grade_Step> Grade_Scale() {
  // Stops at the first index missing from either array, so a threshold without a label is left
  // out. An empty list means that no grade can be told.
  QList<Grade_Step> steps;
  for (int i = 1; Grade_Thresholds.In_Range(i) && Grade_Labels.In_Range(i); ++i)
    steps.push_back({static_cast<double>(Grade_Thresholds[i]), Grade_Labels[i]});
  return steps;
}

// The row drawn for the points, as the feedback always drew it: U candidates
// (the last row is never drawn), drawn again until one fits. When none of them
// fits, -1 at once instead of drawing for ever.
int Draw_Feedback_Row(long long points) {
  // With four rows UBound is 3, so rows 0 to 2 are the candidates. A table not yet allocated gives
  // -1, and the scan below then finds nothing.
  const int u = Feedback_Texts.Allocated() ? Feedback_Texts.UBound() : -1;
  // Both limits belong to the row: one of 50 to 70 fits 50 and 70 alike.
  auto fits = [&](int k) {
    const Feedback_Text_Row& r = Feedback_Texts[k];
    return !(r.Highest_Points < points || r.Lowest_Points > points);
  };
  // The draw below ends only by hitting a fitting row, so one must be known to exist before it
  // starts.
  bool any = false;
  for (int k = 0; k < u && !any; ++k) any = fits(k);
  if (!any) return -1;
  for (;;) {
    // A row that does not fit is thrown away and a new one drawn, which gives the fitting rows
    // equal chances wherever they stand in the table.
    const int k = static_cast<int>(platform::Int(platform::Generator().Rnd() * u));
    if (k >= 0 && k < u && fits(k)) return k;
  }
}

}  // namespace

// A file of five rows splits into pieces 0 to 5; rows 0 to 4 are kept, and Draw_Feedback_Row later
// draws among 0 to 3.
void Load_Feedback_Texts() {
  platform::VbArray<QString> lines;
  Read_Data_Text_File(lines, 1, Data_Folder, QStringLiteral("pal") + Product_Code + QStringLiteral(".khk"));
  // The piece after the last line break is no line.
  const int last = (lines.Allocated() ? lines.UBound() : 0) - 1;
  Feedback_Texts.ReDim(0, last);
  for (int i = 0; i <= last; ++i) {
    platform::VbArray<QString> f;
    Split_Text(platform::Trim(lines[i]), f, QStringLiteral(";"));
    Feedback_Text_Row& row = Feedback_Texts[i];
    // The numbers are read into locals first, so a line that fails halfway leaves no partial
    // values in the row.
    std::int16_t low = 0, high = 0, sound = 0;
    // A damaged line stays in its place but fits no points.
    if (f.Count() < 5 || !Whole_Number(f[2], low) || !Whole_Number(f[3], high) || !Whole_Number(f[4], sound)) {
      // The range 1 to 0 is empty: points of 1 or more lie above its highest value, and points of
      // 0 or less lie below its lowest.
      row = Feedback_Text_Row{};
      row.Lowest_Points = 1;
      row.Highest_Points = 0;
      continue;
    }
    // The order in the file is both texts, lowest, highest, sound, which differs from the order of
    // the struct's members. Feedback_File_Bytes must write the same order; fields after the fifth
    // are ignored.
    row.Text_1 = f[0];
    row.Text_2 = f[1];
    row.Lowest_Points = low;
    row.Highest_Points = high;
    row.Sound_Number = sound;
  }
}

void Load_Cumulative_Feedback() {
  Read_Data_Text_File(Cumulative_Feedback_Lines, 1, Data_Folder + QStringLiteral("KumuPal") + QStringLiteral(".khk"),
                      QString());
}

// Starts over on each call, with newly dimensioned arrays and a total of 0, so it can run again
// after the lines are reloaded.
void Count_Feedback_Categories() {
  Feedback_Category_Counts.ReDim(1, 6);
  Feedback_Category_Starts.ReDim(1, 6);
  Feedback_Category_Total = 0;
  for (const QString& line : Cumulative_Feedback_Lines) {
    // The test for an empty line must come before line[0] is read. Lines that begin with a
    // semicolon are not counted.
    if (line.isEmpty() || line.startsWith(u';')) continue;
    // Only the first character decides, so "12..." counts for category 1. A character that is no
    // digit gives -1 and falls out at the range check.
    const int category = line[0].digitValue();
    if (category < 1 || category > 6) continue;
    ++Feedback_Category_Counts[category];
    ++Feedback_Category_Total;
  }
  // Running sum of the categories before each one: counts of 3, 0 and 2 give the starts 0, 3 and
  // 3, and category 4 then starts at 5.
  std::int32_t before = 0;
  for (int c = 1; c <= 6; ++c) {
    Feedback_Category_Starts[c] = before;
    before += Feedback_Category_Counts[c];
  }
}

Feedback_Text Build_Final_Feedback() {
  const double earned = Score_Items.In_Range(0) ? Score_Items[0].Earned : 0.0;
  // Points are cut at 100 from above only, and the capped value serves the row draw, the grade and
  // the comparison alike.
  const long long points = std::min<long long>(Whole_Points(earned), 100);
  const int row = Draw_Feedback_Row(points);

  const bool grades = Result_Draw_Mode == 10;
  const QList<Grade_Step> scale = grades ? Grade_Scale() : QList<Grade_Step>{};
  QString head = QStringLiteral("Pisteet: ");
  for (const Grade_Step& step : scale) {
    // A threshold is the upper limit of its grade and the first one reached wins, so the scale has
    // to rise. With 40, 60 and 100, 55 points get the label of 60. Points above the last threshold
    // are shown without a grade.
    if (step.Threshold >= points) {
      head = QStringLiteral("Arvosana: ") + step.Label + QStringLiteral("  Pisteet: ");
      break;
    }
  }

  const std::int16_t n = Current_Exercise_Number;
  // An exercise number outside the stored arrays counts as never done: best 0, attempts 0.
  const double best = Learner_Data.Exercise_Scores.In_Range(n) ? Learner_Data.Exercise_Scores[n] : 0.0;
  const std::int32_t attempts = Learner_Data.Exercise_Attempts.In_Range(n) ? Learner_Data.Exercise_Attempts[n] : 0;
  const long long bestWhole = Whole_Points(best);

  QString bestLabel;
  if (!scale.isEmpty()) {
    // A best result above every threshold keeps the last label.
    bestLabel = scale.last().Label;
    for (const Grade_Step& step : scale) {
      if (step.Threshold >= best) {
        bestLabel = step.Label;
        break;
      }
    }
  }
  // Without grades the best result is told in points, never as an empty text.
  if (bestLabel.isEmpty()) bestLabel = QString::number(bestWhole) + QStringLiteral(" pistettä");

  const QString name = Learner_Data.Learner_Name;
  // A learner called "oletus", in any letter case, is addressed like one without a name.
  const bool named = !name.isEmpty() && name.toLower() != u"oletus";
  const QString a = QString::number(attempts);
  const QString twoBreaks = kCrLf + kCrLf;
  QString message, separator = twoBreaks;
  if (points > bestWhole) {
    // The stored attempts are taken not to include this one: with 2 stored, the text says "3.
    // kerran". The feedback must therefore be built before the attempt is counted. Adding 1LL
    // keeps the sum out of 32-bit overflow.
    if (named && attempts > 0)
      message = QStringLiteral("Hyvä ") + name + QStringLiteral(", teit harjoituksen ") + QString::number(attempts + 1LL) +
                QStringLiteral(". kerran ja onnistuit parantamaan tulostasi tässä harjoituksessa!");
    else if (named) {
      message = QStringLiteral("Teit tämän harjoituksen ensimmäisen kerran.");
      separator = kCrLf;
    } else if (attempts > 0)
      message = QStringLiteral("Hyvä, tämä harjoitus on tehty aikaisemmin ") + a +
                QStringLiteral(" kertaa ja onnistuit saamaan parhaan tuloksen tässä harjoituksessa!");
    else
      message = QStringLiteral("Tämä harjoitus tehtiin ensimmäisen kerran.");
  } else if (points < bestWhole) {
    message = named ? QStringLiteral("Et yltänyt tällä kertaa parhaan suorituksesi tasolle, joka on ") + bestLabel +
                          QStringLiteral(".")
                    : QStringLiteral("Tämä harjoitus on tehty aikaisemmin ") + a +
                          QStringLiteral(" kertaa ja paras tulos on tähän mennessä ") + bestLabel + QStringLiteral(".");
  } else {
    message = named ? QStringLiteral("Sait saman tuloksen kuin harjoituksen paras tulos.")
                    : QStringLiteral("Tämä harjoitus on tehty aikaisemmin ") + a +
                          QStringLiteral(" kertaa ja sait saman tuloksen kuin harjoituksen paras tulos.");
  }

  Feedback_Text out;
  out.Row = row;
  // These defaults stay when no row fits: the neutral text, an empty second line, and an empty
  // Field_Text that tells Show_Final_Feedback to make no field.
  QString line1 = Neutral_Feedback_Text, line2;
  if (row >= 0) {
    line1 = Feedback_Texts[row].Text_1;
    line2 = Feedback_Texts[row].Text_2;
    out.Field_Text = line1;
    out.Sound_Number = Feedback_Texts[row].Sound_Number;
  }
  // line1 goes in unchanged, so the text contains exactly the string that Field_Text holds for the
  // later field formatting.
  out.Text = message + separator + head + QString::number(points) + twoBreaks + line1 + kCrLf + line2;
  return out;
}

void Show_Final_Feedback(std::int16_t) {
  if (Aid_Window_Open != 0 || Final_Feedback_Shown != 0) return;
  // Created after the early return, so a refused call starts no session. As a local it lasts until
  // the function ends, past the showing of the window.
  Aid_Window_Session session;
  // Must come before Build_Final_Feedback, whose row draw takes its numbers from the shared
  // generator.
  platform::Reseed_From_Clock();

  frmPalaute& w = New_Message_Window();
  w.setWindowTitle(QStringLiteral(" Loppupalaute"));
  const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().size()
                                                        : QSize(800, 600);
  // On a screen of 1920 by 1080 pixels this gives 1152 by 540.
  w.Set_Size_Twips(0.6 * screen.width() * platform::kTwipsPerPixel, 0.5 * screen.height() * platform::kTwipsPerPixel);
  platform::TextControl& area = *w.TXpalaute;
  const int areaWidth = std::max(1, w.width() - platform::Twips_To_Pixels(500));
  area.setGeometry((w.width() - areaWidth) / 2, platform::Twips_To_Pixels(600), areaWidth,
                   std::max(1, w.height() - platform::Twips_To_Pixels(1500)));
  area.Clear();
  Set_Empty_Area_Font_Size(area, 40);
  area.show();
  w.TXohje->hide();
  // The area ends where the background does.
  area.resize(area.width(), std::max(1, w.IM_TAUSTA->height() - area.y()));
  // The window is not shown yet: lay the text out at the area's width now.
  area.Reformat();

  // The text goes into the area first and the field formatting second, since the field is made
  // from a line of that text.
  const Feedback_Text feedback = Build_Final_Feedback();
  Format_Feedback_Text(area, feedback.Text);
  if (!feedback.Field_Text.isEmpty()) {
    std::int16_t fieldKind = -1, closing = 0;
    std::int32_t colour = 0x8000;
    Format_Rich_Text_Ranges(area, feedback.Field_Text, feedback.Field_Text, -1, 0, fieldKind, colour, closing,
                            QString::number(feedback.Sound_Number), 0, 0);
  }

  Load_Package_Picture(w.IM_TAUSTA, Dialog_Picture_Package(), 2, QString(), 1, -1);
  w.update();

  // Set before the window is shown, so a call that arrives while it is open stops at the first
  // test.
  Final_Feedback_Shown = -1;
  session.Show_Window();
}

// Writes the rows in the form Load_Feedback_Texts reads. A separator inside a text would shift the
// fields or split the line, so it throws before any bytes are made. The line end after the last
// row yields the empty last piece that the loader drops.
QByteArray Feedback_File_Bytes(const QList<Feedback_Text_Row>& rows) {
  QStringList lines;
  for (const Feedback_Text_Row& r : rows) {
    for (const QString& t : {r.Text_1, r.Text_2})
      if (t.contains(u';') || t.contains(u'\r') || t.contains(u'\n'))
        throw std::invalid_argument("a feedback text holds a field or line separator: " + t.toStdString());
    lines << QStringList{r.Text_1, r.Text_2, QString::number(r.Lowest_Points), QString::number(r.Highest_Points),
                         QString::number(r.Sound_Number)}
                 .join(u';');
  }
  return Enciphered_Text_File_Bytes(lines, true);
}

QByteArray Cumulative_Feedback_Bytes(const QStringList& lines) { return Enciphered_Text_File_Bytes(lines, false); }
