/*
 * Builds the modal settings dialog in code, with its three tabs, and carries values between its
 * controls and the program's settings. The constructor only creates and connects the widgets;
 * Form_Load must then fill them before the dialog is run. A press on a check box and a value set
 * in code both end in Click_Of, which picks the handler that adjusts dependent controls, redraws
 * the gap preview and enables the apply button. Nothing chosen in the controls is written back
 * until Apply, which stores the settings, redraws the menu and saves the learner's data. The
 * settings routines reach the controls through the small accessors at the end, by enum and index.
 */
#include "menu/settings_dialog.h"

#include "content/package_pictures.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/look_lists.h"
#include "core/program_settings.h"
#include "frame/bar_commands.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/vb.h"
#include "platform/window_guard.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Twips per pixel at 96 dots per inch (1440 / 96). The preview's measures are kept in twips and
// converted with this when a widget is placed.
constexpr int kTwips = 15;

// The enum values serve directly as slots in checks_, options_ and optionCounts_, so reordering or
// adding values has to keep within those arrays.
int Index(Settings_Check c) { return static_cast<int>(c); }
int Index(Settings_Options o) { return static_cast<int>(o); }

// The gap sample's labels: text, and whether it stands in the sentence.
const char16_t* const Sentence_Texts[4] = {u"Abcd ", u"(1) ", u"____ ", u"xyz."};

}  // namespace

