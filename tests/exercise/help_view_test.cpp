/*
 * Opens the help view for made-up exercise items and checks the text, fields, colours, pictures,
 * charges and bar calls that result. The fixture lays out ciphered templates and picture packages
 * in a temporary folder, registers one window as the exercise screen and swaps the bar and score
 * hooks for recorders. A test fills Help_Inputs or Current_Exercise_Record, then goes through Run,
 * which queues a reader before the help call and returns a Seen snapshot. The hooks and the
 * open-window guard are globals, so TearDown has to put them back. The last tests drive frmApu
 * directly, without a help call.
 */
#include "exercise/aid_window.h"
#include "exercise/frm_apu.h"
#include "exercise/gap_help_view.h"
#include "exercise/help_view.h"
#include "exercise/help_view_hooks.h"
#include "frame/dialog_frame.h"

#include "core/package_file_names.h"
#include "content/package_writer.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "content/form_locking.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "platform/cipher.h"

#include "course_builder.h"
#include "help_templates.h"
#include "picture_packages.h"
#include "support/fakes.h"
#include "support/pointer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

using platform::VbArray;

struct Field_Seen {
  QString text;
  // Names the clip the field plays: a plain number such as 12 for word items, a key such as
  // 007002001 for gap items.
  QString data;
  int kind;
};

// What the learner sees in the help view while it is open.
struct Seen {
  bool opened = false;
  QString text;
  std::vector<Field_Seen> fields;
  bool picture = false;     // the item picture was drawn
  bool background = false;  // the background picture was drawn
  bool scrollVisible = false;
  // Gives -1 for a word that was not listed in greenWords or not found in the text, so a missing
  // word cannot pass for a green one.
  long green(const QString& word) const { return greens.count(word) ? greens.at(word) : -1; }
  std::map<QString, long> greens;
};

// Bounds run from lower to lower + size - 1: two items with the default lower give 0 to 1.
template <class T> VbArray<T> List(std::initializer_list<T> items, int lower = 0) {
  VbArray<T> out;
  out.ReDim(lower, lower + int(items.size()) - 1);
  int i = lower;
  for (const T& x : items) out[i++] = x;
  return out;
}

class HelpView : public ::testing::Test {
 protected:
  void SetUp() override {
    Data_Folder = tmp.Path() + QStringLiteral("data/");
    Picture_Folder = tmp.Path() + QStringLiteral("kuvat/");
    for (const QString& name : mkcourse::Help_Template_Names()) {
      QByteArray bytes = mkcourse::Help_Template_Rtf(mkcourse::Default_Sample_Dir(), name);
      // Changes the bytes in place, so it has to come before the write: the templates lie on disk
      // in ciphered form.
      platform::SalaaTeksti(bytes);
      tmp.Write(QStringLiteral("data/TXpohja") + name + QStringLiteral(".TX"), bytes);
    }
    // Static, so the package is built once per test run, while the folder it is written to is new
    // for each test. A sample without PalPin.KIZ gives an empty file here.
    static const QByteArray palPin = [] {
      for (const auto& p : mkcourse::Sample_Picture_Packages(QStringLiteral("qal")))
        if (p.file == u"PalPin.KIZ") return Build_Package(p.entries);
      return QByteArray();
    }();
    static const QByteArray words = Build_Package(mkcourse::Word_Picture_Slots(QStringLiteral("qal")));
    tmp.Write(QStringLiteral("kuvat/PalPin.KIZ"), palPin);
    tmp.Write(QStringLiteral("kuvat/PW.KIZ"), words);
    Build_Package_File_Names();

    screen.setObjectName(QStringLiteral("frmSanelu"));
    // A child of the screen, so Qt deletes it with its parent. Its enabled state tells whether the
    // help view has locked the screen.
    button = new QPushButton(&screen);
    button->setObjectName(QStringLiteral("Command1"));
    // The one test window stands for the screen of every type, shown and active.
    for (std::int16_t type = 1; type <= 18; ++type)
      if (const QString name = Exercise_Form_Name(type); !name.isEmpty()) {
        Register_Exercise_Screen(name, [this] { return &screen; });
        Get_Exercise_Screen(name);
      }
    Inside_Exercise = true;
    screen.show();
    QApplication::setActiveWindow(&screen);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without an
    // active screen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    // The setter returns the hooks it replaces; they are kept for TearDown. The recorders write
    // one word per call, which lets a test compare the order of the bar calls.
    oldBar = Set_Help_Bar_Hooks({[this] { bar << QStringLiteral("Tyhjä"); }, [this] { bar << QStringLiteral("Harjoitus"); },
                                 [this](QWidget*) { bar << QStringLiteral("Piirrä"); }});
    oldScore = Set_Help_Score_Hook({[this](std::int16_t item, std::int16_t kind, std::int16_t apply, float percent) {
      scores.push_back({item, kind, apply, percent});
    }});
    // 0 means that no aid window is open; -1 makes a help call turn back at once.
    Aid_Window_Open = 0;
    Help_Inputs = {};
    Current_Exercise_Type = 3;
    Current_Exercise_Subtype = 1;
  }
  // The registered screens and the hooks capture this fixture, so they must be gone before it is
  // destroyed.
  void TearDown() override {
    // Some tests end with the window still loaded, such as the one for the missing picture filter.
    frmApu::Unload();
    for (std::int16_t type = 1; type <= 18; ++type)
      if (const QString name = Exercise_Form_Name(type); !name.isEmpty()) Unregister_Exercise_Screen(name);
    Inside_Exercise = false;
    Set_Help_Bar_Hooks(oldBar);
    Set_Help_Score_Hook(oldScore);
    // A test may have left a gap key hook that throws; the empty hook takes its place even when
    // that test stopped early.
    Set_Help_Gap_Key_Hook({});
    Current_Exercise_Type = 0;
    Current_Exercise_Record = {};
    Aid_Window_Open = 0;
  }

