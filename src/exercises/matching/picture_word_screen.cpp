/*
 * Runs the full-screen exercise in which word labels are matched to pictures by dragging, double
 * clicking or Enter. Form_Load chooses the round, fills the controls and lays them out; after that
 * the mouse handlers set Current_Picture and Current_Word_Position, and Check_Picture_Word_Answer
 * judges that pair, scores it and moves on to the next. One index i names the same entry in
 * Picture_Word_Round, Im_kuva, KuvaTeksti and LB_sana, while Label_Order turns a display position
 * into such an index. A solved entry is known by its emptied Word. Variant 3 has a listening phase
 * before its matching, and variants 4 and 5 hand layout and presses to handlers of their own.
 */
#include "exercises/matching/picture_word_screen.h"

#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/picture_processing.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/package_file_names.h"
#include "dictionary/open_dictionary.h"
#include "exercise/article_hint.h"
#include "exercise/help_view.h"
#include "exercise/score_items.h"
#include "exercise/screen_help.h"
#include "exercise/scoring.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_rules.h"
#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_lines.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/nappain.h"
#include "frame/tooltip.h"
#include "frame/wait_window.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/text_measure.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/window_manager.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QBitmap>
#include <QPixmap>
#include <QScreen>

namespace {

// A caption wider than its picture even at the smallest fitted size goes onto
// two lines, still within the picture, its bottom on the picture's bottom.
void Wrap_Caption_Into_Picture(platform::Label& caption, const QWidget& picture) {
  // Measures the caption as one line in its present font and border, so text, font and border must
  // be set before the call. The border is counted once for both lines: a height of 22 with border
  // style 1 gives 2 * (22 - 2) + 2 = 42, cut to the picture's height if that is less.
  const QSize one = platform::Current_Text_Measure().Label_Size(caption.Caption(), caption.Font(), caption.BorderStyle());
  if (one.width() <= caption.width()) return;
  const int border = 2 * caption.BorderStyle();
  const int height = std::min(2 * (one.height() - border) + border, picture.height());
  const int bottom = caption.y() + caption.height();
  caption.Set_WordWrap(true);
  caption.setGeometry(caption.x(), bottom - height, caption.width(), height);
}

constexpr std::uint32_t Green = 0x8000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0;
constexpr std::uint32_t Red = 192;

int R(double v) { return static_cast<int>(platform::Round(v)); }
int Px(double twips) { return platform::Twips_To_Pixels(twips); }

QString C() { return Format_Code(99, 0); }
QString Message(std::int32_t n) { return Get_Message_Text(n); }

// A control that AddTool does not accept gets its text through Set_ToolText instead, so the same
// control can be given a new tip later in the round.
void Set_Tip(QWidget* control, const QString& text) {
  if (!Shared_Tooltip.AddTool(control, text)) Shared_Tooltip.Set_ToolText(control, text);
}

platform::Label* New_Label(QWidget* parent, const QString& name) {
  auto* label = new platform::Label(parent);
  label->setObjectName(name);
  label->Set_FontName(QStringLiteral("Arial"));
  label->Set_FontBold(true);
  label->hide();
  return label;
}

// The arrow that marks the target picture: its tip at the top left.
QImage Pointer_Picture() {
  QImage image(30, 30, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath arrow;
  arrow.moveTo(1, 1);
  arrow.lineTo(19, 4);
  arrow.lineTo(13, 10);
  arrow.lineTo(28, 25);
  arrow.lineTo(25, 28);
  arrow.lineTo(10, 13);
  arrow.lineTo(4, 19);
  arrow.closeSubpath();
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(230, 0, 0));
  p.drawPath(arrow);
  return image;
}

// Gives the item behind round entry i. Item numbers count from 1, so 0 means no item. A miss
// returns one shared empty item by reference: callers can read its fields without a test, but must
// not write to it, since later misses would see the change.
PictureWordItem& Item_Of(int i) {
  static PictureWordItem none;
  if (!Picture_Word_Round.In_Range(i)) return none;
  const int k = Picture_Word_Round[i].Item_Number;
  return Picture_Word_Items.In_Range(k) && k >= 1 ? Picture_Word_Items[k] : none;
}

}  // namespace

frmKuvasana::frmKuvasana() {
  setObjectName(QStringLiteral("frmKuvasana"));
  pohja = new platform::PictureBox(this);
  pohja->setObjectName(QStringLiteral("pohja"));
  pohja->Set_BorderStyle(0);
  // Without tracking Qt reports moves only while a button is held, and the info line and bars need
  // the plain moves too.
  pohja->setMouseTracking(true);
  pohja->installEventFilter(this);
  kuvaosoitin = new platform::ImageControl(pohja);
  kuvaosoitin->setObjectName(QStringLiteral("kuvaosoitin"));
  kuvaosoitin->Set_Picture(Pointer_Picture());
  kuvaosoitin->setFixedSize(Pointer_Picture().size());
  // Only the arrow itself covers the picture under it.
  kuvaosoitin->setMask(QPixmap::fromImage(Pointer_Picture()).mask());
  // Presses and moves over the arrow go on to what lies beneath it, so the pointer does not block
  // the picture it marks.
  kuvaosoitin->setAttribute(Qt::WA_TransparentForMouseEvents);
  kuvaosoitin->hide();
  for (int k = 0; k < 2; ++k) {
    auto* line = new QFrame(pohja);
    line->setObjectName(QStringLiteral("pohjan_erotinviiva%1").arg(k));
    line->setStyleSheet(QStringLiteral("background: #606060;"));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->hide();
    pohjan_erotinviiva[k] = line;
  }
  // LB0 serves as a ruler: the layout sets its font and caption and reads back Width and Height.
  // Those are pixels, so they are multiplied by kTwipsPerPixel before they meet layout values in
  // twips.
  LB0.Font_Name = QStringLiteral("Arial");
  LB0.Font_Bold = true;
  LB0.Auto_Size = true;
  // Works with whatever Round_Size holds now; Prepare_Round calls it again once the round is
  // chosen. At least element 0 exists after this.
  Create_Round_Controls();
  Make_Answer_Controls();
  setFocusPolicy(Qt::StrongFocus);
}

frmKuvasana::~frmKuvasana() {
  // A load that failed half-way leaves no phase behind either.
  Form_Unload();
}

// ---- load --------------------------------------------------------------------

