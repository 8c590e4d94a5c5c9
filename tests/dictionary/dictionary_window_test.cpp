// The dictionary window offscreen, on virtual time: opening in each mode,
// the lists and entry details of both views, link and back, the keys, the
// listen button, the picture timer, and Open_Dictionary's own promises.
#include "dictionary_fixture.h"

#include "content/clip_tables.h"
#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "core/display_settings.h"
#include "core/program_settings.h"
#include "dictionary/dictionary_window.h"
#include "exercise/aid_window.h"
#include "platform/key_toggles.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "support/modal_window.h"
#include "support/sample_course.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using namespace dictionary_test;
using Side = Dictionary_Side;

const QStringList Words = {
    "en hund||hunden, hundar|koira|eläin|1|1|1",
    "hunden|en hund|||määräinen muoto||2|0",
    "en katt||katten, katter|kissa|eläin|2|4|1",
    "ett mål||målet, mål|maali|urheilu|4|6|1",
    "ett mål||målet, mål|ateria|ruoka|5|7|1",
    "vacker||vackert, vackra|kaunis|adjektiivi||8|1",
    "snygg||snyggt, snygga|kaunis|||9|1",
    "fin||fint, fina|kaunis|||10|1",
    "bra||bättre, bäst|hyvä|||11|1",
    "bättre|bra|bäst|parempi|vertailumuoto|9999|12|1",
    "böcker|en bok||kirjat|monikko||13|0",
    "en bok||boken, böcker|kirja||6|14|1",
    "och|||ja|||15|1",
    "straße|||katu|saksaa||16|1",
    "ça va|||mitä kuuluu|ranskaa||17|1",
    "œuvre|||teos|ranskaa||18|1",
    "glad||glatt, glada|iloinen|||19|1",
    "ny||nytt, nya|uusi|||20|1",
    "röd||rött, röda|punainen|||3|1",
};

class Caps_Lock : public platform::KeyToggles {
 public:
  bool on = false;
  bool Caps_Lock_On() const override { return on; }
};

class DictionaryWindow : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    Load(Words);
    Display_Settings.Sound_Settings.Sounds_On = 1;
    Dictionary_Window.ReDim(0, 14);
    platform::Set_Key_Toggles(&caps);
    dir.Write(QStringLiteral("qal_sk.snd"), "x");  // the word sounds' file, played by the fake device
    Sound_Folder = dir.Path();
    Clip_Tables.ReDim(0, 6, 1, 1);
    ClipTableFile& words = Clip_Tables(5, 1);
    words.Clips.ReDim(1, 20);
    for (int k = 1; k <= 20; ++k) words.Clips[k] = ClipRecord{k, k * 1000, k * 1000 + 500, k};
    Stop_Playback();
  }
  void TearDown() override {
    platform::Set_Key_Toggles(nullptr);
    DictionaryTest::TearDown();
  }
  // A window opened as Open_Dictionary opens it, without the modal wait.
  std::unique_ptr<frmSanakirja> Open(const QString& word, int mode, std::int16_t entry = 0) {
    Dictionary_Start_Word = word;
    Dictionary_Start_Mode = static_cast<std::int16_t>(mode);
    Dictionary_Entry_Number = entry;
    auto w = std::make_unique<frmSanakirja>();
    w->show();
    QApplication::setActiveWindow(w.get());
    return w;
  }
  static QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  void Key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(to, &press);
  }
  static QList<int> Queued_Clips() {
    QList<int> out;
    for (const SoundQueueEntry& e : Sound_Queue) if (e.Kind == 5) out << e.Clip;
    return out;
  }

  platform::VirtualTime time;
  test_support::FakeAudioEngine audio;
  test_support::FixedTextMeasure measure;
  Caps_Lock caps;
};