frmAsetukset::frmAsetukset(QWidget* parent) : QDialog(parent) {
  using C = Settings_Check;
  setObjectName(QStringLiteral("frmAsetukset"));
  setWindowTitle(QStringLiteral("Asetukset"));
  setModal(true);

  // Creates a box, records it under its enum value so that Box can find it, and returns it for the
  // caller to place in a layout.
  auto check = [this](C c, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    checks_[static_cast<std::size_t>(Index(c))] = box;
    // A press by the learner is the box's click; a value set in code raises it
    // through Set_Check_Value.
    connect(box, &QCheckBox::clicked, this, [this, c, box] {
      // Qt sends clicked for a press and not for setCheckState, so the handler normally sees
      // presses only; the flag also stops any signal raised while code is changing a box.
      if (settingValue_) return;
      // A grey box that the learner presses takes only ticked and clear from then on.
      if (c != C::ChkNumeroiAukko) box->setTristate(false);
      Click_Of(c);
    });
    return box;
  };
  // The position of a caption is the option's index everywhere else. A caption added here must
  // also be counted in optionCounts_, because Option refuses indexes beyond that count.
  auto options = [this](Settings_Options o, const QStringList& captions, QWidget* parent, QBoxLayout* layout) {
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
      auto* r = new QRadioButton(captions[i], parent);
      options_[static_cast<std::size_t>(Index(o))][static_cast<std::size_t>(i)] = r;
      group->addButton(r, i);
      layout->addWidget(r);
      connect(r, &QRadioButton::clicked, this, [this, o, i] {
        // This group needs its own handler because one of its choices switches the grade list on;
        // in the other groups a press just enables the apply button.
        if (o == Settings_Options::OptTulos) OptTulos_Click(i);
        else Enable_Apply();
      });
    }
  };

  auto* outer = new QVBoxLayout(this);
  TabAsetukset = new QTabWidget(this);
  outer->addWidget(TabAsetukset);

  // ---- Yleiset ----
  auto* general = new QWidget;
  auto* g = new QVBoxLayout(general);
  g->addWidget(check(C::ChkToolTip, QStringLiteral("Näytä painikevihjeet"), general));
  FrmAanet = new QGroupBox(QStringLiteral("Äänet"), general);
  auto* sounds = new QVBoxLayout(FrmAanet);
  sounds->addWidget(check(C::ChkÄänetKäytössä, QStringLiteral("Äänet käytössä"), FrmAanet));
  sounds->addWidget(check(C::ChkPalauteÄänet, QStringLiteral("Palauteäänet"), FrmAanet));
  sounds->addWidget(check(C::ChkKuunteleVastaus, QStringLiteral("Kuuntele vastaus"), FrmAanet));
  sounds->addWidget(check(C::ChkKuunteleKonteksti, QStringLiteral("Kuuntele konteksti"), FrmAanet));
  g->addWidget(FrmAanet);

  auto* gap = new QGroupBox(QStringLiteral("Harjoitukset (kertomukset)"), general);
  gap->setObjectName(QStringLiteral("FrmAukkoHarjoitukset"));
  auto* gapLayout = new QHBoxLayout(gap);
  auto* gapBoxes = new QVBoxLayout;
  gapBoxes->addWidget(check(C::ChkTXAB, QStringLiteral("Tekstisarake vasemmalla"), gap));
  QCheckBox* numbering = check(C::ChkNumeroiAukko, QStringLiteral("Numeroi tehtäväkohta"), gap);
  // The one box that is tristate from the start; its third state is a real setting, reported as 2
  // by Check_Value.
  numbering->setTristate(true);
  gapBoxes->addWidget(numbering);
  gapBoxes->addWidget(check(C::ChkAukkoVihje, QStringLiteral("Vihje keskellä"), gap));
  gapLayout->addLayout(gapBoxes);

  auto* preview = new QWidget(gap);
  preview->setObjectName(QStringLiteral("AukkoEsikatselu"));
  // 4200 by 1500 twips is 280 by 100 pixels. The preview has no layout, so its children stay
  // exactly where the handlers put them.
  preview->setFixedSize(4200 / kTwips, 1500 / kTwips);
  auto shape = [preview](const char* name) {
    auto* f = new QFrame(preview);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    // Integer division drops the remainder: 1100 / 15 gives 73 pixels. The x of 0 is provisional
    // until ChkTXAB_Click arranges the two shapes.
    f->setGeometry(0, 300 / kTwips, 2400 / kTwips, 1100 / kTwips);
    return f;
  };
  ShpAukkoB = shape("ShpAukkoB");
  ShpAukkoB->setFixedWidth(1200 / kTwips);
  ShpAukkoA = shape("ShpAukkoA");
  auto label = [preview](const QString& text) {
    auto* l = new QLabel(text, preview);
    l->adjustSize();
    return l;
  };
  LblAukkoA = label(QStringLiteral("A"));
  LblAukkoB = label(QStringLiteral("B"));
  LblAukkoA->move(0, 60 / kTwips);
  LblAukkoB->move(0, 60 / kTwips);
  for (int i = 0; i < 4; ++i) {
    LblAukkoText[static_cast<std::size_t>(i)] = label(QString::fromUtf16(Sentence_Texts[i]));
    // Only the height is final here; Lay_Out_Sentence sets the x of each piece from the widths of
    // those before it.
    LblAukkoText[static_cast<std::size_t>(i)]->move(0, 600 / kTwips);
  }
  LblAukkoVihje = label(QStringLiteral("efghijklm"));
  LblAukkoVihje->move(0, 900 / kTwips);
  QFont small = LblAukkoVihje->font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  LblAukkoVihje->setFont(small);
  // Sized again because the font has shrunk since the label was made, and Lay_Out_Hint centres the
  // hint by its width.
  LblAukkoVihje->adjustSize();
  gapLayout->addWidget(preview);
  g->addWidget(gap);

  g->addWidget(check(C::ChkKuvavaalennus, QStringLiteral("Käytä vaalennettuja taustakuvia"), general));
  g->addWidget(check(C::ChkValikonTilarivi, QStringLiteral("Näytä tilarivi"), general));
  g->addStretch();
  TabAsetukset->addTab(general, QStringLiteral("Yleiset"));

  // ---- Valikko ----
  auto* menu = new QWidget;
  auto* m = new QGridLayout(menu);
  auto* action = new QGroupBox(QStringLiteral("Toiminta"), menu);
  auto* a = new QVBoxLayout(action);
  a->addWidget(new QLabel(QStringLiteral("Sijainti"), action));
  options(Settings_Options::OptValikonSijoitus, {QStringLiteral("Vierekkäin"), QStringLiteral("Päällekkäin")}, action, a);
  a->addWidget(check(C::ChkValikonSulkeminen, QStringLiteral("Sulkeutuu automaattisesti"), action));
  a->addStretch();
  m->addWidget(action, 0, 0);

  auto* results = new QGroupBox(QStringLiteral("Arvostelun esitystapa"), menu);
  auto* r = new QVBoxLayout(results);
  // The order matters: "Arvosana" has index 5, the value that OptTulos_Click and Form_Load test
  // for.
  options(Settings_Options::OptTulos,
          {QStringLiteral("Ei mitään"), QStringLiteral("Prosentti"), QStringLiteral("Numero"), QStringLiteral("Palkki"),
           QStringLiteral("Pätkitty palkki"), QStringLiteral("Arvosana")},
          results, r);
  r->addWidget(new QLabel(QStringLiteral("Arvosana:"), results));
  ListTuloksenEsitystapa = new QListWidget(results);
  ListTuloksenEsitystapa->setMaximumHeight(70);
  // The list's itemClicked and the combo boxes' activated come from the user's own choice, so
  // filling or selecting in code does not enable the apply button.
  connect(ListTuloksenEsitystapa, &QListWidget::itemClicked, this, [this] { Enable_Apply(); });
  r->addWidget(ListTuloksenEsitystapa);
  m->addWidget(results, 0, 1, 2, 1);

  auto* style = new QGroupBox(QStringLiteral("Tyyli"), menu);
  auto* s = new QVBoxLayout(style);
  s->addWidget(new QLabel(QStringLiteral("Valikon tausta"), style));
  ComboValikkoTausta = new QComboBox(style);
  connect(ComboValikkoTausta, &QComboBox::activated, this, [this] { ComboValikkoTausta_Click(); });
  s->addWidget(ComboValikkoTausta);
  ImgValikkoTausta = new platform::ImageControl(style);
  ImgValikkoTausta->setFixedSize(160, 100);
  ImgValikkoTausta->Set_Stretch(true);
  s->addWidget(ImgValikkoTausta);
  ComboValikkotyyli = new QComboBox(style);
  connect(ComboValikkotyyli, &QComboBox::activated, this, [this] { Enable_Apply(); });
  s->addWidget(ComboValikkotyyli);
  s->addWidget(new QLabel(QStringLiteral("Kirjasinkoko"), style));
  auto* sizes = new QHBoxLayout;
  s->addLayout(sizes);
  options(Settings_Options::OptFonttikoko, {QStringLiteral("Oletus"), QStringLiteral("Pieni"), QStringLiteral("Suuri")},
          style, sizes);
  s->addWidget(check(C::ChkValikonNumerointi, QStringLiteral("Rivien numerointi"), style));
  s->addWidget(check(C::ChkValikonLiukuvärjäys, QStringLiteral("Rivien liukuvärjäys"), style));
  m->addWidget(style, 1, 0);
  TabAsetukset->addTab(menu, QStringLiteral("Valikko"));

  // ---- Tietoja ----
  auto* info = new QWidget;
  auto* i = new QVBoxLayout(info);
  auto* frame = new QGroupBox(QStringLiteral("Tietoja järjestelmästä"), info);
  auto* f = new QVBoxLayout(frame);
  RtfInfo = new QTextEdit(frame);
  RtfInfo->setReadOnly(true);
  RtfInfo->setTabStopDistance(60);
  f->addWidget(RtfInfo);
  btnTXVersio = new QPushButton(QStringLiteral("TX versio"), frame);
  connect(btnTXVersio, &QPushButton::clicked, this, [this] { btnTXVersio_Click(); });
  f->addWidget(btnTXVersio, 0, Qt::AlignRight);
  i->addWidget(frame);
  TabAsetukset->addTab(info, QStringLiteral("Tietoja"));
  // Connected after the tabs are added, because adding the first one already changes the current
  // index and would call the handler too early.
  connect(TabAsetukset, &QTabWidget::currentChanged, this, [this] { TabAsetukset_Click(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BtnOK = new QPushButton(QStringLiteral("&OK"), this);
  BtnPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
  BtnKaytta = new QPushButton(QStringLiteral("&Käytä"), this);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  BtnPeruuta->setObjectName(QStringLiteral("BtnPeruuta"));
  BtnKaytta->setObjectName(QStringLiteral("BtnKäytä"));
  for (QPushButton* b : {BtnOK, BtnPeruuta, BtnKaytta}) {
    // Push buttons in a QDialog are auto-default, so Enter pressed elsewhere could trigger one of
    // these; turning that off prevents it.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  outer->addLayout(buttons);
  connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOK_Click(); });
  connect(BtnPeruuta, &QPushButton::clicked, this, [this] { BtnPeruuta_Click(); });
  connect(BtnKaytta, &QPushButton::clicked, this, [this] { BtnKaytta_Click(); });
}

QCheckBox* frmAsetukset::Box(Settings_Check box) const { return checks_[static_cast<std::size_t>(Index(box))]; }

// Returns null for an index outside the group; Option_Value then reads it as not chosen and
// Set_Option_Value does nothing.
QRadioButton* frmAsetukset::Option(Settings_Options group, int index) const {
  if (index < 0 || index >= Option_Count(group)) return nullptr;
  return options_[static_cast<std::size_t>(Index(group))][static_cast<std::size_t>(index)];
}

// Applies the limits from the setup values first, then loads the settings, and finally brings
// dependent controls and the preview into line with them. The order matters, since later steps
// read what earlier ones set.
void frmAsetukset::Form_Load() {
  using C = Settings_Check;
  Load_Look_Lists();
  if (Ini_Sound == 0) {
    auto& snd = Display_Settings.Sound_Settings;
    // Cleared in the settings themselves and before loading, so the boxes are filled from the
    // zeros. Disabling the group box also disables the boxes inside it.
    snd.Sounds_On = snd.Feedback_Sounds = snd.Play_Context = snd.Play_Answer = 0;
    FrmAanet->setEnabled(false);
  }
  if (Ini_Button_Tips == 0) {
    Set_Check_Value(C::ChkToolTip, 0);
    Set_Check_Enabled(C::ChkToolTip, false);
  }
  // Any menu picture other than "oletus", in whatever letter case, fixes the background, so the
  // learner cannot choose one.
  if (Ini_Menu_Picture.toLower() != QStringLiteral("oletus")) ComboValikkoTausta->setEnabled(false);

  Load_Settings_Dialog(*this);

  // What the loaded values enable and show.
  ChkAanetKaytossa_Click();
  // Needed because setting a radio button in code raises no click. The handler only asks whether
  // the index is 5, so 0 stands for all other choices.
  OptTulos_Click(Option_Value(Settings_Options::OptTulos, 5) ? 5 : 0);
  Numbering_State = Check_Value(C::ChkNumeroiAukko);
  // Must come before ChkTXAB_Click, which lays out the sentence and skips the number label when it
  // is hidden.
  LblAukkoText[1]->setVisible(Numbering_State != 0);
  ChkTXAB_Click();

  Fill_Setup_Info_Values();
  Fill_Setup_Info_Captions(*this);
  // Has to be last: the handlers run above enable the button although the learner has changed
  // nothing yet.
  BtnKaytta->setEnabled(false);
}

void frmAsetukset::Enable_Apply() {
  if (!BtnKaytta->isEnabled()) BtnKaytta->setEnabled(true);
}

// Stores the dialog's values before the menu is redrawn, so that the redraw can use them, and
// saves the learner's data after that. The dialog itself stays open; closing it is left to
// BtnOK_Click.
void frmAsetukset::Apply() {
  Set_Screen_Mouse_Pointer(11);
  Apply_Status_Row_Setting(*this);
  Apply_Settings_Dialog(*this);
  // Both handlers only write to the log, so a failed redraw still lets the data be saved and the
  // mouse pointer be set back.
  try {
    Apply_Menu_Settings();
  } catch (const std::exception& e) {
    // A style or scale file that breaks its form leaves the menu as it was.
    Append_Run_Log(QStringLiteral("Asetukset: valikon piirto epäonnistui: ") + QString::fromUtf8(e.what()));
  } catch (...) {
    Append_Run_Log(QStringLiteral("Asetukset: valikon piirto epäonnistui"));
  }
  Save_Learner_Data();
  // An open gap exercise is scaled again at once, so that it follows the new settings. The screen
  // and its method are found by name strings, so renaming either one would not be caught by the
  // compiler.
  if (Inside_Exercise && Exercise_Source_Kind == 1) {
    if (QWidget* gap = Loaded_Exercise_Screen(QStringLiteral("FrmAukko")))
      Call_Screen_Method(*gap, QStringLiteral("Skaalaa_AukkoNäyttö"));
  }
  Set_Screen_Mouse_Pointer(0);
}

void frmAsetukset::BtnKaytta_Click() {
  BtnKaytta->setEnabled(false);
  Apply();
}

// Applies even when the apply button is disabled, so pressing OK without a change still stores and
// saves.
void frmAsetukset::BtnOK_Click() {
  Apply();
  accept();
}

// Drops only what has not been applied yet; settings already stored with BtnKaytta_Click stay.
void frmAsetukset::BtnPeruuta_Click() { reject(); }

int frmAsetukset::Left_Twips(const QWidget* w) { return w->x() * kTwips; }
int frmAsetukset::Width_Twips(const QWidget* w) { return w->width() * kTwips; }
// Rounds to whole pixels, so a value read back can differ from the one set: 100 twips go to pixel
// 7, which Left_Twips reports as 105.
void frmAsetukset::Set_Left_Twips(QWidget* w, int twips) { w->move(platform::CInt(twips / double(kTwips)), w->y()); }

// Swaps the two shapes, then moves everything that hangs on them. Ticked, A starts at 300 and B at
// 300 + 2400 + 30 = 2730; clear, B starts at 300 and A at 300 + 1200 + 30 = 1530.
void frmAsetukset::ChkTXAB_Click() {
  Enable_Apply();
  if (Check_Value(Settings_Check::ChkTXAB) == 1) {
    Set_Left_Twips(ShpAukkoA, 300);
    Set_Left_Twips(ShpAukkoB, Left_Twips(ShpAukkoA) + Width_Twips(ShpAukkoA) + 30);
  } else {
    Set_Left_Twips(ShpAukkoB, 300);
    Set_Left_Twips(ShpAukkoA, Left_Twips(ShpAukkoB) + Width_Twips(ShpAukkoB) + 30);
  }
  // Uses the shapes' new positions, so it has to follow the swap. A label wider than its shape
  // gives a negative difference and sticks out on both sides.
  auto centre = [](QLabel* label, QFrame* shape) {
    const double diff = Width_Twips(shape) - Width_Twips(label);
    Set_Left_Twips(label, Left_Twips(shape) + platform::CInt(diff) / 2);
  };
  centre(LblAukkoA, ShpAukkoA);
  centre(LblAukkoB, ShpAukkoB);
  Lay_Out_Sentence();
}

// Chains the four pieces from left to right, each starting where the previous one ends, beginning
// 120 twips inside shape A. The hint goes last, because it is placed by the gap piece.
void frmAsetukset::Lay_Out_Sentence() {
  auto right = [](const QWidget* w) { return Left_Twips(w) + Width_Twips(w); };
  Set_Left_Twips(LblAukkoText[0], Left_Twips(ShpAukkoA) + 120);
  Set_Left_Twips(LblAukkoText[1], right(LblAukkoText[0]));
  // isVisibleTo asks whether the label would show along with the dialog. Plain isVisible is false
  // until the dialog is on screen, and Form_Load lays out the sentence before that.
  Set_Left_Twips(LblAukkoText[2], LblAukkoText[1]->isVisibleTo(this) ? right(LblAukkoText[1]) : right(LblAukkoText[0]));
  Set_Left_Twips(LblAukkoText[3], right(LblAukkoText[2]));
  Lay_Out_Hint();
}

void frmAsetukset::Lay_Out_Hint() {
  if (Check_Value(Settings_Check::ChkAukkoVihje) == 1) {
    // With a gap of 600 twips and a hint of 900 the difference is -300, so the hint starts 150
    // twips left of the gap and overhangs it equally on both sides.
    const double diff = Width_Twips(LblAukkoText[2]) - Width_Twips(LblAukkoVihje);
    Set_Left_Twips(LblAukkoVihje, Left_Twips(LblAukkoText[2]) + platform::CInt(diff) / 2);
  } else {
    Set_Left_Twips(LblAukkoVihje, Left_Twips(LblAukkoText[2]));
  }
}

void frmAsetukset::ChkAukkoVihje_Click() {
  Enable_Apply();
  // The sentence itself does not depend on this box, so only the hint has to move.
  Lay_Out_Hint();
}

void frmAsetukset::ChkNumeroiAukko_Click() {
  Enable_Apply();
  // A flag of -1 lets one click through without advancing the state and then clears itself, so the
  // next click cycles as usual.
  if (Settings_Dialog_Loading == -1) {
    Settings_Dialog_Loading = 0;
    return;
  }
  // The box keeps its own order, whatever the press did to it.
  static constexpr std::int16_t Next[3] = {2, 0, 1};  // from 0, 1, 2
  // Repeated presses go 0, 2, 1 and back to 0, counted from Numbering_State and not from the box.
  // A stored state outside 0 to 2 is treated as 0 and so moves to 2.
  const std::int16_t state = Next[(Numbering_State >= 0 && Numbering_State <= 2) ? Numbering_State : 0];
  // The earlier flag value is restored, not simply cleared, so a guard already set by a caller
  // stays in force.
  const bool was = settingValue_;
  settingValue_ = true;
  Box(Settings_Check::ChkNumeroiAukko)
      ->setCheckState(state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked);
  settingValue_ = was;
  Numbering_State = state;
  // Visibility first, then the layout, which closes the gap left by a hidden number label.
  LblAukkoText[1]->setVisible(state != 0);
  Lay_Out_Sentence();
}

// The boxes depend on each other in a chain: feedback sounds need sounds on, and the two listening
// boxes need both. Only their enabled state changes; a tick in a disabled box is kept and is there
// again when the sounds return.
void frmAsetukset::ChkAanetKaytossa_Click() {
  using C = Settings_Check;
  Enable_Apply();
  const bool on = Check_Value(C::ChkÄänetKäytössä) == 1;
  Set_Check_Enabled(C::ChkPalauteÄänet, on);
  const bool listen = on && Check_Value(C::ChkPalauteÄänet) == 1;
  Set_Check_Enabled(C::ChkKuunteleKonteksti, listen);
  Set_Check_Enabled(C::ChkKuunteleVastaus, listen);
}

void frmAsetukset::ChkPalauteAanet_Click() {
  using C = Settings_Check;
  Enable_Apply();
  // Looks at its own box alone, since the learner can press it only while sounds are on. When
  // loading raises this click, Form_Load settles the whole chain afterwards through
  // ChkAanetKaytossa_Click.
  const bool on = Check_Value(C::ChkPalauteÄänet) == 1;
  Set_Check_Enabled(C::ChkKuunteleKonteksti, on);
  Set_Check_Enabled(C::ChkKuunteleVastaus, on);
}

void frmAsetukset::ComboValikkoTausta_Click() {
  Enable_Apply();
  const QString name = ComboValikkoTausta->currentText();
  Show_Background_Preview(Menu_Background_Package(name), name + QStringLiteral(".jpg"));
}

void frmAsetukset::OptTulos_Click(int index) {
  Enable_Apply();
  ListTuloksenEsitystapa->setEnabled(index == 5);
}

// On return to the first tab the remembered state is taken from the box again, so the next press
// continues from what is shown. The tab is recognised by its caption, so changing that text means
// changing it here too.
void frmAsetukset::TabAsetukset_Click() {
  if (TabAsetukset->tabText(TabAsetukset->currentIndex()) != QLatin1String("Yleiset")) return;
  const std::int16_t v = Check_Value(Settings_Check::ChkNumeroiAukko);
  Numbering_State = v == 0 ? 0 : v == 2 ? 2 : 1;
}

void frmAsetukset::btnTXVersio_Click() {
  platform::Message_Box(QStringLiteral("Tekstinäkymä: Lumoran oma tekstikomponentti\r\nQt ") +
                            QString::fromLatin1(qVersion()),
                        platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("TX versio"), this);
}

// The single way from a box to its handler, for presses and for values set in code. A box without
// a case has nothing depending on it and only enables the apply button.
void frmAsetukset::Click_Of(Settings_Check box) {
  using C = Settings_Check;
  switch (box) {
    case C::ChkTXAB: ChkTXAB_Click(); break;
    case C::ChkAukkoVihje: ChkAukkoVihje_Click(); break;
    case C::ChkNumeroiAukko: ChkNumeroiAukko_Click(); break;
    case C::ChkÄänetKäytössä: ChkAanetKaytossa_Click(); break;
    case C::ChkPalauteÄänet: ChkPalauteAanet_Click(); break;
    default: Enable_Apply(); break;
  }
}

// ---- The controls as the settings routines see them ----

std::int16_t frmAsetukset::Check_Value(Settings_Check box) const {
  // Do not replace this with a cast: Qt numbers the grey state 1 and the ticked state 2, while the
  // settings use 1 for ticked and 2 for grey.
  switch (Box(box)->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

// Setting the value a box already has raises no click, which is why Form_Load calls some handlers
// itself. Values other than 1 and 2 clear the box. Setting 2 makes Qt turn the box tristate, and
// the clicked handler undoes that for the two-state boxes.
void frmAsetukset::Set_Check_Value(Settings_Check box, std::int16_t value) {
  QCheckBox* b = Box(box);
  const Qt::CheckState state = value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
  if (b->checkState() == state) return;
  settingValue_ = true;
  b->setCheckState(state);
  // Cleared before Click_Of, so the flag covers only the change of the box and not the handler's
  // own work.
  settingValue_ = false;
  // A changed value raises the box's click, as the learner's press does.
  Click_Of(box);
}

void frmAsetukset::Set_Check_Enabled(Settings_Check box, bool enabled) { Box(box)->setEnabled(enabled); }

bool frmAsetukset::Option_Value(Settings_Options group, int index) const {
  const QRadioButton* r = Option(group, index);
  return r && r->isChecked();
}

void frmAsetukset::Set_Option_Value(Settings_Options group, int index, bool value) {
  // In an exclusive group Qt ignores setChecked(false) on the chosen button, so a choice is
  // changed by setting another button to true.
  if (QRadioButton* r = Option(group, index)) r->setChecked(value);
}

int frmAsetukset::Option_Count(Settings_Options group) const {
  return optionCounts_[static_cast<std::size_t>(Index(group))];
}

// In this and the following list accessors the enum selects the list box or one of the two combo
// boxes; any value that is not one of the first two tested falls to ComboValikkoTausta.
void frmAsetukset::Clear_List(Settings_List list) {
  if (list == Settings_List::ListTuloksenEsitystapa) ListTuloksenEsitystapa->clear();
  else (list == Settings_List::ComboValikkotyyli ? ComboValikkotyyli : ComboValikkoTausta)->clear();
}

void frmAsetukset::Add_List_Item(Settings_List list, const QString& text) {
  if (list == Settings_List::ListTuloksenEsitystapa) ListTuloksenEsitystapa->addItem(text);
  else (list == Settings_List::ComboValikkotyyli ? ComboValikkotyyli : ComboValikkoTausta)->addItem(text);
}

int frmAsetukset::List_Count(Settings_List list) const {
  if (list == Settings_List::ListTuloksenEsitystapa) return ListTuloksenEsitystapa->count();
  return (list == Settings_List::ComboValikkotyyli ? ComboValikkotyyli : ComboValikkoTausta)->count();
}

QString frmAsetukset::List_Item(Settings_List list, int index) const {
  if (list == Settings_List::ListTuloksenEsitystapa) {
    // An index outside the list yields a null item and so an empty text, which is also what
    // itemText returns for the combo boxes.
    const QListWidgetItem* item = ListTuloksenEsitystapa->item(index);
    return item ? item->text() : QString();
  }
  return (list == Settings_List::ComboValikkotyyli ? ComboValikkotyyli : ComboValikkoTausta)->itemText(index);
}

// Both kinds of control give -1 when nothing is selected.
int frmAsetukset::List_Index(Settings_List list) const {
  if (list == Settings_List::ListTuloksenEsitystapa) return ListTuloksenEsitystapa->currentRow();
  return (list == Settings_List::ComboValikkotyyli ? ComboValikkotyyli : ComboValikkoTausta)->currentIndex();
}

// Selecting here runs no click handler, so a caller that changes the background must also call
// Show_Background_Preview to update the picture.
void frmAsetukset::Set_List_Index(Settings_List list, int index) {
  if (list == Settings_List::ListTuloksenEsitystapa) ListTuloksenEsitystapa->setCurrentRow(index);
  else (list == Settings_List::ComboValikkotyyli ? ComboValikkotyyli : ComboValikkoTausta)->setCurrentIndex(index);
}

void frmAsetukset::Set_List_Enabled(Settings_List list, bool enabled) {
  if (list == Settings_List::ListTuloksenEsitystapa) ListTuloksenEsitystapa->setEnabled(enabled);
  else (list == Settings_List::ComboValikkotyyli ? ComboValikkotyyli : ComboValikkoTausta)->setEnabled(enabled);
}

void frmAsetukset::Show_Background_Preview(const QString& packagePath, const QString& entryName) {
  // Emptied first, so that a background without a package shows a blank preview and not the
  // previous picture.
  ImgValikkoTausta->Set_Picture(QImage());
  if (packagePath.isEmpty()) return;
  Load_Package_Picture(Picture_Target(ImgValikkoTausta), packagePath, 0, entryName, 1, -1);
}

void frmAsetukset::Set_Info_Text(const QString& text) { RtfInfo->setPlainText(QString(text).remove(u'\r')); }

// Blocks until the dialog closes. Its result is not needed, because BtnOK_Click has already
// applied the settings by then.
void Show_Settings_Dialog() {
  frmAsetukset dialog(QApplication::activeWindow());
  dialog.Form_Load();
  // The dialog has the window manager's frame: minimised by it, it would take the
  // menu along and leave nothing to click.
  platform::Run_Kept_Shown(dialog);
}
