/*
 * Builds the hidden-word puzzle screen and turns mouse and key input into markings. Form_Load
 * prepares the shared puzzle state in a fixed order: words, layout, grid, font and cell size,
 * picture pieces, letters and score rows. A press or Enter then sets Selection_Start and later
 * Selection_End and calls Check_Selected_Word, which answers through the Hidden_Word_View methods
 * implemented here. The letters are painted whole once; after that single cells are redrawn at
 * Cursor_Column and Cursor_Row, so code that redraws another cell has to move the cursor there and
 * back.
 */
#include "exercises/wordgames/hidden_word_screen.h"

#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "dictionary/open_dictionary.h"
#include "exercise/box_layout.h"
#include "exercise/help_view.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercises/wordgames/hidden_word_generator.h"
#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_lines.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/tooltip.h"
#include "frame/wait_window.h"
#include "platform/colour.h"
#include "platform/emf.h"
#include "platform/key_codes.h"
#include "platform/label.h"
#include "platform/paths.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/window_manager.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

const std::uint32_t Hint_Stripe_Colour_A = platform::Rgb(192, 255, 255);
const std::uint32_t Hint_Stripe_Colour_B = platform::Rgb(128, 255, 255);

int R(double v) { return static_cast<int>(platform::Round(v)); }

QString Message(std::int32_t number) { return Get_Message_Text(number); }

// A row outside the table counts as 0 points, so the gauge can be drawn before a score row exists.
float Available_Points(int row) { return Score_Items.In_Range(row) ? Score_Items[row].Available : 0.0f; }

// The sign drawn plainly when its picture is missing or broken: a wooden board.
QImage Plain_Sign(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(150, 100, 50));
  QPainter p(&image);
  p.setPen(QPen(QColor(90, 55, 25), std::max(2, size.width() / 60)));
  p.drawRect(QRect(QPoint(0, 0), size).adjusted(1, 1, -2, -2));
  return image;
}

// The width and height of a metafile as its header gives them (its bounds).
QSizeF Emf_Natural_Size(const QByteArray& emf) {
  // The bounds are four little-endian 32-bit numbers at bytes 8 to 23, so 24 bytes are the least
  // that can be read. A shorter file gives an empty size, which the caller takes as unusable.
  if (emf.size() < 24) return {};
  // The bytes go through an unsigned type first; a negative char would otherwise fill the higher
  // bits with ones.
  auto i32 = [&](int at) {
    return static_cast<std::int32_t>(static_cast<std::uint8_t>(emf[at]) | static_cast<std::uint8_t>(emf[at + 1]) << 8 |
                                     static_cast<std::uint8_t>(emf[at + 2]) << 16 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(emf[at + 3])) << 24);
  };
  // The bounds include both edges, hence the added 1: left 0 and right 99 make 100. Subtracting in
  // double keeps extreme header values from overflowing an int.
  const double w = static_cast<double>(i32(16)) - i32(8) + 1, h = static_cast<double>(i32(20)) - i32(12) + 1;
  if (w <= 0 || h <= 0) return {};
  return {w, h};
}

}  // namespace

frmPiilosana::frmPiilosana() {
  setObjectName(QStringLiteral("frmPiilosana"));
  Paneeli = new platform::PictureBox(this);
  Paneeli->setObjectName(QStringLiteral("Paneeli"));
  Paneeli->Set_BorderStyle(0);
  // Children of one parent stack in the order they are made, so the background comes first and the
  // letter box lies above the sign.
  Ipohja = new platform::ImageControl(Paneeli);
  Ipohja->setObjectName(QStringLiteral("Ipohja"));
  PicSanat = new platform::PictureBox(Paneeli);
  PicSanat->setObjectName(QStringLiteral("PicSanat"));
  PicSanat->Set_FontName(QStringLiteral("Arial"));
  PicSanat->Set_FontBold(true);
  Ikyltti = new platform::ImageControl(Paneeli);
  Ikyltti->setObjectName(QStringLiteral("Ikyltti"));
  box = new platform::PictureBox(Paneeli);
  box->setObjectName(QStringLiteral("box"));
  box->Set_FontName(QStringLiteral("Arial"));
  box->Set_FontBold(true);
  box->Set_FontTransparent(true);
  for (int i = 0; i < 3; ++i) {
    LBapu[i] = new platform::Label(PicSanat);
    LBapu[i]->setObjectName(QStringLiteral("LBapu%1").arg(i));
    LBapu[i]->Set_FontName(QStringLiteral("Arial"));
    LBapu[i]->Set_FontBold(true);
    LBapu[i]->Set_FontSize(14);
    LBapu[i]->Set_AutoSize(true);
  }
  // Label 0 and picture piece 0 are made here, the others in Layout_Hidden_Word_Screen once the
  // number of cells is known. Reset_Hidden_Word_State uses label 0 before the layout runs, so it
  // must exist already.
  auto* first = new platform::Label(PicSanat);
  first->setObjectName(QStringLiteral("LB_vihjesana0"));
  LB_vihjesana.push_back(first);
  auto* image = new platform::ImageControl(box);
  image->setObjectName(QStringLiteral("kuva0"));
  image->hide();
  kuva.push_back(image);
  // Without mouse tracking Qt sends move events only while a button is down, and the tooltips
  // would not follow the pointer. The filter brings the events of these three controls to
  // eventFilter.
  for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(Ikyltti), static_cast<QWidget*>(Ipohja)}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  // The learner's keys belong to the grid, whichever control the pointer was on.
  setFocusPolicy(Qt::StrongFocus);
}

platform::Label* frmPiilosana::Hint_Label(int index) const {
  return index >= 0 && index < LB_vihjesana.size() ? LB_vihjesana[index] : nullptr;
}