bool frmKuvasana::Form_Load() {
  // -1 marks the screen as open and Form_Unload puts 0 back. Enter, help and listening do nothing
  // unless the value is -1.
  Picture_Word_Screen_Open = -1;
  Picture_Word_Match_Phase = Current_Exercise_Subtype == 3 ? 0 : -1;
  Lausuntakello.Set_Enabled(false);
  Listening.Listening_State = 2;
  Listening.Replay_Count = 0;
  Listening.Heard_Count = 0;
  Answered_Picture_Count = 0;
  Wrong_Answer_Count = 0;
  Right_Answer_Count = 0;
  Picture_Word_Back_Colour = 0xC0FFC0;
  pohja->Set_BackColor(Picture_Word_Back_Colour);
  Current_Word_Colour = 0xFF0000;
  Wait_Dialog.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1, QStringLiteral("-1"));
  // An empty round ends the load here, before Set_Score_Weights divides by Round_Size and the
  // layout reads the first picture box. The wait window is closed on this path as well as at the
  // end.
  if (!Prepare_Round()) {
    Wait_Dialog.Sulje(1);
    Form_Unload();
    Set_Load_Failure(QStringLiteral("Kuvasanaharjoitusta ei saatu ladattua."),
                     QStringLiteral("kuvasanaharjoituksessa ei ole kierrokseen kelpaavaa sanaa"));
    return false;
  }
  Wait_Dialog.Vaihda(20, QStringLiteral("-1"));
  Install_Form_Tooltips(*this);
  // Copied only now, so code that also runs earlier, such as Prepare_Round, reads
  // Current_Exercise_Subtype. The weights, captions and layout below read the variant and must
  // come after this line.
  Picture_Word_Variant = Current_Exercise_Subtype;
  Set_Score_Weights();
  if (Picture_Word_Variant == 2) Split_Marked_Words();
  Wait_Dialog.Vaihda(40, QStringLiteral("-1"));
  // The order matters: filling decides which controls are shown, resizing gives the board its
  // measures, and the layout reads both, skipping hidden labels and scaling the pictures to the
  // board.
  Fill_Round_Controls();
  Resize_Picture_Word_Screen();
  Wait_Dialog.Vaihda(60, QStringLiteral("-1"));
  Layout_Round();
  Wait_Dialog.Vaihda(80, QStringLiteral("-1"));
  if (Picture_Word_Variant == 3) Setup_Listening_Phase();
  Tile_Package_Picture(pohja, Picture_Word_Variant == 4 || Picture_Word_Variant == 5 ? 53 : 51, QString());
  pohja->Set_Picture_From_Image();
  Set_Screen_Mouse_Pointer(0);
  Wait_Dialog.Vaihda(100, QStringLiteral("-1"));
  Wait_Dialog.Sulje(1);
  Set_Load_Tooltips();
  // The kind tells what was pressed last: 0 nothing yet, 1 a word label, 2 a picture. The
  // dictionary and help choose their entry by it.
  Selected_Kind = 0;
  Selected_Index = 0;
  Screen_Help_Shown = 0;
  Install_Form_Tooltips(*this);
  if (Picture_Word_Variant == 1) {
    // Walks the display positions just as Layout_Picture_Word_Labels did, so the selection names
    // the highlighted word. With Label_Order 2, 0, 1, 3 and label 2 shown, Selected_Index becomes
    // 2, not 0.
    for (int p = 0; p <= Round_Size; ++p) {
      const int l = Label_Order[p];
      // The item of the current word, not its display position: the aids and
      // the gauge read an item here.
      if (LB_sana[l]->Visible() && !Label_Green(l)) {
        Selected_Index = static_cast<std::int16_t>(l);
        break;
      }
    }
  }
  AsetaINFO();
  return true;
}

// The items of the exercise, their order and the round; false for an empty round.
bool frmKuvasana::Prepare_Round() {
  Load_Picture_Word_Items(Picture_Word_Exercise_Number, 0);
  AsetaINFO();
  Shuffle_Picture_Word_Items();
  Choose_Picture_Word_Items(Current_Exercise_Subtype);
  // Comes after the choice because the number of controls follows Round_Size.
  Create_Round_Controls();
  return Round_Size > 0;
}

// Elements 0 to Round_Size of the picture, caption and label arrays.
void frmKuvasana::Create_Round_Controls() {
  // Grows or shrinks the three lists together so that an index fits them all. A Round_Size of 6
  // gives seven elements, 0 to 6, the last being the spare that Fill_Round_Controls leaves hidden.
  // Shrinking stops at one element.
  const int n = Round_Size;
  while (Im_kuva.size() > n + 1 && Im_kuva.size() > 1) {
    // The drag code must let go of the widgets before they are deleted, or it would keep pointers
    // to controls that no longer exist.
    Drag.Remove_Drop_Target(Im_kuva.back());
    Drag.Remove_Drop_Target(KuvaTeksti.back());
    delete Im_kuva.takeLast();
    delete KuvaTeksti.takeLast();
    delete LB_sana.takeLast();
  }
  // Only missing indexes are built; kept controls retain their connections. Each handler captures
  // i by value, so a control answers to the same index for as long as it lives.
  for (int i = Im_kuva.size(); i <= n; ++i) {
    auto* picture = new platform::PictureBox(pohja);
    picture->setObjectName(QStringLiteral("Im_kuva%1").arg(i));
    picture->Set_BorderStyle(1);
    picture->setMouseTracking(true);
    // Pictures report their mouse events through eventFilter, whereas captions and word labels use
    // the signals connected below.
    picture->installEventFilter(this);
    picture->hide();
    Im_kuva.push_back(picture);
    platform::Label* caption = New_Label(pohja, QStringLiteral("KuvaTeksti%1").arg(i));
    KuvaTeksti.push_back(caption);
    platform::Label* word = New_Label(pohja, QStringLiteral("LB_sana%1").arg(i));
    LB_sana.push_back(word);
    Drag.Set_Drop_Target(picture, {.DragDrop = [this, i](QWidget*, double, double) { Im_kuva_DragDrop(i); }});
    Drag.Set_Drop_Target(caption, {.DragDrop = [this, i](QWidget*, double, double) { KuvaTeksti_DragDrop(i); }});
    connect(caption, &platform::Label::MouseDown, this, [this, i](int, int, double, double) { KuvaTeksti_MouseDown(i); });
    connect(caption, &platform::Label::MouseMove, this, [this, i](int, int, double, double) { KuvaTeksti_MouseMove(i); });
    connect(caption, &platform::Label::Click, this, [this, i] { KuvaTeksti_Click(i); });
    connect(caption, &platform::Label::DblClick, this, [this, i] { KuvaTeksti_DblClick(i); });
    connect(word, &platform::Label::MouseDown, this, [this, i](int button, int, double, double) { LB_sana_MouseDown(i, button); });
    connect(word, &platform::Label::MouseMove, this, [this, i](int button, int, double, double) { LB_sana_MouseMove(i, button); });
    connect(word, &platform::Label::MouseUp, this, [this, i](int, int, double, double) { LB_sana_MouseUp(i); });
    connect(word, &platform::Label::DblClick, this, [this, i] { LB_sana_DblClick(i); });
  }
  // Kept labels may still carry words from an earlier round; entries without a word get no new
  // caption later.
  for (platform::Label* l : LB_sana) l->Set_Caption(QString());
  // Newly made children are stacked above older ones, so the arrow has to be lifted over them
  // again.
  kuvaosoitin->raise();
}