  // Runs a help view, reads it while it is open and closes it with its button.
  Seen Run(const std::function<void()>& open) {
    Seen s;
    // Queued before open(), because the snapshot is returned as soon as open() comes back: the
    // help call must run the event loop itself for this reader to fire while the window is up. If
    // no window was shown, the snapshot keeps opened == false.
    QTimer::singleShot(0, [&] {
      frmApu* w = frmApu::Loaded();
      if (!w || !w->isVisible()) return;
      s.opened = true;
      enabledWhileOpen = button->isEnabled();
      platform::TextControl& t = *w->TXapunaytto;
      s.text = t.Text();
      // FieldNext(0) gives the first field and a result of 0 ends the walk.
      for (int id = t.FieldNext(0); id != 0; id = t.FieldNext(id)) {
        // FieldText takes no id and reads the current field, so the field must be made current
        // first.
        t.SetFieldCurrent(id);
        s.fields.push_back({t.FieldText(), t.FieldData(id), t.FieldKind(id)});
      }
      for (const QString& word : greenWords)
        if (t.Find(word, 0, 16) != -1) s.greens[word] = t.ForeColor();
      s.picture = !w->PicKuva->Picture().isNull();
      s.background = !w->IM_tausta->Picture().isNull();
      s.scrollVisible = w->VScroll1->isVisible();
      const QPoint inside(w->IM_poistu->width() / 2, w->IM_poistu->height() / 2);
      // Press and release both land in the middle of the close box. The release closes the window
      // and lets open() return, so w is not touched after it.
      QTest::mousePress(w->IM_poistu, Qt::LeftButton, {}, inside);
      QTest::mouseRelease(w->IM_poistu, Qt::LeftButton, {}, inside);
    });
    open();
    return s;
  }
  // The row is the item number that the score hook is expected to receive.
  Seen Run_Exercise_Help(std::int16_t type, std::int16_t row = 1) {
    Current_Exercise_Type = type;
    return Run([&] { Show_Exercise_Help(row); });
  }

  // One call of the score hook. An apply of -1 asks for a deduction, 0 only counts the event; the
  // percent scales the deduction.
  struct Score { std::int16_t item, kind, apply; float percent; };
  test_support::TempFolder tmp;
  QWidget screen;
  QPushButton* button = nullptr;
  // Starts true, so a false value proves that the reader ran while the screen was locked.
  bool enabledWhileOpen = true;
  QStringList bar;
  QStringList greenWords;
  std::vector<Score> scores;
  Help_Bar_Hooks oldBar;
  Help_Score_Hook oldScore;
};