bool frmPiilosana::Form_Load() {
  Set_Mouse_Pointer(11);
  Wait_Dialog.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1,
                   QStringLiteral("-1"));
  for (std::int16_t v : {10, 99, 100}) Wait_Dialog.Vaihda(v, QStringLiteral("-1"));
  Wait_Dialog.Sulje(1);
  // The order of these calls matters. The words must be loaded before the layout, which makes
  // their labels; the layout sets the side the generator works with; Fit_Grid_Font gives the cell
  // size that Place_Cell_Images needs; and Build_Letter_Grid writes the placed words.
  Reset_Hidden_Word_State();
  Lookup_Source = 2;
  Load_Hidden_Words();
  Layout_Hidden_Word_Screen();
  Generate_Hidden_Word_Grid();
  Fit_Grid_Font();
  Place_Cell_Images();
  Build_Letter_Grid();
  Weight_Hidden_Word_Scores();
  // Build_Letter_Grid measures a line with this label while it sizes itself, so autosizing ends
  // only here.
  LBapu[0]->Set_AutoSize(false);
  for (platform::Label* l : LBapu) l->hide();
  // A random cell replaces the writing position that Fill_Letter_Grid left in the cursor. Int
  // drops the fraction, so with 10 columns 0.97 gives column 9 and the result stays inside the
  // grid.
  Cursor_Column = static_cast<std::int16_t>(platform::Int(platform::Generator().Rnd() * Grid_Columns));
  Cursor_Row = static_cast<std::int16_t>(platform::Int(platform::Generator().Rnd() * Grid_Rows));
  Set_Mouse_Pointer(0);
  AsetaINFO();
  Draw_Progress(Available_Points(1), Available_Points(0));
  Underline_Hint(*this, Active_Hint_Number - 1);
  // A grid of fillers only could be left by Back alone: such an exercise does not open.
  if (Gen_Best_Count == 0) {
    Set_Load_Failure(QStringLiteral("Tehtävää ei saada ladattua!"), QStringLiteral("yhtään piilosanaa ei saatu sijoitettua"));
    return false;
  }
  return true;
}

void frmPiilosana::Reset_Hidden_Word_State() {
  // Hint numbers count from 1, like the word rows of the score table; the label index is one less.
  Next_Open_Word_Number = 1;
  Active_Hint_Number = 1;
  Set_Hidden_Word_Colours();
  // The colours must be set before this test, since Found_Colour decides whether label 0 takes the
  // underline.
  if (LB_vihjesana[0]->ForeColor() != Found_Colour) {
    LB_vihjesana[0]->Set_FontUnderline(true);
    Underlined_Hint_Index = 0;
  }
  // With 0 here the next paint of the box draws the whole grid, and mouse presses are ignored
  // until then.
  Grid_Painted = 0;
  Clicked_Hint_Number = 1;
  Selection_Start = -1;
  Selection_End = -1;
  Keyboard_Cursor_On = -1;
  Found_Word_Count = 0;
  Wrong_Selection_Count = 0;
  box->Set_BackColor(Grid_Back_Colour);
  Cursor_Column = 0;
  Cursor_Row = 0;
}

void frmPiilosana::Layout_Hidden_Word_Screen() {
  const QRect screen = platform::Full_Screen_Area();
  setGeometry(screen);
  if (Bar_Button_Count > 0) Place_Bars(*this);
  Install_Form_Tooltips(*this);

  const double captionHeight = picCaptionBar()->Height();
  // The panel fills the space between the caption bar and the bottom bar. The form's own height is
  // in pixels and has to be converted, because Move_Twips works in twips.
  Paneeli->Move_Twips(picCaptionBar()->Left(), captionHeight, picCaptionBar()->Width(),
                      height() * platform::kTwipsPerPixel - captionHeight - picPalkki()->Height());
  const double sideMargin = 0.03 * Paneeli->Height();
  PicSanat->Move_Twips(sideMargin, sideMargin, std::trunc(R(Paneeli->Width()) / 5.0),
                       Paneeli->Height() - 2 * sideMargin);

  // The letter grid and the generator must agree on the side, so both take it from here; the grid
  // is square.
  const std::int16_t side = Hidden_Word_Grid_Side(Current_Course);
  Allocate_Letter_Grid(side);
  Gen_Side_Columns = side;
  Gen_Side_Rows = side;
  // Piece 0 exists already. With a side of 10 the loop adds pieces 1 to 99, one for each remaining
  // cell, and on the way the labels of the words after the first.
  for (int i = 1; i <= side * side - 1; ++i) {
    auto* image = new platform::ImageControl(box);
    image->setObjectName(QStringLiteral("kuva%1").arg(i));
    image->hide();
    kuva.push_back(image);
    if (i <= Hidden_Words.UBound()) {
      auto* label = new platform::Label(PicSanat);
      label->setObjectName(QStringLiteral("LB_vihjesana%1").arg(i));
      label->hide();
      LB_vihjesana.push_back(label);
    }
  }
  // Connected after the loop above so that label 0 is included. Each lambda keeps its own copy of
  // i, which tells LB_vihjesana_Click which word was chosen.
  for (int i = 0; i < LB_vihjesana.size(); ++i) {
    platform::Label* label = LB_vihjesana[i];
    connect(label, &platform::Label::Click, this, [this, i] { LB_vihjesana_Click(i); });
    connect(label, &platform::Label::MouseMove, this, [this](int, int, double, double) {
      Set_Info_Text(Format_Code(99, 0) + Message(288), *this);
    });
  }

  // The sign comes first because its width follows from its picture, and the work picture and the
  // letter box are sized from it.
  Load_Sign_Picture();
  Ikyltti->Move_Twips(2 * PicSanat->Left() + PicSanat->Width(), PicSanat->Top(), Ikyltti->Width(), Ikyltti->Height());

  // A null tkuva means there is no picture behind the letters; Place_Cell_Images then gives the
  // pieces empty images.
  tkuva = QImage();
  if (!Exercise_Picture_Package(Current_Exercise_Number).isEmpty()) {
    // The work box belongs to another form, so the result is taken as a copy that later drawing in
    // the box cannot change. A load result of 0 is the one that counts as success.
    platform::PictureBox* work = frmNappikuvat::Instance().PictureTMP;
    work->resize(Ikyltti->width(), Ikyltti->height());
    const QString package = Package_File_Path(QStringLiteral("PIILO") + Product_Code + QStringLiteral(".KIZ"));
    work->Cls();
    if (!package.isEmpty() &&
        Load_Package_Picture(work, package, 0, QString::number(Current_Exercise_Number) + QStringLiteral(".jpg"), 1,
                             -1) == 0)
      tkuva = work->Image().copy();
  }

  Ipohja->Set_Stretch(true);
  Ipohja->Move_Twips(0, 0, Paneeli->Width(), Paneeli->Height());
  Load_Package_Picture(Ipohja, Picture_Folder + QStringLiteral("muu.kiz"), 0, QStringLiteral("Piilojpg.jpg"), 1, -1);
  Ipohja->lower();

  // The width serves for both sides, so the box is square. On a sign 1000 twips wide it is 830
  // wide and starts 85 from the left, which leaves 85 on the right.
  box->Move_Twips(Ikyltti->Left() + 0.085 * Ikyltti->Width(), Ikyltti->Top() + 0.055 * Ikyltti->Height(),
                  0.83 * Ikyltti->Width(), 0.83 * Ikyltti->Width());
}