TEST_F(DictionaryWindow, OpensInEachModeWithItsBoxAndList) {
  auto w = Open(QStringLiteral("hund"), 2);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("suomi - ruotsi / ruotsi - suomi   sanakirja"));
  EXPECT_EQ(w->Englantilainen_teksti->text(), QStringLiteral("hund"));
  EXPECT_EQ(w->Box_Colour(Side::Foreign), Box_Active_Colour);
  EXPECT_EQ(w->Box_Colour(Side::Finnish), Box_Idle_Colour);
  EXPECT_EQ(Items(w->Lista_englanti).first(), QStringLiteral("en hund, hunden, hundar"));
  EXPECT_EQ(Items(w->Lista_suomi), QStringList{QStringLiteral("koira")});

  w = Open(QStringLiteral("kissa"), 1);
  EXPECT_EQ(w->Suomalainen_teksti->text(), QStringLiteral("kissa"));
  EXPECT_EQ(Items(w->Lista_suomi).first(), QStringLiteral("kissa"));
  EXPECT_EQ(Items(w->Lista_englanti).first(), QStringLiteral("en katt, katten, katter"));

  w = Open(QStringLiteral("kissa"), 5);
  EXPECT_EQ(w->Suomalainen_teksti->text(), QString());
  EXPECT_EQ(w->Englantilainen_teksti->text(), QString());
  EXPECT_EQ(w->Box_Colour(Side::Finnish), Box_Active_Colour);
  EXPECT_EQ(w->Box_Colour(Side::Foreign), Box_Idle_Colour);
  EXPECT_EQ(w->search.Box_Switch_Allowed, -1);
}

TEST_F(DictionaryWindow, AnEntryNumberFillsTheBoxOnceAndOnlyFromTheTable) {
  const std::int16_t katt = static_cast<std::int16_t>(Position_Of(QStringLiteral("en katt")));
  struct Case {
    std::int16_t entry;
    int mode;
    const char* box;
  } cases[] = {{katt, 2, "katt"}, {katt, 1, "kissa"}, {9999, 2, "hund"}, {-4, 1, "koira"}};
  for (const Case& c : cases) {
    auto w = Open(QString::fromUtf8(c.mode == 1 ? "koira" : "hund"), c.mode, c.entry);
    EXPECT_EQ((c.mode == 1 ? w->Suomalainen_teksti : w->Englantilainen_teksti)->text(), QString::fromUtf8(c.box));
    // A later activation (after a message box) leaves the box as the child left it.
    w->Englantilainen_teksti->setText(QStringLiteral("bo"));
    w->hide();
    w->show();
    if (c.mode == 2) {
      EXPECT_EQ(w->Englantilainen_teksti->text(), QStringLiteral("bo"));
    }
  }
}

TEST_F(DictionaryWindow, FinnishViewListsEveryTranslationWithItsSound) {
  auto w = Open(QStringLiteral("kaunis"), 1);
  EXPECT_EQ(Items(w->Lista_englanti),
            (QStringList{"fin, fint, fina", "snygg, snyggt, snygga", "vacker, vackert, vackra"}));
  ASSERT_EQ(w->Shown_Sound_Numbers.UBound(), 3);
  EXPECT_EQ(w->Shown_Sound_Numbers[1], 10);
  EXPECT_EQ(w->Shown_Sound_Numbers[3], 8);
  EXPECT_EQ(w->SKinfo->Text(), QString());  // the entry text waits for the selection to rest
  time.Advance(100);
  EXPECT_EQ(w->SKinfo->Text().toStdString(), "Sana: kaunis  = fin, fint, fina =  snygg, snyggt, snygga =  vacker, "
                                              "vackert, vackra Lisätieto: adjektiivi");
  // Listen plays the three, only the last queued as the last.
  w->IM_SOITA_MouseDown();
  w->IM_SOITA_MouseUp(5, 5);
  EXPECT_EQ(Queued_Clips(), (QList<int>{10, 9, 8}));
}