void frmKuvasana::Set_Score_Weights() {
  // Label i is scored in element i + 1, and element 0 is read as the running total. With 8 words
  // each element gets 100 / 8 = 12.5, or 6.25 in variant 3. Round_Size must not be 0 here.
  const int n = Round_Size;
  Score_Items.ReDim_Preserve(n + 1);
  const double weight = Picture_Word_Variant == 3 ? 100.0 / (2.0 * n) : 100.0 / n;
  for (int r = 0; r <= n + 1; ++r) Score_Items[r].Available = static_cast<float>(weight);
}

void frmKuvasana::Fill_Round_Controls() {
  const QString package = Package_File_Path(QStringLiteral("PW.KIZ"));
  for (int i = 0; i < Round_Size; ++i) {
    const PictureWordRound& entry = Picture_Word_Round[i];
    // An entry without a word shows neither label nor picture and is not counted. Counting it
    // would keep Answered_Picture_Count from reaching Picture_Count, and the round would not end.
    if (!entry.Word.isEmpty()) {
      ++Picture_Count;
      platform::Label* label = LB_sana[i];
      // Variant 1 shows the inflection too: «hus» with «et» reads «hus et», and
      // Caption_Answers_Picture takes « et» off again. The trim removes the blank left by an empty
      // inflection.
      label->Set_Caption(Picture_Word_Variant == 1 ? platform::Trim(entry.Word + QLatin1Char(' ') + Item_Of(i).Inflection)
                                                   : entry.Word);
      label->show();
      platform::PictureBox* picture = Im_kuva[i];
      Load_Round_Picture(i);
      picture->show();
      if (Picture_Word_Variant == 4) Set_Tip(picture, entry.Picture_Text);
      if (Picture_Word_Variant == 5) Set_Tip(picture, entry.Picture_Text + Article_Hint(entry.Word));
    }
  }
  // Includes the spare label. Resetting the background matters beyond looks, because Label_Green
  // takes a green background as the sign of a finished label.
  for (platform::Label* l : LB_sana) {
    l->Set_ForeColor(Black);
    l->Set_BackColor(Picture_Word_Back_Colour);
  }
}

void frmKuvasana::Resize_Picture_Word_Screen() {
  const QRect screen = platform::Full_Screen_Area();
  setGeometry(screen);
  // The bars are placed first, since the board is fitted between the lower edge of the caption bar
  // and the top of the bottom bar.
  if (Bar_Button_Count > 0) {
    Place_Bars(*this);
    Draw_Button_Bar(*this);
  }
  const int top = picCaptionBar()->Height();
  pohja->Move_Twips(0, top, width() * platform::kTwipsPerPixel, picPalkki()->Top() - top);
  if (Picture_Word_Variant == 4 || Picture_Word_Variant == 5) return;
  // Layout_Picture_Word_Labels shows again the lines its columns need.
  for (QFrame* line : pohjan_erotinviiva) line->hide();
}

void frmKuvasana::Layout_Round() {
  if (Picture_Word_Variant == 4 || Picture_Word_Variant == 5) {
    Layout_Grid_Round();
    return;
  }
  // Pictures go first: that step sets Picture_Word_Free_Area and finds the widest and tallest
  // words, which the label layout then uses.
  Layout_Picture_Word_Pictures();
  Layout_Picture_Word_Labels();
}

// The picture of entry i at its size; pale while the words are only heard.
void frmKuvasana::Load_Round_Picture(int i) {
  platform::PictureBox* picture = Im_kuva[i];
  picture->Clear_Picture();
  Last_Picture_Info.bmiHeader.biWidth = 0;  // a picture that does not load leaves nothing to pale
  Load_Package_Picture(picture, Package_File_Path(QStringLiteral("PW.KIZ")), Picture_Word_Round[i].Picture_Number,
                       QString(), 2, -1);
  // The paling works on the image data left by the load just above, and the result is drawn back
  // onto the picture. Another load between these calls would put the wrong image here. The subtype
  // is tested because it is known before the variant is set.
  if (Current_Exercise_Subtype == 3 && Picture_Word_Round[i].Picture_Number != 0) {
    Shade_Picture_Band(0, 1, 0.8f, 0);
    Draw_Image_Buffer(picture);
  }
}