// A help call consumes its inputs, so this is called again before each further view. The first
// alternative is empty on purpose: just vovve may be shown. The second extra hint is not set here.
void Set_Word_Item() {
  Help_Inputs.Help_Answer = QStringLiteral("hund");
  Help_Inputs.Help_Answer_Sound = 12;
  Help_Inputs.Help_Translation = QStringLiteral("koira");
  Help_Inputs.Help_Inflection_1 = QStringLiteral("hunden");
  Help_Inputs.Help_Inflection_2 = QStringLiteral("hundar");
  Help_Inputs.Help_Hint = QStringLiteral("Se haukkuu.");
  Help_Inputs.Help_Extra_Hint = QStringLiteral("Eläin");
  Help_Inputs.Help_Alternatives = List<QString>({QString(), QStringLiteral("vovve")});
}

// Every template, filled for an item of its type: no tag is left, what the
// item holds is shown, the answer is a field that plays its sound, and the
// help use is charged once to the item's row.
TEST_F(HelpView, EveryTypeShowsItsItemWithoutLeftoverTags) {
  // The words in gone belong to data that Set_Word_Item did fill in, so their absence shows that
  // the view of this type leaves that part out, not that the part was empty.
  struct Case { std::int16_t type; QStringList shown; QStringList gone; };
  const Case cases[] = {
      {2, {"hund", "hund hunden - hundar", "koira", "vovve", "Sanan taivutus"}, {}},
      {3, {"hund", "hund hunden - hundar", "koira", "Eläin", "vovve"}, {}},
      {5, {"hund", "koira", "Eläin", "Sanan taivutus"}, {"Vaihtoehtoiset ratkaisut"}},
      {12, {"hund", "koira", "vovve", "Kuuntele sana vielä kerran"}, {}},
      {13, {"hund", "koira", "Eläin"}, {"Vaihtoehtoiset ratkaisut"}},
      {14, {"hund", "koira", "Eläin", "vovve"}, {"Sanan taivutus"}},
      {16, {"hund", "koira", "vovve", "Eläin"}, {}},
      {17, {"hund", "koira", "Se haukkuu.", "Vihje"}, {"Vaihtoehtoiset ratkaisut"}},
      {18, {"Se haukkuu.", "hund", "Eläin"}, {"koira", "Suomennos"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Cleared for each type, so that the count of one below means one charge per view.
    scores.clear();
    Set_Word_Item();
    const Seen s = Run_Exercise_Help(c.type, 4);
    ASSERT_TRUE(s.opened);
    // Template tags are written in angle brackets; one bracket left in the text means a tag was
    // not replaced or was cut short.
    EXPECT_FALSE(s.text.contains(u'<')) << s.text.toStdString();
    EXPECT_FALSE(s.text.contains(u'>')) << s.text.toStdString();
    for (const QString& w : c.shown) EXPECT_TRUE(s.text.contains(w)) << w.toStdString();
    for (const QString& w : c.gone) EXPECT_FALSE(s.text.contains(w)) << w.toStdString();
    ASSERT_FALSE(s.fields.empty());
    EXPECT_EQ(s.fields[0].text, u"hund");
    EXPECT_EQ(s.fields[0].data, u"12");
    EXPECT_EQ(s.fields[0].kind, 2);
    EXPECT_TRUE(s.picture);
    EXPECT_TRUE(s.background);
    // The screen is locked while the view is open and usable again once the call has returned.
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(Aid_Window_Open, 0);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].item, 4);
    // This 4 is the code of a help view event and has nothing to do with the row 4 passed above.
    EXPECT_EQ(scores[0].kind, 4);
    EXPECT_EQ(scores[0].apply, -1);
    EXPECT_EQ(scores[0].percent, 100.0f);
    EXPECT_TRUE(Help_Inputs.Help_Answer.isEmpty());  // consumed by the call
  }
  // One view makes four calls: the empty preset and a redraw when it opens, the exercise preset
  // and a redraw when it closes. Just the first of the nine views is compared.
  EXPECT_EQ(bar.mid(0, 4), (QStringList{"Tyhjä", "Piirrä", "Harjoitus", "Piirrä"}));
}

