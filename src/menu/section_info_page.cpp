#include "menu/section_info_page.h"

#include "core/exercise_list.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "menu/main_menu_window.h"
#include "core/menu_data.h"
#include "platform/ansi.h"
#include "platform/rtf.h"
#include "platform/vb.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

std::int32_t Whole(double x) { return static_cast<std::int32_t>(platform::Round(x)); }

QString Escaped(const QString& text) { return QString::fromLatin1(platform::Rtf_Escape(text)); }

// A grade label centred in three characters.
QString Padded(const QString& label) {
  switch (label.size()) {
    case 0: return QStringLiteral("   ");
    case 1: return u' ' + label + u' ';
    case 2: return u' ' + label;
    default: return label;
  }
}

// The plain text of the section file as a rich-text box reads it, lines ending in CR LF.
QString Plain_Text_Of(const QString& text) {
  QTextDocument doc;
  platform::Read_Rtf(platform::Text_To_Ansi(text), doc);
  QString plain = doc.toPlainText();
  plain.replace(QChar::ParagraphSeparator, u'\n');
  plain.replace(QChar::LineSeparator, u'\n');
  plain.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return plain;
}

// Moving over the page hands the keyboard focus to the picture area.
class Page_Focus_Filter final : public QObject {
 public:
  Page_Focus_Filter(QWidget* page, QWidget* area) : QObject(page), area_(area) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove && area_ && area_->isEnabled() && area_->isVisible())
      area_->setFocus(Qt::MouseFocusReason);
    return false;
  }

 private:
  QWidget* area_;
};

}  // namespace

QString Section_Info_Page(std::int16_t course, std::int16_t section) {
  platform::VbArray<QString> lines;
  Read_Program_Text_File(lines, 1, Data_Folder, QStringLiteral("jksoinfo.poh"));
  QString page;
  for (int k = lines.LBound(); k <= lines.UBound(); ++k) page += lines[k];

  Read_Program_Text_File(lines, 1, Data_Folder, QString::number(course) + QString::number(section) + QStringLiteral(".jku"));
  QString intro;
  for (int k = lines.LBound(); k <= lines.UBound(); ++k) intro += lines[k] + QStringLiteral("\r\n");

  const CourseRecord& record = Course_Table[course];
  page.replace(QStringLiteral("<luokka>"), Escaped(record.Name));
  page.replace(QStringLiteral(","), QStringLiteral("  - "));
  page.replace(QStringLiteral("<jakso>"), Escaped(record.Section_Names[section]));

  std::int32_t v[21] = {};
  std::int32_t sum = 0, count = 0;
  for (int n = 1; n <= 20; ++n) {
    v[n] = Whole(Exercise_Score(Course_Exercise_Array(course, section, n).Number));
    if (v[n] >= 1) {
      sum += v[n];
      ++count;
    }
  }
  const std::int32_t mean = count == 0 ? 0 : Whole(static_cast<double>(sum) / count);
  page.replace(QStringLiteral("<arvosana>"), Escaped(Grade_For_Value(mean)));

  for (int n = 1; n <= 20; ++n) {
    const QString number = QString::number(n);
    page.replace(QStringLiteral("<numero") + number + u'>', Escaped(Padded(Grade_For_Value(v[n]))));
    page.replace(QStringLiteral("<harjoitusarvosana") + number + u'>',
                 (n < 10 ? QStringLiteral(" ") : QString()) + number + u'.');
    page.replace(QStringLiteral("<harjoitusnimi") + number + u'>',
                 Escaped(Course_Exercise_Array(course, section, n).Name));
  }

  // A space ends the control word, so a text beginning with a digit stays text.
  page.replace(QStringLiteral("<jaksoinfo>"), QStringLiteral("\\b0 ") + Escaped(Plain_Text_Of(intro)));
  return page;
}

void Fill_Section_Info_Page(frmPaavalikko& menu) {
  QTextEdit* page = menu.rtTietoisku;
  if (!page) return;
  const QString text = Section_Info_Page(menu.Menu_Course, menu.Menu_Section);
  platform::Read_Rtf(platform::Text_To_Ansi(text), *page->document());
  // The box's caret was carried along by the reading to the text's end and
  // would scroll the page there: it opens at its top.
  page->moveCursor(QTextCursor::Start);
  page->verticalScrollBar()->setValue(0);
  if (!page->property("FocusToArea").toBool()) {
    page->setProperty("FocusToArea", true);
    page->viewport()->setMouseTracking(true);
    page->viewport()->installEventFilter(new Page_Focus_Filter(page, menu.aluePic));
  }
}