TEST_F(DictionaryWindow, SwedishViewListsHomographsAndPutsTheWantedSenseFirst) {
  auto w = Open(QStringLiteral("mål"), 2);
  EXPECT_EQ(Items(w->Lista_suomi), (QStringList{"maali", "ateria"}));
  time.Advance(100);
  EXPECT_TRUE(w->SKinfo->Text().startsWith(QStringLiteral("Sana: ett mål = maali, ateria")));
  EXPECT_EQ(w->Shown_Sound_Numbers[1], 6);

  // A wanted Finnish word still set when the row shows moves first.
  Wanted_Finnish_Word = QStringLiteral("ateria");
  w->Select_List_Row(Side::Foreign, 0);
  EXPECT_EQ(Items(w->Lista_suomi), (QStringList{"ateria", "maali"}));
  EXPECT_EQ(w->Shown_Sound_Numbers[1], 7);  // each keeps its own sound
  EXPECT_EQ(w->Shown_Sound_Numbers[2], 6);
  EXPECT_TRUE(Wanted_Finnish_Word.isEmpty());
  // In the Swedish view the listen button plays the one word.
  Stop_Playback();
  w->IM_SOITA_MouseUp(5, 5);
  EXPECT_EQ(Queued_Clips(), QList<int>{7});
}

TEST_F(DictionaryWindow, TheBaseFormLinkAndTheBackButton) {
  auto w = Open(QStringLiteral("bättre"), 2);
  time.Advance(100);
  const std::int16_t battre = static_cast<std::int16_t>(Position_Of(QStringLiteral("bättre")));
  ASSERT_EQ(Dictionary_Window[1], battre);
  EXPECT_EQ(w->Back_Tag, QString::number(battre));
  // Before a link is followed the back button does nothing.
  w->IM_PALAA_MouseUp();
  EXPECT_EQ(Dictionary_Window[1], battre);

  w->SKinfo_Link_Click(QString::number(battre) + QChar(0));
  EXPECT_EQ(Items(w->Lista_englanti).first(), QStringLiteral("bra, bättre, bäst"));
  EXPECT_EQ(w->search.Window_Redraw_Pending, -1);
  time.Advance(100);
  EXPECT_EQ(w->Back_Tag, QString::number(battre));  // still the entry the child came from
  w->IM_PALAA_MouseDown();
  w->IM_PALAA_MouseUp();
  EXPECT_EQ(w->search.Window_Redraw_Pending, 0);
  EXPECT_EQ(Items(w->Lista_englanti).first(), QStringLiteral("bättre, bäst"));

  // Targets that name no entry lead nowhere.
  const QStringList before = Items(w->Lista_englanti);
  for (const char* bad : {"", "x", "0", "40000"}) w->SKinfo_Link_Click(QString::fromUtf8(bad));
  w->Back_Tag = QStringLiteral("abc");
  w->search.Window_Redraw_Pending = -1;
  w->IM_PALAA_MouseUp();
  EXPECT_EQ(Items(w->Lista_englanti), before);
}