TEST_F(HelpView, EmptyInflectionTakesItsHeadingAndTheLineFeedAfterTheAnswer) {
  Set_Word_Item();
  // Spaces alone count as empty. With both forms empty the heading and its line go, and no blank
  // line stays between hund and Suomennos.
  Help_Inputs.Help_Inflection_1 = QStringLiteral("  ");
  Help_Inputs.Help_Inflection_2.clear();
  const Seen s = Run_Exercise_Help(3);
  EXPECT_FALSE(s.text.contains(u"Sanan taivutus"));
  EXPECT_TRUE(s.text.contains(u"Oikea ratkaisu\nhund\nSuomennos\nkoira")) << s.text.toStdString();

  // One form given: the line stays, the empty one leaves its place empty.
  Set_Word_Item();
  Help_Inputs.Help_Inflection_1.clear();
  const Seen t = Run_Exercise_Help(3);
  // The two spaces are those on either side of the missing form: "hund", a space, nothing, then "
  // - hundar".
  EXPECT_TRUE(t.text.contains(u"hund\nSanan taivutus\nhund  - hundar\n")) << t.text.toStdString();
}

TEST_F(HelpView, ExtraHintModes) {
  // A null shown means that neither hint is given and the whole section has to go.
  struct Case { std::int16_t type; const char* hint; const char* hint2; const char* shown; };
  const Case cases[] = {
      {2, "", "toinen", "toinen"},   // mode 1 shows the second hint
      {2, "eka", "", "eka"},         // mode 1 falls back to the first
      {2, "eka", "toinen", "toinen"},
      {3, "eka", "toinen", "eka"},   // mode 2 shows the first
      {3, "", "toinen", "toinen"},   // and falls back to the second
      {3, "", "", nullptr},
      {2, "", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hint) + "/" + c.hint2 + " type " + std::to_string(c.type));
    Set_Word_Item();
    Help_Inputs.Help_Extra_Hint = QString::fromUtf8(c.hint);
    Help_Inputs.Help_Extra_Hint_2 = QString::fromUtf8(c.hint2);
    const Seen s = Run_Exercise_Help(c.type);
    if (c.shown) {
      // The line feed ties the hint to its heading, so a hint shown elsewhere in the text would
      // not pass.
      EXPECT_TRUE(s.text.contains(QStringLiteral("Lisävihje\n") + QString::fromUtf8(c.shown))) << s.text.toStdString();
    } else {
      EXPECT_FALSE(s.text.contains(u"Lisävihje"));
      // With the section gone, the alternatives follow the translation directly, without an empty
      // line between them.
      EXPECT_TRUE(s.text.contains(u"Suomennos\nkoira\nVaihtoehtoiset ratkaisut")) << s.text.toStdString();
    }
  }
}

// The extra hint's tag ends the hidden word's and the dialogue's templates:
// taken away, it leaves no piece of itself behind.
TEST_F(HelpView, AnExtraHintTagAtTheEndGoesWhole) {
  // In these two templates nothing follows the tag, so a cut that stops one character short would
  // leave its closing bracket as the last character.
  for (std::int16_t type : {13, 17}) {
    SCOPED_TRACE(type);
    Set_Word_Item();
    Help_Inputs.Help_Extra_Hint.clear();
    Help_Inputs.Help_Extra_Hint_2.clear();
    const Seen s = Run_Exercise_Help(type);
    EXPECT_FALSE(s.text.contains(u'>')) << s.text.toStdString();
    EXPECT_FALSE(s.text.contains(u"Lisävihje"));
    EXPECT_TRUE(s.text.contains(u"koira")) << s.text.toStdString();
  }
}