void frmKuvasana::Layout_Picture_Word_Pictures() {
  const int n = Round_Size;
  platform::VbArray<Picture_Rect> boxes;
  // Gives a box for each picture and leaves the rest of the board in Picture_Word_Free_Area for
  // the labels.
  SkaalaaKuvat(boxes, Picture_Word_Free_Area, static_cast<std::int16_t>(n), R(pohja->ScaleWidth()), R(pohja->ScaleHeight()));
  for (int i = 0; i < n; ++i) {
    // Row 0 holds the entry, rows 1 and 2 its left and top in twips.
    Picture_Positions(0, i) = static_cast<std::int16_t>(i);
    Picture_Positions(1, i) = static_cast<std::int16_t>(boxes[i].Left);
    Picture_Positions(2, i) = static_cast<std::int16_t>(boxes[i].Top);
  }
  // The first box's width stands for the side of all the boxes, both when the font is fitted and
  // when captions are set on the lower edge.
  const int P = boxes[0].Width;
  // The first entry that beats the best so far wins each measure.
  int bestCaption = 0, bestWidth = 0, bestHeight = 0;
  // Sizes are compared at one and the same font size, so only their order counts; the real size is
  // fitted afterwards. The inflection kept belongs to the entry with the widest Display_Word.
  for (int i = 0; i <= Picture_Word_Round.UBound(); ++i) {
    const PictureWordRound& entry = Picture_Word_Round[i];
    LB0.Set_Caption(entry.Display_Word);
    if (LB0.Width > bestCaption) {
      bestCaption = LB0.Width;
      Widest_Picture_Caption = entry.Display_Word;
      Widest_Picture_Inflection = platform::Trim(Item_Of(i).Inflection);
    }
    LB0.Set_Caption(entry.Word);
    if (LB0.Width > bestWidth) {
      bestWidth = LB0.Width;
      Widest_Word = entry.Word;
    }
    if (LB0.Height > bestHeight) {
      bestHeight = LB0.Height;
      Tallest_Word = entry.Word;
    }
  }
  const float S = Fit_Font_Size(Widest_Picture_Caption + QLatin1Char(' ') + Widest_Picture_Inflection, LB0.Font_Name,
                                P / platform::kTwipsPerPixel, P / platform::kTwipsPerPixel, 8, 30, 1, 1, true);
  // The border is switched on for measuring because an answered caption gets one; Hc therefore
  // already has room for it.
  LB0.Font_Size = S;
  LB0.Border_Style = 1;
  LB0.Appearance = 1;
  LB0.Font_Bold = true;
  LB0.Set_Caption(Widest_Picture_Caption);
  const int Hc = LB0.Height * platform::kTwipsPerPixel;
  for (int i = 0; i < n; ++i) {
    platform::PictureBox* picture = Im_kuva[i];
    picture->Move_Twips(Picture_Positions(1, i), Picture_Positions(2, i), boxes[i].Width, boxes[i].Height);
    picture->Set_BorderStyle(1);
    // isVisibleTo looks no further up than the board, so a shown picture counts as visible even
    // while the window itself is not yet on screen.
    if (!picture->isVisibleTo(pohja)) continue;
    // Pictures keep their drawing at the new size.
    Load_Round_Picture(i);
    platform::Label* caption = KuvaTeksti[i];
    caption->Set_FontSize(S);
    caption->Set_AutoSize(false);
    // Puts the caption's bottom on the picture's: top 1000, side 3000 and caption height 400 give
    // 1000 + 3000 - 400 = 3600, ending at 4000.
    caption->Move_Twips(picture->Left(), picture->Top() + P - Hc, boxes[i].Width, Hc);
    caption->Set_BorderStyle(0);
    caption->raise();
    // Variant 2 has text under its pictures from the start, green on white. A right answer turns
    // this into white on green, so the two states stay distinct.
    if (Picture_Word_Variant == 2) {
      caption->Set_Caption(Picture_Word_Round[i].Answer_Text);
      caption->Set_Alignment(platform::Label::Center);
      caption->Set_BackStyle(platform::Label::Opaque);
      caption->Set_BackColor(White);
      caption->Set_ForeColor(Green);
      caption->Set_BorderStyle(1);
      caption->show();
    }
  }
  Current_Picture = 0;
  // The arrow's tip lands 50 twips inside the picture's upper right corner; Point_At_Picture and
  // Move_Picture_Pointer use the same offset.
  kuvaosoitin->Move_Twips(Im_kuva[0]->Left() + Im_kuva[0]->Width() - 50, Im_kuva[0]->Top(), 30 * platform::kTwipsPerPixel,
                          30 * platform::kTwipsPerPixel);
  kuvaosoitin->show();
  kuvaosoitin->raise();
}

void frmKuvasana::Layout_Picture_Word_Labels() {
  const int n = Round_Size;
  const Picture_Rect& area = Picture_Word_Free_Area;
  Draw_Label_Order(n);
  // The first shown label in display order becomes the current word. Current_Word_Position keeps
  // the position i, not the label's index l, so readers must go through Label_Order to reach the
  // label.
  for (int i = 0; i <= n; ++i) {
    const int l = Label_Order[i];
    if (LB_sana[l]->Visible() && !Label_Green(l)) {
      LB_sana[l]->Set_ForeColor(Current_Word_Colour);
      Current_Word_Position = static_cast<std::int16_t>(i);
      break;
    }
  }
  const Picture_Word_Label_Grid grid = Label_Grid_For(n, area.Width, area.Height);
  const int w = grid.Column_Width;
  // The largest size at which the widest label fits its column and the tallest its row; 8 when none does.
  float F = 8;
  for (int size = 30; size >= 8; --size) {
    LB0.Font_Size = static_cast<float>(size);
    LB0.Set_Caption(Widest_Word + QLatin1Char(' ') + Widest_Picture_Inflection);
    const bool widthFits = LB0.Width * platform::kTwipsPerPixel <= w;
    LB0.Set_Caption(Tallest_Word);
    if (widthFits && LB0.Height * platform::kTwipsPerPixel <= grid.Row_Height) {
      F = static_cast<float>(size);
      break;
    }
  }
  LB0.Font_Size = F;
  LB0.Set_Caption(Tallest_Word);
  const int Hl = LB0.Height * platform::kTwipsPerPixel;
  for (int i = 0; i <= n; ++i) LB_sana[i]->Set_FontSize(F);
  int column = 0, row = 1;
  // The place is advanced before hidden labels are skipped, so the spare leaves a gap instead of
  // moving the others up. With two columns k = 3 stands in row 2, column 2.
  for (int k = 0; k <= n; ++k) {
    if (++column > grid.Columns) {
      ++row;
      column = 1;
    }
    platform::Label* L = LB_sana[Label_Order[k]];
    if (!L->Visible() || Label_Green(Label_Order[k])) continue;
    L->Set_BorderStyle(0);
    L->Set_AutoSize(false);
    L->Set_Alignment(platform::Label::Center);
    // Rows follow each other at the text height plus 100 twips. The grid's Row_Height only limits
    // the font size and does not spread the rows out.
    L->Move_Twips(L->Left(), area.Top + (Hl + 100) * (row - 1), w, Hl);
    L->Tag = QString::number(k);
    // The label shrinks to its text after it has been given the column width, and is then centred
    // by its real width. With w = 3000 and a label 1800 wide, column 2 starts at area.Left + 3100
    // and the label 600 further in. Variant 3 keeps the full width, so its shift is 0.
    if (Picture_Word_Variant != 3) L->Set_AutoSize(true);
    L->Set_Left(area.Left + (w + 100) * (column - 1) + (w - L->Width()) / 2);
  }
  if (grid.Columns >= 2) {
    // Stands in the middle of the 100 twips between two columns. The second line follows the same
    // rule: column 3 begins at 2 * w + 200, so the line is at 2 * w + 150.
    pohjan_erotinviiva[0]->setGeometry(Px(area.Left + w + 50), Px(area.Top), 1, Px(area.Height));
    pohjan_erotinviiva[0]->show();
  }
  if (grid.Columns == 3) {
    pohjan_erotinviiva[1]->setGeometry(Px(area.Left + 2 * w + 150), Px(area.Top), 1, Px(area.Height));
    pohjan_erotinviiva[1]->show();
  }
}