TEST_F(DictionaryWindow, EnterEmptiesTheBoxAndTheOtherBoxClearsTheView) {
  auto w = Open(QStringLiteral("katt"), 2);
  time.Advance(100);
  ASSERT_FALSE(w->SKinfo->Text().isEmpty());
  Key(w->Englantilainen_teksti, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  EXPECT_EQ(w->Englantilainen_teksti->text(), QString());
  w->Suomalainen_teksti_GotFocus();
  EXPECT_EQ(w->Box_Colour(Side::Finnish), Box_Active_Colour);
  EXPECT_EQ(w->SKinfo->Text(), QString());
  EXPECT_EQ(w->Lista_suomi->count() + w->Lista_englanti->count(), 0);
}

TEST_F(DictionaryWindow, ArrowsMoveThroughTheListAndStopAtTheDictionarysEnds) {
  auto w = Open(QStringLiteral("bo"), 2);
  w->Englantilainen_teksti->setFocus();
  ASSERT_EQ(Dictionary_Window[0], 0);  // the first entry is listed first
  Key(w->Englantilainen_teksti, Qt::Key_Up);
  EXPECT_EQ(w->Lista_englanti->currentRow(), 0);
  Key(w->Englantilainen_teksti, Qt::Key_Down);
  EXPECT_EQ(w->Lista_englanti->currentRow(), 1);
  // Past the list's end the window moves on by a row, to the table's end and no further.
  for (int i = 0; i < 30; ++i) Key(w->Englantilainen_teksti, Qt::Key_Down);
  const QStringList atEnd = Items(w->Lista_englanti);
  EXPECT_EQ(w->Lista_englanti->currentRow(), w->Lista_englanti->count() - 1);
  EXPECT_NE(atEnd.first(), QStringLiteral("en bok, boken, böcker"));
  EXPECT_EQ(atEnd.last(), QStringLiteral("œuvre")) << atEnd.join(" / ").toStdString();  // the table's last entry
  // The last entry's line has its translation like every other.
  time.Advance(100);
  EXPECT_EQ(w->SKinfo->Text(), QStringLiteral("Sana: œuvre = teos Lisätieto: ranskaa"));
  Key(w->Englantilainen_teksti, Qt::Key_Down);
  EXPECT_EQ(Items(w->Lista_englanti), atEnd);
  // And back up to the first entry.
  for (int i = 0; i < 30; ++i) Key(w->Englantilainen_teksti, Qt::Key_Up);
  EXPECT_EQ(Items(w->Lista_englanti).first(), QStringLiteral("en bok, boken, böcker"));
  EXPECT_EQ(w->Lista_englanti->currentRow(), 0);
  // The Finnish side: the last word of the index ends it.
  w->Suomalainen_teksti->setText(QStringLiteral("uusi"));
  for (int i = 0; i < 5; ++i) Key(w->Suomalainen_teksti, Qt::Key_Down);
  EXPECT_EQ(Items(w->Lista_suomi), QStringList{QStringLiteral("uusi")});
}

TEST_F(DictionaryWindow, CtrlLettersTypeSwedishAndFrenchCharacters) {
  auto w = Open(QString(), 2);
  struct Case {
    const char* before;
    Qt::Key key;
    bool shift;
    bool caps;
    const char* typed;
  } cases[] = {
      {"stra", Qt::Key_S, false, false, "straß"}, {"", Qt::Key_C, true, false, "Ç"},
      {"", Qt::Key_C, true, true, "ç"},           {"", Qt::Key_C, false, false, "ç"},
      {"", Qt::Key_O, false, false, "œ"},         {"", Qt::Key_O, true, false, "Œ"},
      {"", Qt::Key_O, false, true, "Œ"},
  };
  for (const Case& c : cases) {
    caps.on = c.caps;
    w->Englantilainen_teksti->setText(QString::fromUtf8(c.before));
    w->Englantilainen_teksti->end(false);
    Key(w->Englantilainen_teksti, c.key, Qt::ControlModifier | (c.shift ? Qt::ShiftModifier : Qt::NoModifier));
    EXPECT_EQ(w->Englantilainen_teksti->text().toStdString(), c.typed) << int(c.key) << c.shift << c.caps;
  }
  // Ctrl+C copies nothing: the text stays where it was.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  w->Englantilainen_teksti->selectAll();
  Key(w->Englantilainen_teksti, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(DictionaryWindow, WithoutSoundsNoListenButtonAndNoWordSound) {
  Display_Settings.Sound_Settings.Sounds_On = 0;
  auto w = Open(QStringLiteral("kaunis"), 1);
  EXPECT_EQ(Listen_Button_State, 2);
  EXPECT_TRUE(w->IM_SOITA->isHidden());
  EXPECT_EQ(w->SKinfo->x(), 77);
  w->IM_SOITA_MouseUp(5, 5);
  w->Lista_suomi_DblClick();
  int f5 = 116;
  w->Form_KeyDown(f5, 0);
  EXPECT_TRUE(Queued_Clips().isEmpty());
  Display_Settings.Sound_Settings.Sounds_On = 1;
  w = Open(QStringLiteral("kaunis"), 1);
  EXPECT_EQ(w->SKinfo->x(), 134);
  EXPECT_EQ(w->SKinfo->x() + w->SKinfo->width(), w->width() - 66);
}

TEST_F(DictionaryWindow, ThePictureFollowsTheSelectionAFewTicksLater) {
  auto w = Open(QStringLiteral("katt"), 2);
  EXPECT_EQ(Dictionary_Entry_Number, 2);
  time.Advance(16 * 5);
  EXPECT_EQ(w->Shown_Picture_Number, 0);
  time.Advance(16 * 2);
  EXPECT_EQ(w->Shown_Picture_Number, 2);
  // The same picture again is not loaded again; 9999 hides it at the next tick.
  w->Shown_Picture_Number = 2;
  w->Select_List_Row(Side::Foreign, 0);
  time.Advance(200);
  EXPECT_EQ(w->Shown_Picture_Number, 2);
  w->Englantilainen_teksti->setText(QStringLiteral("bättre"));
  EXPECT_EQ(Dictionary_Entry_Number, 9999);
  time.Advance(16);
  EXPECT_TRUE(w->Picture1->isHidden());
  EXPECT_EQ(w->Shown_Picture_Number, 9999);
}

TEST_F(DictionaryWindow, OpenDictionaryOpensOnlyWhenUsableAndForgetsTheWantedSense) {
  int shown = 0;
  test_support::ModalWindowWatch watch(QStringLiteral("frmSanakirja"), [&](QWidget& w) {
    ++shown;
    EXPECT_EQ(Aid_Window_Open, -1);
    EXPECT_EQ(static_cast<frmSanakirja&>(w).Englantilainen_teksti->text(), QStringLiteral("hund"));
  });
  Wanted_Finnish_Word = QStringLiteral("koira");
  QElapsedTimer opening;
  opening.start();
  EXPECT_TRUE(Open_Dictionary(QStringLiteral("hund"), 2, 0));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Aid_Window_Open, 0);
  EXPECT_TRUE(Wanted_Finnish_Word.isEmpty());

  Aid_Window_Open = -1;  // another aid window stands open
  Wanted_Base_Form = QStringLiteral("en hund");
  EXPECT_FALSE(Open_Dictionary(QStringLiteral("hund"), 2, 0));
  EXPECT_TRUE(Wanted_Base_Form.isEmpty());
  Aid_Window_Open = 0;
  Ini_Dictionary = 0;  // switched off by a failed load
  EXPECT_FALSE(Open_Dictionary(QStringLiteral("hund"), 2, 0));
  EXPECT_EQ(shown, 1);
}

}  // namespace

namespace {

class DictionaryWindowClicks : public DictionaryWindow {};

TEST_F(DictionaryWindowClicks, TheSecondListPlaysItsRowAndTheFirstKeepsTheFocus) {
  auto w = Open(QStringLiteral("kaunis"), 1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  w->Suomalainen_teksti->setFocus();
  Stop_Playback();
  // A click into the second list: its row is selected before its focus
  // handler plays that row's sound; the focus goes back to the box.
  const QRect second = w->Lista_englanti->visualItemRect(w->Lista_englanti->item(1));
  QTest::mouseClick(w->Lista_englanti->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(Queued_Clips(), QList<int>{9});
  EXPECT_TRUE(w->Suomalainen_teksti->hasFocus());
  EXPECT_TRUE(w->Lista_englanti->selectedItems().isEmpty());
  // F5 plays every translation; a double click on the Finnish list too.
  int f5 = 116;
  w->Form_KeyDown(f5, 0);
  EXPECT_EQ(Queued_Clips(), (QList<int>{10, 9, 8}));
  Stop_Playback();
  w->Lista_englanti_DblClick();  // the Finnish view's second list: nothing
  EXPECT_TRUE(Queued_Clips().isEmpty());
  // F3 goes to the other box, which takes the other side once the entry has shown.
  time.Advance(200);
  Key(w->Suomalainen_teksti, Qt::Key_F3);
  EXPECT_TRUE(w->Englantilainen_teksti->hasFocus());
  EXPECT_EQ(w->Box_Colour(Side::Foreign), Box_Active_Colour);
  EXPECT_EQ(w->Lista_suomi->count(), 0);
}

}  // namespace

namespace {

class DictionaryHomographs : public DictionaryTest {
 protected:
  platform::VirtualTime time;
  test_support::FixedTextMeasure measure;
};

// The homographs of the selected entry are looked for among its neighbours
// only: from an entry below 6 forward, else also back, at most six each way.
TEST_F(DictionaryHomographs, NeighboursAreExaminedUpToSixEachWay) {
  struct Case {
    int before;  // other words sorted before the homographs
    QStringList finnish;
  } cases[] = {
      {2, {"m1", "m2", "m3", "m4"}},              // entry 3: 3..6
      {5, {"m1", "m2", "m3", "m4", "m5", "m6"}},  // entry 6: 6..11 and 5..0
  };
  for (const Case& c : cases) {
    QStringList lines;
    for (int i = 0; i < c.before; ++i) lines << QStringLiteral("a%1|||sana%1|||1|1").arg(QChar(u'a' + i));
    for (int i = 1; i <= 8; ++i) lines << QStringLiteral("ett mål||målet, mål|m%1|||2|1").arg(i);
    lines << QStringLiteral("zebra|||seepra|||3|1");
    Load(lines);
    Dictionary_Start_Word = QStringLiteral("mål");
    Dictionary_Start_Mode = 2;
    Dictionary_Entry_Number = 0;
    frmSanakirja w;
    w.show();
    ASSERT_EQ(Dictionary_Window[1], c.before + 1);
    QStringList shown;
    for (int i = 0; i < w.Lista_suomi->count(); ++i) shown << w.Lista_suomi->item(i)->text();
    EXPECT_EQ(shown, c.finnish);
  }
}

}  // namespace

namespace {

// The entry timer with no row selected reads row 0, which for the first
// Finnish word is no entry: the walk to its first position stops at 0.
TEST_F(DictionaryWindow, TheEntryTimerWithoutASelectedRowStaysInTheIndex) {
  auto w = Open(QStringLiteral("ateria"), 1);
  ASSERT_EQ(Dictionary_Window[0], 0);
  w->Lista_suomi->clearSelection();
  w->Lista_suomi->setCurrentRow(-1);
  EXPECT_NO_THROW(w->NappiKello_Timer());
  EXPECT_EQ(w->Lista_englanti->count(), 1);
}

}  // namespace

namespace {

// With the sample course's word pictures: a number the package holds shows,
// one it does not hold shows nothing and says nothing.
TEST_F(DictionaryWindow, APictureMissingFromThePackageShowsNothing) {
  Picture_Folder = test_support::Shared_Sample_Course() + QStringLiteral("kuvat/");
  auto w = Open(QStringLiteral("katt"), 2);
  time.Advance(200);
  EXPECT_TRUE(w->Picture1->isVisibleTo(w.get()));
  EXPECT_FALSE(w->kuva->Picture().isNull());
  Dictionary_Entry_Number = 4321;
  w->Picture_Tick_Count = 5;
  w->Kuvakello.Set_Enabled(true);
  time.Advance(50);
  EXPECT_FALSE(w->Picture1->isVisibleTo(w.get()));
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());
  Picture_Folder.clear();
}

}  // namespace
