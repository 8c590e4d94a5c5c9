#include "app/gui_probe.h"

#include "content/sound_queue.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_play.h"
#include "exercises/dialogue/dialogue_screen.h"
#include "exercises/dictation/dictation_data.h"
#include "exercises/gapfill/gapfill_data.h"
#include "exercises/listening/big_picture_screen.h"
#include "exercises/listening/comprehension_screen.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/wordgames/hidden_word_data.h"
#include "exercises/wordgames/speed_game_screen.h"
#include "frame/bar_drawing.h"
#include "frame/bar_tables.h"
#include "frame/nappain.h"
#include "platform/gui_events.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {

QString Escaped(QString text) {
  text.replace(u'\\', QStringLiteral("\\\\"));
  text.replace(u'\t', QStringLiteral("\\t"));
  text.replace(u'\r', QStringLiteral("\\n"));
  text.replace(u'\n', QStringLiteral("\\n"));
  text.replace(QChar(0x2029), QStringLiteral("\\n"));
  return text;
}

void Print(const QStringList& fields) {
  std::fprintf(stderr, "lumora-gui\t%s\n", fields.join(u'\t').toUtf8().constData());
  std::fflush(stderr);
}

QStringList Rect_Fields(const QWidget& w, QRect local) {
  const QPoint at = w.mapToGlobal(local.topLeft());
  return {QString::number(at.x()), QString::number(at.y()), QString::number(local.width()),
          QString::number(local.height())};
}

QString Window_Name(const QWidget& window) {
  return window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className()) : window.objectName();
}

QString Window_Flags(const QWidget& window) {
  QString flags;
  if (window.isEnabled()) flags += u'e';
  if (window.isActiveWindow()) flags += u'a';
  if (window.windowHandle() && window.windowHandle()->isExposed()) flags += u'x';
  if (window.isModal() || QApplication::activeModalWidget() == &window) flags += u'm';
  return flags;
}

// The named ancestors of a control up to its window, joined with "/"; a control
// of a numbered row carries its number ("Näppäin[5]").
QString Control_Path(const QWidget& control) {
  QStringList names;
  for (const QWidget* w = &control; w && !w->isWindow(); w = w->parentWidget()) {
    if (w->objectName().isEmpty()) continue;
    const QVariant index = w->property("Index");
    names.prepend(index.isValid() ? QStringLiteral("%1[%2]").arg(w->objectName(), index.toString()) : w->objectName());
  }
  return names.join(u'/');
}

QString Control_Text(const QWidget& w) {
  if (auto* label = qobject_cast<const QLabel*>(&w)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(&w)) return edit->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&w)) return button->text();
  if (auto* text = qobject_cast<const platform::TextControl*>(&w)) return text->Text();
  if (auto* list = qobject_cast<const QListWidget*>(&w))  // the chosen entry, else the first
    return list->currentItem() ? list->currentItem()->text() : list->count() > 0 ? list->item(0)->text() : QString();
  if (auto* label = dynamic_cast<const platform::Label*>(&w)) return label->Caption();
  if (auto* button = dynamic_cast<const Nappain*>(&w)) return button->toptext();
  return {};
}

// A drawn button keeps its own enabled state beside the widget's.
bool Control_Enabled(const QWidget& w) {
  if (auto* button = dynamic_cast<const Nappain*>(&w)) return w.isEnabled() && button->Enabled();
  return w.isEnabled();
}

void Dump_Bar(const QWidget& window, const QString& name) {
  const QWidget* strip = window.findChild<QWidget*>(QString::fromLatin1(Button_Bar_Name));
  if (strip && strip->isVisible()) {
    for (int i = 1; i <= Bar_Button_Count; ++i) {
      const Bar_Button& b = Bar_Buttons[i];
      if (b.Right - b.Left < 3) continue;
      const QRect r(b.Left + 1, Button_Strip_Top + 1, b.Right - b.Left - 1, Button_Bar_Height - Button_Strip_Top - 2);
      Print(QStringList{QStringLiteral("bar"), name, QStringLiteral("button"), QString::number(i)} +
            Rect_Fields(*strip, r) + QStringList{QString::number(b.State), Escaped(b.Tip_Title)});
    }
    for (int i = 1; i <= Infobar_Button_Count; ++i) {
      const Bar_Object& b = Infobar_Buttons[i];
      if (b.Right - b.Left < 3) continue;
      const QRect r(b.Left + 1, 14, b.Right - b.Left - 1, Button_Strip_Top - 15);
      Print(QStringList{QStringLiteral("bar"), name, QStringLiteral("infobar"), QString::number(i)} +
            Rect_Fields(*strip, r) + QStringList{QString::number(b.State), Escaped(b.Tip_Title)});
    }
  }
  const QWidget* caption = window.findChild<QWidget*>(QString::fromLatin1(Caption_Bar_Name));
  if (caption && caption->isVisible()) {
    for (int i = 1; i <= Caption_Object_Count; ++i) {
      const Bar_Object& b = Caption_Objects[i];
      if (b.Right - b.Left < 3) continue;
      const QRect r(b.Left + 1, 1, b.Right - b.Left - 1, Caption_Bar_Height - 2);
      Print(QStringList{QStringLiteral("bar"), name, QStringLiteral("caption"), QString::number(i)} +
            Rect_Fields(*caption, r) + QStringList{QString::number(b.State), Escaped(b.Tip_Title)});
    }
  }
}