void frmKuvasana::Set_Load_Tooltips() {
  // A fresh array clears the marks of an earlier round. Place_Word_On_Picture sets an element to 1
  // after a right drop, which changes the info text over that picture.
  Drop_Marks = platform::VbArray<std::int16_t>(0, Round_Size);
  for (int k = 0; k <= Round_Size; ++k) {
    if (Picture_Word_Variant == 1) {
      Set_Tip(LB_sana[k], Message(261));
      Set_Tip(Im_kuva[k], Message(261));
    }
    if (Picture_Word_Variant == 3) Set_Tip(LB_sana[k], Message(429));
  }
  Kuuntelu_Nappain->ToolTipTeksti(Message(428));
}

void frmKuvasana::Form_Activate() {
  if (Round_Size == 0) return;
  if (Bar_Button_Count > 0) Bar_State.Redraw(*this);
  // Activation can happen repeatedly, so starting the listening and drawing the first gauge depend
  // on this result; the info line is renewed regardless.
  if (Show_Screen_Help_Once()) {
    if (Picture_Word_Variant == 3) Kuuntelu_Nappain_MouseReleased();
    Draw_Item_Gauge(Selected_Index);
  }
  Clear_Bar_Line_Flags();
  AsetaINFO();
}

void frmKuvasana::Leaving_Steps() { Lausuntakello.Set_Enabled(false); }

void frmKuvasana::Mark_Unloading() {
  Exercise_Screen::Mark_Unloading();
  Form_Unload();
}

void frmKuvasana::Form_Unload() {
  // Reached from a failed load, from Mark_Unloading and from the destructor, but only the first
  // call acts. Otherwise destroying an old screen late could reset the shared state of one opened
  // after it.
  if (unloaded_) return;
  unloaded_ = true;
  Picture_Word_Screen_Open = 0;
  // Scoring reads the phase in every exercise.
  Picture_Word_Match_Phase = 0;
}

void frmKuvasana::AsetaINFO() {
  // An exercise number outside the score table shows a best result of 0, and so does the earned
  // score before Score_Items has an element 0.
  const double best = Learner_Data.Exercise_Scores.In_Range(Picture_Word_Exercise_Number)
                          ? Learner_Data.Exercise_Scores[Picture_Word_Exercise_Number]
                          : 0.0;
  const double earned = Score_Items.In_Range(0) ? Score_Items[0].Earned : 0.0;
  Show_Result_Info(*this, platform::Format_Decimal_Fi(earned, 1), platform::Format_Decimal_Fi(best, 1),
                   QString::number(Right_Answer_Count), QString::number(Wrong_Answer_Count), Current_Exercise_Title);
}

// ---- states and helpers ---------------------------------------------------------------

bool frmKuvasana::Label_Green(int i) const { return i >= 0 && i < LB_sana.size() && LB_sana[i]->BackColor() == Green; }

// A position outside the round counts as solved, so callers that want an open entry pass over it
// without a range test.
bool frmKuvasana::Item_Solved(int i) const {
  return !Picture_Word_Round.In_Range(i) || Picture_Word_Round[i].Word.isEmpty();
}

// Goes from display position to label through Label_Order. Returns null when either step is out of
// range, so callers test the result.
platform::Label* frmKuvasana::Current_Word_Label() const {
  const int l = Label_Order.In_Range(Current_Word_Position) ? Label_Order[Current_Word_Position] : -1;
  return l >= 0 && l < LB_sana.size() ? LB_sana[l] : nullptr;
}

void frmKuvasana::Play_Item(int i) {
  // Stops the old sound even when i has no sound of its own and nothing new is started.
  Stop_Playback();
  if (!Round_Sound_Numbers.In_Range(i)) return;
  std::int32_t kind = 1, flag = 1;
  std::int16_t clip = Round_Sound_Numbers[i];
  Play_Sound_Item(kind, clip, flag);
}

void frmKuvasana::Draw_Item_Gauge(int i) {
  // Label i has its score in element i + 1, since element 0 holds the total.
  if (Bar_Button_Count > 0 && Score_Items.In_Range(i + 1))
    Draw_Progress(*this, Score_Items[i + 1].Available, Score_Items[0].Available);
}

void frmKuvasana::Point_At_Picture(int i) {
  if (i < 0 || i >= Im_kuva.size()) return;
  kuvaosoitin->hide();
  kuvaosoitin->Move_Twips(Im_kuva[i]->Left() + Im_kuva[i]->Width() - 50, Im_kuva[i]->Top(), kuvaosoitin->Width(),
                          kuvaosoitin->Height());
  // Once the last picture is answered the arrow is moved but stays hidden.
  if (Answered_Picture_Count < Picture_Count) {
    kuvaosoitin->show();
    kuvaosoitin->raise();
  }
}

void frmKuvasana::Focus_Board() {
  // Focus is taken only while this window is the active one, so a help or dictionary window in
  // front keeps the keyboard.
  if (QApplication::activeWindow() == this && pohja->isVisible()) setFocus();
}

// ---- the answer check -------------------------------------------------------------