void frmPiilosana::Load_Sign_Picture() {
  const double height = PicSanat->Height();
  const QString path = platform::Resolve_Path_Case(Picture_Folder + QStringLiteral("Piilokyltti.emf"));
  QFile file(path);
  QByteArray emf;
  if (file.open(QIODevice::ReadOnly)) emf = file.readAll();
  // A file that cannot be opened leaves emf empty, which gives an empty size and so a square sign
  // drawn by Plain_Sign.
  const QSizeF natural = Emf_Natural_Size(emf);
  const bool usable = platform::Is_Playable_Emf(emf) && !natural.isEmpty();
  // The height is fixed by the word list and the width follows: bounds of 400 by 500 give 0.8, so
  // a height of 9000 twips makes the sign 7200 wide.
  const double ratio = usable ? natural.width() / natural.height() : 1.0;
  Ikyltti->Set_Stretch(true);
  Ikyltti->Move_Twips(Ikyltti->Left(), Ikyltti->Top(), height * ratio, height);
  // A QImage without pixels cannot be painted on, so each side is at least 1.
  const QSize pixels(std::max(1, Ikyltti->width()), std::max(1, Ikyltti->height()));
  QImage sign(pixels, QImage::Format_ARGB32_Premultiplied);
  sign.fill(Qt::transparent);
  bool drawn = false;
  if (usable) {
    // The painter's scope ends before the image is replaced or handed to the control, so no
    // painter is still active on it then.
    QPainter p(&sign);
    drawn = platform::Play_Emf(p, emf, QRectF(QPointF(0, 0), QSizeF(pixels)));
  }
  if (!drawn) {
    Append_Run_Log(QStringLiteral("Piilosanan kylttikuvaa ei voitu näyttää: ") + path);
    sign = Plain_Sign(pixels);
  }
  Ikyltti->Set_Picture(sign);
}

void frmPiilosana::Fit_Grid_Font() {
  Hidden_Word_Count = static_cast<std::int16_t>(Hidden_Words.Count());
  Hint_Stripe_Inset = 0.03f;
  Hint_Fit_Width = R(PicSanat->ScaleWidth() * 0.94);
  LBapu[1]->Set_FontSize(LBapu[2]->FontSize());
  LBapu[1]->Set_Caption(QString());
  const int c = R(R(box->Height()) / static_cast<double>(Grid_Rows));
  // The measuring label counts pixels; the limits here are twips.
  box->Set_FontSize(Fit_Font_Size(QStringLiteral("Äy"), QStringLiteral("Arial"), c / platform::kTwipsPerPixel,
                                  c / platform::kTwipsPerPixel, 8, 48, 0, 0, false));
  // The cell takes its size from the height of the chosen font, not from c, so the grid can come
  // out smaller than the box.
  Cell_Size = static_cast<std::int16_t>(R(box->TextHeight(QStringLiteral("Ay"))));
  // The box is fitted to the grid and moved by half of what is left over. A width of 8300 with 10
  // columns of 800 leaves g = 300: the box moves 150 right and down and becomes 8000 on each side.
  const int g = R(box->Width() - Grid_Columns * Cell_Size);
  const double side = static_cast<double>(Grid_Columns) * Cell_Size;
  box->Move_Twips(box->Left() + g / 2, box->Top() + g / 2, side, side);
}

void frmPiilosana::Place_Cell_Images() {
  const int cells = Grid_Columns * Grid_Rows;
  // The division drops a remainder: a picture 645 pixels wide in 10 columns is cut into pieces of
  // 64, and its last 5 pixel columns are not shown.
  const int cellWidth = Grid_Columns > 0 ? tkuva.width() / Grid_Columns : 0;
  const int cellHeight = Grid_Rows > 0 ? tkuva.height() / Grid_Rows : 0;
  for (int d = 0; d < cells && d < kuva.size(); ++d) {
    // Pieces are numbered row by row, as Show_Cell_Image expects: with 10 columns, piece 23 is
    // column 3, row 2.
    const int column = d % Grid_Columns, row = d / Grid_Columns;
    platform::ImageControl* image = kuva[d];
    image->Set_Stretch(true);
    // Edges rounded once each, so neighbouring pieces meet without a gap.
    const int x0 = R(box->Scale_X_To_Pixels(static_cast<double>(Cell_Size) * column));
    const int x1 = R(box->Scale_X_To_Pixels(static_cast<double>(Cell_Size) * (column + 1)));
    const int y0 = R(box->Scale_Y_To_Pixels(static_cast<double>(Cell_Size) * row));
    const int y1 = R(box->Scale_Y_To_Pixels(static_cast<double>(Cell_Size) * (row + 1)));
    image->setGeometry(x0, y0, x1 - x0, y1 - y0);
    image->Set_Picture(tkuva.isNull() || cellWidth <= 0 || cellHeight <= 0
                           ? QImage()
                           : tkuva.copy(column * cellWidth, row * cellHeight, cellWidth, cellHeight));
  }
}