// The entries of an open pop-up menu, as "action" controls named by their text.
void Dump_Menu(const QMenu& menu, const QString& name) {
  for (QAction* a : menu.actions()) {
    const QRect r = menu.actionGeometry(a);
    if (!a->isVisible() || a->isSeparator() || r.isEmpty()) continue;
    QString flags;
    if (a->isEnabled()) flags += u'e';
    if (menu.activeAction() == a) flags += u'f';
    Print(QStringList{QStringLiteral("control"), name, QStringLiteral("action"), QStringLiteral("QAction")} +
          Rect_Fields(menu, r) + QStringList{flags, Escaped(a->text())});
  }
}

// What a crossword shows at its cursor: the cursor's place in its word, the
// word's length, its letters as shown ("_" for an empty cell) and its clue.
void Dump_Crossword(const QString& name) {
  using namespace crossword;
  const Placed_Word* word = Word_In_Slot(Cursor_Word());
  if (!word) return;
  int at = -1;
  QString shown;
  for (int i = 0; i < word->Word.size(); ++i) {
    const int c = Letter_Column(*word, i), r = Letter_Row(*word, i);
    if (c == crossword::Cursor_Col && r == crossword::Cursor_Row) at = i;
    const QString letter = Crossword_Grid(c, r).Shown.trimmed();
    shown += letter.isEmpty() ? QStringLiteral("_") : letter;
  }
  Print({QStringLiteral("state"), name, QStringLiteral("crossword"), QString::number(at),
         QString::number(word->Word.size()), Escaped(shown), Escaped(word->Clue)});
}

// The hidden-word grid as it is drawn on its box: columns, rows, a cell's
// width and height in pixels, and the letters row by row ("|" between rows,
// "." for a cell without a letter).
void Dump_Hidden_Words(const QWidget& window, const QString& name) {
  auto* box = window.findChild<platform::PictureBox*>(QStringLiteral("box"));
  if (!box || Cell_Size <= 0 || Grid_Columns <= 0 || Grid_Rows <= 0) return;
  const double perPixelX = box->Pixels_To_Scale_X(1) - box->Pixels_To_Scale_X(0);
  const double perPixelY = box->Pixels_To_Scale_Y(1) - box->Pixels_To_Scale_Y(0);
  if (perPixelX <= 0 || perPixelY <= 0) return;
  QStringList rows;
  for (int r = 0; r < Grid_Rows; ++r) {
    QString row;
    for (int c = 0; c < Grid_Columns; ++c) {
      const GridCell* cell = Grid_Cell(c, r);
      row += cell && cell->Cover_Mask > 0 && !cell->Letter.isEmpty() ? cell->Letter.left(1) : QStringLiteral(".");
    }
    rows << row;
  }
  Print({QStringLiteral("state"), name, QStringLiteral("hiddenword"), QString::number(Grid_Columns),
         QString::number(Grid_Rows), QString::number(Cell_Size / perPixelX, 'f', 2),
         QString::number(Cell_Size / perPixelY, 'f', 2), Escaped(rows.join(u'|'))});
}

// The buttons of a message box (Qt leaves them unnamed), as "button" controls
// with their texts.
void Dump_Message_Box_Buttons(const QMessageBox& box, const QString& name) {
  for (QAbstractButton* b : box.buttons()) {
    if (!b->isVisible()) continue;
    QString flags;
    if (b->isEnabled()) flags += u'e';
    if (b->hasFocus()) flags += u'f';
    Print(QStringList{QStringLiteral("control"), name, QStringLiteral("button"), QString::fromLatin1(b->metaObject()->className())} +
          Rect_Fields(*b, b->rect()) + QStringList{flags, Escaped(b->text())});
  }
}