std::int16_t frmKuvasana::Check_Picture_Word_Answer() {
  // The processEvents call near the end can deliver another click or Enter while this check is
  // still running; the flag turns such a nested call away. Each return below must clear it, or no
  // further answer would be judged.
  if (Answer_Check_Busy) return 0;
  Answer_Check_Busy = true;
  std::int16_t result = 0;
  const int p = Current_Picture;
  // p is an entry of the round and w a label; they need not be equal. The caption decides, so of
  // two entries with the same word either label fits either picture. The score goes to the label,
  // the solved mark to the picture.
  const int w = Label_Order.In_Range(Current_Word_Position) ? Label_Order[Current_Word_Position] : -1;
  platform::Label* label = Current_Word_Label();
  if (!label || Label_Green(w) || !Picture_Word_Round.In_Range(p) || p >= Im_kuva.size()) {
    Answer_Check_Busy = false;
    return 0;
  }
  // Dropping a word on a finished picture just plays its sound and does not count as a wrong
  // answer.
  if (Item_Solved(p)) {
    Play_Item(p);
    Answer_Check_Busy = false;
    return 0;
  }
  PictureWordRound& entry = Picture_Word_Round[p];
  const QString inflection = platform::Trim(Item_Of(p).Inflection);
  if (Caption_Answers_Picture(label->Caption(), inflection, entry.Word)) {
    ++Answered_Picture_Count;
    label->hide();
    // The emptied word is what Item_Solved and Next_Unanswered_Picture read as solved, so it must
    // be cleared after the comparison and before the pointer moves. The caption below is built
    // from Display_Word, which remains.
    entry.Word.clear();
    platform::Label* caption = KuvaTeksti[p];
    caption->Set_Caption(platform::Trim(entry.Display_Word + QLatin1Char(' ') + inflection));
    caption->Set_Alignment(platform::Label::Center);
    caption->Set_BackStyle(platform::Label::Opaque);
    caption->Set_BorderStyle(1);
    caption->Set_ForeColor(White);
    caption->Set_BackColor(Green);
    // Called after the text and border are set, because both enter into the measurement.
    Wrap_Caption_Into_Picture(*caption, *Im_kuva[p]);
    caption->show();
    caption->raise();
    Set_Tip(caption, Message(265));
    Set_Tip(Im_kuva[p], Message(265));
    ++Right_Answer_Count;
    // Event 7 reports a right answer and event 3 a wrong one.
    Score_Event(static_cast<std::int16_t>(w + 1), 7, -1, 100);
    AsetaINFO();
    Draw_Item_Gauge(w);
    // Draw_Label_Order grows the array to an upper bound of n + 1 while filling 0 to n, hence the
    // 1 taken off: a bound of 7 gives last = 6.
    const int last = Label_Order.UBound() - 1;
    // The label just answered is hidden, so the search passes over it. With no label left it comes
    // full circle to the starting position, which then names a hidden label.
    Current_Word_Position = static_cast<std::int16_t>(Next_Open_Position(Current_Word_Position, last, [this](int q) {
      const int l = Label_Order[q];
      return LB_sana[l]->Visible() && !Label_Green(l);
    }));
    // Moves the selection along with the highlighted word, so the dictionary and listening aids
    // use the new word and not the one just answered.
    if (Current_Exercise_Subtype == 1) {
      Selected_Kind = 1;
      Selected_Index = Label_Order[Current_Word_Position];
    }
    // Also takes the red of earlier wrong tries off the remaining labels before the next word is
    // highlighted.
    for (int q = 0; q <= last; ++q)
      if (!Label_Green(Label_Order[q])) LB_sana[Label_Order[q]]->Set_ForeColor(Black);
    if (platform::Label* next = Current_Word_Label(); next && !Label_Green(Label_Order[Current_Word_Position]))
      next->Set_ForeColor(Current_Word_Colour);
    Play_Item(p);
    // After the last answer there is no entry with a word to find, so the pointer is left alone
    // and hidden below.
    if (Answered_Picture_Count != Picture_Count) Move_Picture_Pointer();
    result = 1;
  } else {
    // The word and picture stay current after a wrong answer, so the learner can try the same
    // label elsewhere at once.
    ++Wrong_Answer_Count;
    Score_Event(static_cast<std::int16_t>(w + 1), 3, -1, 100);
    AsetaINFO();
    Draw_Item_Gauge(w);
    label->Set_ForeColor(Red);
  }
  if (Picture_Count == Answered_Picture_Count) {
    if (platform::Label* current = Current_Word_Label(); current && !Label_Green(Label_Order[Current_Word_Position]))
      current->Set_ForeColor(Black);
    kuvaosoitin->hide();
    for (QFrame* line : pohjan_erotinviiva) line->hide();
    // Lets the last caption be painted before the screen starts to close. Answer_Check_Busy is
    // still set, so input arriving here cannot start another check.
    QCoreApplication::processEvents();
    Start_Deferred_Close();
  }
  Answer_Check_Busy = false;
  return result;
}

void frmKuvasana::Move_Picture_Pointer() {
  // The entry just solved has lost its word, so the search moves on from it and wraps past the
  // end. Unlike Point_At_Picture this shows the arrow without checking the counts, so the caller
  // must know that pictures are left.
  Current_Picture = Next_Unanswered_Picture(Current_Picture);
  const int i = Current_Picture;
  if (i < 0 || i >= Im_kuva.size()) return;
  kuvaosoitin->hide();
  kuvaosoitin->Move_Twips(Im_kuva[i]->Left() + Im_kuva[i]->Width() - 50, Im_kuva[i]->Top(), kuvaosoitin->Width(),
                          kuvaosoitin->Height());
  kuvaosoitin->show();
  kuvaosoitin->raise();
}

// ---- choosing and placing ----------------------------------------------------------------

void frmKuvasana::LB_sana_MouseDown(int i, int button) {
  if (button != 1) return;
  // The phase is tested before the variants: variant 3 goes to the listening handler while it
  // lasts and falls through to the matching below afterwards.
  if (In_Listening_Phase()) return Listening_Label_MouseDown(i);
  if (Picture_Word_Variant == 4) return Reveal_Label_MouseDown(i);
  if (Picture_Word_Variant == 5) return Typing_Label_MouseDown(i);
  Selected_Kind = 1;
  if (platform::Label* old = Current_Word_Label()) old->Set_ForeColor(Black);
  // Looks Label_Order up backwards: with the order 2, 0, 1 a press on label 0 makes position 1
  // current.
  for (int p = 0; p <= Round_Size; ++p)
    if (Label_Order[p] == i) {
      Current_Word_Position = static_cast<std::int16_t>(p);
      break;
    }
  LB_sana[i]->Set_ForeColor(Current_Word_Colour);
  Selected_Index = static_cast<std::int16_t>(i);
  Draw_Item_Gauge(i);
}

void frmKuvasana::LB_sana_MouseMove(int i, int button) {
  // A pressed label that moves is dragged, in the matching only.
  const bool matching = Picture_Word_Variant <= 2 || (Picture_Word_Variant == 3 && !In_Listening_Phase());
  // Moves keep coming while the button is down; the Dragging test keeps them from starting the
  // drag anew.
  if (matching && button == 1 && !Drag.Dragging() && LB_sana[i]->Visible()) {
    Drag.Begin_Drag(LB_sana[i]);
    return;
  }
  if (Picture_Word_Variant == 1) {
    Set_Info_Text(C() + Message(262), *this);
  } else if (In_Listening_Phase()) {
    // In the listening phase the label's text colour serves as its state, and the info text is
    // chosen from it.
    const std::uint32_t colour = LB_sana[i]->ForeColor();
    Set_Info_Text(colour == Red || colour == Black ? C() + Message(430) : colour == White ? C() + Message(423) : QString(),
                  *this);
  } else if (Picture_Word_Variant == 4) {
    Set_Info_Text(C() + Message(441), *this);
  } else if (Picture_Word_Variant == 5) {
    const QString hint = Picture_Word_Round.In_Range(i) ? Picture_Word_Round[i].Picture_Text + Article_Hint(Picture_Word_Round[i].Word) : QString();
    Set_Info_Text(LB_sana[i]->ForeColor() == White ? C() + Message(447)
                                                   : C() + Message(441) + QStringLiteral("  Vihje: ") + C() + hint,
                  *this);
  } else if (Picture_Word_Variant == 2) {
    Set_Info_Text(QString(), *this);
  }
}