TEST_F(HelpView, AnInflectionWithoutItsSecondFormHasNoDash) {
  Set_Word_Item();
  // A blank second form takes the dash with it, giving "hund hunden", whereas a missing first form
  // keeps the dash before the second.
  Help_Inputs.Help_Inflection_2 = QStringLiteral(" ");
  const Seen s = Run_Exercise_Help(12);
  EXPECT_TRUE(s.text.contains(u"Sanan taivutus\nhund hunden\n")) << s.text.toStdString();
  EXPECT_FALSE(s.text.contains(u" -")) << s.text.toStdString();
}

TEST_F(HelpView, AlternativesKeepEveryOneThatSaysSomething) {
  // The reader looks these words up while the window is open, so the list has to be filled before
  // the view is run.
  greenWords = {"valp", "vovve", "hundar"};
  Set_Word_Item();
  Help_Inputs.Help_Alternatives = List<QString>({QString(), QStringLiteral("valp"), QString(), QStringLiteral("vovve")});
  const Seen s = Run_Exercise_Help(16);
  // Empty entries are skipped wherever they stand, and each one kept is followed by a tab: four
  // entries give valp, tab, vovve, tab.
  EXPECT_TRUE(s.text.contains(u"Vaihtoehtoiset ratkaisut\nvalp\tvovve\t")) << s.text.toStdString();
  // Only the middle byte is set, so the value is the same green in RGB and in BGR order.
  EXPECT_EQ(s.green("valp"), 0x008000);
  EXPECT_EQ(s.green("vovve"), 0x008000);
  // An inflected form is not an alternative and must not carry their colour.
  EXPECT_NE(s.green("hundar"), 0x008000);

  // One empty entry and several empty ones have the same result: no alternative is left, so the
  // heading goes too.
  for (auto alternatives : {List<QString>({QString()}), List<QString>({QString(), QString(), QString()})}) {
    Set_Word_Item();
    Help_Inputs.Help_Alternatives = alternatives;
    const Seen none = Run_Exercise_Help(16);
    EXPECT_FALSE(none.text.contains(u"Vaihtoehtoiset ratkaisut"));
    // The search is case-sensitive, so the capital spelling needs a check of its own.
    EXPECT_FALSE(none.text.contains(u"VAIHTOEHTOISET"));
  }
}

TEST_F(HelpView, MatchingLaysTheFurtherAnswersInOneRowEachWithItsSound) {
  Set_Word_Item();
  Help_Inputs.Help_Answer_List = List<QString>({QStringLiteral("katt"), QStringLiteral("häst")});
  // Sounds are matched to the answers by index: katt plays 21 and häst plays 22.
  Help_Inputs.Help_Answer_List_Sounds = List<std::int16_t>({21, 22});
  const Seen s = Run_Exercise_Help(5);
  EXPECT_TRUE(s.text.contains(u"hund\tkatt\thäst\t")) << s.text.toStdString();
  // The main answer comes first, followed by one field for each of the two further answers.
  ASSERT_EQ(s.fields.size(), 3u);
  EXPECT_EQ(s.fields[1].text, u"katt");
  EXPECT_EQ(s.fields[1].data, u"21");
  EXPECT_EQ(s.fields[2].data, u"22");
}

TEST_F(HelpView, DialogueWithoutHintLosesTheHintHeadingNotTheTranslation) {
  Set_Word_Item();
  Help_Inputs.Help_Hint = QStringLiteral(" ");
  const Seen s = Run_Exercise_Help(17);
  EXPECT_TRUE(s.text.contains(u"Suomennos\nkoira")) << s.text.toStdString();
  // The capital V keeps the heading Lisävihje, which ends in a lower-case vihje, from matching.
  EXPECT_FALSE(s.text.contains(u"Vihje\n"));
}

// A type without a template is no error: the window opens with an empty text and still draws both
// pictures, although no inputs were set.
TEST_F(HelpView, TypeWithoutTemplateOpensEmptyWithItsPictures) {
  const Seen s = Run_Exercise_Help(1);
  ASSERT_TRUE(s.opened);
  EXPECT_TRUE(s.text.isEmpty());
  EXPECT_TRUE(s.picture);  // the default picture
  EXPECT_TRUE(s.background);
}