// The comprehension screen's question as shown: the question's number (from 0),
// the option highlighted (from 0), its mark (0 none, 1 right, 2 wrong) and
// whether the mark is still showing before the screen goes on.
void Dump_Comprehension(const FrmYmmartaminen& screen, const QString& name) {
  Print({QStringLiteral("state"), name, QStringLiteral("comprehension"), QString::number(screen.Current_Question),
         QString::number(screen.Selected_Option), QString::number(screen.Option_Verdict),
         screen.TimerUusiTehtava.Enabled() ? QStringLiteral("1") : QStringLiteral("0")});
}

// The big picture as shown: its sub-type, whether the screen holds still (a
// right word being said or still queued, or a wrong pair shown red), the word
// label chosen and the place chosen.
void Dump_Big_Picture(const frmIsokuva& screen, const QString& name) {
  const bool holding = screen.Input_Locked() || screen.Timer1.Enabled() || Sound_Queue_Busy();
  Print({QStringLiteral("state"), name, QStringLiteral("bigpicture"), QString::number(screen.Subtype),
         holding ? QStringLiteral("1") : QStringLiteral("0"), QString::number(screen.Selected_Hint_Label),
         QString::number(screen.Current_Area)});
}

// The speed game as the child has seen it: whether a sequence runs, the balls
// lit so far in their order (0-4), how many of them have been pressed, and the
// points shown.
void Dump_Speed_Game(const frmNopeuspeli& game, const QString& name) {
  QString lit;
  for (int i = 0; i < game.Balls_Shown && game.Shown_Balls.In_Range(i); ++i) lit += QString::number(game.Shown_Balls[i]);
  Print({QStringLiteral("state"), name, QStringLiteral("speedgame"), game.Sequence_Running ? QStringLiteral("1") : QStringLiteral("0"),
         lit.isEmpty() ? QStringLiteral("-") : lit, QString::number(game.Balls_Pressed), QString::number(game.Game_Points)});
}

// The live gaps of a gap text as drawn: for each (named by its record) its first and
// last caret positions, whether it is answered right and active, its screen
// rectangle (from its first caret position to its last on the first line)
// and its text. Inline choices are gaps of their own.
void Dump_Gaps(const QWidget& window, const QString& name) {
  auto* text = window.findChild<platform::TextControl*>(QStringLiteral("TXa"));
  if (!text || !text->isVisible()) return;
  const QString all = text->Text();
  for (int r = Gap_Fields.LBound(); r <= Gap_Fields.UBound(); ++r) {
    const Gap_Field& g = Gap_Fields[r];
    if (g.Closed != 0 || g.End <= g.Start || g.End > all.size()) continue;
    const QRect a = text->Position_Rect(g.Start), b = text->Position_Rect(g.End);
    if (a.isNull()) continue;
    const int width = b.top() == a.top() ? std::max(1, b.left() - a.left()) : std::max(1, text->width() - a.left());
    QStringList fields{QStringLiteral("state"), name, QStringLiteral("gap%1").arg(r), QString::number(g.Start), QString::number(g.End),
                       QString::number(g.Answered_Right ? 1 : 0), QString::number(r == Active_Gap ? 1 : 0)};
    fields += Rect_Fields(*text, QRect(a.topLeft(), QSize(width, a.height())));
    fields << Escaped(all.mid(g.Start, g.End - g.Start));
    Print(fields);
  }
}

// The pictures a screen draws, by the number of their box: the dictation's
// "kuvaN" and the picture-word screen's "Im_kuvaN" (with the word the round
// asks there, empty once answered).
void Dump_Pictures(const QString& name) {
  if (name == QStringLiteral("frmSanelu")) {
    for (int i = 0; i < Dictation_Entry_Count && Dictation_List.In_Range(i); ++i)
      Print({QStringLiteral("state"), name, QStringLiteral("picture%1").arg(i),
             QString::number(Dictation_List[i].Picture_Number), Escaped(Dictation_List[i].Model_Text)});
  } else if (name == QStringLiteral("frmKuvasana")) {
    for (int i = 0; i < Round_Size && Picture_Word_Round.In_Range(i); ++i)
      Print({QStringLiteral("state"), name, QStringLiteral("picture%1").arg(i),
             QString::number(Picture_Word_Round[i].Picture_Number), Escaped(Picture_Word_Round[i].Picture_Text)});
  }
}