void frmKuvasana::LB_sana_MouseUp(int) {
  if (Picture_Word_Variant != 3 && Drag.Dragging()) Drag.Cancel_Drag();
}

void frmKuvasana::LB_sana_DblClick(int i) {
  if (Picture_Word_Variant != 1 && Picture_Word_Variant != 2) return;
  // A finished label, or any label after the last answer, just replays its sound. Otherwise the
  // press that began the double click has already made this label the current word, so the check
  // can run directly.
  if (Answered_Picture_Count == Picture_Count || Label_Green(i)) {
    Current_Picture = static_cast<std::int16_t>(i);
    Selected_Index = static_cast<std::int16_t>(i);
    Play_Item(i);
    return;
  }
  Check_Picture_Word_Answer();
}

void frmKuvasana::Im_kuva_MouseDown(int i) {
  // Only the kind is recorded here; Selected_Index keeps the word being heard, which help reads
  // during this phase.
  if (In_Listening_Phase()) {
    Selected_Kind = 2;
    return;
  }
  if (Picture_Word_Variant == 4) return Reveal_Picture_MouseDown(i);
  if (Picture_Word_Variant == 5) return Typing_Picture_MouseDown(i);
  Selected_Kind = 2;
  Selected_Index = static_cast<std::int16_t>(i);
  // A press chooses the target without judging anything; the check comes with a double click,
  // Enter or a drop.
  Current_Picture = static_cast<std::int16_t>(i);
  Draw_Item_Gauge(i);
  Point_At_Picture(i);
}

void frmKuvasana::Im_kuva_MouseMove(int i) {
  if (Picture_Word_Variant == 1)
    Set_Info_Text(C() + Message(Drop_Marks.In_Range(i) && Drop_Marks[i] == 1 ? 266 : 262), *this);
  else if (Picture_Word_Variant == 4)
    Set_Info_Text(C() + Message(441), *this);
  else if (Picture_Word_Variant == 2 || In_Listening_Phase())
    Set_Info_Text(QString(), *this);
}

void frmKuvasana::Im_kuva_Click(int i) {
  if ((Picture_Word_Variant == 1 || Picture_Word_Variant == 2) && Item_Solved(i)) Play_Item(i);
  if (Picture_Word_Variant == 5 && Picture_Word_Round.In_Range(i))
    Set_Info_Text(C() + Message(443) + QStringLiteral("  Vihje: ") + C() + Picture_Word_Round[i].Picture_Text +
                      Article_Hint(Picture_Word_Round[i].Word),
                  *this);
}

// A word placed on picture i by a drop (marked when right) or a double click.
void frmKuvasana::Place_Word_On_Picture(int i, bool pictureDrop) {
  Current_Picture = static_cast<std::int16_t>(i);
  Selected_Index = static_cast<std::int16_t>(i);
  Point_At_Picture(i);
  // The mark is set through i because a right answer may already have moved Current_Picture to the
  // next open picture.
  if (Check_Picture_Word_Answer() == 1 && pictureDrop && Drop_Marks.In_Range(i)) Drop_Marks[i] = 1;
}

void frmKuvasana::Im_kuva_DragDrop(int i) {
  if (Picture_Word_Variant == 4 || Picture_Word_Variant == 5) return;
  // A drop on a solved picture is ignored before it can move the pointer or the selection.
  if (Item_Solved(i)) return;
  Place_Word_On_Picture(i, true);
}

void frmKuvasana::Im_kuva_DblClick(int i) {
  if (Picture_Word_Variant != 1 && Picture_Word_Variant != 2) return;
  platform::Label* current = Current_Word_Label();
  // A missing label counts as finished. The test for null comes first, so Label_Order is not read
  // with a position outside it.
  const bool currentGreen = !current || Label_Green(Label_Order[Current_Word_Position]);
  if (!Item_Solved(i) && Answered_Picture_Count != Picture_Count && !currentGreen) Place_Word_On_Picture(i, false);
  else Play_Item(i);
}

void frmKuvasana::KuvaTeksti_MouseMove(int i) {
  if (Picture_Word_Variant == 1 && Drop_Marks.In_Range(i) && Drop_Marks[i] == 1)
    Set_Info_Text(C() + Message(266), *this);
}

void frmKuvasana::KuvaTeksti_Click(int i) {
  // Captions of open pictures stay silent, so a click does not give the answer away.
  if (Item_Solved(i)) Play_Item(i);
}

void frmKuvasana::KuvaTeksti_DragDrop(int i) {
  Current_Picture = static_cast<std::int16_t>(i);
  Selected_Index = static_cast<std::int16_t>(i);
  Point_At_Picture(i);
  // A drop on the caption of a solved picture gets this far too; the check then just plays the
  // word.
  Check_Picture_Word_Answer();
}

void frmKuvasana::KuvaTeksti_DblClick(int i) {
  if (!Item_Solved(i) && Answered_Picture_Count != Picture_Count) {
    Current_Picture = static_cast<std::int16_t>(i);
    Selected_Index = static_cast<std::int16_t>(i);
    // The arrow is hidden during the check and shown again at Current_Picture, which after a right
    // answer is the next open picture and after a wrong one still picture i.
    kuvaosoitin->hide();
    Check_Picture_Word_Answer();
    if (Answered_Picture_Count < Picture_Count) Point_At_Picture(Current_Picture);
  } else if (!Item_Solved(i)) {
    Play_Item(Current_Picture);
  } else {
    Play_Item(i);
  }
}

void frmKuvasana::Form_KeyPress(int keyAscii) {
  if (keyAscii != 13) return;
  if (Picture_Word_Variant == 4 || Picture_Word_Variant == 5) return;
  // While the words are only heard nothing is matched: a matched word could no longer be asked.
  if (In_Listening_Phase()) return;
  // Refuses Enter once the screen is unloaded or while an answer is still being judged.
  if (Picture_Word_Screen_Open != -1 || Answer_Check_Busy) return;
  Check_Picture_Word_Answer();
}

void frmKuvasana::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Form_KeyPress(13);
  // Keys other than Enter are accepted as well and so do not travel on to a parent widget.
  event->accept();
}

void frmKuvasana::pohja_MouseMove(int button, int shift, float x, float y) {
  Draw_Caption_Bar(*this);
  Bar_Mouse_Move(QStringLiteral("picPalkki"), *this, static_cast<std::int16_t>(button), static_cast<std::int16_t>(shift), x, y);
}