TEST_F(HelpView, AnotherAidWindowOpenShowsNothingAndChargesNothing) {
  Set_Word_Item();
  // Stands for another aid window that is already open. The call must leave this value alone,
  // since the guard belongs to that window.
  Aid_Window_Open = -1;
  const Seen s = Run_Exercise_Help(3);
  EXPECT_FALSE(s.opened);
  EXPECT_TRUE(scores.empty());
  EXPECT_TRUE(bar.isEmpty());
  EXPECT_EQ(Help_Inputs.Help_Answer, u"hund");  // kept for a later call
  EXPECT_EQ(Aid_Window_Open, -1);
}

// Three failures at different stages: while the text is being built, after the view has closed,
// and before anything was started. In each case the guard must end at 0.
TEST_F(HelpView, FailuresGiveEverythingBack) {
  // Before the view opens: nothing charged, guard and bar back.
  Set_Help_Gap_Key_Hook({[](std::int16_t, std::int32_t, std::int16_t, const QString&) -> QString {
    throw std::runtime_error("key");
  }});
  Current_Exercise_Type = 6;
  Current_Exercise_Record.Items.ReDim(1, 1);
  Current_Exercise_Record.Items[1].Alternatives = List<Gap_Alternative>({{QStringLiteral("är")}});
  // The exception reaches the caller, but the exercise preset and a redraw are still made on the
  // way out.
  EXPECT_THROW(Show_Gap_Help(1, false, {}, {}), std::runtime_error);
  EXPECT_EQ(Aid_Window_Open, 0);
  EXPECT_TRUE(scores.empty());
  EXPECT_EQ(frmApu::Loaded(), nullptr);
  EXPECT_EQ(bar.back(), u"Piirrä");
  EXPECT_TRUE(bar.contains(u"Harjoitus"));
  Set_Help_Gap_Key_Hook({});

  // After it opened: a failing bar preset still leaves the screen usable, and the use is charged.
  bar.clear();
  // Here the exercise preset fails, which is set when the view closes. Run returns normally, so
  // this exception does not reach the caller. TearDown restores the hooks kept by SetUp, not
  // these.
  Set_Help_Bar_Hooks({[] {}, [] { throw std::runtime_error("bar"); }, [](QWidget*) {}});
  Set_Word_Item();
  const Seen s = Run_Exercise_Help(3, 2);
  EXPECT_TRUE(s.opened);
  EXPECT_EQ(Aid_Window_Open, 0);
  EXPECT_TRUE(button->isEnabled());
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].item, 2);

  // A failing empty preset before anything was taken: nothing stays taken.
  Set_Help_Bar_Hooks({[] { throw std::runtime_error("bar"); }, [] {}, [](QWidget*) {}});
  EXPECT_THROW(Show_Exercise_Help(1), std::runtime_error);
  EXPECT_EQ(Aid_Window_Open, 0);
  // The one entry is the charge from the part before; the failed call added none.
  EXPECT_TRUE(scores.size() == 1u);
}

// ----------------------------------------------------------------- gap fill

class GapHelpView : public HelpView {
 protected:
  void SetUp() override {
    // Must come first: the base sets type 3, which the next line replaces with the gap type.
    HelpView::SetUp();
    Current_Exercise_Type = 6;
    Current_Exercise_Record = {};
    Current_Exercise_Record.Settings.Sound_Key_Base = 7;
    Current_Exercise_Record.Items.ReDim(1, 2);
    // Taken after the ReDim, as the reference points into the new array.
    Gap_Item& g = Current_Exercise_Record.Items[2];
    // The first entry is the answer. The third is empty and the fourth repeats the answer, so e
    // and va are the alternatives left to show; va also names a clip of its own, 345.
    g.Alternatives = List<Gap_Alternative>({{QStringLiteral("är")}, {QStringLiteral("e")}, {QString()},
                                            {QStringLiteral("är")}, {QStringLiteral("va"), 0, 0, 345}});
    g.Translations = List<QString>({QStringLiteral("on")});
    g.Gap_Prompt = QStringLiteral("verbi");
    // Shown as the hint by type 7 with sub-type 2, where type 6 shows Gap_Prompt.
    g.Cloze_Prompts[2] = QStringLiteral("olla-verbi");
    g.Extra_Hint = QStringLiteral("preesens");
    // Differs from the item's position, 2, so the test can tell which of the two numbers is
    // charged.
    g.Order_Number() = 5;
  }
  // Before and after are the text round the gap; right marks a gap already answered, whose help is
  // free.
  Seen Run_Gap(const QString& before, const QString& after, bool right = false) {
    return Run([&] { Show_Gap_Help(2, right, before, after); });
  }
};