void frmPiilosana::Build_Letter_Grid() {
  Fill_Letter_Grid();
  for (int k = 0; k < Hidden_Words.Count(); ++k) {
    platform::Label* label = Hint_Label(k);
    if (!label) continue;
    // The global colour needs the :: because the class has a method of the same name.
    label->Set_ForeColor(::Hint_Fore_Colour);
    label->Set_BackColor(Hint_Back_Colour);
    label->Set_FontName(LBapu[1]->FontName());
    label->Set_FontSize(LBapu[1]->FontSize());
    label->Set_FontBold(LBapu[1]->FontBold());
    label->Set_FontItalic(LBapu[1]->FontItalic());
    label->Set_FontUnderline(k == Underlined_Hint_Index);
  }

  QString widest;
  double widestWidth = 0;
  for (int k = 0; k < Hidden_Word_Count; ++k) {
    const HiddenWord& w = Hidden_Words[k];
    platform::Label* label = Hint_Label(k);
    if (!label) continue;
    label->Set_Caption(w.Translation);
    // The label of a found word gets a second line with Word_Text and Second_Text, so both texts
    // are measured now and the font chosen here suits that line too.
    for (const QString& text : {w.Translation, w.Word_Text + QStringLiteral(" - ") + w.Second_Text}) {
      const double width = PicSanat->TextWidth(text);
      if (width > widestWidth) {
        widest = text;
        widestWidth = width;
      }
    }
    if (!Shared_Tooltip.AddTool(label, Message(287))) Shared_Tooltip.Set_ToolText(label, Message(287));
  }

  const double innerWidth = PicSanat->ScaleWidth(), innerHeight = PicSanat->ScaleHeight();
  Hint_Fit_Width = R(innerWidth * 0.9);
  // Each word gets room for two lines, its translation and later the found word. A height of 8000
  // for 8 words gives 1000 per word and 500 per line. With no words the division is skipped.
  Hint_Fit_Height = Hidden_Word_Count > 0 ? (R(innerHeight) / Hidden_Word_Count) / 2 : 0;
  const bool bold = LB_vihjesana[0]->FontBold();
  const float F = Fit_Font_Size(widest, QStringLiteral("Arial"), Hint_Fit_Width / platform::kTwipsPerPixel,
                                Hint_Fit_Height / platform::kTwipsPerPixel, 0, 48, 0, 0, bold);
  PicSanat->Set_FontSize(F);
  platform::VbArray<BoxRect> boxes;
  Layout_Boxes(boxes, Hidden_Word_Count, R(innerWidth), R(innerHeight), 0, 1);
  PicSanat->Set_AutoRedraw(true);

  LBapu[0]->Set_Caption(QStringLiteral("Äy"));
  LBapu[0]->Set_FontSize(F);
  LBapu[0]->Set_BorderStyle(0);
  LBapu[0]->Set_FontBold(bold);
  // Half of the spare height centres one line in its place: a line height of 500 and a label 400
  // high give an offset of 50.
  const int offset = (Hint_Fit_Height - R(LBapu[0]->Height())) / 2;

  const int S = 2 * Hint_Fit_Height;
  int y = 0;
  const int outerWidth = PicSanat->Width();
  // The stripe starts left of the box, so its left border falls outside the visible area: a width
  // of 3000 and an inset of 0.03 give 90 / 2, so x0 = -45.
  const int x0 = -(R(Hint_Stripe_Inset * outerWidth) / 2);
  PicSanat->Cls();
  QPainter p(&PicSanat->hdc());
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int k = 0; k < Hidden_Word_Count && k < boxes.Count(); ++k) {
    const std::uint32_t colour = k % 2 == 0 ? Hint_Stripe_Colour_A : Hint_Stripe_Colour_B;
    const QRect stripe(platform::Twips_To_Pixels(x0), platform::Twips_To_Pixels(y),
                       platform::Twips_To_Pixels(outerWidth), platform::Twips_To_Pixels(S));
    p.fillRect(stripe, platform::From_Bgr(colour));
    p.setPen(Qt::black);
    // drawRect reaches one pixel past the given width and height, so the rectangle is made smaller
    // to keep the border within the stripe.
    p.drawRect(stripe.adjusted(0, 0, -1, -1));
    platform::Label* label = Hint_Label(k);
    if (label) {
      label->Move_Twips(boxes[k].Left + 0.05 * outerWidth, boxes[k].Top + offset, boxes[k].Width, boxes[k].Height);
      label->Set_BackColor(colour);
      label->Set_FontSize(F);
      label->show();
    }
    y += S;
  }
  // The painter must be finished before the surface it draws on is shown.
  p.end();
  PicSanat->Refresh();
}

void frmPiilosana::AsetaINFO() {
  const double best = Learner_Data.Exercise_Scores.In_Range(Hidden_Word_Exercise_Number)
                          ? Learner_Data.Exercise_Scores[Hidden_Word_Exercise_Number]
                          : 0.0;
  const double earned = Score_Items.In_Range(0) ? Score_Items[0].Earned : 0.0;
  Show_Result_Info(*this, platform::Format_Decimal_Fi(earned, 1),
                   platform::Format_Decimal_Fi(best, 1), QString::number(Found_Word_Count),
                   QString::number(Wrong_Selection_Count), Current_Exercise_Title);
}

