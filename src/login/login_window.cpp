/*
 * Runs the full-screen login, from building its controls to handing a signed-in learner on through
 * Login_Succeeded. An event filter turns keys, focus and mouse into handler calls, and the change
 * handlers of the two text boxes do much of the work: they read the learner's record, check the
 * password and switch the buttons. Login_Mode says what OK means: 3 a new or default learner, 1 an
 * existing one, 2 a change of data; Password_Step counts the two entries of a new password.
 * Unmatched, Matched_Code and Loaded_Code together say whose password was accepted and whose
 * record is in memory. Setting a box's text from code runs its change handler at once, so the
 * order of assignments around it matters.
 */
#include "login/login_window.h"

#include "content/package_pictures.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/fatal_road.h"
#include "core/general_routines.h"
#include "core/learner_account.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "core/learner_code.h"
#include "frame/window_kinds.h"
#include "login/login_support.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "platform/key_codes.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

using platform::PictureBox;

namespace {

// The window that Current() and the learner data hooks reach; null before the constructor sets it
// and after that window is destroyed.
frmKirjautuminen* current_window = nullptr;

const QString Default_Caption = QStringLiteral("Käyttäjätietosi");
const QString Wrong_Password = QStringLiteral("Väärä salasana!");
const QString Error_Title = QStringLiteral("Virhe!");

// The same size as the PicLogin_Kehys store in login_pictures.cpp, whose picture is shown on this
// panel; the two have to change together.
constexpr int Panel_Width_Tw = 5850, Panel_Height_Tw = 3210;

int Px(double twips) { return platform::Twips_To_Pixels(twips); }

// Positions come in twips. Width and height are kept at one pixel or more, so a small size cannot
// round away to nothing.
void Place(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(Px(left), Px(top), std::max(1, Px(width)), std::max(1, Px(height)));
}

QFont Font_Of(const QString& family, double points, bool bold) {
  QFont f(family);
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// A line is a plain frame filled with its window colour; without the automatic background fill the
// palette colour would not be painted.
QFrame* Make_Line(QWidget* parent, const QColor& colour) {
  auto* line = new QFrame(parent);
  line->setAutoFillBackground(true);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Window, colour);
  line->setPalette(pal);
  return line;
}

// A line from (x1, y1) to (x2, y2) in twips, drawn width pixels wide.
void Lay_Line(QFrame* line, double x1, double y1, double x2, double y2, int width) {
  const int left = Px(std::min(x1, x2)), top = Px(std::min(y1, y2));
  // A level line has no height and an upright one no width, so the pen width takes the place of
  // the zero side: from (1680, 960) to (4810, 960) the height becomes the given width in pixels.
  const int w = std::max(width, Px(std::abs(x2 - x1))), h = std::max(width, Px(std::abs(y2 - y1)));
  line->setGeometry(left, top, w, h);
}

// The virtual-key code of a key as the name box compares it: the keypad's
// digits are 96 to 105 and the Finnish letters Å, Ä and Ö 221, 222 and 192.
int Login_Key_Code(const QKeyEvent* e) {
  const int k = e->key();
  // The modifier tells the keypad from the top row, which Qt reports with the same key values.
  // Keypad 5 gives 96 + 5 = 101; a top-row 5 goes on to Vb_Key_Code.
  if ((e->modifiers() & Qt::KeypadModifier) && k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
  switch (k) {
    case Qt::Key_Aring: return 221;
    case Qt::Key_Adiaeresis: return 222;
    case Qt::Key_Odiaeresis: return 192;
    default: return platform::Vb_Key_Code(e);
  }
}

// The key's character as the key-press handlers see it: Enter 13, Esc 27.
int Key_Ascii(const QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 13;
  if (e->key() == Qt::Key_Escape) return 27;
  return platform::Vb_Key_Ascii(e);
}

// Answers false on an exception as well. The name box asks this at each change of its text, and a
// name for which no path can be formed then simply counts as one without a file.
bool Register_File_Exists(const QString& name) {
  try {
    QString path = Learner_File_Path(name);
    return Path_Exists(path, 1);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// An empty code means that none could be worked out. Record_Matches and Match_Holds refuse an
// empty code, since two failed names would otherwise compare as equal.
QString Learner_Code_Of(const QString& name) {
  try {
    return Laske_Tunnusluku(name);
  } catch (const std::exception&) {
    return {};
  }
}

// Drops characters outside the allowed set, then surplus spaces, then sets the case of each part.
// The spaces need a pass of their own, because a dropped character can bring two together:
// "matti-PEKKA 3 virtanen" loses the 3, then one of the two spaces, and ends as "Matti-Pekka
// Virtanen". One trailing space is kept, so that a further name can be typed after it.
QString Normalised_Learner_Name(const QString& text) {
  static const QString allowed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖ -");
  QString kept;
  for (QChar c : text)
    if (allowed.contains(c.toUpper())) kept += c;
  QString out;
  for (QChar c : kept) {
    if (c == u' ' && (out.isEmpty() || out.back() == u' ')) continue;  // leading and double spaces
    out += c;
  }
  for (int i = 0; i < out.size(); ++i) {
    const bool startsPart = i == 0 || out[i - 1] == u' ' || out[i - 1] == u'-';
    out[i] = startsPart ? out[i].toUpper() : out[i].toLower();
  }
  return out;
}

frmKirjautuminen* frmKirjautuminen::Current() { return current_window; }

frmKirjautuminen::frmKirjautuminen() {
  setObjectName(QStringLiteral("frmKirjautuminen"));
  setWindowTitle(Product_Title);
  Full_Screen_Window(*this);
  // Set before the controls are built and the form is loaded, so that code asking for the current
  // window during the load finds this one.
  current_window = this;
  Build_Controls();
  // The whole set of hooks is taken out, two are replaced and the set is put back, so the other
  // hooks stay as they were.
  Learner_Data_Hooks hooks = Set_Learner_Data_Hooks({});
  // The hooks look the window up when they are called instead of holding a pointer to this one;
  // with no window they give empty text.
  hooks.login_name_text = [] { return current_window ? current_window->txtNimi->text() : QString(); };
  hooks.login_password_text = [] { return current_window ? current_window->txtSalasana->text() : QString(); };
  Set_Learner_Data_Hooks(std::move(hooks));
  Form_Load();
}

frmKirjautuminen::~frmKirjautuminen() {
  // The timers stop first, so neither can call into a window that is being taken down.
  timerOtsikko.Set_Enabled(false);
  timerOhitaKirjautuminen.Set_Enabled(false);
  Form_Unload();
  // Only the window still registered as current clears the pointer and the hooks; if a later
  // window has taken the place, its registration is left alone.
  if (current_window == this) {
    current_window = nullptr;
    Learner_Data_Hooks hooks = Set_Learner_Data_Hooks({});
    hooks.login_name_text = nullptr;
    hooks.login_password_text = nullptr;
    Set_Learner_Data_Hooks(std::move(hooks));
  }
  // The child widgets live on until the QWidget base deletes them. Removing the filter keeps their
  // last events from reaching an object whose own part has already ended.
  for (QWidget* w : findChildren<QWidget*>()) w->removeEventFilter(this);
}

// Creates the controls without loading pictures for the buttons. Siblings made later lie above
// earlier ones, so the background comes first and the order of creation is also the stacking
// order.
void frmKirjautuminen::Build_Controls() {
  ImageTausta = new platform::ImageControl(this);
  ImageTausta->setObjectName(QStringLiteral("ImageTausta"));

  PictureTiedot = new PictureBox(this);
  PictureTiedot->setObjectName(QStringLiteral("PictureTiedot"));
  PictureTiedot->Move_Twips(0, 0, Panel_Width_Tw, Panel_Height_Tw);

  // Element 0 stays hidden; Form_Load appends the four lines that frame the panel, as elements 1
  // to 4.
  LineReunaviiva.push_back(Make_Line(this, Qt::black));
  LineReunaviiva[0]->hide();

  lblOdota = new QLabel(QStringLiteral("odota"), this);
  lblOdota->setObjectName(QStringLiteral("lblOdota"));
  Place(lblOdota, 1560, 960, 4815, 495);
  lblOdota->setFont(Font_Of(QStringLiteral("Tahoma"), 18, true));
  lblOdota->setAutoFillBackground(true);
  {
    QPalette pal = lblOdota->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    lblOdota->setPalette(pal);
  }
  lblOdota->hide();

  lblOhjelma = new QLabel(this);
  lblOhjelma->setObjectName(QStringLiteral("lblOhjelma"));
  lblOhjelma->hide();
  lblIlmoitus = new QLabel(this);
  lblIlmoitus->setObjectName(QStringLiteral("lblIlmoitus"));
  lblIlmoitus->hide();

  // The look chooser's panel; its own steps belong to the chooser.
  PictureSkini = new PictureBox(this);
  PictureSkini->setObjectName(QStringLiteral("PictureSkini"));
  PictureSkini->hide();
  chkVaalennetut_taustat = new QCheckBox(PictureSkini);
  chkVaalennetut_taustat->setObjectName(QStringLiteral("chkVaalennetut_taustat"));
  for (int i = 0; i < 2; ++i) {
    btnOKP[i] = new PictureBox(PictureSkini);
    btnOKP[i]->setObjectName(QStringLiteral("btnOKP%1").arg(i));
    btnOKP[i]->Move_Twips(0, 0, 975, 375);
  }
  for (int i = 0; i < 3; ++i) {
    btnOlemusValinta[i] = new PictureBox(PictureSkini);
    btnOlemusValinta[i]->setObjectName(QStringLiteral("btnOlemusValinta%1").arg(i));
    btnOlemusValinta[i]->Move_Twips(0, 0, 975, 375);
  }
  picPreview = new PictureBox(PictureSkini);
  picPreview->setObjectName(QStringLiteral("picPreview"));
  lblSatunnainen = new QLabel(PictureSkini);
  lblOlemus = new QLabel(PictureSkini);
  lblSkinit = new QLabel(PictureSkini);
  lblEsikatselu = new QLabel(PictureSkini);

  // The names are read as UTF-8 because some contain "ä"; read as Latin-1 they would come out
  // garbled.
  auto label = [this](const char* name, const QString& text, double l, double t, double w, double h, const QFont& f) {
    auto* lbl = new QLabel(text, PictureTiedot);
    lbl->setObjectName(QString::fromUtf8(name));
    Place(lbl, l, t, w, h);
    lbl->setFont(f);
    return lbl;
  };
  const QFont small = Font_Of(QStringLiteral("Tahoma"), 8.25, true);
  lblOtsikko = label("lblOtsikko", QStringLiteral("Käyttäjätiedot"), 1680, 240, 3735, 615,
                     Font_Of(QStringLiteral("Tahoma"), 15.75, false));
  lblNimi = label("lblNimi", QStringLiteral("Nimi:"), 1680, 750, 3075, 195, small);
  lblSalasana = label("lblSalasana", QStringLiteral("Salasana:"), 1680, 1425, 2985, 195, small);
  lblViimeksiKäytetty_Otsikko = label("lblViimeksiKäytetty_Otsikko", QStringLiteral("Käytit ohjelmaa viimeksi:"), 1680,
                                      2040, 2145, 195, small);
  lblViimeksiKäytetty = label("lblViimeksiKäytetty", QString(), 3840, 2040, 1305, 195, small);
  lblViimeksiKäytetty_Otsikko->hide();
  lblViimeksiKäytetty->hide();
  lblLuokka = label("lblLuokka", QStringLiteral("Valitse luokka:"), 1680, 2400, 3735, 375,
                    Font_Of(QStringLiteral("MS Sans Serif"), 12, true));
  lblLuokka->hide();

  auto box = [this](const char* name, double l, double t, double w, double h, int maxLength) {
    auto* edit = new QLineEdit(PictureTiedot);
    edit->setObjectName(QString::fromUtf8(name));
    Place(edit, l, t, w, h);
    edit->setFont(Font_Of(QStringLiteral("Tahoma"), 12, true));
    edit->setFrame(false);
    // The limit also cuts text set by code, which is why txtNimi_Change reads the name back from
    // the box after setting it.
    edit->setMaxLength(maxLength);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 192));
    pal.setColor(QPalette::Text, Qt::black);
    edit->setPalette(pal);
    edit->installEventFilter(this);
    return edit;
  };
  txtNimi = box("txtNimi", 1695, 975, 3090, 300, 45);
  txtSalasana = box("txtSalasana", 1695, 1650, 1695, 300, 15);
  txtSalasana->setEchoMode(QLineEdit::Password);
  // textChanged comes for text set by code as well as for typing, unless a QSignalBlocker holds it
  // back. The handlers rely on this: emptying a box elsewhere in this class also updates modes,
  // steps and buttons.
  connect(txtNimi, &QLineEdit::textChanged, this, [this] { txtNimi_Change(); });
  connect(txtSalasana, &QLineEdit::textChanged, this, [this] { txtSalasana_Change(); });

  auto button = [this](const char* name, double l, double t) {
    auto* b = new PictureBox(PictureTiedot);
    b->setObjectName(QString::fromUtf8(name));
    b->Move_Twips(l, t, 975, 375);
    // Focus by Tab and by click lets the buttons be worked with Space and Enter through the event
    // filter.
    b->setFocusPolicy(Qt::StrongFocus);
    b->installEventFilter(this);
    return b;
  };
  BtnOK = button("BtnOK", 360, 720);
  BtnPeruuta = button("BtnPeruuta", 360, 1200);
  btnLopeta = button("btnLopeta", 360, 1200);  // made after the cancel button, so it lies above it
  btnUusi = button("btnUusi", 360, 1680);
  btnMuuta = button("btnMuuta", 360, 2160);
  btnSkini = button("btnSkini", 360, 2640);
  // Each pair starts where the last one ended. Qt builds the order from such a chain, so the calls
  // have to stay in this sequence.
  setTabOrder(txtNimi, txtSalasana);
  setTabOrder(txtSalasana, BtnOK);
  setTabOrder(BtnOK, btnLopeta);
  setTabOrder(btnLopeta, BtnPeruuta);
  setTabOrder(BtnPeruuta, btnUusi);
  setTabOrder(btnUusi, btnMuuta);
  setTabOrder(btnMuuta, btnSkini);

  // The index is the course number itself, so only elements 3 to 6 are filled. Course 5 lies at
  // 2040 + 2 * 720 = 3480 twips from the left.
  for (int i = 3; i <= 6; ++i) {
    auto* n = Nappain::Load_On(PictureTiedot);
    n->setObjectName(QStringLiteral("nLuokka%1").arg(i));
    Place(n, 2040 + (i - 3) * 720, 2880, 615, 615);
    n->hide();
    nLuokka[i] = n;
  }

  // The sunken frames of the two boxes: dark above and left, white below and right.
  const QColor dark(64, 64, 64), light(255, 255, 255);
  struct Edge { double x1, y1, x2, y2; bool darkSide; };
  const Edge edges[8] = {{1680, 960, 4810, 960, true},   {1680, 975, 1680, 1285, true},
                         {1680, 1290, 4820, 1290, false}, {4800, 975, 4800, 1295, false},
                         {1680, 1635, 3405, 1635, true},  {1680, 1650, 1680, 1960, true},
                         {1680, 1950, 3405, 1950, false}, {3405, 1650, 3405, 1970, false}};
  for (int i = 0; i < 8; ++i) {
    Line1[i] = Make_Line(PictureTiedot, edges[i].darkSide ? dark : light);
    Lay_Line(Line1[i], edges[i].x1, edges[i].y1, edges[i].x2, edges[i].y2, 1);
  }

  Build_Look_Chooser();

  timerOtsikko.Set_Interval(2000);
  timerOtsikko.On_Timer = [this] { timerOtsikko_Timer(); };
  timerOhitaKirjautuminen.Set_Interval(500);
  timerOhitaKirjautuminen.On_Timer = [this] { timerOhitaKirjautuminen_Timer(); };
}

// ---- start, layout and release

void frmKirjautuminen::Form_Load() {
  setWindowIcon(Tool_Window_Icon());
  // Default_Learner sets Ini_Register to 0 for an anonymous run; from the second loading of the
  // window on, the value that was read is put back here.
  if (Login_Loaded_Before != 0) Ini_Register = Ini_Register_Read;
  Login_Loaded_Before = -1;
  Current_Course = 1;

  move(0, 0);
  // The starting state: no learner chosen and no password accepted.
  Login_Mode = 3;
  Unmatched = -1;

  // The tags must be in place before any button is enabled, disabled or hidden, because
  // Set_Login_Button_Face finds the pictures by tag and empties a button whose tag it does not
  // know.
  Aseta_tagit();
  Lataa_kuvat();
  Hae_tekstit();

  Form_Resize();
  const QSize screen = size();
  move(0, 0);  // centred on the screen it covers
  lblOhjelma->move((screen.width() - lblOhjelma->width()) / 2, Px(100));
  lblIlmoitus->move((screen.width() - lblIlmoitus->width()) / 2, PictureTiedot->y() + PictureTiedot->height());

  for (int i = 1; i <= 4; ++i) LineReunaviiva.push_back(Make_Line(this, Qt::black));
  Lay_Edge_Lines(PictureTiedot);

  Reset_Display_Settings();
  // Without the register there are no learners to choose between. The boxes are closed and stay
  // empty, so OK leads through Default_Learner to an anonymous run.
  if (Ini_Register == 0) {
    txtNimi->setEnabled(false);
    txtSalasana->setEnabled(false);
    Hide_Button(btnUusi);
    Hide_Button(btnMuuta);
  }
  Create_Grade_Buttons();
  // With the login skipped the window stays hidden and the timer presses OK in the user's place.
  if (Ini_Login == 0) {
    hide();
    timerOhitaKirjautuminen.Set_Enabled(true);
  }
}

// The buttons of the look chooser share "ok" and "peruuta" with those of the panel, so both pairs
// draw on the same stored faces. The three tabs count from 1 in their tags and from 0 in the
// array.
void frmKirjautuminen::Aseta_tagit() {
  Set_Picture_Tag(BtnOK, QStringLiteral("ok"));
  Set_Picture_Tag(btnOKP[0], QStringLiteral("ok"));
  Set_Picture_Tag(BtnPeruuta, QStringLiteral("peruuta"));
  Set_Picture_Tag(btnOKP[1], QStringLiteral("peruuta"));
  Set_Picture_Tag(btnLopeta, QStringLiteral("lopeta"));
  Set_Picture_Tag(btnSkini, QStringLiteral("skini"));
  Set_Picture_Tag(btnMuuta, QStringLiteral("muuta"));
  Set_Picture_Tag(btnUusi, QStringLiteral("uusi"));
  for (int i = 0; i < 3; ++i) Set_Picture_Tag(btnOlemusValinta[i], QStringLiteral("valinta%1").arg(i + 1));
}

void frmKirjautuminen::Lataa_kuvat() {
  // Fills the stores first; the background and panel pictures at the end of this method are copied
  // from them.
  Load_Login_Skin();
  const QString package = Login_Package_Path();
  // Face 0 is "_a" and face 2 is "_c". For these buttons they are the normal and the disabled
  // picture, so each load with 2 goes with a setEnabled(false) after it, and the two have to
  // agree.
  auto load = [&package](PictureBox* target, const char* tag, int face) {
    Load_Package_Picture(target, package, 0, Login_Picture_Name(QLatin1String(tag), face), 1, -1);
  };
  load(BtnOK, "ok", 0);
  load(BtnPeruuta, "peruuta", 2);
  BtnPeruuta->setEnabled(false);
  load(btnLopeta, "lopeta", 0);
  load(btnMuuta, "muuta", 2);
  btnMuuta->setEnabled(false);
  load(btnUusi, "uusi", 2);
  btnUusi->setEnabled(false);
  load(btnSkini, "skini", 2);
  btnSkini->setEnabled(false);
  load(btnOKP[0], "ok", 0);
  load(btnOKP[1], "peruuta", 0);
  load(btnOlemusValinta[0], "valinta1", 0);
  btnOlemusValinta[0]->setEnabled(true);

  ImageTausta->setGeometry(0, 0, width(), height());
  ImageTausta->Set_Stretch(true);
  // Login_Screen_Size, when set, replaces the size of the primary screen. The background takes
  // this size at once, even if the window itself has not got it yet.
  const QSize screen = Login_Screen_Size ? Login_Screen_Size() : QGuiApplication::primaryScreen()->geometry().size();
  ImageTausta->resize(screen);
  ImageTausta->Set_Picture(Login_Background_Picture());
  PictureTiedot->Set_Picture(Login_Frame_Picture());
}

void frmKirjautuminen::Hae_tekstit() {
  lblOtsikko->setText(Default_Caption);
  lblNimi->setText(QStringLiteral("Anna nimesi:"));
  lblSalasana->setText(QStringLiteral("Anna salasanasi:"));
  lblSatunnainen->setText(QStringLiteral("Satunnainen"));
  lblOlemus->setText(QStringLiteral("Valitse olemus:"));
  lblSkinit->setText(QStringLiteral("Olemukset"));
  lblEsikatselu->setText(QStringLiteral("Esikatselu"));
  BtnOK->setToolTip(QStringLiteral("OK"));
  BtnPeruuta->setToolTip(QStringLiteral("Peruuta"));
  btnUusi->setToolTip(QStringLiteral("Uusi"));
  btnMuuta->setToolTip(QStringLiteral("Muuta"));
  btnSkini->setToolTip(QStringLiteral("Olemus"));
  btnOKP[0]->setToolTip(QStringLiteral("OK"));
  btnOKP[1]->setToolTip(QStringLiteral("Peruuta"));
  btnOlemusValinta[0]->setToolTip(QStringLiteral("Valikon tausta"));
  btnOlemusValinta[1]->setToolTip(QStringLiteral("Painikepalkki"));
  btnOlemusValinta[2]->setToolTip(QStringLiteral("Harjoitusten teema"));
  picPreview->setToolTip(QStringLiteral("Esikatselu"));
}

// Puts the panel's centre at 65 % of the window's width and height, right of and below the middle.
// In a window 1920 pixels wide the centre lies at 1248, and half the panel's width is taken off
// that to get its left edge.
void frmKirjautuminen::Place_Panel() {
  const double w = width() * platform::kTwipsPerPixel, h = height() * platform::kTwipsPerPixel;
  const double left = w * 0.65 - PictureTiedot->Width() / 2.0;
  const double top = h * 0.65 - PictureTiedot->Height() / 2.0;
  PictureTiedot->move(Px(left), Px(top));
}

void frmKirjautuminen::Form_Resize() {
  // The resize below can send a resize event, which leads straight back here. The nested call
  // returns at once, and the outer one places the panel again for the new size.
  if (resizing_) return;
  resizing_ = true;
  Place_Panel();
  const QSize screen = Login_Screen_Size ? Login_Screen_Size() : QGuiApplication::primaryScreen()->geometry().size();
  if (size() != screen) {
    resize(screen);
    Place_Panel();  // the run that follows the new size
  }
  ImageTausta->setGeometry(0, 0, width(), height());
  ImageTausta->Set_Stretch(true);
  lblOhjelma->move((width() - lblOhjelma->width()) / 2, Px(100));
  lblIlmoitus->move((width() - lblIlmoitus->width()) / 2, PictureTiedot->y() + PictureTiedot->height() + Px(300));
  lblIlmoitus->hide();
  resizing_ = false;
  // A layout run must not leave the window showing while the login is skipped.
  if (Ini_Login == 0) hide();
}

void frmKirjautuminen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void frmKirjautuminen::setVisible(bool visible) {
  // With the login skipped the window never shows.
  QWidget::setVisible(visible && Ini_Login != 0);
}

void frmKirjautuminen::Form_Unload() { Release_Login_Skin(); }

// Esc cancels the innermost thing that is open: the look chooser, then the entry under way if
// Cancel is enabled, and otherwise it asks to quit. Setting keyAscii to 0 tells the event filter
// that the key is used up. While the Quit button is disabled its handler does nothing, so Esc has
// no effect then.
void frmKirjautuminen::Form_KeyPress(std::int16_t& keyAscii) {
  if (keyAscii != 27) return;
  keyAscii = 0;
  if (PictureSkini->isVisible()) {
    btnOKP_MouseUp(1, 1, 0, 0, 0);
  } else if (BtnPeruuta->isEnabled()) {
    BtnPeruuta_MouseUp(1, 0, 0, 0);
  } else {
    btnLopeta_MouseUp(1, 0, 0, 0);
  }
}

void frmKirjautuminen::timerOtsikko_Timer() {
  // Switches itself off, so a message stays for one interval of two seconds and the default
  // caption comes back once.
  timerOtsikko.Set_Enabled(false);
  lblOtsikko->setText(Default_Caption);
}

void frmKirjautuminen::timerOhitaKirjautuminen_Timer() {
  // A sign-in may have happened since the timer was set going; it must not be repeated.
  if (Signed_In) return;
  // Empty boxes offer the default learner again after a failed try.
  if (txtNimi->text().isEmpty() && txtSalasana->text().isEmpty() && !BtnOK->isEnabled()) Enable_Button(BtnOK);
  // Stands for a left click at the button's corner. Released_Inside accepts it only while the
  // button is enabled, hence the step before.
  BtnOK_MouseUp(1, 0, 0, 0);
  if (Signed_In) return;
  // Nobody can answer a hidden window: after a few tries the program ends with a word why.
  if (++Skip_Attempts < Skip_Attempt_Limit) return;
  // The message box runs its own event loop, in which a running timer would go on pressing OK
  // behind the message.
  timerOhitaKirjautuminen.Set_Enabled(false);
  platform::Message_Box(QStringLiteral("Kirjautuminen ei onnistunut. Ohjelma lopetetaan."), platform::MsgButtons::Ok,
                        platform::MsgIcon::Critical, QStringLiteral("Virhe"));
  // Set before the exit, so that no learner data is saved for a session that never began.
  Saving_Disabled = -1;
  Exit_Program();
}

// ---- the picture buttons

void frmKirjautuminen::Enable_Button(PictureBox* button) {
  button->setEnabled(true);
  Set_Login_Button_Face(button, 2);
}

void frmKirjautuminen::Disable_Button(PictureBox* button) {
  // Disabling a button that has the focus moves the focus on, and Button_LostFocus then shows the
  // normal face. The disabled face is therefore set after it; the other way round it would be
  // painted over.
  button->setEnabled(false);
  Set_Login_Button_Face(button, 3);
}

void frmKirjautuminen::Hide_Button(PictureBox* button) {
  // A hidden button is disabled as well, because Esc and Enter call the handlers directly, and
  // there only the enabled state holds them back.
  button->setEnabled(false);
  button->hide();
  Set_Login_Button_Face(button, 3);
}

void frmKirjautuminen::Show_Button(PictureBox* button) {
  // Showing always enables too. Where a visible but dead button is wanted, Disable_Button has to
  // follow.
  button->show();
  Enable_Button(button);
}

// The common gate of the panel buttons' handlers: true only for a left release within the button
// while it is enabled. Keys, timer and other handlers pass 1, 0, 0, 0 to get through it as a click
// would.
bool frmKirjautuminen::Released_Inside(PictureBox* button, std::int16_t mouseButton, float x, float y) {
  // The normal face goes back on every release; a disabled button keeps its own.
  if (button->isEnabled()) Set_Login_Button_Face(button, 2);
  if (mouseButton != 1) return false;
  // Both sides are in twips. Qt sends the release to the button that was pressed even when the
  // pointer has left it, so dragging off the button and letting go cancels the click.
  if (x < 0 || y < 0 || x > button->Width() || y > button->Height()) return false;
  // A handler that acts as a release does nothing while its button is disabled.
  return button->isEnabled();
}

void frmKirjautuminen::Button_GotFocus(PictureBox* button) { button->Set_BorderStyle(1); }

void frmKirjautuminen::Button_LostFocus(PictureBox* button) {
  button->Set_BorderStyle(0);
  Set_Login_Button_Face(button, 2);
}

void frmKirjautuminen::Button_KeyDown(PictureBox* button, std::int16_t keyCode, std::int16_t) {
  // Space (32) and Enter (13) act like the left mouse button: the press shows the pressed face,
  // and the action waits for the key's release.
  if (keyCode == 32 || keyCode == 13) Button_MouseDown(button, 1, 0, 0, 0);
}

void frmKirjautuminen::Button_KeyUp(PictureBox* button, std::int16_t keyCode, std::int16_t) {
  if (keyCode == 32 || keyCode == 13) Button_MouseUp(button, 1, 0, 0, 0);
}

void frmKirjautuminen::Button_MouseDown(PictureBox* button, std::int16_t mouseButton, std::int16_t, float, float) {
  if (mouseButton == 1) Set_Login_Button_Face(button, 1);
}

// Hands a release to the button's own handler by comparing pointers. Mouse and keyboard both come
// through here, and each handler does its own check with Released_Inside.
void frmKirjautuminen::Button_MouseUp(PictureBox* button, std::int16_t mouseButton, std::int16_t shift, float x,
                                      float y) {
  if (button == BtnOK) BtnOK_MouseUp(mouseButton, shift, x, y);
  else if (button == BtnPeruuta) BtnPeruuta_MouseUp(mouseButton, shift, x, y);
  else if (button == btnUusi) btnUusi_MouseUp(mouseButton, shift, x, y);
  else if (button == btnMuuta) btnMuuta_MouseUp(mouseButton, shift, x, y);
  else if (button == btnLopeta) btnLopeta_MouseUp(mouseButton, shift, x, y);
  else if (button == btnSkini) btnSkini_MouseUp(mouseButton, shift, x, y);
}

// Receives the events of the two text boxes and the panel's buttons before they do. Returning true
// keeps an event from the widget, returning false lets the widget handle it as well. The look
// chooser is asked first and may take the event.
bool frmKirjautuminen::eventFilter(QObject* watched, QEvent* event) {
  if (Look_Chooser_Event(watched, event)) return true;
  auto* button = qobject_cast<PictureBox*>(watched);
  // Only buttons lying directly on the panel count; the chooser's picture boxes have another
  // parent and are left out.
  const bool isButton = button && button->parentWidget() == PictureTiedot;
  const bool isName = watched == txtNimi, isPassword = watched == txtSalasana;
  if (!isButton && !isName && !isPassword) return QWidget::eventFilter(watched, event);

  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* e = static_cast<QKeyEvent*>(event);
      const auto code = static_cast<std::int16_t>(Login_Key_Code(e));
      const auto shift = static_cast<std::int16_t>(platform::Vb_Shift_State(e->modifiers()));
      if (isButton) Button_KeyDown(button, code, shift);
      if (isName) txtNimi_KeyDown(code, shift);
      auto ascii = static_cast<std::int16_t>(Key_Ascii(e));
      // Zero means a key without a character, such as an arrow; it skips the character handlers
      // and goes on to the box.
      if (ascii != 0) {
        // The window sees the character before the box does. A handler that sets it to 0 has used
        // it up: the later handlers are skipped and the event is kept from the widget.
        Form_KeyPress(ascii);
        if (ascii != 0 && isName) txtNimi_KeyPress(ascii);
        if (ascii != 0 && isPassword) txtSalasana_KeyPress(ascii);
        if (ascii == 0) return true;
      }
      return isButton;
    }
    case QEvent::KeyRelease: {
      auto* e = static_cast<QKeyEvent*>(event);
      // A held key sends repeated releases. Ignoring them makes Space or Enter act once, when the
      // key really goes up.
      if (e->isAutoRepeat()) return false;
      const auto code = static_cast<std::int16_t>(Login_Key_Code(e));
      const auto shift = static_cast<std::int16_t>(platform::Vb_Shift_State(e->modifiers()));
      if (isButton) Button_KeyUp(button, code, shift);
      if (isName) txtNimi_KeyUp(code, shift);
      if (isPassword) txtSalasana_KeyUp(code, shift);
      return isButton;
    }
    case QEvent::FocusIn:
      if (isButton) Button_GotFocus(button);
      if (isName) txtNimi_GotFocus();
      if (isPassword) txtSalasana_GotFocus();
      return false;
    case QEvent::FocusOut:
      if (isButton) Button_LostFocus(button);
      return false;
    case QEvent::MouseButtonPress:
      if (isButton) {
        auto* e = static_cast<QMouseEvent*>(event);
        // The position is turned from pixels into twips, the unit in which Released_Inside
        // measures the button.
        Button_MouseDown(button, static_cast<std::int16_t>(platform::Vb_Mouse_Button(e->button())),
                         static_cast<std::int16_t>(platform::Vb_Shift_State(e->modifiers())),
                         static_cast<float>(e->position().x() * platform::kTwipsPerPixel),
                         static_cast<float>(e->position().y() * platform::kTwipsPerPixel));
        return true;
      }
      return false;
    case QEvent::MouseButtonRelease:
      if (isButton) {
        auto* e = static_cast<QMouseEvent*>(event);
        Button_MouseUp(button, static_cast<std::int16_t>(platform::Vb_Mouse_Button(e->button())),
                       static_cast<std::int16_t>(platform::Vb_Shift_State(e->modifiers())),
                       static_cast<float>(e->position().x() * platform::kTwipsPerPixel),
                       static_cast<float>(e->position().y() * platform::kTwipsPerPixel));
        return true;
      }
      return false;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

// ---- small steps

void frmKirjautuminen::Set_Caption(const QString& text) { lblOtsikko->setText(text); }

void frmKirjautuminen::Set_Box_Text(QLineEdit* box, const QString& text) { box->setText(text); }

// Forgets whose password was accepted. Loaded_Code stays, since the record itself is still in
// memory; Match_Holds is false from here until a password matches again.
void frmKirjautuminen::Reset_Match() {
  Unmatched = -1;
  Matched_Code.clear();
}

// Reads the record of a name into memory and notes in Loaded_Code whose it is. The other checks
// trust the record only through that code, so a failed read has to clear it.
bool frmKirjautuminen::Read_Register_Record(const QString& name) {
  // A record that cannot be read is nobody's: nothing in memory matches it.
  Register_Read read;
  if (!Read_Learner_File(name, &read)) {
    Loaded_Code.clear();
    // The boxes call this again and again while the user types, so an unreadable file is reported
    // once per path. A missing file is not reported at all.
    if (read.kind != Register_Read::Missing && !Told_Register_Files.contains(read.path)) {
      Told_Register_Files.insert(read.path);
      Tell_Unreadable_Register_File(read);
    }
    return false;
  }
  Loaded_Code = Learner_Code_Of(name);
  return true;
}

// Checks name and password against the record in memory. The code comes first: a record left over
// from another learner must not be compared at all. The name is compared in the form that
// Sala_salasana gives it, not as it was typed.
bool frmKirjautuminen::Record_Matches(const QString& name, const QString& password) const {
  const QString code = Learner_Code_Of(name);
  if (code.isEmpty() || code != Loaded_Code) return false;
  return Sala_salasana(name) == Learner_Account.Account_Name &&
         Password_Matches(password, Learner_Account.Account_Password);
}

// True only while three things agree: a password was accepted, the name box still gives that
// learner's code, and the record in memory is his. It is asked again before each step that depends
// on the match, because the name can be edited after the password was accepted.
bool frmKirjautuminen::Match_Holds() const {
  if (Unmatched != 0 || Matched_Code.isEmpty()) return false;
  return Learner_Code_Of(txtNimi->text()) == Matched_Code && Loaded_Code == Matched_Code;
}

void frmKirjautuminen::Restore_Default_Looks() {
  // Kind 0 changes nothing in Select_Background_Packages; kinds 1 and 2 put back the button bar
  // and the exercise theme.
  for (std::int16_t look = 0; look <= 2; ++look) Select_Background_Packages(look, QString());
}

void frmKirjautuminen::Show_Last_Use() {
  const QString last = Learner_Data.Last_Use_Date;
  // An empty date, or text that does not begin with a number, gives 0, and the two labels stay
  // hidden.
  if (platform::Val(last) == 0) return;
  const QString today = platform::Current_Clock().Now().date().toString(QStringLiteral("dd.MM.yyyy"));
  if (last == today) {
    lblViimeksiKäytetty_Otsikko->setText(QStringLiteral("Käytit ohjelmaa viimeksi"));
    lblViimeksiKäytetty->setText(QStringLiteral("tänään."));
  } else {
    const QDate date = QDate::fromString(last, QStringLiteral("dd.MM.yyyy"));
    lblViimeksiKäytetty_Otsikko->setText(QStringLiteral("Käytit ohjelmaa viimeksi:"));
    // The date is shown without leading zeros; one that cannot be read as a date is shown as it is
    // stored.
    lblViimeksiKäytetty->setText(u' ' + (date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : last));
  }
  lblViimeksiKäytetty_Otsikko->show();
  lblViimeksiKäytetty->show();
}

// ---- the password box

void frmKirjautuminen::txtSalasana_GotFocus() { Password_Box_Last = -1; }

void frmKirjautuminen::txtSalasana_KeyPress(std::int16_t& keyAscii) {
  // Enter and Esc are swallowed at the press. The work for Enter is done at its release, in
  // txtSalasana_KeyUp.
  if (keyAscii == 13 || keyAscii == 27) keyAscii = 0;
}

// Runs after every change of the password, by hand or by code. With no new password under way it
// compares the text with the learner's record each time, so the right password opens OK without
// Enter being pressed.
void frmKirjautuminen::txtSalasana_Change() {
  lblViimeksiKäytetty_Otsikko->hide();
  lblViimeksiKäytetty->hide();
  const QString name = txtNimi->text();
  if (Login_Mode == 3 || Login_Mode == 1) {
    Disable_Button(btnMuuta);
    // Reads the record of the name now in the box before the comparison, so that Loaded_Code
    // cannot still speak of an earlier name.
    if (Register_File_Exists(name)) Read_Register_Record(name);
    if (Password_Step <= 0) {
      if (Record_Matches(name, txtSalasana->text())) {
        Enable_Button(btnMuuta);
        Enable_Button(btnSkini);
        Unmatched = 0;
        Matched_Code = Loaded_Code;
        Set_Caption(Default_Caption);
        Enable_Button(BtnOK);
        // Loads the learner's data, so it has to come before Show_Last_Use, which reads the date
        // from them, and before the look names are copied.
        Show_Learner_Options();
        Show_Last_Use();
        Learner_Looks.Menu_Background.Name = Current_Look_Packages.Menu_Background_Package;
        Learner_Looks.Button_Bar.Name = Current_Look_Packages.Bar_Look_Package;
        Learner_Looks.Exercise_Theme.Name = Current_Look_Packages.Background_Look_Package;
      } else {
        Disable_Button(BtnOK);
        Reset_Match();
      }
    } else if (Password_Step == 2) {
      if (txtSalasana->text().compare(First_Password, Qt::CaseInsensitive) == 0 && Match_Holds())
        Enable_Button(btnMuuta);
    }
  }
  // During a change, or with a learner already chosen, any edit of the password is noted;
  // Change_Of_Data asks for a repeated entry only when Password_Edited is -1.
  if (Login_Mode == 2 || Login_Mode == 1) {
    Password_Edited = -1;
    Change_Ready = -1;
  }
  // Passwords are kept in capitals: after "AB", typing "c" gives "ABc", which is replaced by
  // "ABC". The blocked signal keeps the replacement from running this handler again, and the
  // cursor is put back at the end.
  if (!name.isEmpty()) {
    const QString upper = txtSalasana->text().toUpper();
    if (upper != txtSalasana->text()) {
      const QSignalBlocker block(txtSalasana);
      txtSalasana->setText(upper);
    }
    txtSalasana->setCursorPosition(static_cast<int>(upper.size()));
  } else {
    // A password without a name is not accepted; the box is emptied again without a second run of
    // this handler.
    if (!txtSalasana->text().isEmpty()) {
      const QSignalBlocker block(txtSalasana);
      txtSalasana->clear();
    }
    Password_Edited = 0;
  }
  // Copies the text after it has been put in capitals, so both entries are compared in the same
  // form. Which copy is written depends on the step, so a caller that empties the box has to set
  // Password_Step first.
  if (Password_Step == 1) {
    First_Password = txtSalasana->text();
    Second_Password.clear();
  } else if (Password_Step == 2) {
    Second_Password = txtSalasana->text();
  }
  // Both boxes empty means the default learner, so OK is opened again and any half-made password
  // entry is dropped.
  if (name.isEmpty() && txtSalasana->text().isEmpty()) {
    Enable_Button(BtnOK);
    Set_Caption(Default_Caption);
    lblViimeksiKäytetty->clear();
    First_Password.clear();
    Second_Password.clear();
    Password_Step = 0;
  }
}

void frmKirjautuminen::txtSalasana_KeyUp(std::int16_t keyCode, std::int16_t) {
  if (keyCode != 13) return;
  const QString password = txtSalasana->text();
  if (txtNimi->text().isEmpty() || password.isEmpty()) return;
  // An existing learner's password that does not match stops here; the text stays in the box to be
  // corrected.
  if (Unmatched == -1 && Password_Step == 0 && Login_Mode != 3) {
    Set_Caption(Wrong_Password);
    return;
  }
  // The first Enter for a new learner goes to btnUusi, which keeps the password, empties the box
  // and disables itself. The second Enter finds First_Password filled and btnUusi disabled, so it
  // goes to OK, which creates the learner. For a learner whose password matched, the first Enter
  // reaches OK at once.
  if (First_Password.isEmpty()) {
    First_Password = password;
    Second_Password.clear();
    Password_Step = 1;
    if (Login_Mode == 3 && btnUusi->isEnabled()) btnUusi_MouseUp(1, 0, 0, 0);
    else BtnOK_MouseUp(1, 0, 0, 0);
  } else {
    Second_Password = password;
    if (Login_Mode == 3 && btnUusi->isEnabled() && btnUusi->isVisibleTo(this)) btnUusi_MouseUp(1, 0, 0, 0);
    else BtnOK_MouseUp(1, 0, 0, 0);
  }
}

// ---- the name box

void frmKirjautuminen::txtNimi_GotFocus() { Password_Box_Last = 0; }

void frmKirjautuminen::txtNimi_KeyPress(std::int16_t& keyAscii) {
  if (keyAscii == 13 || keyAscii == 27) keyAscii = 0;
}

void frmKirjautuminen::txtNimi_KeyDown(std::int16_t keyCode, std::int16_t) {
  Caret_Shift = 0;
  // Notes caret and length before the key changes the text. txtNimi_Change may rewrite the whole
  // name, which would leave the caret at the end, and works out its place from these values.
  Caret_At_Key = static_cast<std::int16_t>(txtNimi->hasSelectedText() ? txtNimi->selectionStart()
                                                                      : txtNimi->cursorPosition());
  const QString name = txtNimi->text();
  if (keyCode >= 97 && !name.isEmpty() && txtNimi->selectedText().size() == name.size()) {
    Set_Box_Text(txtNimi, QString());
    Set_Box_Text(txtSalasana, QString());
    Set_Box_Text(txtNimi, QString(platform::Ansi_Char(keyCode)));
    txtNimi->setCursorPosition(static_cast<int>(txtNimi->text().size()));
  }
  // A typed character replaces the selection, so the caret belongs one place after the selection's
  // start.
  if (txtNimi->hasSelectedText()) ++Caret_At_Key;
  Name_Length_At_Key = static_cast<std::int16_t>(txtNimi->text().size());
  // Backspace moves the caret one to the left and Delete leaves it: from place 3 they lead to 2
  // and 3.
  if (keyCode == 8) Caret_Shift = -1;
  else if (keyCode == 46) Caret_Shift = 0;
}

void frmKirjautuminen::txtNimi_KeyUp(std::int16_t keyCode, std::int16_t) {
  if (keyCode != 13) return;
  // Enter moves on to what is still missing: a name alone leads to the password box, a name with a
  // password to OK or to the new-learner button, whichever is open, and two empty boxes sign in
  // the default learner.
  const bool hasName = !txtNimi->text().isEmpty(), hasPassword = !txtSalasana->text().isEmpty();
  if (hasName && !hasPassword) {
    txtSalasana->setFocus();
  } else if (hasName || hasPassword) {
    if (hasName && BtnOK->isEnabled() && !btnUusi->isEnabled()) BtnOK_MouseUp(1, 0, 0, 0);
    else if (hasName && btnUusi->isEnabled()) btnUusi_MouseUp(1, 0, 0, 0);
    else if (hasName) txtSalasana->setFocus();
  } else {
    BtnOK_MouseUp(1, 0, 0, 0);
  }
}

// Runs after every change of the name. It tidies the text, drops a match that belonged to another
// learner, and then sets mode and buttons by whether the name has a learner file. The blocks build
// on one another: later ones overrule the buttons set by earlier ones, so their order has to stay.
void frmKirjautuminen::txtNimi_Change() {
  Set_Caption(Default_Caption);
  QString name = Normalised_Learner_Name(txtNimi->text());
  if (name != txtNimi->text()) {
    // One pass: the normalised text would find nothing more to change.
    const QSignalBlocker block(txtNimi);
    txtNimi->setText(name);
  }
  name = txtNimi->text();  // the box may have cut it to its length
  // One character was added since the key went down, so the caret moves past it: place 3 in a name
  // of 5 becomes place 4 in a name of 6. With other changes the caret stays where the key handler
  // noted it.
  if (name.size() == Name_Length_At_Key + 1) {
    ++Caret_At_Key;
    ++Name_Length_At_Key;
  }
  txtNimi->setCursorPosition(std::max(0, Caret_Shift + Caret_At_Key));

  const QString code = Learner_Code_Of(name);
  const bool exists = Register_File_Exists(name);
  // A match belongs to one learner: another name is not matched until its own
  // password is checked. During a change the name being edited is the new one.
  const bool bothEmpty = name.isEmpty() && txtSalasana->text().isEmpty();
  if ((Login_Mode != 2 || bothEmpty) && !Matched_Code.isEmpty() && code != Matched_Code) {
    Reset_Match();
    // The password steps belonged to the matched learner too.
    Password_Step = 0;
    First_Password.clear();
    Second_Password.clear();
    Disable_Button(btnMuuta);
    Disable_Button(btnSkini);
  }

  if (Login_Mode != 2) {
    if (name.isEmpty() && !exists) Enable_Button(BtnOK);
    else Disable_Button(BtnOK);
    if (exists) {
      // The learner exists and a first password entry is under way, so OK is opened and the
      // password is left alone.
      if (Password_Step == 1) {
        Enable_Button(BtnOK);
        Disable_Button(btnUusi);
        Hide_Button(btnLopeta);
        Show_Button(BtnPeruuta);
        Login_Mode = 1;
      } else if (Password_Step <= 0) {
        // Emptying the box runs txtSalasana_Change at once, which drops the old match; the record
        // of the new name is therefore read after it.
        if (!txtSalasana->text().isEmpty()) Set_Box_Text(txtSalasana, QString());
        if (Unmatched == -1) {
          Read_Register_Record(name);
          Disable_Button(btnUusi);
        }
        // The password box is empty here, so this opens OK only for a record that matches an empty
        // password.
        if (Record_Matches(name, txtSalasana->text())) {
          Enable_Button(BtnOK);
          Enable_Button(btnMuuta);
        }
        // Paints at once instead of waiting for the event loop.
        repaint();
        Disable_Button(btnUusi);
        Hide_Button(btnLopeta);
        Show_Button(BtnPeruuta);
        Login_Mode = 1;
      }
    } else {
      // A name without a file can only become a new learner, so OK gives way to the new-learner
      // button. An empty name comes through here as well and is put right by the block for two
      // empty boxes below.
      Disable_Button(BtnOK);
      Enable_Button(btnUusi);
      Show_Button(btnLopeta);
      Disable_Button(BtnPeruuta);
      Login_Mode = 3;
    }
  }

  // Editing a new name ends a password entry under way: both copies, the step and the box are
  // cleared, and the password has to be given again for the name as it now stands.
  if (Login_Mode == 3) {
    First_Password.clear();
    Second_Password.clear();
    Password_Step = 0;
    if (!txtSalasana->text().isEmpty()) Set_Box_Text(txtSalasana, QString());
    Disable_Button(btnMuuta);
  }
  if (Login_Mode == 2) Change_Ready = -1;
  // Two empty boxes bring back the starting state, whatever went before: OK for the default
  // learner, Quit in place of Cancel, no match, and the default looks in place of those of a
  // learner chosen earlier.
  if (txtSalasana->text().isEmpty() && txtNimi->text().isEmpty()) {
    lblViimeksiKäytetty->clear();
    First_Password.clear();
    Second_Password.clear();
    Password_Step = 0;
    Disable_Button(BtnPeruuta);
    Show_Button(btnLopeta);
    Enable_Button(BtnOK);
    Disable_Button(btnUusi);
    Disable_Button(btnMuuta);
    Login_Mode = 3;
    Reset_Match();
    Restore_Default_Looks();
    Reset_Display_Settings();
  }
  // Quit and Cancel lie at the same place, so one is hidden when the other is shown. With a name
  // begun, Cancel takes the place, also when the new-name branch above has just shown Quit.
  if (txtSalasana->text().isEmpty() && !txtNimi->text().isEmpty()) {
    lblViimeksiKäytetty->clear();
    Hide_Button(btnLopeta);
    Show_Button(BtnPeruuta);
  }
}

// ---- OK, new learner, change, cancel, quit

void frmKirjautuminen::BtnOK_MouseUp(std::int16_t button, std::int16_t, float x, float y) {
  if (!Released_Inside(BtnOK, button, x, y)) return;
  // An accepted password makes this an existing learner, whatever mode is still set; otherwise the
  // new-learner branch would run for him.
  if (Unmatched == 0 && Login_Mode == 3) Login_Mode = 1;
  if (Login_Mode == 3) {
    // Closed while the work runs, so that a second press cannot start it again.
    Disable_Button(BtnOK);
    bool created = false;
    if (txtNimi->text().isEmpty()) {
      if (!Default_Learner()) return;
    } else {
      const Creation result = Create_New_Learner();
      if (result != Creation::Created) return;
      created = true;
    }
    // Fills in packages not set so far, so that a new or default learner starts with the standard
    // button bar and exercise theme.
    if (Current_Look_Packages.Menu_Background_Package.isEmpty()) Select_Background_Packages(0, QString());
    if (Current_Look_Packages.Bar_Look_Package.isEmpty()) Select_Background_Packages(1, QString());
    if (Current_Look_Packages.Background_Look_Package.isEmpty()) Select_Background_Packages(2, QString());
    // Creating a learner does not sign him in. The window stays with the new match in force, and
    // the next OK takes the branch for mode 1.
    if (created) {
      Login_Mode = 1;
      Enable_Button(BtnOK);
      return;
    }
    Sign_In();
  } else if (Login_Mode == 2) {
    Change_Of_Data();
  } else if (Login_Mode == 1) {
    // Asked again at the press itself, since only a password that belongs to the name now in the
    // box may sign in.
    if (Match_Holds()) {
      Sign_In();
    } else {
      Set_Caption(Wrong_Password);
      txtSalasana->setFocus();
    }
  }
}

// Prepares a sign-in without a name; false means that it failed and the window stays. The learner
// "Oletus" is used only if Ini_Default_Save is 1, the register is in use and the password box is
// empty; otherwise the run is anonymous. His record is read if there is one and created if not.
bool frmKirjautuminen::Default_Learner() {
  if (!(txtSalasana->text().isEmpty() && Ini_Default_Save == 1 && Ini_Register != 0)) {
    Ini_Register = 0;  // an anonymous run: no learner files until the window loads again
    return true;
  }
  const QString name = QStringLiteral("Oletus");
  if (Register_File_Exists(name)) {
    if (!Read_Register_Record(name)) {
      // A damaged default record signs nobody in, and is left as it is for the teacher.
      Append_Run_Log(QStringLiteral("Oletuskäyttäjän käyttäjätiedostoa ei voitu lukea."));
      Failure_Path();
      return false;
    }
    Valitse_käyttäjätiedosto();
    if (Looks_Changed == 0) {
      Show_Learner_Options();
    } else {
      // Show_Learner_Options loads the stored data, so the looks are copied aside before it.
      // Saving comes last, after they have been put back.
      const LearnerLooks looks = Learner_Looks;
      const Look_Packages packages = Current_Look_Packages;
      Show_Learner_Options();
      Learner_Looks = looks;
      Current_Look_Packages = packages;
      Select_Background_Packages(0, packages.Menu_Background_Package);
      Select_Background_Packages(1, packages.Bar_Look_Package);
      Select_Background_Packages(2, packages.Background_Look_Package);
      Save_Learner_Data();
    }
    return true;
  }
  if (!New_Learner_Record(name, Default_Learner_Password)) {
    platform::Message_Box(QStringLiteral("Indeksitiedoston luominen epäonnistui!"), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation, Error_Title);
    Failure_Path();
    return false;
  }
  // The new record is in memory now, and its code has to be noted before the match is set from it.
  Loaded_Code = Learner_Code_Of(name);
  Muodosta_käyttäjäindeksi();
  // The learner file is written only if the data could be created; if either step fails, no match
  // is set and nobody is signed in.
  if (!New_Learner_Data(name, Stored_Password_Form(Default_Learner_Password)) || !Write_Learner_File(name)) {
    Failure_Path();
    return false;
  }
  Unmatched = 0;
  Matched_Code = Loaded_Code;
  Login_Mode = 1;
  return true;
}

frmKirjautuminen::Creation frmKirjautuminen::Create_New_Learner() {
  const QString name = txtNimi->text();
  const QString password = txtSalasana->text();
  // Pressing OK with the second entry still empty counts as a mismatch too, because btnUusi has
  // stored a first password that is not blank. Both copies are dropped and the entry starts over,
  // with the name kept.
  if (First_Password != Second_Password) {
    Set_Caption(QStringLiteral("Salasanat eivät täsmää!"));
    First_Password.clear();
    Second_Password.clear();
    Set_Box_Text(txtSalasana, QString());
    Password_Step = 0;
    txtSalasana->setFocus();
    Disable_Button(BtnOK);
    Enable_Button(btnUusi);
    Login_Mode = 3;
    return Creation::Mismatch;
  }
  if (!New_Learner_Record(name, password)) {
    platform::Message_Box(QStringLiteral("Indeksitiedoston luominen epäonnistui!"), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation, Error_Title);
    Failure_Path();
    return Creation::Failed;
  }
  Loaded_Code = Learner_Code_Of(name);
  Muodosta_käyttäjäindeksi();
  // Created only when both the learner data and the register record were written.
  if (!New_Learner_Data(name, Stored_Password_Form(password)) || !Write_Learner_File(name)) {
    Failure_Path();
    return Creation::Failed;
  }
  Set_Caption(QStringLiteral("Uusi käyttäjätunnus luotu."));
  Enable_Button(btnMuuta);
  // Brings the default caption back after the message has been shown for a while.
  timerOtsikko.Set_Enabled(true);
  // The new learner counts as matched, since he has just given his password twice; the next OK can
  // sign him in without another check of the file.
  Unmatched = 0;
  Matched_Code = Loaded_Code;
  Login_Mode = 1;
  return Creation::Created;
}

// Brings the window back to an entry without a match after a failed creation or read. The name
// stays in its box; the password has to be typed again.
void frmKirjautuminen::Failure_Path() {
  First_Password.clear();
  Second_Password.clear();
  Login_Mode = 3;
  Reset_Match();
  Set_Caption(Default_Caption);
  Set_Box_Text(txtSalasana, QString());
  txtSalasana->setFocus();
}

void frmKirjautuminen::btnUusi_MouseUp(std::int16_t button, std::int16_t, float x, float y) {
  if (!Released_Inside(btnUusi, button, x, y)) return;
  Password_Edited = -1;
  // Spaces alone do not count as a password.
  if (platform::Trim(txtSalasana->text()).isEmpty()) {
    Set_Caption(QStringLiteral("Anna salasana!"));
    return;
  }
  Password_Step = 1;
  if (!txtNimi->text().isEmpty() && !txtSalasana->text().isEmpty()) {
    // Has to be 2 before the box is emptied below: at step 1 the change handler would copy the
    // empty text over First_Password, at step 2 it only clears Second_Password.
    Password_Step = 2;
    First_Password = txtSalasana->text();
    Second_Password.clear();
  }
  Set_Caption(QStringLiteral("Anna salasana uudestaan"));
  Set_Box_Text(txtSalasana, QString());
  if (!txtNimi->text().isEmpty()) txtSalasana->setFocus();
  else txtNimi->setFocus();
  Enable_Button(BtnPeruuta);
  BtnPeruuta->repaint();
  Set_Login_Button_Face(btnUusi, 3);
  btnUusi->repaint();
  // With this button disabled, the next Enter in the password box goes to OK, which compares the
  // two entries.
  Disable_Button(btnUusi);
  Disable_Button(btnMuuta);
  Hide_Button(btnLopeta);
  Enable_Button(BtnOK);
}

void frmKirjautuminen::btnMuuta_MouseUp(std::int16_t button, std::int16_t, float x, float y) {
  if (!Released_Inside(btnMuuta, button, x, y)) return;
  if (!Match_Holds()) return;  // only the learner whose password matched changes his data
  // Kept for Cancel, which puts both texts back.
  Saved_Name = txtNimi->text();
  Saved_Password = txtSalasana->text();
  Password_Edited = 0;
  // From here on txtNimi_Change leaves password, buttons and match alone, because the name being
  // typed is the learner's new one and not a choice of another learner.
  Login_Mode = 2;
  Password_Step = 0;
  First_Password.clear();
  Second_Password.clear();
  // Tells Change_Of_Data which record is being changed, however the name box is edited meanwhile.
  Old_Name = txtNimi->text();
  Set_Caption(QStringLiteral("Muuta tietoja"));
  btnMuuta->Set_BorderStyle(0);
  Disable_Button(btnMuuta);
  txtNimi->setFocus();
  btnMuuta->repaint();
  Set_Login_Button_Face(btnMuuta, 3);
  Disable_Button(btnSkini);
}

// Reports the failure and opens OK again. Login_Mode stays 2, so the change is still under way and
// can be tried again or cancelled.
void frmKirjautuminen::Change_Failed() {
  platform::Message_Box(QStringLiteral("Käyttäjätietojen muuttaminen ei onnistunut!"), platform::MsgButtons::Ok,
                        platform::MsgIcon::Exclamation, Error_Title);
  Enable_Button(BtnOK);
  Enable_Button(btnLopeta);
  Disable_Button(btnUusi);
}

// Works through a change over several presses of OK. With a new password "UUSI", the first press
// stores it, empties the box and sets step 2; the user types it again, and the second press finds
// both entries equal and writes the record. If only the name was edited, no step begins, both
// copies are empty and so equal, and the first press writes the record with the password still in
// the box.
void frmKirjautuminen::Change_Of_Data() {
  if (Password_Step == 0 && Password_Edited == -1) Password_Step = 1;
  if (!txtSalasana->text().isEmpty() && Password_Step == 1) {
    // A password of spaces is no password, here as for a new learner.
    if (platform::Trim(txtSalasana->text()).isEmpty()) {
      Set_Caption(QStringLiteral("Anna salasana!"));
      Set_Box_Text(txtSalasana, QString());
      txtSalasana->setFocus();
      return;
    }
    Set_Caption(QStringLiteral("Anna salasana uudestaan."));
    First_Password = txtSalasana->text();
    // Set before the box is emptied, or the change handler would overwrite First_Password with the
    // empty text.
    Password_Step = 2;
    Set_Box_Text(txtSalasana, QString());
    txtSalasana->setFocus();
    return;
  }
  if (!First_Password.isEmpty() && Password_Step == 2) {
    Set_Caption(QString());
    // Back to step 1 before the comparison. On a mismatch, emptying a filled box then clears both
    // copies through the change handler, and the new password is asked for from the start.
    Password_Step = 1;
    if (Second_Password != First_Password || First_Password.isEmpty()) {
      Set_Caption(QStringLiteral("Salasanat eivät täsmää!"));
      Set_Box_Text(txtSalasana, QString());
      txtSalasana->setFocus();
      return;
    }
    Change_Ready = -1;
  }
  if (!txtSalasana->text().isEmpty() && Change_Ready == -1) {
    if (platform::Trim(txtSalasana->text()).isEmpty()) {
      Set_Caption(QStringLiteral("Anna salasana!"));
      Set_Box_Text(txtSalasana, QString());
      Password_Step = 1;
      txtSalasana->setFocus();
      return;
    }
    // The box was edited again after the two entries had agreed, so a new repetition is asked for.
    if (Second_Password != First_Password) {
      Set_Caption(QStringLiteral("Anna salasana uudestaan!"));
      Password_Step = 2;
      return;
    }
    // The record in memory must be the one whose password matched when the change began.
    const QString oldCode = Learner_Code_Of(Old_Name);
    if (Unmatched != 0 || oldCode.isEmpty() || Matched_Code != oldCode || Loaded_Code != oldCode) {
      Set_Caption(Wrong_Password);
      return;
    }
    const QString name = txtNimi->text();
    // A name that belongs to another learner is refused, since writing would replace his file. The
    // learner's own unchanged name has a file too and has to pass.
    if (platform::Trim(Old_Name) != name && Register_File_Exists(name)) {
      platform::Message_Box(QStringLiteral("Antamasi tunnus on jo olemassa, muutosta ei voida tehdä."),
                            platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                            QStringLiteral("TUNNUS OLEMASSA"));
      return;
    }
    // The changed record is written first and the old file removed after it,
    // so a failure at either step leaves the learner with the record he had.
    const LearnerAccount before = Learner_Account;
    Learner_Account.Account_Name = name;
    Learner_Account.Account_Password = txtSalasana->text();
    Learner_Account.Identity_Scrambled = 0;
    if (!Write_Learner_File(name)) {
      Learner_Account = before;
      Change_Failed();
      return;
    }
    const QString newCode = Learner_Code_Of(name);
    // With an unchanged code the new record has gone into the same file, and removing the "old"
    // one would delete it.
    if (newCode != oldCode) {
      QFile oldFile(Learner_Folder + oldCode + QStringLiteral(".usr"));
      // If the old file cannot be removed, the new one is taken away again; the learner would
      // otherwise be left with two files under two names.
      if (!oldFile.remove()) {
        QFile::remove(Learner_Folder + newCode + QStringLiteral(".usr"));
        Learner_Account = before;
        Change_Failed();
        return;
      }
    }
    Login_Mode = 1;
    Set_Caption(QStringLiteral("Tiedot muutettu."));
    Enable_Button(btnMuuta);
    Enable_Button(btnSkini);
    timerOtsikko.Set_Enabled(true);
    // The change ends with no password step under way; the match moves to the new name.
    Password_Step = 0;
    First_Password.clear();
    Second_Password.clear();
    Unmatched = 0;
    Loaded_Code = newCode;
    Matched_Code = newCode;
    return;
  }
  // A change with an empty password box goes no further than asking for the password.
  if (txtSalasana->text().isEmpty()) {
    Password_Step = 1;
    txtSalasana->setFocus();
  }
}

// Cancels a change of data by going back to the matched learner, and in any other mode clears the
// window for a new entry.
void frmKirjautuminen::BtnPeruuta_MouseUp(std::int16_t button, std::int16_t, float x, float y) {
  if (!Released_Inside(BtnPeruuta, button, x, y)) return;
  if (Login_Mode == 2) {
    BtnPeruuta->Set_BorderStyle(0);
    Enable_Button(BtnPeruuta);
    Enable_Button(btnMuuta);
    Disable_Button(btnLopeta);
    Disable_Button(btnUusi);
    Enable_Button(btnSkini);
    Set_Caption(Default_Caption);
    // The texts go back while Login_Mode is still 2. In mode 1 setting the name would empty the
    // password and look the learner up afresh, so the mode changes only at the end.
    Set_Box_Text(txtNimi, Saved_Name);
    Set_Box_Text(txtSalasana, Saved_Password);
    // Both copies equal the restored password, and step 2 keeps later edits from being compared
    // with the record as a plain login would be.
    First_Password = Saved_Password;
    Second_Password = Saved_Password;
    Password_Step = 2;
    Password_Edited = 0;
    Login_Mode = 1;
    return;
  }
  Disable_Button(BtnPeruuta);
  Disable_Button(btnMuuta);
  Enable_Button(btnLopeta);
  Enable_Button(btnUusi);
  Set_Caption(Default_Caption);
  Password_Edited = 0;
  Login_Mode = 3;
  // Mode and match are cleared before the boxes, so the change handlers already see an entry
  // without a learner.
  Reset_Match();
  Set_Box_Text(txtSalasana, QString());
  // Emptied after the password, so that txtNimi_Change finds both boxes empty and brings back the
  // whole starting state.
  Set_Box_Text(txtNimi, QString());
  txtNimi->setFocus();
  First_Password.clear();
  Second_Password.clear();
  Password_Step = 0;
  Restore_Default_Looks();
  Reset_Display_Settings();
}

void frmKirjautuminen::btnLopeta_MouseUp(std::int16_t button, std::int16_t, float x, float y) {
  if (!Released_Inside(btnLopeta, button, x, y)) return;
  if (platform::Message_Box(QStringLiteral("Haluatko varmasti lopettaa?"), platform::MsgButtons::YesNo,
                            platform::MsgIcon::Exclamation, QStringLiteral("Lopeta")) != platform::MsgResult::Yes)
    return;
  Saving_Disabled = -1;  // nobody has signed in: nothing to save
  Exit_Program();
}

// The common end of every successful login. It settles the learner's options and looks, changes
// the panel for the wait notice, sees to the learner's file and tells the program last.
void frmKirjautuminen::Sign_In() {
  Session_Pending = -1;
  Learner_Session_Open = true;
  Save_Failure_Told = false;
  // Default_Learner has already loaded the options of "Oletus". For others, looks changed at the
  // login (-1) are saved, and if nothing was changed (0) the stored options are loaded; loading
  // without saving first would lose the change.
  if (Session_Learner_Name.toLower() != QStringLiteral("oletus")) {
    if (Session_Learner_Name.isEmpty() && Session_Learner_Password.isEmpty() && Ini_Default_Save == 0) {
      Show_Learner_Options();
    } else {
      if (Looks_Changed == -1) Save_Learner_Data();
      if (Looks_Changed == 0) Show_Learner_Options();
    }
  }
  for (int i = 0; i <= 4 && i < static_cast<int>(LineReunaviiva.size()); ++i) LineReunaviiva[i]->hide();
  PictureTiedot->hide();
  lblOdota->setAlignment(Qt::AlignCenter);
  lblOdota->move((width() - lblOdota->width()) / 2, (height() - lblOdota->height()) / 2);
  lblOdota->show();
  // The register is in use but no data file has been chosen yet, so the index is formed, the
  // record written and the file selected before the program goes on.
  if (Ini_Register == 1 && Learner_Data_Path.isEmpty()) {
    Muodosta_käyttäjäindeksi();
    // The default learner signs in with an empty name box.
    const QString name = txtNimi->text().isEmpty() ? QStringLiteral("Oletus") : txtNimi->text();
    Write_Learner_File(name);
    Valitse_käyttäjätiedosto();
  }
  // Paints the wait notice now, because what follows may keep the event loop from running for a
  // while.
  repaint();
  Looks_Changed = 0;
  // Set before the callback, so that the skip timer and anything the callback starts already see
  // the learner as signed in.
  Signed_In = true;
  timerOhitaKirjautuminen.Set_Enabled(false);
  // Called last, when nothing here needs the window's state any more; the receiver may take over
  // the window from this point.
  if (Login_Succeeded) Login_Succeeded(*this);
}

// ---- course buttons

void frmKirjautuminen::Create_Grade_Buttons() {
  for (int i = 3; i <= 6; ++i) {
    Nappain* b = nLuokka[i];
    b->frameWidth(100);
    b->TopColor(0xFFFFFF);
    b->frameColor(0);
    b->frameStyle(1);
    b->ProgressBarVisible(false);
    b->ballVisible(false);
    std::int16_t stretch = 0;
    b->HaeTopKuva(Button_Surface_Package_Path(), 1, QString(), 1, stretch);
    b->FrameRounding(100);
    b->toptext(QString::number(i));
    // The current course is marked by colour. Show_Learner_Options sets these colours again when a
    // learner's course is known.
    b->toptextColor(i == Current_Course ? 0x00C000u : 0xC0C0C0u);
    b->TopTextFontBold(true);
  }
  // The row is hidden and nothing shows it: fitting each number to its face
  // (some dozen font loads) and drawing the faces wait for the first use of
  // the row, Show_Learner_Options.
  gradeButtonsFitted_ = false;
}

void frmKirjautuminen::Fit_Grade_Buttons() {
  // The flag is set before the work and cleared only when the buttons are created, so repeated
  // calls from Show_Learner_Options cost nothing.
  if (gradeButtonsFitted_) return;
  gradeButtonsFitted_ = true;
  for (int i = 3; i <= 6; ++i) {
    Nappain* b = nLuokka[i];
    // Takes the largest size from 8 to 60 at which the number fits its face. The text is centred
    // after that, since its extent depends on the size, and the face is drawn last with both in
    // place.
    b->toptextFontSize(b->TopTextFontMax(b->toptext(), 8, 60));
    b->settoptextToCenter();
    b->RefreshTopPicture();
  }
}