TEST_F(GapHelpView, FieldsPlayAnswerOrContextClips) {
  greenWords = {};
  const Seen plain = Run_Gap({}, {});
  ASSERT_TRUE(plain.opened);
  EXPECT_FALSE(plain.text.contains(u'<')) << plain.text.toStdString();
  EXPECT_TRUE(plain.text.contains(u"Vaihtoehtoiset ratkaisut\ne\tva\t")) << plain.text.toStdString();
  for (const char* w : {"on", "verbi", "preesens"}) EXPECT_TRUE(plain.text.contains(QString::fromUtf8(w)));
  ASSERT_EQ(plain.fields.size(), 4u);  // the answer twice, then the two alternatives
  // The key is three groups of three digits: the sound base 7, the item 2 and the place of the
  // alternative counted from 1.
  EXPECT_EQ(plain.fields[0].data, u"007002001");
  EXPECT_EQ(plain.fields[1].data, u"007002001");
  EXPECT_EQ(plain.fields[2].text, u"e");
  EXPECT_EQ(plain.fields[2].data, u"007002002");
  // Skipped entries keep their numbers: va is the second one shown but the fifth in the list,
  // hence 005. Its own clip 345 is not used without context.
  EXPECT_EQ(plain.fields[3].data, u"007002005");
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].item, 5);

  const Seen context = Run_Gap(QStringLiteral("Han "), {});
  ASSERT_EQ(context.fields.size(), 4u);
  EXPECT_EQ(context.fields[0].data, u"007002001");
  // Text on one side of the gap is enough to switch to the context clips, marked BG. The first
  // answer field keeps its plain clip.
  EXPECT_EQ(context.fields[1].data, u"BG007002001");
  EXPECT_EQ(context.fields[2].data, u"BG007002002");
  EXPECT_EQ(context.fields[3].data, u"BG345");  // the clip the alternative names

  // An answered gap shows its help without a charge.
  scores.clear();
  EXPECT_TRUE(Run_Gap({}, {}, true).opened);
  EXPECT_TRUE(scores.empty());
}

TEST_F(GapHelpView, EmptyPartsGoWithTheirHeadings) {
  Gap_Item& g = Current_Exercise_Record.Items[2];
  // Once the repeated answer and the empty entry are dropped no alternative is left, so that
  // section has to go as well.
  g.Alternatives = List<Gap_Alternative>({{QStringLiteral("är")}, {QStringLiteral("är")}, {QString()}});
  g.Translations = List<QString>({QString()});
  g.Extra_Hint.clear();
  Current_Exercise_Type = 8;  // Valinta has no hint
  const Seen s = Run_Gap({}, {});
  for (const char* gone : {"Vaihtoehtoiset", "Suomennos", "Vihje", "Lisävihje", "BG", "RATKAISU"})
    EXPECT_FALSE(s.text.contains(QString::fromUtf8(gone))) << gone << "\n" << s.text.toStdString();
  // The answer's two fields do not depend on the optional parts and stay.
  EXPECT_EQ(s.fields.size(), 2u);

  Current_Exercise_Type = 7;
  Current_Exercise_Subtype = 2;
  const Seen cloze = Run_Gap({}, {});
  EXPECT_TRUE(cloze.text.contains(u"Vihje\nolla-verbi")) << cloze.text.toStdString();
}

// ----------------------------------------------------------------- window