void frmPiilosana::Draw_Progress(float value, float total) {
  // Before the first login there are no bars to draw on.
  if (Bar_Button_Count > 0) ::Draw_Progress(*this, value, total);
}

// ---- drawing -------------------------------------------------------------

void frmPiilosana::box_Paint() {
  // Draws the whole grid and then the cursor cell over it, in the start colour if the marking
  // begins there. Grid_Painted ends at -1, so eventFilter does not call this again and later
  // changes are drawn cell by cell.
  box->Cls();
  Draw_Grid();
  const GridCell* cell = Grid_Cell(Cursor_Column, Cursor_Row);
  if (cell && cell->Cover_Mask != 0 && Keyboard_Cursor_On != 0)
    Draw_Letter_Grid_Cursor_Cell(Selection_Start == Cell_Code(Cursor_Column, Cursor_Row) ? Start_Cell_Colour
                                                                                         : Letter_Colour);
  Grid_Painted = -1;
}

void frmPiilosana::Draw_Grid() {
  int startColumn = 0, startRow = 0;
  Decode_Cell_Code(Selection_Start, startColumn, startRow);
  box->Set_ForeColor(Letter_Colour);
  for (int row = 0; row < Grid_Rows; ++row)
    for (int column = 0; column < Grid_Columns; ++column) {
      const GridCell* cell = Grid_Cell(column, row);
      if (!cell || cell->Cover_Mask <= 0) continue;
      const double w = box->TextWidth(cell->Letter);
      // Half the free width goes on each side: with cells of 800, a letter 500 wide in column 3
      // starts at 150 + 2400 = 2550.
      box->Set_CurrentX((Cell_Size - w) / 2 + static_cast<double>(Cell_Size) * column);
      box->Set_CurrentY(static_cast<double>(Cell_Size) * row);
      const bool marked = Selection_Start != -1 && column == startColumn && row == startRow;
      if (marked) box->Set_ForeColor(Start_Cell_Colour);
      box->Print(cell->Letter);
      if (marked) box->Set_ForeColor(Letter_Colour);
    }
}

void frmPiilosana::Draw_Cell_At_Cursor(std::uint32_t fill, std::uint32_t outline, std::uint32_t letterColour) {
  const GridCell* cell = Grid_Cell(Cursor_Column, Cursor_Row);
  // An uncovered cell shows the picture and must not be painted over, so redraws at the cursor
  // leave it alone.
  if (!cell || cell->Cover_Mask == 0) return;
  const double left = static_cast<double>(Cell_Size) * Cursor_Column, top = static_cast<double>(Cell_Size) * Cursor_Row;
  const int x0 = R(box->Scale_X_To_Pixels(left)), y0 = R(box->Scale_Y_To_Pixels(top));
  const int x1 = R(box->Scale_X_To_Pixels(left + Cell_Size)), y1 = R(box->Scale_Y_To_Pixels(top + Cell_Size));
  {
    // This painter has to end before Print draws the letter on the same box, hence the inner
    // block.
    QPainter p(&box->hdc());
    p.setRenderHint(QPainter::Antialiasing, false);
    // drawRect covers one pixel more than its width and height, so the fill is widened by 1 to
    // match. A later redraw then wipes the whole frame.
    p.fillRect(QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1), platform::From_Bgr(fill));
    p.setPen(platform::From_Bgr(outline));
    p.drawRect(QRect(x0, y0, x1 - x0, y1 - y0));
  }
  box->Set_ForeColor(letterColour);
  box->Set_CurrentX((Cell_Size - box->TextWidth(cell->Letter)) / 2 + left);
  box->Set_CurrentY(top);
  box->Print(cell->Letter);
  box->Set_ForeColor(Letter_Colour);
  box->Refresh();
}

void frmPiilosana::Draw_Letter_Grid_Cursor_Cell(std::uint32_t letterColour) {
  Draw_Cell_At_Cursor(Cursor_Colour, 0x000000, letterColour);
}

void frmPiilosana::Draw_Cell(std::uint32_t letterColour) {
  // Fill and outline share the background colour, which wipes the frame that the cursor look left
  // around the cell.
  Draw_Cell_At_Cursor(Grid_Back_Colour, Grid_Back_Colour, letterColour);
}

void frmPiilosana::Show_Cell_Image(int index) {
  if (index >= 0 && index < kuva.size()) kuva[index]->show();
}

void frmPiilosana::Show_All_Cell_Images() {
  for (int d = 0; d < Grid_Columns * Grid_Rows && d < kuva.size(); ++d) kuva[d]->show();
}

// ---- hint labels ---------------------------------------------------------

std::uint32_t frmPiilosana::Hint_Fore_Colour(int index) const {
  // A missing label reads as having the colour of an open word, so Underline_Hint carries on and
  // its setters do nothing for that index.
  const platform::Label* label = Hint_Label(index);
  return label ? label->ForeColor() : ::Hint_Fore_Colour;
}
void frmPiilosana::Set_Hint_Fore_Colour(int index, std::uint32_t colour) {
  if (platform::Label* label = Hint_Label(index)) label->Set_ForeColor(colour);
}
void frmPiilosana::Set_Hint_Underline(int index, bool on) {
  if (platform::Label* label = Hint_Label(index)) label->Set_FontUnderline(on);
}
QString frmPiilosana::Hint_Caption(int index) const {
  const platform::Label* label = Hint_Label(index);
  return label ? label->Caption() : QString();
}
void frmPiilosana::Set_Hint_Caption(int index, const QString& caption) {
  if (platform::Label* label = Hint_Label(index)) label->Set_Caption(caption);
}

