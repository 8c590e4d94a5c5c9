/*
 * Runs the two-sided dictionary window: text typed in the Finnish or the Swedish box goes to the
 * search object, which fills the lists and boxes back through the view methods at the end. The box
 * colours are shared state: the white box tells the keys and clicks which side is active, and the
 * focus handlers swap the colours when a side takes over. The constructor builds the children and
 * ends with Form_Load; the first showing then runs Form_Activate, which puts the start word into a
 * box. Key presses and mouse clicks on the children come through eventFilter, with keys going on
 * to Key_Event and Form_KeyDown.
 */
#include "dictionary/dictionary_window.h"

#include "frame/window_kinds.h"
#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/sound_queue.h"
#include "core/display_settings.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "dictionary/dictionary_forms.h"
#include "dictionary/open_dictionary.h"
#include "exercise/message_window.h"
#include "frame/dialog_frame.h"
#include "frame/tooltip.h"
#include "platform/ansi.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

using dictionary::Entry;
using Side = Dictionary_Side;

namespace {

// The window's inside in pixels: the entry text's rows of the entry line lie
// in the sunken field of the frame's strip.
constexpr int kWidth = 660;
constexpr int kHeight = 199;
// The lower part of the window that the background picture leaves free: the picture gets 199 - 53
// = 146 rows, and the entry text at row 160 lies below it.
constexpr int kStripHeight = 53;

// The bars cross with 8 rows above and below the 6-row band (8 + 6 + 8 = 22). The grey outline
// keeps the white field visible on a light background; drawRect with a one-pixel pen covers one
// pixel more than its size, so 35 by 21 reaches the last column and row of the 36 by 22 picture.
QPixmap Finnish_Flag() {
  QPixmap flag(36, 22);
  flag.fill(Qt::white);
  QPainter p(&flag);
  p.fillRect(10, 0, 6, 22, QColor(0, 53, 128));
  p.fillRect(0, 8, 36, 6, QColor(0, 53, 128));
  p.setPen(QColor(120, 120, 120));
  p.drawRect(0, 0, 35, 21);
  return flag;
}

QPixmap Swedish_Flag() {
  QPixmap flag(36, 22);
  flag.fill(QColor(0, 106, 167));
  QPainter p(&flag);
  p.fillRect(10, 0, 6, 22, QColor(254, 204, 0));
  p.fillRect(0, 8, 36, 6, QColor(254, 204, 0));
  return flag;
}

// Red sits in the lowest byte, the reverse of QColor's usual hex order: 0xFF0000 gives red 0,
// green 0, blue 255.
QColor From_Bgr(std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Packs the modifiers as Shift 1, Ctrl 2 and Alt 4, so Ctrl with Shift gives 3. Form_KeyDown and
// Key_Event test single bits of this sum.
int Shift_Bits(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

// The children must all exist, and the signals and timer callbacks be in place, before Form_Load
// at the end, which sizes, colours and labels them.
frmSanakirja::frmSanakirja(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSanakirja"));
  Aid_Window(*this);
  // Closing only hides the window, so the same object can be shown again; showEvent relies on
  // activated_ surviving that.
  setAttribute(Qt::WA_DeleteOnClose, false);
  IM_TAUSTA = new platform::ImageControl(this);
  IM_TAUSTA->setObjectName(QStringLiteral("IM_TAUSTA"));
  IM_TAUSTA->Set_Stretch(true);
  Suomenlippu = new QLabel(this);
  Suomenlippu->setObjectName(QStringLiteral("Suomenlippu"));
  Englanninlippu = new QLabel(this);
  Englanninlippu->setObjectName(QStringLiteral("Englanninlippu"));
  Suomalainen_teksti = new QLineEdit(this);
  Suomalainen_teksti->setObjectName(QStringLiteral("Suomalainen_teksti"));
  Englantilainen_teksti = new QLineEdit(this);
  Englantilainen_teksti->setObjectName(QStringLiteral("Englantilainen_teksti"));
  Lista_suomi = new QListWidget(this);
  Lista_suomi->setObjectName(QStringLiteral("Lista_suomi"));
  Lista_englanti = new QListWidget(this);
  Lista_englanti->setObjectName(QStringLiteral("Lista_englanti"));
  SKinfo = new platform::TextControl(this);
  SKinfo->setObjectName(QStringLiteral("SKinfo"));
  Picture1 = new platform::PictureBox(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  // A child of Picture1: its coordinates count from that box's corner, and hiding Picture1 hides
  // it too.
  kuva = new platform::ImageControl(Picture1);
  kuva->setObjectName(QStringLiteral("kuva"));
  kuva->Set_Stretch(true);
  IM_poistu = new platform::PictureBox(this);
  IM_poistu->setObjectName(QStringLiteral("IM_poistu"));
  IM_SOITA = new platform::PictureBox(this);
  IM_SOITA->setObjectName(QStringLiteral("IM_SOITA"));
  IM_PALAA = new platform::PictureBox(this);
  IM_PALAA->setObjectName(QStringLiteral("IM_PALAA"));

  setFixedSize(kWidth, kHeight);
  Suomenlippu->setGeometry(8, 6, 36, 22);
  Suomalainen_teksti->setGeometry(50, 5, 200, 24);
  Englanninlippu->setGeometry(262, 6, 36, 22);
  Englantilainen_teksti->setGeometry(304, 5, 200, 24);
  Lista_suomi->setGeometry(8, 34, 242, 104);
  Lista_englanti->setGeometry(262, 34, 242, 104);
  Picture1->setGeometry(514, 5, 138, 133);
  kuva->setGeometry(2, 2, 134, 129);
  QFont font = Suomalainen_teksti->font();
  font.setPointSize(11);
  for (QWidget* w : {static_cast<QWidget*>(Suomalainen_teksti), static_cast<QWidget*>(Englantilainen_teksti),
                     static_cast<QWidget*>(Lista_suomi), static_cast<QWidget*>(Lista_englanti)})
    w->setFont(font);
  for (QLineEdit* box : {Suomalainen_teksti, Englantilainen_teksti}) {
    box->setMaxLength(Search_Box_Max_Length);
    box->setAutoFillBackground(true);
    box->installEventFilter(this);
  }
  // Both the list and its viewport are watched because Qt sends keys and focus changes to the list
  // itself but mouse events to the viewport.
  for (QListWidget* list : {Lista_suomi, Lista_englanti}) {
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
  }
  for (QWidget* w : {static_cast<QWidget*>(SKinfo), static_cast<QWidget*>(Suomenlippu),
                     static_cast<QWidget*>(Englanninlippu), static_cast<QWidget*>(IM_poistu),
                     static_cast<QWidget*>(IM_SOITA), static_cast<QWidget*>(IM_PALAA)})
    w->installEventFilter(this);
  // Without tracking, moves would arrive only while a button is held, and the pointer could not be
  // followed over the link.
  SKinfo->setMouseTracking(true);
  connect(Suomalainen_teksti, &QLineEdit::textChanged, this, [this] { search.Suomalainen_teksti_Change(); });
  connect(Englantilainen_teksti, &QLineEdit::textChanged, this, [this] { search.Englantilainen_teksti_Change(); });
  connect(SKinfo, &platform::TextControl::KeyDown, this, [](int& code, int) { code = 0; });
  // A left release over the text is turned into a character position, then into the field that
  // covers it. A negative position or field 0 means there is no link there. Only kind 1 is
  // followed, the kind Format_Dictionary_Entry gives the base form, with the entry number as its
  // data.
  connect(SKinfo, &platform::TextControl::MouseUp, this, [this](int button, int, long x, long y) {
    if (button != 1) return;
    const long at = SKinfo->CharacterAt(x, y);
    const int field = at < 0 ? 0 : SKinfo->FieldAtPosition(at);
    if (field != 0 && SKinfo->FieldKind(field) == 1) SKinfo_Link_Click(SKinfo->FieldData(field));
  });
  // Here a field of whatever kind counts as being over a link. The handler gets the pointer's
  // screen position, not the position inside the text.
  connect(SKinfo, &platform::TextControl::MouseMove, this, [this](int, int, long x, long y) {
    const long at = SKinfo->CharacterAt(x, y);
    SKinfo_Pointer_Move(QCursor::pos(), at >= 0 && SKinfo->FieldAtPosition(at) != 0);
  });
  Kuvakello.On_Timer = [this] { Kuvakello_Timer(); };
  NappiKello.On_Timer = [this] { NappiKello_Timer(); };
  Form_Load();
}

frmSanakirja::~frmSanakirja() {
  // The timers' callbacks hold a pointer to this window, so both are stopped before its members
  // are destroyed.
  Kuvakello.Set_Enabled(false);
  NappiKello.Set_Enabled(false);
}

// ------------------------------------------------------------ load and activation

void frmSanakirja::Form_Load() {
  Kuvakello.Set_Enabled(false);
  Kuvakello.Set_Interval(16);
  NappiKello.Set_Enabled(false);
  NappiKello.Set_Interval(300);
  // At 0 the two GotFocus handlers return at once, so focus moving during the set-up neither
  // recolours nor empties a box.
  search.Box_Switch_Allowed = 0;
  Sound_Stem_Folder = Sound_Folder;
  // The measuring label must use the entry text's font family, or the width it finds would not
  // tell whether the text fits on one line.
  lSovitus.Font_Name = SKinfo->font().family();
  lSovitus.Font_Size = 10;
  search.Foreign_Box_Busy = 0;
  // Nothing has been shown yet, so there is no sound number to play; F5 and the double click test
  // In_Range(1) before they read the array.
  Shown_Sound_Numbers.Erase();
  Dictionary_Pictures_On = -1;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    // Half the spare room goes on each side, counted from the corner of the usable screen area.
    // With 1920 by 1040 usable from 0,0, the window lands at (1920 - 660) / 2 = 630 and (1040 -
    // 199) / 2 = 420.
    move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
  }
  const QString suomi = QStringLiteral("Suomi").toLower();
  setWindowTitle(suomi + QStringLiteral(" - ") + Language_Section + QStringLiteral(" / ") + Language_Section +
                 QStringLiteral(" - ") + suomi + QStringLiteral("   sanakirja"));
  F_lippu = Finnish_Flag();
  Ruotsin_lippu = Swedish_Flag();
  // With another product code the label gets no picture here, but a click on it still moves the
  // focus to the Swedish box.
  if (Product_Code.toUpper() == u"QAL") Englanninlippu->setPixmap(Ruotsin_lippu);
  Suomenlippu->setPixmap(F_lippu);

  Install_Form_Tooltips(*this);
  Shared_Tooltip.Set_ToolText(IM_poistu, Get_Message_Text(221));
  Shared_Tooltip.Set_ToolText(IM_SOITA, Get_Message_Text(222));
  Shared_Tooltip.Set_ToolText(IM_PALAA, Get_Message_Text(223));
  Shared_Tooltip.Set_ToolText(SKinfo, Get_Message_Text(224));
  Shared_Tooltip.Set_ToolText(Suomalainen_teksti, Get_Message_Text(225));
  Shared_Tooltip.Set_ToolText(Englantilainen_teksti, Get_Message_Text(226));
  Link_Hint_Text = Get_Message_Text(224);

  IM_TAUSTA->setGeometry(0, 0, width(), height() - kStripHeight);
  // The picture covers the area of the boxes and lists, so it has to go to the bottom of the
  // stacking order or it would hide them.
  IM_TAUSTA->lower();
  Load_Package_Picture(IM_TAUSTA, Dialog_Picture_Package(), 1, QString(), 1, -1);

  SKinfo->SetEditMode(2);
  SKinfo->SetHideSelection(true);
  // The grey of the frame's field, on which the white labels and the blue link both read.
  SKinfo->SetBackColor(0x969696);
  // With sounds off the listen button is hidden and the entry text starts 57 pixels further left,
  // in its place. The right edge stays put: the width is 660 - 66 - 134 = 460 with the button and
  // 660 - 66 - 77 = 517 without. Format_Dictionary_Entry later changes only the top and height, so
  // the left edge and width chosen here remain.
  const bool soundsOn = Display_Settings.Sound_Settings.Sounds_On != 0;
  int left = 134;
  if (!soundsOn) {
    left = 77;
    Listen_Button_State = 2;
    IM_SOITA->hide();
  } else {
    Listen_Button_State = 0;
  }
  SKinfo->setGeometry(left, 2400 / 15, width() - 66 - left, platform::CInt(350 / 15.0));
  // Comes after Listen_Button_State is settled, since the button places are worked out from it.
  Place_Boxes();
  Set_Box_Colour(Side::Finnish, Box_Active_Colour);
  Set_Box_Colour(Side::Foreign, Box_Idle_Colour);
  Picture1->hide();
  Draw_Frame(0, Listen_Button_State, 2);
}

void frmSanakirja::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The box is filled at the first activation only: later the entry number
  // holds the shown picture's number.
  if (!activated_) {
    activated_ = true;
    Form_Activate();
  }
}

void frmSanakirja::Form_Activate() {
  // Chooses the starting side. In modes 1 and 2 the box switch is still 0 from Form_Load, so the
  // GotFocus call returns at once and the colours are set by hand.
  Shown_Picture_Number = 0;
  if (Dictionary_Pictures_On == -1) kuva->show();
  const std::int16_t n = Dictionary_Entry_Number;
  // Entry numbers run from 1. A number outside the table, 0 included, makes modes 1 and 2 use
  // Dictionary_Start_Word instead.
  const bool inTable = n >= 1 && n <= dictionary::Last_Entry();
  switch (Dictionary_Start_Mode) {
    case 1: {
      Suomalainen_teksti_GotFocus();
      Suomalainen_teksti->setFocus();
      Set_Box_Colour(Side::Finnish, Box_Active_Colour);
      Set_Box_Colour(Side::Foreign, Box_Idle_Colour);
      // Set last, because a changed text runs the search at once, and the colours must already
      // show which side is active. An empty start word leaves the empty box unchanged, and then no
      // search runs.
      Set_Box_Text(Side::Finnish, inTable ? platform::Trim(Entry(n).Finnish_Word) : Dictionary_Start_Word);
      break;
    }
    case 2: {
      Englantilainen_teksti_GotFocus();
      Englantilainen_teksti->setFocus();
      Set_Box_Colour(Side::Foreign, Box_Active_Colour);
      Set_Box_Colour(Side::Finnish, Box_Idle_Colour);
      QString word = Dictionary_Start_Word;
      if (inTable) {
        const QString fw = platform::Trim(Entry(n).Foreign_Word);
        // The box gets the word without its article, "hund" for "en hund". The length is capped at
        // 32767 because the routine takes it as a 16-bit number.
        word = Strip_Leading_Article(fw, platform::To_Int16(std::min<qsizetype>(fw.size(), 32767)));
      }
      Set_Box_Text(Side::Foreign, word);
      break;
    }
    default:
      // Must precede the GotFocus call, which otherwise does nothing. The Finnish box is already
      // white from Form_Load, so the handler only empties the Swedish box and leaves the lists
      // alone.
      search.Box_Switch_Allowed = -1;
      Suomalainen_teksti_GotFocus();
      Suomalainen_teksti->setFocus();
      Set_Box_Colour(Side::Finnish, Box_Active_Colour);
      break;
  }
  if (Dictionary_Pictures_On == -1) Kuvakello.Set_Enabled(true);
}

// ------------------------------------------------------------ keyboard

void frmSanakirja::Form_KeyDown(int& keyCode, int shift) {
  // Setting keyCode to 0 tells Key_Event that the key is used up; a code left as it was goes on to
  // the box. The codes are Windows virtual keys: 40 down, 38 up, 114 F3, 27 Esc, 116 F5.
  search.Scroll_Request = 0;
  const bool finnish = Is_White(Side::Finnish);
  const bool foreign = Is_White(Side::Foreign);
  QLineEdit* white = finnish ? Suomalainen_teksti : Englantilainen_teksti;
  if (keyCode == 40 || keyCode == 38) {
    QWidget* focused = QApplication::focusWidget();
    // When the focus is outside both boxes, the first arrow press only brings it back to the
    // active box; the list moves at the next press.
    if (focused != Suomalainen_teksti && focused != Englantilainen_teksti) {
      white->setFocus();
      white->end(false);
      keyCode = 0;
      return;
    }
    white->end(false);
  }
  if (keyCode == 40) {
    search.Scroll_Down = -1;
    search.Scroll_Request = -1;
    if (finnish) {
      // List row r shows the entry in Dictionary_Window[r + 1]. With nothing selected row is -1,
      // so the down key picks row 0.
      const int n = Lista_suomi->count(), row = Selected_Row(Side::Finnish);
      if (n > 0 && row != n - 1) {
        Select_List_Row(Side::Finnish, row + 1);
      } else if (n > 0 && !Is_Last_Finnish_Entry(Dictionary_Window[row + 1])) {
        // At the bottom row the list scrolls by searching again from its second item: the old
        // first item drops out and a new one can appear at the end, where the selection is then
        // put.
        QString word = platform::Trim(Entry(Dictionary_Window[2]).Finnish_Word);
        search.hae_koti_sanastosta(word);
        Select_List_Row(Side::Finnish, Lista_suomi->count() - 1);
      }
    } else if (foreign) {
      // The Swedish list follows the entry numbers, so its end is found by comparing with
      // Last_Entry; the Finnish one follows the word index and has to ask that. Scrolling here
      // also needs a full list of 13 items.
      const int n = Lista_englanti->count(), row = Selected_Row(Side::Foreign);
      if (n > 0 && row != n - 1) {
        Select_List_Row(Side::Foreign, row + 1);
      } else if (n > 0 && Dictionary_Window[13] != 0 && Dictionary_Window[row + 1] < dictionary::Last_Entry()) {
        // (Stopping one entry earlier would keep the table's last word out of reach.)
        QString word = platform::Trim(Entry(Dictionary_Window[2]).Foreign_Word);
        // List flag 0 leaves Foreign_Match_List alone and keeps the search from jumping from a
        // form to its base form, which would throw the list elsewhere.
        search.hae_vieras_sanastosta(word, 0);
        Select_List_Row(Side::Foreign, Lista_englanti->count() - 1);
      }
    }
    keyCode = 0;
    // Put back so that the next typed letter runs an ordinary search and not a scroll step.
    search.Scroll_Request = 0;
    return;
  }
  if (keyCode == 38) {
    search.Scroll_Down = 0;
    if (finnish) {
      // With no row selected (-1) the up key does nothing; only row 0 leads to a new search.
      const int row = Selected_Row(Side::Finnish);
      if (Lista_suomi->count() > 0 && row > 0) {
        Select_List_Row(Side::Finnish, row - 1);
      } else if (row == 0 && !Is_First_Finnish_Entry(First_Match_Entry)) {
        // Element 0 holds the entry just before the first listed one, so searching for its word
        // brings that entry to the top.
        QString word = platform::Trim(Entry(Dictionary_Window[0]).Finnish_Word);
        search.hae_koti_sanastosta(word);
        Select_List_Row(Side::Finnish, 0);
      }
    } else if (foreign) {
      const int row = Selected_Row(Side::Foreign);
      if (Lista_englanti->count() > 0 && row > 0) {
        Select_List_Row(Side::Foreign, row - 1);
      } else if (row == 0 && First_Match_Entry > 1) {
        // The request must be set before the search, which reads it to move the list by one row.
        // Say the top row shows entry 40: element 0 then holds 39, and that entry's word is
        // searched. A first match of 1 has no predecessor, hence the test above.
        search.Scroll_Request = -1;
        QString word = platform::Trim(Entry(Dictionary_Window[0]).Foreign_Word);
        search.hae_vieras_sanastosta(word, 0);
        Select_List_Row(Side::Foreign, 0);
      }
    }
    keyCode = 0;
    search.Scroll_Request = 0;
    return;
  }
  // F3 only moves the focus to the other box; recolouring and emptying follow from the FocusIn
  // event, if the switch allows it.
  if (keyCode == 114) {
    (foreign ? Suomalainen_teksti : Englantilainen_teksti)->setFocus();
    keyCode = 0;
    return;
  }
  if (keyCode == 27) {
    // Hides the window, which is why Key_Event checks isVisible after this handler returns.
    done(0);
    keyCode = 0;
    return;
  }
  const bool listsEmpty = Lista_suomi->count() == 0 && Lista_englanti->count() == 0;
  // F5 plays the shown word: the Swedish side passes its first sound number, the Finnish side 0.
  // With both lists empty the key is not used up here.
  if (keyCode == 116 && !listsEmpty) {
    if (foreign && !finnish) {
      if (Shown_Sound_Numbers.In_Range(1)) Play_Word_Sound(Shown_Sound_Numbers[1]);
    } else if (finnish && !foreign) {
      Play_Word_Sound(0);
    }
    keyCode = 0;
    return;
  }
  // Ctrl combinations only note a character here and leave keyCode set, so that Key_Event goes on
  // and inserts it. An earlier pending character is dropped first.
  if (shift & 2) {
    Replace_Next_Key = 0;
    const bool caps = Key_Is_Toggled(20);
    const bool shifted = shift & 1;
    if (keyCode == 83) {
      Replacement_Character = 223;
      Replace_Next_Key = -1;
    } else if (keyCode == 67) {
      // Shift and Caps Lock cancel each other out: neither or both give the small ç (231), just
      // one of them the capital Ç (199). The œ and Œ below follow the same pattern with 156 and
      // 140.
      Replacement_Character = caps ? (shifted ? 231 : 199) : (shifted ? 199 : 231);
      Replace_Next_Key = -1;
    } else if (keyCode == 79 || keyCode == 111) {
      Replacement_Character = caps ? (shifted ? 156 : 140) : (shifted ? 140 : 156);
      Replace_Next_Key = -1;
    }
  }
}

void frmSanakirja::Form_KeyPress(int& keyAscii) {
  // Hands over the pending character and clears the flag in either case, so one Ctrl combination
  // yields one character at most.
  if (Replace_Next_Key == -1) keyAscii = Replacement_Character;
  Replace_Next_Key = 0;
}

void frmSanakirja::keyPressEvent(QKeyEvent* event) {
  // Receives the keys that reach the dialog itself; what Key_Event declines gets the dialog's
  // usual handling.
  if (!Key_Event(this, event)) QDialog::keyPressEvent(event);
}

// Every key reaches the window first: its keys are its own, then a box's.
bool frmSanakirja::Key_Event(QObject* watched, QKeyEvent* event) {
  // The result true means the key stops here, false that the watched control still gets it. A key
  // without a virtual code skips the window's own handling.
  int code = platform::Virtual_Key_Code(event->key());
  const int shift = Shift_Bits(event->modifiers());
  if (code != 0) {
    Form_KeyDown(code, shift);
    if (!isVisible() || code == 0) return true;
  }
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (Replace_Next_Key == -1) {
    int ascii = 0;
    Form_KeyPress(ascii);
    // Inserting at the caret changes the text and so runs the search, as typing does. When the key
    // came from something other than a box, the character is dropped but the key is still used up.
    if (box && ascii > 0) box->insert(QString(platform::Ansi_Char(ascii)));
    return true;
  }
  // Ctrl with a letter types nothing and copies nothing.
  if (shift & 2) return event->key() != Qt::Key_V && event->key() != Qt::Key_Control;
  // Enter empties the box, and taking the key keeps it from QDialog, which would press a default
  // button.
  if (box && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    box->clear();
    return true;
  }
  if (box && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) return false;
  return false;
}

// ------------------------------------------------------------ boxes and flags

void frmSanakirja::Suomalainen_teksti_GotFocus() {
  if (search.Box_Switch_Allowed != -1) return;
  // The old colour is saved before recolouring because it tells whether the side really changes. A
  // box that was already white only has the other box emptied; one that was idle also clears the
  // entry view, both boxes and both lists.
  search.Saved_Back_Colour = Box_Colour(Side::Finnish);
  Set_Box_Colour(Side::Finnish, Box_Active_Colour);
  Set_Box_Colour(Side::Foreign, Box_Idle_Colour);
  Set_Box_Text(Side::Foreign, QString());
  if (search.Saved_Back_Colour != Box_Active_Colour) {
    Clear_Entry_View();
    Set_Box_Text(Side::Foreign, QString());
    Set_Box_Text(Side::Finnish, QString());
    Clear_List(Side::Finnish);
    Clear_List(Side::Foreign);
  }
}

void frmSanakirja::Englantilainen_teksti_GotFocus() {
  if (search.Box_Switch_Allowed != -1) return;
  // Works as the Finnish handler does, except that the Swedish box keeps its own text when the
  // side changes.
  search.Saved_Back_Colour = Box_Colour(Side::Foreign);
  Set_Box_Colour(Side::Foreign, Box_Active_Colour);
  Set_Box_Colour(Side::Finnish, Box_Idle_Colour);
  Set_Box_Text(Side::Finnish, QString());
  if (search.Saved_Back_Colour != Box_Active_Colour) {
    Clear_Entry_View();
    Clear_List(Side::Finnish);
    Clear_List(Side::Foreign);
  }
}

void frmSanakirja::Clear_Entry_View() {
  SKinfo->Clear();
  kuva->Set_Picture(QImage());
  Picture1->hide();
  // The timers are stopped along with the view, so that no tick follows for an entry that is gone.
  Kuvakello.Set_Enabled(false);
  NappiKello.Set_Enabled(false);
}

// The change of side itself is done by the focus handler that this sets off.
void frmSanakirja::Suomenlippu_Click() { Suomalainen_teksti->setFocus(); }

void frmSanakirja::Englanninlippu_Click() { Englantilainen_teksti->setFocus(); }

// ------------------------------------------------------------ lists

void frmSanakirja::Lista_suomi_Click() {
  // A click handler can run with nothing selected, for instance after Select_List_Row with -1; the
  // shown entry then stays.
  if (Selected_Row(Side::Finnish) >= 0) Show_Finnish_Entry();
}

void frmSanakirja::Lista_suomi_DblClick() {
  if (!Is_White(Side::Foreign)) Play_Word_Sound(0);
}

void frmSanakirja::Lista_englanti_Click() {
  if (Selected_Row(Side::Foreign) >= 0) Show_Foreign_Entry();
}

void frmSanakirja::Lista_englanti_DblClick() {
  if (!Is_White(Side::Finnish) && Shown_Sound_Numbers.In_Range(1)) Play_Word_Sound(Shown_Sound_Numbers[1]);
}

// True when the list holds exactly this word, upper and lower case counted as different.
bool frmSanakirja::eiListalla(const QString& word, const QStringList& list) { return list.contains(word); }

bool frmSanakirja::Is_First_Finnish_Entry(std::int16_t entry) const {
  // The word index lists entry numbers in Finnish order from element 1, so the first Finnish word
  // need not be entry 1. An empty index gives false here and in the test for the last word.
  return Dictionary_Word_Index.In_Range(1) && entry == Dictionary_Word_Index[1];
}

bool frmSanakirja::Is_Last_Finnish_Entry(std::int16_t entry) const {
  return !Dictionary_Word_Index.Empty() && entry == Dictionary_Word_Index[Dictionary_Word_Index.UBound()];
}

// ------------------------------------------------------------ events of the controls

bool frmSanakirja::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress) return Key_Event(watched, static_cast<QKeyEvent*>(event));
  if (type == QEvent::ShortcutOverride) {
    // Ctrl+C and the like are the window's characters, not the box's clipboard.
    auto* key = static_cast<QKeyEvent*>(event);
    // An accepted override makes Qt deliver the combination as an ordinary KeyPress, which then
    // goes to Key_Event.
    if (key->modifiers() & Qt::ControlModifier) event->accept();
    return false;
  }
  if (type == QEvent::FocusIn) {
    if (watched == Suomalainen_teksti) Suomalainen_teksti_GotFocus();
    else if (watched == Englantilainen_teksti) Englantilainen_teksti_GotFocus();
    else if (watched == Lista_suomi) Lista_suomi_GotFocus();
    else if (watched == Lista_englanti) Lista_englanti_GotFocus();
    // False lets the control finish its own focus handling, such as showing the caret.
    return false;
  }
  // The cast is valid for mouse events only, so mouse may be read only once one of the three flags
  // below is known to be set.
  auto* mouse = static_cast<QMouseEvent*>(event);
  const bool press = type == QEvent::MouseButtonPress, release = type == QEvent::MouseButtonRelease;
  const bool dbl = type == QEvent::MouseButtonDblClick;
  for (Side side : {Side::Finnish, Side::Foreign}) {
    QListWidget* list = List(side);
    if (watched != list->viewport()) continue;
    if (!(press || release || dbl)) return false;
    // Other buttons are swallowed, and so are the left button's events at the end of the loop: the
    // list never handles a click itself, and row selection depends on the code here.
    if (mouse->button() != Qt::LeftButton) return true;
    const int row = list->indexAt(mouse->position().toPoint()).row();
    if (press) {
      // The clicked row is selected before the list's focus handler runs.
      if (row >= 0) Set_Selection_Silently(side, row);
      if (!list->hasFocus()) list->setFocus(Qt::MouseFocusReason);
    } else if (release) {
      // Counts as a click only when the release is over the selected row: pressing on row 3 and
      // letting go on row 5 shows nothing. Below the last item the row is -1.
      if (row >= 0 && row == Selected_Row(side)) {
        if (side == Side::Finnish) Lista_suomi_Click();
        else Lista_englanti_Click();
      }
    } else if (row >= 0) {
      if (side == Side::Finnish) Lista_suomi_DblClick();
      else Lista_englanti_DblClick();
    }
    return true;
  }
  // The flags act on release. The three buttons take both halves of the click, and the exit and
  // listen buttons also get the point of release, in their own coordinates.
  if ((press || release) && mouse->button() == Qt::LeftButton) {
    const QPoint p = mouse->position().toPoint();
    if (watched == Suomenlippu && release) Suomenlippu_Click();
    else if (watched == Englanninlippu && release) Englanninlippu_Click();
    else if (watched == IM_PALAA) press ? IM_PALAA_MouseDown() : IM_PALAA_MouseUp();
    else if (watched == IM_poistu) press ? IM_poistu_MouseDown() : IM_poistu_MouseUp(p.x(), p.y());
    else if (watched == IM_SOITA) press ? IM_SOITA_MouseDown() : IM_SOITA_MouseUp(p.x(), p.y());
    else return false;
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------ the view of the searches

QLineEdit* frmSanakirja::Box(Side side) const {
  return side == Side::Finnish ? Suomalainen_teksti : Englantilainen_teksti;
}

QListWidget* frmSanakirja::List(Side side) const { return side == Side::Finnish ? Lista_suomi : Lista_englanti; }

QString frmSanakirja::Box_Text(Side box) const { return Box(box)->text(); }

// A text that differs from the old one runs the change handler before this returns, so a search
// can start inside the call; the same text again starts none.
void frmSanakirja::Set_Box_Text(Side box, const QString& text) { Box(box)->setText(text); }

void frmSanakirja::Put_Caret_At_End(Side box) { Box(box)->end(false); }

std::int32_t frmSanakirja::Box_Colour(Side box) const { return colours_[static_cast<int>(box)]; }

// The number is kept beside the palette so that Box_Colour returns exactly what was set. The two
// must change together, or the side shown as active would differ from the one the handlers use.
void frmSanakirja::Set_Box_Colour(Side box, std::int32_t bgr) {
  colours_[static_cast<int>(box)] = bgr;
  QPalette p = Box(box)->palette();
  p.setColor(QPalette::Base, From_Bgr(bgr));
  Box(box)->setPalette(p);
}

void frmSanakirja::Repaint_Box(Side box) { Box(box)->update(); }

void frmSanakirja::Clear_List(Side list) {
  // The list's signals are held back while it is refilled; the click handler is called outright by
  // Select_List_Row instead.
  QSignalBlocker block(List(list));
  List(list)->clear();
}

void frmSanakirja::Add_List_Item(Side list, const QString& item) {
  QSignalBlocker block(List(list));
  List(list)->addItem(item);
}

int frmSanakirja::List_Count(Side list) const { return List(list)->count(); }

int frmSanakirja::Selected_Row(Side side) const {
  const QListWidget* list = List(side);
  // Qt can keep a current row that is not selected, so both are checked; otherwise a row without
  // highlight would count as chosen.
  const int row = list->currentRow();
  return row >= 0 && list->item(row) && list->item(row)->isSelected() ? row : -1;
}

void frmSanakirja::Set_Selection_Silently(Side side, int row) {
  QListWidget* list = List(side);
  QSignalBlocker block(list);
  // A row outside the list clears both the selection and the current row. This also covers the
  // last row of an empty list, where count - 1 is -1.
  if (row < 0 || row >= list->count()) {
    list->clearSelection();
    list->setCurrentRow(-1);
  } else {
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  }
}

void frmSanakirja::Select_List_Row(Side side, int row) {
  // The selection must be in place first, since the click handler reads the row back through
  // Selected_Row and does nothing at -1.
  Set_Selection_Silently(side, row);
  if (side == Side::Finnish) Lista_suomi_Click();
  else Lista_englanti_Click();
}

// Keeps the current listen state, so a redraw does not bring back a listen button that was hidden
// because sounds are off.
void frmSanakirja::Redraw_Frame() { Draw_Frame(0, Listen_Button_State, 2); }

// The three boxes lie over their drawn buttons; the back button's place is
// taken whether or not it is offered, so it is there when the window offers it.
void frmSanakirja::Place_Boxes() {
  Place_Dialog_Frame_Boxes(*this, Dialog_Frame_Buttons(size(), 0, Listen_Button_State, 0, -1, 2));
}

void frmSanakirja::Draw_Frame(std::int16_t closeState, std::int16_t listenState, std::int16_t backState) {
  Draw_Dialog_Frame(closeState, listenState, backState, -1, *this, 2);
}