TEST_F(HelpView, WindowLayoutAndCloseButton) {
  frmApu& w = frmApu::Instance();
  EXPECT_EQ(w.objectName(), u"frmApu");
  EXPECT_EQ(w.windowTitle(), u" Apunäyttö");
  EXPECT_EQ(w.TXapunaytto->objectName(), u"TXapunäyttö");
  EXPECT_EQ(Help_Inputs.Help_Picture_Number, 7509);
  EXPECT_EQ(w.PicKuva->width(), w.PicKuva->height());
  EXPECT_GT(w.TXapunaytto->x(), w.PicKuva->x() + w.PicKuva->width());
  EXPECT_LE(w.TXapunaytto->x() + w.TXapunaytto->width(), w.VScroll1->x());
  w.show();
  // The close box lies on the strip's close button, at its left end, after a resize too.
  for (QSize size : {w.size(), QSize(500, 360)}) {
    w.resize(size);
    const QRect face = Dialog_Frame_Buttons(w.size(), 0, 2, 2, 0, 2).Exit;
    // Measured from the bottom edge: in a window 360 high the button starts at y = 307.
    EXPECT_EQ(face.topLeft(), QPoint(15, w.height() - 53));
    EXPECT_EQ(w.IM_poistu->geometry(), Dialog_Frame_Box(face));
  }
  // The offset leads from the button's corner into the arrow: at a height of 360 the point is (15
  // + 27, 307 + 23) = (42, 330).
  const QPoint arrow = Dialog_Frame_Buttons(w.size(), 0, 2, 2, 0, 2).Exit.topLeft() + QPoint(7 + 20, 3 + 20);
  // Pressed on the arrow and released off it: the window stays.
  auto pressed = test_support::Pointer_Press(w, arrow);
  test_support::Pointer_Release(w, pressed, QPoint(w.width() / 2, w.height() - 26));
  EXPECT_EQ(frmApu::Loaded(), &w);
  // Keys never reach the text.
  w.TXapunaytto->SetText(QStringLiteral("hund"));
  QTest::keyClicks(w.TXapunaytto, QStringLiteral("xy"));
  QTest::keyClick(w.TXapunaytto, Qt::Key_Backspace);
  EXPECT_EQ(w.TXapunaytto->Text(), u"hund");
  // The empty middle of the strip is no button.
  test_support::Pointer_Click(w, QPoint(w.width() / 2, w.height() - 26));
  EXPECT_EQ(frmApu::Loaded(), &w);
  // A press and release on the arrow unload the window, so w is not used after this.
  test_support::Pointer_Click(w, arrow);
  EXPECT_EQ(frmApu::Loaded(), nullptr);
}

TEST_F(HelpView, EscClosesTheWindowFromTheTextAndFromTheWindow) {
  // The window is gone after the first round, so each round makes its own.
  for (bool onText : {true, false}) {
    frmApu& w = frmApu::Instance();
    w.show();
    // The casts give both branches of the conditional the same pointer type.
    QTest::keyClick(onText ? static_cast<QWidget*>(w.TXapunaytto) : static_cast<QWidget*>(&w), Qt::Key_Escape);
    EXPECT_EQ(frmApu::Loaded(), nullptr) << onText;
    // Keeps a window that Esc failed to close from being reused in the next round.
    frmApu::Unload();
  }
}

TEST_F(HelpView, MissingPictureFilterIsToldOnceAndTheRetryFlagIsSet) {
  test_support::ScriptedDialogs dialogs;
  dialogs.Answer(platform::MsgResult::Ok);
  // Each round uses a new window, so the note that the message was already shown must outlive the
  // window. The error counts as handled both times, with or without a box.
  for (int round = 0; round < 2; ++round) {
    frmApu& w = frmApu::Instance();
    bool handled = false;
    w.Text_Error(20057, QStringLiteral("suodin"), handled);
    EXPECT_TRUE(handled);
    frmApu::Unload();
  }
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Shown_Boxes()[0].title, u"Tarvittava kuvafiltteri puuttuu!");
  EXPECT_EQ(dialogs.Shown_Boxes()[0].text,
            u"Kuvia ei voi näyttää.\r\n\r\nVirhe: suodin\r\n\r\nTätä virheilmoitusta EI näytetä uudestaan.");
  bool handled = false;
  // A different error number with an empty message is taken as handled too.
  frmApu::Instance().Text_Error(57, {}, handled);
  EXPECT_TRUE(handled);
}

}  // namespace