void frmPiilosana::LB_vihjesana_Click(int index) {
  if (index < 0 || index >= Hidden_Word_Count) return;
  // The dictionary aid now looks up the translation of the current word; a press in the grid sets
  // the source back to 2.
  Lookup_Source = 1;
  // Only a found word is heard from its label; an open one is chosen without sound.
  if (Hint_Fore_Colour(index) == Found_Colour) {
    Stop_Playback();
    std::int32_t kind = 1, flag = 1;
    std::int16_t clip = Hidden_Words[index].Sound_Number;
    Play_Sound_Item(kind, clip, flag);
  }
  Clicked_Hint_Number = static_cast<std::int16_t>(index + 1);
  Active_Hint_Number = static_cast<std::int16_t>(index + 1);
  // For a found word Underline_Hint does nothing, so the underline can stay at another label while
  // the aids already use this one.
  Underline_Hint(*this, Active_Hint_Number - 1);
  Draw_Progress(Available_Points(Active_Hint_Number), Available_Points(0));
}

// ---- marking -------------------------------------------------------------

bool frmPiilosana::Cell_In_Play(int column, int row) const {
  // Fillers count as in play because Filler_Mask is not 0; uncovered cells and places outside the
  // grid do not.
  const GridCell* cell = Grid_Cell(column, row);
  return cell && cell->Cover_Mask != 0;
}

void frmPiilosana::Drop_Marking() {
  if (Selection_Start == -1) return;
  int column = 0, row = 0;
  Decode_Cell_Code(Selection_Start, column, row);
  // The cursor visits the marked cell for the redraw and returns. If it stood there, its cursor
  // look is wiped too, so the callers draw the cursor cell again afterwards.
  const std::int16_t keptColumn = Cursor_Column, keptRow = Cursor_Row;
  Cursor_Column = static_cast<std::int16_t>(column);
  Cursor_Row = static_cast<std::int16_t>(row);
  Draw_Cell(Letter_Colour);
  Cursor_Column = keptColumn;
  Cursor_Row = keptRow;
  Selection_Start = -1;
}

void frmPiilosana::box_MouseDown(std::int16_t button, std::int16_t, double x, double y) {
  Lookup_Source = 2;
  // Presses before the first paint are ignored, and the test of Cell_Size keeps the divisions
  // below from dividing by 0.
  if (Grid_Painted == 0 || Cell_Size <= 0) return;
  // With cells of 800, x = 2500 gives 3.125 and so column 3. A press left of the grid gives a
  // negative column, which has no cell.
  const int column = static_cast<int>(platform::Int(x / Cell_Size));
  const int row = static_cast<int>(platform::Int(y / Cell_Size));
  const GridCell* pressed = Grid_Cell(column, row);
  if (!pressed) return;
  int markedColumn = 0, markedRow = 0;
  Decode_Cell_Code(Selection_Start, markedColumn, markedRow);

  if (button == 2 && Selection_Start != -1) {
    Drop_Marking();
    Draw_Letter_Grid_Cursor_Cell(Letter_Colour);
  } else {
    if (pressed->Cover_Mask != Filler_Mask) {
      // Where several open words cross in the cell, the one with the highest index becomes the
      // current one. Filler cells are left out because their mask does not stand for words.
      for (int k = Hidden_Word_Count - 1; k >= 0; --k) {
        if ((pressed->Cover_Mask & Bit_Value(static_cast<std::int16_t>(k))) == 0 || Word_Found[k] != 0) continue;
        Active_Hint_Number = static_cast<std::int16_t>(k + 1);
        Underline_Hint(*this, k);
        break;
      }
    }
    // Pressing the first marked letter again does not start or end a marking, and neither does a
    // press once every word is found.
    if (!(column == markedColumn && row == markedRow) && button == 1 && Found_Word_Count != Hidden_Word_Count) {
      if (Cell_In_Play(Cursor_Column, Cursor_Row))
        Draw_Cell(Selection_Start == Cell_Code(Cursor_Column, Cursor_Row) ? Start_Cell_Colour : Letter_Colour);
      Cursor_Column = static_cast<std::int16_t>(column);
      Cursor_Row = static_cast<std::int16_t>(row);
      if (Cell_In_Play(column, row)) {
        // A cell whose Start_Mask is not 0 opens a new marking even when one is under way.
        // Dropping the old one first lets the next test take this cell as the first letter.
        if (Selection_Start != -1 && pressed->Start_Mask != 0) Drop_Marking();
        if (Selection_Start == -1) {
          Selection_Start = Cell_Code(column, row);
          Draw_Letter_Grid_Cursor_Cell(Start_Cell_Colour);
        } else {
          Selection_End = Cell_Code(column, row);
          // The cell must be drawn before the check, which may uncover it or move the cursor.
          Draw_Letter_Grid_Cursor_Cell(Letter_Colour);
          Check_Selected_Word(*this);
        }
      }
    }
  }
  Draw_Progress(Available_Points(Active_Hint_Number), Available_Points(0));
}

void frmPiilosana::box_MouseMove(std::int16_t, std::int16_t, double x, double y) {
  const double s = Cell_Size, x0 = s * Cursor_Column, y0 = s * Cursor_Row;
  // Outside the cursor cell the tooltip depends on whether a first letter is marked, and on that
  // first letter it changes again. On a cursor cell that is not marked the last text stays.
  if (x < x0 || x > x0 + s || y < y0 || y > y0 + s) {
    Shared_Tooltip.Set_ToolText(box, Message(Selection_Start == -1 ? 284 : 285));
    Set_Info_Text(Format_Code(99, 0) + Message(281), *this);
  } else if (Selection_Start == Cell_Code(Cursor_Column, Cursor_Row)) {
    Shared_Tooltip.Set_ToolText(box, Message(286));
  }
}