bool frmKuvasana::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
  if (mouse && watched == pohja && type == QEvent::MouseMove) {
    auto* m = static_cast<QMouseEvent*>(event);
    pohja_MouseMove(Button_Number(m->buttons()), Shift_Number(m->modifiers()), static_cast<float>(m->position().x()),
                    static_cast<float>(m->position().y()));
  }
  if (mouse && !Drag.Dragging()) {
    // The cast pointer is only compared with the list, not used, so any watched object may be
    // passed in; one that is not a picture gives -1.
    const int i = Im_kuva.indexOf(static_cast<platform::PictureBox*>(watched));
    if (i >= 0) {
      auto* m = static_cast<QMouseEvent*>(event);
      if (type == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) Im_kuva_MouseDown(i);
      if (type == QEvent::MouseMove) {
        Im_kuva_MouseMove(i);
        // The board under the picture would put the resting line back at once.
        return true;
      }
      // A release outside the picture is no click, so the learner can back out by moving away
      // before letting go.
      if (type == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton && Im_kuva[i]->rect().contains(m->position().toPoint()))
        Im_kuva_Click(i);
      // Qt sends press, release and then the double click, so Im_kuva_MouseDown has already made
      // this the current picture and Im_kuva_Click has run once.
      if (type == QEvent::MouseButtonDblClick && m->button() == Qt::LeftButton) Im_kuva_DblClick(i);
    }
  }
  return Exercise_Screen::eventFilter(watched, event);
}

// ---- aids ---------------------------------------------------------------------------

void frmKuvasana::ppSanakirja() {
  QString word;
  // While the listening button is shown, the word looked up is the one listened to last, not the
  // selected entry.
  if (Picture_Word_Variant == 3 && Kuuntelu_Nappain->isVisibleTo(pohja) && Selected_Kind == 1) {
    if (Picture_Word_Round.In_Range(Listening.Last_Listened_Label)) word = Picture_Word_Round[Listening.Last_Listened_Label].Word;
  } else if (Picture_Word_Variant != 4 && Picture_Word_Variant != 5 && Selected_Kind != 2 &&
             Picture_Word_Round.In_Range(Selected_Index)) {
    word = Picture_Word_Round[Selected_Index].Word;
  }
  // The event is scored only if the dictionary reports true, and it is charged to the selected
  // entry's element.
  if (Open_Dictionary(word, 2, 0)) Score_Event(static_cast<std::int16_t>(Selected_Index + 1), 5, -1, 100);
}

void frmKuvasana::ppApunaytto() {
  if (Picture_Word_Screen_Open != -1 || Answer_Check_Busy) return;
  if (In_Listening_Phase()) {
    // The word being heard, found or not; the picture and the answer lists stay as they were.
    const int f = Selected_Index;
    if (Picture_Word_Round.In_Range(f) && f < Round_Size) {
      const PictureWordRound& entry = Picture_Word_Round[f];
      const PictureWordItem& item = Item_Of(f);
      // Help_Inputs is filled before Show_Exercise_Help is called. The alternatives are replaced
      // by an empty list so that those of an earlier help call do not remain.
      Help_Inputs.Help_Extra_Hint_2 = entry.Answer_Text;
      Help_Inputs.Help_Translation = entry.Picture_Text;
      Help_Inputs.Help_Answer = entry.Word;
      Help_Inputs.Help_Inflection_1 = platform::Trim(item.Inflection);
      Help_Inputs.Help_Inflection_2 = platform::Trim(item.Inflection_2);
      Help_Inputs.Help_Answer_Sound = Round_Sound_Numbers[f];
      Help_Inputs.Help_Alternatives = platform::VbArray<QString>(0, 0);
      Show_Exercise_Help(static_cast<std::int16_t>(f + 1));
    }
  } else if (Picture_Word_Variant == 1 || Picture_Word_Variant == 5) {
    int f = -1;
    // Help follows the last choice: the selected entry in variant 5, the current word after a
    // press on a label, and otherwise the picture under the arrow.
    if (Picture_Word_Variant == 5 && Selected_Kind != 0) f = Selected_Index;
    else if (Selected_Kind == 1) f = Label_Order.In_Range(Current_Word_Position) ? Label_Order[Current_Word_Position] : -1;
    else f = Current_Picture;
    // A typed item is solved when its label is green; in the matching its word is then gone from the round.
    const bool solved = Label_Green(Selected_Index);
    // The bound f < Round_Size shuts out the spare label, and Item_Solved shuts out entries whose
    // word is gone and could no longer be shown.
    if (!solved && Picture_Word_Round.In_Range(f) && f < Round_Size && !Item_Solved(f)) {
      const PictureWordRound& entry = Picture_Word_Round[f];
      const PictureWordItem& item = Item_Of(f);
      Help_Inputs.Help_Extra_Hint_2 = entry.Answer_Text;
      Help_Inputs.Help_Translation = entry.Picture_Text;
      Help_Inputs.Help_Answer = entry.Word;
      Help_Inputs.Help_Inflection_1 = platform::Trim(item.Inflection);
      Help_Inputs.Help_Inflection_2 = platform::Trim(item.Inflection_2);
      Help_Inputs.Help_Picture_Number = entry.Picture_Number;
      Help_Inputs.Help_Answer_Sound = Round_Sound_Numbers[f];
      Help_Inputs.Help_Answer_List = platform::VbArray<QString>(0, 1);
      Help_Inputs.Help_Answer_List_Sounds = platform::VbArray<std::int16_t>(0, 1);
      Help_Inputs.Help_Alternatives = platform::VbArray<QString>(0, 0);
      Show_Exercise_Help(static_cast<std::int16_t>(f + 1));
    }
  }
  // Returns the keyboard to the typing field if it is shown, so typing can go on; otherwise the
  // board gets it and Enter works again.
  if (Picture_Word_Variant == 5 && Palaute->isVisibleTo(pohja)) Palaute->setFocus(Qt::OtherFocusReason);
  else Focus_Board();
}

void frmKuvasana::ppKuuntelu() {
  if (Picture_Word_Screen_Open != -1) return;
  Play_Item(Selected_Index);
  // Listening to a word that is not being typed costs nothing.
  const bool typing = Picture_Word_Variant == 5;
  if (!typing || Palaute->isVisibleTo(pohja)) Score_Event(static_cast<std::int16_t>(Selected_Index + 1), 6, -1, 100);
  // Drawn after the event so that the gauge shows what is still available once it has been scored.
  Draw_Item_Gauge(Selected_Index);
  if (typing && Palaute->isVisibleTo(pohja)) Palaute->setFocus(Qt::OtherFocusReason);
  else Focus_Board();
}

void Register_Picture_Word_Screens() {
  // Stores a maker under the screen's name, so a new screen is built when it is asked for; the
  // caller of the maker receives the object and Form_Load has still to be run.
  Register_Exercise_Screen(QStringLiteral("frmKuvasana"), [] { return new frmKuvasana; });
}