// The dialogue's current line and whether a choice is taken now: not while a
// wrong line flashes red, the next line is on its way or the screen closes.
void Dump_Dialogue(QWidget& window, const QString& name) {
  auto* screen = qobject_cast<frmDialogi*>(&window);
  if (!screen) return;
  const bool open = !screen->taimeri.Enabled() && !frmNappikuvat::Instance().Lopetuskello.Enabled();
  Print({QStringLiteral("state"), name, QStringLiteral("dialogue"), QString::number(screen->Current_Line),
         QString::number(open ? 1 : 0)});
}

void Dump(const QString& tag) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    const QString name = Window_Name(*window);
    // The window's own X window last, so that a run can hold the place the program reports
    // against the one the window system has.
    const QWindow* handle = window->windowHandle();
    Print(QStringList{QStringLiteral("window"), name} + Rect_Fields(*window, window->rect()) +
          QStringList{Window_Flags(*window), Escaped(window->windowTitle()),
                      QString::number(handle ? handle->winId() : 0)});
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || !w->isVisible() || w->window() != window) continue;
      QString flags;
      if (Control_Enabled(*w)) flags += u'e';
      if (w->hasFocus()) flags += u'f';
      Print(QStringList{QStringLiteral("control"), name, Control_Path(*w),
                        QString::fromLatin1(w->metaObject()->className())} +
            Rect_Fields(*w, w->rect()) + QStringList{flags, Escaped(Control_Text(*w))});
    }
    if (auto* menu = qobject_cast<QMenu*>(window)) Dump_Menu(*menu, name);
    if (auto* box = qobject_cast<QMessageBox*>(window)) Dump_Message_Box_Buttons(*box, name);
    if (name == QStringLiteral("frmIsoristikko")) Dump_Crossword(name);
    if (name == QStringLiteral("frmPiilosana")) Dump_Hidden_Words(*window, name);
    if (auto* game = qobject_cast<const frmNopeuspeli*>(window)) Dump_Speed_Game(*game, name);
    if (auto* screen = qobject_cast<const FrmYmmartaminen*>(window)) Dump_Comprehension(*screen, name);
    if (auto* screen = qobject_cast<const frmIsokuva*>(window)) Dump_Big_Picture(*screen, name);
    if (name == QStringLiteral("FrmAukko")) Dump_Gaps(*window, name);
    Dump_Pictures(name);
    if (name == QStringLiteral("frmDialogi")) Dump_Dialogue(*window, name);
    Dump_Bar(*window, name);
  }
  Print({QStringLiteral("end"), tag});
}

class Probe : public QObject {
 public:
  Probe() : notifier_(STDIN_FILENO, QSocketNotifier::Read, this) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read_Input(); });
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!platform::Is_Widget_Or_Window(watched)) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isWindow())
        Print({type == QEvent::Show ? QStringLiteral("shown") : QStringLiteral("hidden"), Window_Name(*w)});
    } else if (type == QEvent::WindowStateChange) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isWindow() && (w->windowState() & Qt::WindowMinimized))
        Print({QStringLiteral("minimised"), Window_Name(*w)});
    } else if (type == QEvent::Expose) {
      auto* handle = qobject_cast<QWindow*>(watched);
      if (handle && handle->isExposed())
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->windowHandle() == handle) Print({QStringLiteral("exposed"), Window_Name(*w)});
    }
    return false;
  }

 private:
  void Read_Input() {
    char chunk[512];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {  // the driver has gone: nothing more to answer
      notifier_.setEnabled(false);
      return;
    }
    pending_.append(chunk, static_cast<int>(n));
    for (int end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
      const QString line = QString::fromUtf8(pending_.left(end)).trimmed();
      pending_.remove(0, end + 1);
      if (line == QStringLiteral("dump") || line.startsWith(QStringLiteral("dump ")))
        Dump(line.mid(5).trimmed());
    }
  }

  QSocketNotifier notifier_;
  QByteArray pending_;
};

}  // namespace

void Gui_Probe_Install() {
  if (!qEnvironmentVariableIsSet("LUMORA_GUI_PROBE")) return;
  static Probe* probe = new Probe;
  (void)probe;
}