namespace {

// One step of the keyboard cursor with its wrap; false for a key that does not move it.
bool Step_Cursor(int key, int& column, int& row, int columns, int rows) {
  auto wrap_row_down = [&](bool moveColumn) {
    // Straight moves run on into the next line at the edge: with 10 rows, down from column 3, row
    // 9 goes to column 4, row 0.
    if (++row >= rows) {
      row = 0;
      if (moveColumn && ++column >= columns) column = 0;
    }
  };
  switch (key) {
    case 40: case 98:  // down
      wrap_row_down(true);
      return true;
    case 38: case 104:  // up
      if (--row < 0) {
        row = rows - 1;
        if (--column < 0) column = columns - 1;
      }
      return true;
    case 37: case 100:  // left
      if (--column < 0) {
        column = columns - 1;
        if (--row < 0) row = rows - 1;
      }
      return true;
    case 39: case 102:  // right
      if (++column >= columns) {
        column = 0;
        if (++row >= rows) row = 0;
      }
      return true;
    case 36: case 103:  // up-left
      // When the row wraps, the column stays. A round of 10 rows therefore shifts the column 9
      // times, so on a 10 by 10 grid the next round follows a neighbouring diagonal instead of the
      // same one.
      if (--row < 0) row = rows - 1;
      else if (--column < 0) column = columns - 1;
      return true;
    case 35: case 97:  // down-left
      if (++row >= rows) row = 0;
      else if (--column < 0) column = columns - 1;
      return true;
    case 33: case 105:  // up-right
      if (--row < 0) row = rows - 1;
      else if (++column >= columns) column = 0;
      return true;
    case 34: case 99:  // down-right
      if (++row >= rows) row = 0;
      else if (++column >= columns) column = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

void frmPiilosana::Form_KeyDown(std::int16_t keyCode, std::int16_t) {
  // Once every word is found the keyboard cursor is switched off, and the movement keys and Enter
  // do nothing.
  if (Found_Word_Count == Hidden_Word_Count) Keyboard_Cursor_On = 0;
  if (Keyboard_Cursor_On == 0) return;
  int column = Cursor_Column, row = Cursor_Row;
  // A trial step that tells whether the key moves the cursor. The position is then reset, so the
  // old cell can be redrawn before the real walk.
  const bool moves = Step_Cursor(keyCode, column, row, Grid_Columns, Grid_Rows);
  column = Cursor_Column;
  row = Cursor_Row;
  if (Selection_Start == Cell_Code(Cursor_Column, Cursor_Row)) Draw_Cell(Start_Cell_Colour);
  else if (moves && Cell_In_Play(Cursor_Column, Cursor_Row)) Draw_Cell(Letter_Colour);
  if (moves) {
    // Every walk passes every cell before it returns; one round at most.
    const int cells = Grid_Columns * Grid_Rows;
    // Uncovered cells are stepped over, so the cursor lands on a cell that still shows its letter
    // if there is one.
    for (int step = 0; step < cells; ++step) {
      Step_Cursor(keyCode, column, row, Grid_Columns, Grid_Rows);
      if (Cell_In_Play(column, row)) break;
    }
    Cursor_Column = static_cast<std::int16_t>(column);
    Cursor_Row = static_cast<std::int16_t>(row);
  }
  // This runs for keys that do not move as well, because the first marked letter may just have
  // lost its cursor look above.
  if (Cell_In_Play(Cursor_Column, Cursor_Row))
    Draw_Letter_Grid_Cursor_Cell(Selection_Start == Cell_Code(Cursor_Column, Cursor_Row) ? Start_Cell_Colour
                                                                                        : Letter_Colour);
}

void frmPiilosana::Form_KeyPress(std::int16_t keyAscii) {
  // Escape works even while the keyboard cursor is off.
  if (keyAscii == 27) {
    if (Selection_Start != -1) {
      Drop_Marking();
      Draw_Letter_Grid_Cursor_Cell(Letter_Colour);
    }
    return;
  }
  if (keyAscii != 13 || Keyboard_Cursor_On == 0 || !Cell_In_Play(Cursor_Column, Cursor_Row)) return;
  const GridCell* cell = Grid_Cell(Cursor_Column, Cursor_Row);
  // The same rule as for the mouse: a cell with a start bit begins the marking anew.
  if (Selection_Start != -1 && cell->Start_Mask != 0) Drop_Marking();
  if (Selection_Start == -1) {
    Selection_Start = Cell_Code(Cursor_Column, Cursor_Row);
    Draw_Letter_Grid_Cursor_Cell(Start_Cell_Colour);
  } else if (Selection_Start != Cell_Code(Cursor_Column, Cursor_Row)) {
    // Enter on the first letter itself does not get here, so the check is given two different
    // cells.
    Selection_End = Cell_Code(Cursor_Column, Cursor_Row);
    Check_Selected_Word(*this);
  }
}

// ---- aids ------------------------------------------------------------------

void frmPiilosana::ppApunaytto() {
  if (!Hidden_Words.In_Range(Active_Hint_Number - 1)) return;
  const HiddenWord& w = Hidden_Words[Active_Hint_Number - 1];
  Help_Inputs.Help_Answer_List_Sounds = platform::VbArray<std::int16_t>(0, 0);
  // Show_Exercise_Help is given just the number, so the texts, picture and sound have to be in
  // Help_Inputs before the call.
  Help_Inputs.Help_Answer = w.Word_Text;
  Help_Inputs.Help_Translation = w.Translation;
  Help_Inputs.Help_Extra_Hint = w.Help_Text;
  Help_Inputs.Help_Picture_Number = w.Item_Mark;
  Help_Inputs.Help_Answer_Sound = w.Sound_Number;
  Help_Inputs.Help_Inflection_1 = w.Second_Text;
  Help_Inputs.Help_Inflection_2 = w.Third_Text;
  Show_Exercise_Help(Active_Hint_Number);

  // Help cancels the marking: the cursor cell and the first letter get their normal look back, and
  // the marking starts afresh afterwards.
  if (Selection_Start >= 0) {
    Draw_Cell(Letter_Colour);
    int column = 0, row = 0;
    Decode_Cell_Code(Selection_Start, column, row);
    Cursor_Column = static_cast<std::int16_t>(column);
    Cursor_Row = static_cast<std::int16_t>(row);
    Draw_Cell(Letter_Colour);
    Selection_Start = -1;
  }
  Draw_Cell(Letter_Colour);
  const HiddenWord& current = Hidden_Words[Active_Hint_Number - 1];
  // The cursor jumps to the first letter of the current word, which shows the learner where it
  // begins. The stored place counts from 1.
  Cursor_Column = static_cast<std::int16_t>(current.Start_Column - 1);
  Cursor_Row = static_cast<std::int16_t>(current.Start_Row - 1);
  Draw_Letter_Grid_Cursor_Cell(Letter_Colour);
}

void frmPiilosana::ppKuuntelu() {
  if (!Hidden_Words.In_Range(Active_Hint_Number - 1)) return;
  // Listening is scored only while the word is open; a found word can be heard again without a
  // score event.
  if (Word_Found.In_Range(Active_Hint_Number - 1) && Word_Found[Active_Hint_Number - 1] == 0) {
    Score_Event(Active_Hint_Number, 6, -1, 100.0f);
    Draw_Progress(Available_Points(Active_Hint_Number), Available_Points(0));
  }
  Stop_Playback();
  std::int32_t kind = 1, flag = 1;
  std::int16_t clip = Hidden_Words[Active_Hint_Number - 1].Sound_Number;
  Play_Sound_Item(kind, clip, flag);
}

void frmPiilosana::ppSanakirja() {
  // After a click on a label the translation of the current word is looked up and scored, but only
  // if the dictionary opened. After a press in the grid the dictionary opens without a word and
  // without scoring.
  if (Lookup_Source == 1) {
    if (!Hidden_Words.In_Range(Active_Hint_Number - 1)) return;
    if (Open_Dictionary(Hidden_Words[Active_Hint_Number - 1].Translation, 1, 0))
      Score_Event(Active_Hint_Number, 5, -1, 100.0f);
  } else if (Lookup_Source == 2) {
    Open_Dictionary(QString(), 2, 0);
  }
}

// ---- events ----------------------------------------------------------------

void frmPiilosana::showEvent(QShowEvent* event) {
  Exercise_Screen::showEvent(event);
  // The aid windows act on the active window: the screen takes the focus as it opens.
  raise();
  activateWindow();
}

void frmPiilosana::Form_Activate() {
  Exercise_Screen::Form_Activate();
  // The bar as the screen's own preset has it, and the result line on it.
  if (Bar_Button_Count > 0) Bar_State.Redraw(*this);
  Clear_Bar_Line_Flags();
  AsetaINFO();
}

void frmPiilosana::paintEvent(QPaintEvent* event) {
  Exercise_Screen::paintEvent(event);
  if (Selection_Start != -1 && Grid_Painted != 0) Draw_Letter_Grid_Cursor_Cell(Start_Cell_Colour);
}

void frmPiilosana::resizeEvent(QResizeEvent* event) {
  Exercise_Screen::resizeEvent(event);
  if (Bar_Button_Count > 0) Draw_Button_Bar(*this);
}

void frmPiilosana::keyPressEvent(QKeyEvent* event) {
  const auto shift = static_cast<std::int16_t>(platform::Vb_Shift_State(event->modifiers()));
  // Enter and Escape pass through Form_KeyDown first. They do not move the cursor, so
  // Form_KeyPress still acts on the same cell.
  Form_KeyDown(static_cast<std::int16_t>(platform::Vb_Key_Code(event)), shift);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Form_KeyPress(13);
  else if (event->key() == Qt::Key_Escape) Form_KeyPress(27);
  event->accept();
}

bool frmPiilosana::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box) {
    // The grid is drawn before the box handles its first paint event, so that paint can already
    // show the letters.
    if (event->type() == QEvent::Paint && Grid_Painted == 0) box_Paint();
    // Qt sends a double-click event in place of the second press, so both are handled; otherwise a
    // quick second press would be lost.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Positions arrive in pixels and are converted first, because box_MouseDown divides them by
      // Cell_Size in the scale of the box.
      box_MouseDown(Button_Number(mouse->button()), Shift_Number(mouse->modifiers()),
                    box->Pixels_To_Scale_X(mouse->position().x()), box->Pixels_To_Scale_Y(mouse->position().y()));
      return true;
    }
    if (event->type() == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      box_MouseMove(Button_Number(mouse->buttons()), Shift_Number(mouse->modifiers()),
                    box->Pixels_To_Scale_X(mouse->position().x()), box->Pixels_To_Scale_Y(mouse->position().y()));
    }
  } else if ((watched == Ikyltti || watched == Ipohja) && event->type() == QEvent::MouseMove) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Over the sign or the background the caption bar is redrawn and the move is passed to the
    // handler of the bottom bar.
    Draw_Caption_Bar(*this);
    float x = static_cast<float>(mouse->position().x()), y = static_cast<float>(mouse->position().y());
    Bar_Mouse_Move(QStringLiteral("picPalkki"), *this, Button_Number(mouse->buttons()), Shift_Number(mouse->modifiers()),
                   x, y);
  }
  return Exercise_Screen::eventFilter(watched, event);
}

void Register_Word_Game_Screens() {
  // The screen is registered under this name, and each call of the function makes a new form.
  Register_Exercise_Screen(QStringLiteral("frmPiilosana"), [] { return new frmPiilosana; });
}
