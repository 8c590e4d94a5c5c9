// What the learner hears: each row plays one path of the sample course on its
// real screen, through the program's own wiring and sound engine, on a
// recording device in virtual time, and compares the streams the device
// received with the course's clips decoded from its own sound files: which
// clips, in which order, whole or cut, and when each began.
#include "content/clip_tables.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "dictionary/dictionary_window.h"
#include "exercise/message_window.h"
#include "exercise/exercise_loaders.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_play.h"
#include "exercises/crossword/crossword_screen.h"
#include "exercises/dialogue/dialogue_data.h"
#include "exercises/dialogue/dialogue_screen.h"
#include "exercises/dictation/dictation_screen.h"
#include "exercises/gapfill/gap_menus.h"
#include "exercises/gapfill/gapfill_data.h"
#include "exercises/gapfill/gapfill_screen.h"
#include "exercise/score_items.h"
#include "exercise/word_pairs.h"
#include "exercises/listening/big_picture_data.h"
#include "exercises/listening/big_picture_screen.h"
#include "exercises/listening/comprehension_rules.h"
#include "exercises/listening/comprehension_screen.h"
#include "exercises/listening/which_one_screen.h"
#include "exercises/matching/matching_data.h"
#include "exercises/matching/matching_screen.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_screen.h"
#include "exercises/wordgames/hidden_word_data.h"
#include "exercises/wordgames/hidden_word_screen.h"
#include "frame/bar_tables.h"
#include "frame/nappain.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "support/heard_clips.h"
#include "support/key_script.h"
#include "support/modal_window.h"
#include "support/pointer.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>

namespace {

using test_support::Course_Clip;
using test_support::Expected_Clip;

void Key(QWidget& w, Qt::Key key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &release);
}

void Type(QWidget& w, const QString& text) {
  for (QChar c : text) {
    const Qt::Key key = c.isLetter() ? static_cast<Qt::Key>(c.toUpper().unicode())
                        : c == u' '  ? Qt::Key_Space
                                     : static_cast<Qt::Key>(c.unicode());
    Key(w, key, QString(c));
  }
}

void Enter(QWidget& w) { Key(w, Qt::Key_Return, QStringLiteral("\r")); }

class HeardSounds;
struct Path;
void PrintTo(const Path& path, std::ostream* os);

// One path: the exercise, and the learner's steps on its screen, which give
// the clips the path must be heard as and the candidates to name the streams by.
struct Path {
  const char* name;
  int section, position;  // the exercise's button in course 1's section menu; 0: the bar's dictionary button
  const char* screen;
  bool player_refuses_files;
  std::function<void(HeardSounds&, QWidget&)> play;
  int inputs = 1;  // the machine's sound input devices
};

class HeardSounds : public test_support::Sample_Program_Test, public ::testing::WithParamInterface<Path> {
 public:
  void SetUp() override {
    Sample_Program_Test::SetUp();
    time = std::make_unique<platform::VirtualTime>();
    device = std::make_unique<test_support::RecordingAudioDevice>();
    device->inputs = GetParam().inputs;
    Set_Sound_Devices(1, GetParam().inputs);
    sounds = std::make_unique<test_support::Course_Sounds>(course + QStringLiteral("aanet/"));
  }
  void TearDown() override {
    Sample_Program_Test::TearDown();
    device.reset();
    time.reset();
  }

  long long Now() const { return time->Now(); }
  QString Folder() const { return dir.Path(); }  // the course's and the learner's folders lie here
  void Advance(long long ms) { time->Advance(ms); }
  // Virtual time goes on, and the window's events come, until the condition holds (at most the bound).
  bool Advance_Until(const std::function<bool()>& done, long long bound = 10000) {
    for (long long t = 0; t < bound && !done(); t += 10) {
      QCoreApplication::processEvents();
      time->Advance(10);
    }
    return done();
  }
  std::vector<Course_Clip> Items(int first, int last, int kind = 4) const {
    std::vector<Course_Clip> out;
    for (int n = first; n <= last; ++n) out.push_back(sounds->Item(n, kind));
    return out;
  }
  // The streams from since on must be the expected clips.
  void Expect_Heard(long long since, const std::vector<Course_Clip>& candidates, const std::vector<Expected_Clip>& expected) {
    const QString diff = test_support::Compare_Heard(test_support::Name_Streams(*device, candidates, since), expected);
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
  }

  std::unique_ptr<platform::VirtualTime> time;
  std::unique_ptr<test_support::RecordingAudioDevice> device;
  std::unique_ptr<test_support::Course_Sounds> sounds;
  // What the path does in the final feedback when it comes; the window then closes.
  std::function<void(frmPalaute&)> in_final_feedback;
  bool final_feedback_seen = false;
};

TEST_P(HeardSounds, EveryClipWholeInItsTurn) {
  const Path& path = GetParam();
  device->player_refuses_files = path.player_refuses_files;
  frmPaavalikko* menu = Start_At_Section(path.section);
  ASSERT_TRUE(menu);
  bool ran = false;
  test_support::ModalWindowWatch feedback(QStringLiteral("frmPalaute"), [&](QWidget& w) {
    if (w.windowTitle() != QStringLiteral(" Loppupalaute") || !in_final_feedback) return;
    final_feedback_seen = true;
    QApplication::setActiveWindow(&w);
    in_final_feedback(static_cast<frmPalaute&>(w));
  });
  test_support::ModalWindowWatch screen(QString::fromUtf8(path.screen), [&](QWidget& w) {
    if (ran) return;
    ran = true;
    // As on a desktop: the screen is the active window, so focus changes send their events.
    QApplication::setActiveWindow(&w);
    QPointer<QWidget> open = &w;
    path.play(*this, w);
    if (open && open->isVisible() && path.position != 0) QMetaObject::invokeMethod(&w, "ppPalaa");
  });
  if (path.position == 0) test_support::Pointer_Click(*menu, test_support::Bar_Button_Point(*menu, 4));
  else menu->Nappain_MouseReleased(path.position);
  EXPECT_TRUE(ran) << path.screen;
  if (in_final_feedback) {
    EXPECT_TRUE(final_feedback_seen) << "the final feedback came";
  }
}

// An item clip on the player: the queue starts it one tick after the request and
// plays it from 3 ms before its start; the next one comes after the clip's
// length, at the first half-second poll after the player has stopped.
long long Item_Ms(const Course_Clip& c) { return c.Length_Ms() - 3; }

frmSanelu& Dictation(QWidget& w) { return *qobject_cast<frmSanelu*>(&w); }
FrmAukko& Gapfill(QWidget& w) { return *qobject_cast<FrmAukko*>(&w); }

// A right word in the word dictation: its replay, then the word of the box the focus goes to.
// The item clips of the open exercise, as the player plays them or as the clip player does.
std::vector<Course_Clip> Exercise_Items(HeardSounds& t) {
  const bool player = !t.device->player_refuses_files;
  std::vector<Course_Clip> clips;
  const int base = Current_Exercise_Number * 100;
  for (int n = base + 1; n <= base + 99; ++n)
    clips.push_back(player ? t.sounds->Item(n) : t.sounds->Package(4, n, QString::number(n)));
  return clips;
}
const Course_Clip& Item_Clip(const std::vector<Course_Clip>& clips, int n) {
  static const Course_Clip none;
  const long i = n - Current_Exercise_Number * 100 - 1;
  if (i < 0 || i >= static_cast<long>(clips.size())) {
    ADD_FAILURE() << "the item clip " << n << " is not one of exercise " << Current_Exercise_Number << "'s own";
    return none;
  }
  return clips[static_cast<std::size_t>(i)];
}

void Dictation_Right_Word(HeardSounds& t, QWidget& w) {
  frmSanelu& s = Dictation(w);
  const bool player = !t.device->player_refuses_files;
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  t.Advance(600);  // the screen help has gone: the first box has the focus and says its word
  const int box = s.Current_Box;
  const Course_Clip& word = Item_Clip(clips, Dictation_List[box].Sound_Number);
  t.Advance(3000);
  t.Expect_Heard(0, clips, {{word.name, 500, 100}});
  const long long mark = t.Now();
  Type(*s.Teksti[box], Dictation_List[box].Model_Text);
  Enter(*s.Teksti[box]);
  ASSERT_TRUE(s.Box_Done(box));
  const int next = s.Current_Box;
  ASSERT_NE(next, box);
  const QString nextWord = QString::number(Dictation_List[next].Sound_Number);
  t.Advance(1000);
  t.Advance_Until([] { return !Sound_Queue_Busy() && frmNappikuvat::Instance().MCISoitin.Mode() != 526; });
  t.Advance(200);
  if (player)
    t.Expect_Heard(mark, clips, {{word.name, mark + 1, 1}, {nextWord, mark + 1 + Item_Ms(word) + 500, 10}});
  else  // without the player an item clip plays at once, and the replay asks for the player
    t.Expect_Heard(mark, clips, {{nextWord, mark, 1}});
}

// A right answer in a gap: the answer's clip, then its context sentence when the answer's clip has had its time.
void Gap_Right_Answer(HeardSounds& t, QWidget& w) {
  FrmAukko& s = Gapfill(w);
  ASSERT_TRUE(t.Advance_Until([&] { return s.Screen_Activated == -1 && s.TXa->isEnabled(); }));
  t.Advance(1000);
  const bool player = !t.device->player_refuses_files;
  const Course_Clip heter = player ? t.sounds->Text(1, 5001001) : t.sounds->Text_Package(1, 5001001);
  const Course_Clip sentence = player ? t.sounds->Text(1, 5001900) : t.sounds->Text_Package(1, 5001900);
  const long long mark = t.Now();
  Type(*s.TXa, QStringLiteral("heter"));
  Enter(*s.TXa);
  t.Advance(4000);
  // On the player the clip starts at once; through the queue a tick later.
  const long long start = player ? mark : mark + 1;
  t.Expect_Heard(mark, {heter, sentence}, {{heter.name, start, 1}, {sentence.name, start + heter.Length_Ms(), 2}});
}

// Tab to the next box while a word plays: the next box's word takes the place of
// the playing entry in the queue, which ends after it, so it is not heard.
void Dictation_Tab_While_Playing(HeardSounds& t, QWidget& w) {
  frmSanelu& s = Dictation(w);
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  ASSERT_TRUE(t.Advance_Until([&] { return Sound_Queue_Busy() && frmNappikuvat::Instance().MCISoitin.Mode() == 526; }));
  const int box = s.Current_Box;
  const Course_Clip& word = Item_Clip(clips, Dictation_List[box].Sound_Number);
  t.Advance(200);
  Key(*s.Teksti[box], Qt::Key_Tab, QStringLiteral("\t"));
  ASSERT_NE(s.Current_Box, box) << "the focus went on";
  t.Advance(3000);
  const auto heard = test_support::Name_Streams(*t.device, clips);
  ASSERT_GE(heard.size(), 1u);
  t.Expect_Heard(0, clips, {{word.name, heard[0].at_ms, 0}});
}

// The listen button while the heard word plays: stopped, and heard again from its start.
void Which_One_Listen_Again(HeardSounds& t, QWidget& w) {
  auto& s = *qobject_cast<Frmkummankuulet*>(&w);
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  t.Advance(3000);  // the first pair, its word heard
  const Course_Clip& word = Item_Clip(clips, Listening_Pairs[s.Current_Pair].SoundA);
  t.Expect_Heard(0, clips, {{word.name, t.device->Streams().empty() ? 0 : t.device->Streams()[0]->started_ms, 0}});
  auto press = [&] {
    QWidget* face = s.Kuuntelu_nappi->kuva;
    const QPoint centre(face->width() / 2, face->height() / 2);
    QTest::mousePress(face, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(face, Qt::LeftButton, {}, centre);
  };
  const long long first = t.Now();
  press();
  t.Advance(300);
  const long long second = t.Now();
  press();
  t.Advance(3000);
  t.Expect_Heard(first, clips, {{word.name, first + 1, 5, 299}, {word.name, second + 1, 0}});
}

// A pop-up menu's runner that picks the shown entry of the text, as the learner does.
std::function<QAction*(QMenu&)> Pick(const QString& entry) {
  return [entry](QMenu& m) -> QAction* {
    QAction* pick = nullptr;
    const auto visit = [&](QMenu& menu, auto& self) -> void {
      for (QAction* a : menu.actions()) {
        if (a->menu()) self(*a->menu(), self);
        else if (a->isVisible() && a->text() == entry) pick = a;
      }
    };
    visit(m, visit);
    return pick;
  };
}

// The entry of the gap-fill's pop-up menu chosen at a place of the text.
void Choose(FrmAukko& s, long position, const QString& entry) {
  Gap_Menus::Popup_Runner = Pick(entry);
  s.Menus->Right_Button(position);
  Gap_Menus::Popup_Runner = nullptr;
}

long In_Sentence(int range) { return Current_Exercise_Record.Ranges.Clip_Ranges[range].Start + 1; }

// A listening entry of the menu on a sentence: its clips played as one range of the text's recording.
void Gap_Menu_Entry(HeardSounds& t, QWidget& w, const QString& entry, int range, int first, int last) {
  FrmAukko& s = Gapfill(w);
  ASSERT_TRUE(t.Advance_Until([&] { return s.Screen_Activated == -1 && s.TXa->isEnabled(); }));
  t.Advance(1000);
  const Course_Clip clips = t.sounds->Text_Range(0, first, last, entry);
  const long long mark = t.Now();
  Choose(s, In_Sentence(range), entry);
  t.Advance(clips.Length_Ms() + 500);
  t.Expect_Heard(mark, {clips}, {{entry, mark, 0}});
}

// "Ratkaisu" on an open gap: the answer's clip.
void Gap_Menu_Solution(HeardSounds& t, QWidget& w) {
  FrmAukko& s = Gapfill(w);
  ASSERT_TRUE(t.Advance_Until([&] { return s.Screen_Activated == -1 && s.TXa->isEnabled(); }));
  t.Advance(1000);
  const Course_Clip answer = t.sounds->Text(1, 5001001);
  const long long mark = t.Now();
  Choose(s, Gap_Fields[1].Start + 1, QStringLiteral("Ratkaisu"));
  t.Advance(answer.Length_Ms() + 500);
  t.Expect_Heard(mark, {answer}, {{answer.name, mark, 0}});
}

// "Pysäytä" while the whole text plays: silence at once.
void Gap_Menu_Stop(HeardSounds& t, QWidget& w) {
  FrmAukko& s = Gapfill(w);
  ASSERT_TRUE(t.Advance_Until([&] { return s.Screen_Activated == -1 && s.TXa->isEnabled(); }));
  t.Advance(1000);
  const Course_Clip text = t.sounds->Text_Range(0, 50001, 50008, QStringLiteral("Koko teksti"));
  const long long mark = t.Now();
  Choose(s, In_Sentence(2), QStringLiteral("Koko teksti"));
  t.Advance(1500);
  Choose(s, In_Sentence(2), QStringLiteral("Pysäytä"));
  t.Advance(3000);
  t.Expect_Heard(mark, {text}, {{text.name, mark, 5, 1500}});
}

// A crossword word solved: the word spoken whole, a tick after its last letter is checked.
void Crossword_Word_Solved(HeardSounds& t, QWidget& w) {
  using namespace crossword;
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  t.Advance(600);
  const int slot = Cursor_Word();
  const Placed_Word* word = Word_In_Slot(slot);
  ASSERT_NE(word, nullptr);
  const Course_Clip& clip = Item_Clip(clips, word->Sound_Number);
  const long long mark = t.Now();
  for (QChar c : word->Word) Key(w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c.toLower()));
  Key(w, Qt::Key_Return, QStringLiteral("\r"));
  ASSERT_TRUE(Word_Is_Solved(slot));
  t.Advance(3000);
  t.Expect_Heard(mark, clips, {{clip.name, mark + 1, 1}});
}

// A right word typed on the big picture: its word spoken whole a tick later.
void Big_Picture_Right_Word(HeardSounds& t, QWidget& w) {
  auto& s = *qobject_cast<frmIsokuva*>(&w);
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  t.Advance(600);
  ASSERT_EQ(s.Subtype, 1);
  const Course_Clip& clip = Item_Clip(clips, Picture_Items[2].Sound);
  const PictureArea& area = s.Picture_Areas[2];
  QTest::mouseClick(s.picTausta, Qt::LeftButton, {},
                    QPoint(static_cast<int>(area.Centre_X / 15), static_cast<int>(area.Centre_Y / 15)));
  ASSERT_EQ(s.Current_Area, 2);
  for (QChar c : Picture_Items[2].Word) QTest::keyClick(s.rtfSana, c.toLatin1());
  const long long mark = t.Now();
  QTest::keyClick(s.rtfSana, Qt::Key_Return);
  ASSERT_EQ(s.Right_Count, 1);
  t.Advance(clip.Length_Ms() + 1000);
  t.Expect_Heard(mark, clips, {{clip.name, mark + 1, 1}});
}


QPoint Centre(const QWidget& w) { return QPoint(w.width() / 2, w.height() / 2); }

// Picture-word listening: the asked word is heard when the screen help has
// gone, and again after each replay interval (5 s after the word has had its
// time), three times in all; then it waits. A click on a wrong label or on the
// asked one lets a word come 3 s later; the listen button draws one at once.
void Picture_Word_Listening_Three_Times(HeardSounds& t, QWidget& w) {
  auto& s = *qobject_cast<frmKuvasana*>(&w);
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  ASSERT_TRUE(s.In_Listening_Phase());
  ASSERT_TRUE(t.Advance_Until([&] { return !t.device->Streams().empty(); }));
  const long long first = t.device->Streams()[0]->started_ms;
  const int asked = Selected_Index;
  const Course_Clip& word = Item_Clip(clips, Round_Sound_Numbers[asked]);
  const long long interval = 5000 + Item_Ms(word);
  t.Advance(3 * interval + 5000);
  t.Expect_Heard(0, clips, {{word.name, first, 0}, {word.name, first + interval, 5}, {word.name, first + 2 * interval, 5}});

  const auto click = [&](int i) {
    QTest::mousePress(s.LB_sana[i], Qt::LeftButton, {}, Centre(*s.LB_sana[i]));
    QTest::mouseRelease(s.LB_sana[i], Qt::LeftButton, {}, Centre(*s.LB_sana[i]));
  };
  const auto asked_word = [&]() -> const Course_Clip& { return Item_Clip(clips, Round_Sound_Numbers[Selected_Index]); };
  int wrong = 0;
  while (wrong == asked) ++wrong;
  const long long wrongAt = t.Now();
  click(wrong);
  EXPECT_EQ(Score_Items[asked + 1].Wrong_Tries, 1) << "a wrong label costs the asked word";
  t.Advance(3000 + 10);
  const Course_Clip& drawn = asked_word();
  t.Advance(drawn.Length_Ms() + 500);

  const long long listenAt = t.Now();
  QWidget* face = s.Kuuntelu_Nappain->kuva;
  QTest::mousePress(face, Qt::LeftButton, {}, Centre(*face));
  QTest::mouseRelease(face, Qt::LeftButton, {}, Centre(*face));
  const int listened = Selected_Index;
  const Course_Clip& again = asked_word();
  t.Advance(again.Length_Ms() + 500);

  const long long rightAt = t.Now();
  click(listened);
  ASSERT_TRUE(s.Label_Green(listened));
  t.Advance(3000 + 10);
  ASSERT_NE(Selected_Index, listened) << "a found word is not asked again";
  const Course_Clip& next = asked_word();
  t.Advance(next.Length_Ms() + 500);
  t.Expect_Heard(wrongAt, clips,
                 {{drawn.name, wrongAt + 3000 + 1, 2}, {again.name, listenAt + 1, 2}, {next.name, rightAt + 3000 + 1, 2}});
}

frmYhdistely& Matching(QWidget& w) { return *qobject_cast<frmYhdistely*>(&w); }

// The matching screen's right pair for sentence k: its word label pressed, then
// the sentence double-clicked. Returns when the pair was judged.
long long Matching_Right_Pair(HeardSounds& t, frmYhdistely& s, int k) {
  t.Advance(600);
  int word = -1;
  for (int i = 1; i < s.lblSana.size() && word < 0; ++i)
    if (platform::Trim(s.lblSana[i]->Caption()) == platform::Trim(Matching_Items[k].Answer_Text)) word = i;
  EXPECT_GE(word, 1);
  if (word < 1) return t.Now();
  QTest::mouseClick(s.lblSana[word], Qt::LeftButton, {}, QPoint(3, 3));
  const long long mark = t.Now();
  QTest::mouseDClick(s.lblLause[k], Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(s.Sentence_Solved(k));
  return mark;
}

// A finished matching sentence: the whole sentence spoken a tick later (the feedback sounds are on).
void Matching_Right_Pair_Speaks_Its_Sentence(HeardSounds& t, QWidget& w) {
  frmYhdistely& s = Matching(w);
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  ASSERT_EQ(Display_Settings.Sound_Settings.Feedback_Sounds, 1);
  const long long mark = Matching_Right_Pair(t, s, 1);
  const Course_Clip& sentence = Item_Clip(clips, Matching_Items[1].Sentence_Sound);
  t.Advance(sentence.Length_Ms() + 1000);
  t.Expect_Heard(mark, clips, {{sentence.name, mark + 1, 1}});
}

// "Kuuntele" of the word menu on a solved word: its words, free of charge, the
// first a tick later, each next one when the one before has had its time (at
// the queue's first half-second poll after the player stopped).
void Matching_Word_Menu_Kuuntele(HeardSounds& t, QWidget& w) {
  frmYhdistely& s = Matching(w);
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  Matching_Right_Pair(t, s, 1);
  t.Advance(5000);
  int word = -1;
  for (int i = 1; i < s.lblSana.size() && word < 0; ++i)
    if (s.Word_Solved(i)) word = i;
  ASSERT_GE(word, 1);
  const MatchingItem& item = Matching_Items[s.Word_Label_Items[word]];
  const long long mark = t.Now();
  std::vector<Expected_Clip> expected;
  long long at = mark + 1, total = 0;
  for (int j = 0; j <= item.Words.UBound(); ++j) {
    const Course_Clip& clip = Item_Clip(clips, item.Words[j].Sound_Number);
    expected.push_back({clip.name, at, j == 0 ? 1 : 10});
    at += Item_Ms(clip) + 500;
    total += clip.Length_Ms() + 500;
  }
  frmYhdistely::Popup_Runner = Pick(QStringLiteral("&Kuuntele"));
  QTest::mouseClick(s.lblSana[word], Qt::RightButton, {}, QPoint(3, 3));
  frmYhdistely::Popup_Runner = nullptr;
  t.Advance(total + 1000);
  t.Expect_Heard(mark, clips, expected);
  EXPECT_EQ(Score_Items[1].Listen_Uses, 0);
}

// "Kuuntele lause" of the sentence menu on an open sentence: the sentence, a tick later, charged as listening.
void Matching_Sentence_Menu_Kuuntele(HeardSounds& t, QWidget& w) {
  frmYhdistely& s = Matching(w);
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  t.Advance(600);
  const Course_Clip& sentence = Item_Clip(clips, Matching_Items[2].Sentence_Sound);
  const long long mark = t.Now();
  frmYhdistely::Popup_Runner = Pick(QStringLiteral("&Kuuntele lause"));
  QTest::mouseClick(s.lblLause[2], Qt::RightButton, {}, QPoint(3, 3));
  frmYhdistely::Popup_Runner = nullptr;
  t.Advance(sentence.Length_Ms() + 1000);
  t.Expect_Heard(mark, clips, {{sentence.name, mark + 1, 1}});
  EXPECT_EQ(Score_Items[2].Listen_Uses, 1);
}

// A hidden word found by its first and last letter: the word spoken a tick
// later; a click on its hint afterwards says it again.
void Hidden_Word_Found_Then_Its_Hint(HeardSounds& t, QWidget& w) {
  auto& s = *qobject_cast<frmPiilosana*>(&w);
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  ASSERT_TRUE(t.Advance_Until([&] { return s.Grid_Painted == -1 && s.box->isEnabled(); }));
  t.Advance(600);
  ASSERT_GE(Hidden_Word_Count, 1);
  const HiddenWord word = Hidden_Words[0];
  const Course_Clip& clip = Item_Clip(clips, word.Sound_Number);
  const auto press = [&](int column, int row) {
    const QPoint at(static_cast<int>(s.box->Scale_X_To_Pixels(Cell_Size * (column + 0.5))),
                    static_cast<int>(s.box->Scale_Y_To_Pixels(Cell_Size * (row + 0.5))));
    QTest::mousePress(s.box, Qt::LeftButton, {}, at);
    QTest::mouseRelease(s.box, Qt::LeftButton, {}, at);
  };
  int dc = 0, dr = 0;
  ASSERT_TRUE(Direction_Step(word.Direction, dc, dr));
  const int last = static_cast<int>(word.Search_Form.size()) - 1;
  const long long found = t.Now();
  press(word.Start_Column - 1, word.Start_Row - 1);
  press(word.Start_Column - 1 + dc * last, word.Start_Row - 1 + dr * last);
  ASSERT_EQ(Found_Word_Count, 1);
  t.Advance(clip.Length_Ms() + 1000);
  const long long click = t.Now();
  platform::Label& hint = *s.LB_vihjesana[0];
  QTest::mouseClick(&hint, Qt::LeftButton, {}, Centre(hint));
  t.Advance(clip.Length_Ms() + 1000);
  t.Expect_Heard(found, clips, {{clip.name, found + 1, 1}, {clip.name, click + 1, 1}});
}

// The dialogue's lines in turn: each line is heard when the one before it has
// had its time and half a second more; the child's line is heard when it comes
// up and again once it is typed right, and the dialogue goes on after it.
void Dialogue_Lines_In_Turn(HeardSounds& t, QWidget& w) {
  auto& s = *qobject_cast<frmDialogi*>(&w);
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  ASSERT_EQ(Current_Exercise_Subtype, 1);
  const auto line = [&](int k) -> const Course_Clip& { return Item_Clip(clips, Dialogue_Lines[k].Sound); };
  const auto step = [&](int k) { return Item_Ms(line(k)) + 500; };
  const auto waits_on = [&](int k) {
    return t.Advance_Until([&] { return s.Current_Line == k && !s.taimeri.Enabled(); }, 20000);
  };
  ASSERT_TRUE(waits_on(2));
  ASSERT_NE(Dialogue_Lines[2].State, 0);
  t.Advance(line(2).Length_Ms() + 1000);
  ASSERT_FALSE(t.device->Streams().empty());
  const long long first = t.device->Streams()[0]->started_ms;
  t.Expect_Heard(0, clips, {{line(1).name, first, 0}, {line(2).name, first + step(1), 5}});

  const long long mark = t.Now();
  Type(*s.rtfVastaus, Dialogue_Lines[2].Text);
  Enter(*s.rtfVastaus);
  ASSERT_EQ(s.Right_Count, 1);
  ASSERT_TRUE(waits_on(4));
  t.Advance(line(4).Length_Ms() + 1000);
  t.Expect_Heard(mark, clips,
                 {{line(2).name, mark + 1, 2},
                  {line(3).name, mark + 1 + step(2), 5},
                  {line(4).name, mark + 1 + step(2) + step(3), 10}});
}

// ---- Back while a clip plays -------------------------------------------------------

// Back while the path's clip plays: silence at once, the clip cut where Back came.
void Back_While_Playing(HeardSounds& t, QWidget& w, const std::vector<Course_Clip>& clips, const QString& name) {
  ASSERT_TRUE(t.Advance_Until([&] { return !t.device->Streams().empty() && !t.device->Streams().back()->ended; }));
  t.Advance(300);
  const long long back = t.Now();
  QMetaObject::invokeMethod(&w, "ppPalaa");
  t.Advance(3000);
  const auto heard = test_support::Name_Streams(*t.device, clips);
  ASSERT_EQ(heard.size(), 1u) << test_support::Describe(heard).toStdString();
  t.Expect_Heard(0, clips, {{name, heard[0].at_ms, 5, back - heard[0].at_ms}});
}

// The dictation's first word, on the player or through the clip player.
void Back_While_The_First_Word_Plays(HeardSounds& t, QWidget& w) {
  frmSanelu& s = Dictation(w);
  const std::vector<Course_Clip> clips = Exercise_Items(t);
  Back_While_Playing(t, w, clips, Item_Clip(clips, Dictation_List[s.Current_Box].Sound_Number).name);
}

// The gap text's recording from the menu's "Koko teksti".
void Back_While_The_Text_Plays(HeardSounds& t, QWidget& w) {
  FrmAukko& s = Gapfill(w);
  ASSERT_TRUE(t.Advance_Until([&] { return s.Screen_Activated == -1 && s.TXa->isEnabled(); }));
  t.Advance(1000);
  t.device->Clear();
  Choose(s, In_Sentence(2), QStringLiteral("Koko teksti"));
  Back_While_Playing(t, w, {t.sounds->Text_Range(0, 50001, 50008, QStringLiteral("Koko teksti"))},
                     QStringLiteral("Koko teksti"));
}

// ---- the comprehension recording ---------------------------------------------------

FrmYmmartaminen& Comprehension(QWidget& w) { return *qobject_cast<FrmYmmartaminen*>(&w); }

// A click on one of the player's drawn buttons (0 play, 2 stop), at the middle of its face.
void Press_Player_Button(FrmYmmartaminen& s, int i) {
  QWidget* face = s.Kuuntelu_Nappain[i]->GetTopPicture();
  const QPoint centre(face->width() / 2, face->height() / 2);
  QTest::mousePress(face, Qt::LeftButton, {}, centre);
  QTest::mouseRelease(face, Qt::LeftButton, {}, centre);
}

// The slider's handle dragged onto a sentence, as the pointer drags it.
void Drag_Slider_To(QSlider& slider, int value) {
  QStyleOptionSlider o;
  o.initFrom(&slider);
  o.orientation = slider.orientation();
  o.minimum = slider.minimum();
  o.maximum = slider.maximum();
  o.sliderPosition = o.sliderValue = slider.value();
  const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, &slider);
  const QRect groove = slider.style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderGroove, &slider);
  const int span = groove.width() - handle.width();
  const QPoint from = handle.center();
  const QPoint to(groove.x() + handle.width() / 2 +
                      QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), value, span),
                  from.y());
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, slider.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&slider, &e);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The play button with the slider on a sentence: the recording from that
// sentence to its end as one range, at once, the slider following it to its end.
void Comprehension_Play_From(HeardSounds& t, QWidget& w, int sentence) {
  FrmYmmartaminen& s = Comprehension(w);
  t.Advance(600);
  ASSERT_TRUE(s.mci_slider->isVisible()) << "the listening comprehension has its player";
  ASSERT_EQ(s.mci_slider->maximum(), 7);
  if (sentence > 1) Drag_Slider_To(*s.mci_slider, sentence);
  ASSERT_EQ(s.mci_slider->value(), sentence);
  const Course_Clip rest = t.sounds->Text_Range(2, 3800000 + std::max(sentence, 1), 3800007, QStringLiteral("recording"));
  const long long mark = t.Now();
  Press_Player_Button(s, 0);
  t.Advance(rest.Length_Ms() / 2);
  EXPECT_GT(s.mci_slider->value(), std::max(sentence, 1)) << "the slider moves on with the recording";
  EXPECT_LT(s.mci_slider->value(), 7);
  t.Advance(rest.Length_Ms() / 2 + 1500);
  EXPECT_EQ(s.mci_slider->value(), 7) << "the slider stands at the last sentence";
  EXPECT_FALSE(s.mci_timer.Enabled()) << "the player's timer stopped itself";
  t.Expect_Heard(mark, {rest}, {{rest.name, mark, 0}});
}

// The stop button 1.5 s after the play button: silence at once.
void Comprehension_Stop(HeardSounds& t, QWidget& w) {
  FrmYmmartaminen& s = Comprehension(w);
  t.Advance(600);
  const Course_Clip all = t.sounds->Text_Range(2, 3800001, 3800007, QStringLiteral("recording"));
  const long long mark = t.Now();
  Press_Player_Button(s, 0);
  t.Advance(1500);
  Press_Player_Button(s, 2);
  t.Advance(3000);
  t.Expect_Heard(mark, {all}, {{all.name, mark, 5, 1500}});
}

// Stopped half way, the slider stays on the sentence it had reached, and the
// play button goes on from there to the end of the recording.
void Comprehension_Stop_Then_Play_On(HeardSounds& t, QWidget& w) {
  FrmYmmartaminen& s = Comprehension(w);
  t.Advance(600);
  const Course_Clip all = t.sounds->Text_Range(2, 3800001, 3800007, QStringLiteral("recording"));
  Press_Player_Button(s, 0);
  t.Advance(all.Length_Ms() / 2);
  const int reached = s.mci_slider->value();
  const long long stoppedAt = frmNappikuvat::Instance().MCISoitin.Position();
  Press_Player_Button(s, 2);
  t.Advance(1500);
  EXPECT_FALSE(s.mci_timer.Enabled());
  const int kept = s.mci_slider->value();
  EXPECT_GE(kept, std::max(reached, 1)) << "the slider stays where the recording stopped";
  EXPECT_LE(kept, reached + 1);
  ASSERT_LT(kept, 7) << "a stopped recording is not at its end";

  const int from = Play_Start_Range(Current_Exercise_Record.Ranges.Clip_Ranges, kept);
  const ClipTableFile* table = Clip_Table(2);
  ASSERT_TRUE(table);
  for (int j = table->Clips.LBound(); j <= table->Clips.UBound(); ++j)
    if (table->Clips[j].Clip_Id == 3800000 + from)
      EXPECT_LE(table->Clips[j].Start, stoppedAt) << "nothing after the stop is left unheard";
  const Course_Clip rest = t.sounds->Text_Range(2, 3800000 + from, 3800007, QStringLiteral("the rest"));
  const long long mark = t.Now();
  Press_Player_Button(s, 0);
  t.Advance(rest.Length_Ms() / 2);
  EXPECT_GE(s.mci_slider->value(), kept) << "the slider follows the second play";
  t.Advance(rest.Length_Ms() / 2 + 1500);
  EXPECT_EQ(s.mci_slider->value(), 7);
  t.Expect_Heard(mark, {rest, all}, {{rest.name, mark, 0}});
}

// Back while the comprehension recording plays.
void Back_While_The_Recording_Plays(HeardSounds& t, QWidget& w) {
  t.Advance(600);
  Press_Player_Button(Comprehension(w), 0);
  Back_While_Playing(t, w, {t.sounds->Text_Range(2, 3800001, 3800007, QStringLiteral("recording"))},
                     QStringLiteral("recording"));
}

// ---- the dictionary ----------------------------------------------------------------

frmSanakirja& Dictionary(QWidget& w) { return static_cast<frmSanakirja&>(w); }

// The word typed into a box of the dictionary as the learner types it, the box clicked first.
void Look_Up(HeardSounds& t, frmSanakirja& d, QLineEdit& box, const QString& word) {
  t.Advance(200);
  test_support::Pointer_Click(d, box.mapTo(&d, box.rect().center()));
  t.Advance(200);
  for (QChar c : word) {
    QTest::keyClicks(&box, QString(c));
    t.Advance(100);
  }
  t.Advance(500);
}

// The word sounds of the dictionary (item kind 2: sound kind 5), each spoken in its turn after the one before.
std::vector<Expected_Clip> In_Turn(const std::vector<Course_Clip>& words, long long mark) {
  std::vector<Expected_Clip> out;
  long long at = mark + 1;
  for (const Course_Clip& c : words) {
    out.push_back({c.name, at, out.empty() ? 1 : 10});
    at += Item_Ms(c) + 500;
  }
  return out;
}

// "poika" in the Finnish box: its translations as the list shows them, each
// with its sound, one after the other in list order ("en grabb" has none).
void Dictionary_Finnish_Word(HeardSounds& t, QWidget& w, const std::function<void(frmSanakirja&)>& listen) {
  frmSanakirja& d = Dictionary(w);
  Look_Up(t, d, *d.Suomalainen_teksti, QStringLiteral("poika"));
  const QMap<QString, int> sounds{{QStringLiteral("en pojke"), 112}, {QStringLiteral("en kille"), 113},
                                  {QStringLiteral("en grabb"), 0}};
  std::vector<Course_Clip> words;
  for (int i = 0; i < d.Lista_englanti->count(); ++i) {
    const QString word = d.Lista_englanti->item(i)->text().section(u',', 0, 0);
    ASSERT_TRUE(sounds.contains(word)) << word.toStdString();
    if (sounds[word] != 0) words.push_back(t.sounds->Item(sounds[word], 5));
  }
  ASSERT_EQ(words.size(), 2u);
  const long long mark = t.Now();
  listen(d);
  t.Advance(5000);
  t.Expect_Heard(mark, words, In_Turn(words, mark));
}

// "fot" in the Swedish box: "en fot" is shown, and only its own sound is heard.
void Dictionary_Swedish_Word(HeardSounds& t, QWidget& w, const std::function<void(frmSanakirja&)>& listen) {
  frmSanakirja& d = Dictionary(w);
  Look_Up(t, d, *d.Englantilainen_teksti, QStringLiteral("fot"));
  ASSERT_GE(d.Lista_englanti->count(), 1);
  ASSERT_TRUE(d.Lista_englanti->item(0)->text().startsWith(QStringLiteral("en fot,")));
  const std::vector<Course_Clip> words{t.sounds->Item(130, 5), t.sounds->Item(131, 5)};
  const long long mark = t.Now();
  listen(d);
  t.Advance(5000);
  t.Expect_Heard(mark, words, In_Turn({words[0]}, mark));
}

void Press_Listen(frmSanakirja& d) {
  test_support::Pointer_Click(d, d.IM_SOITA->mapTo(&d, d.IM_SOITA->rect().center()));
}

// The dictionary's close arrow while the word sounds play: silence at once, and the window closes.
void Dictionary_Closed_While_A_Word_Plays(HeardSounds& t, QWidget& w) {
  frmSanakirja& d = Dictionary(w);
  Look_Up(t, d, *d.Suomalainen_teksti, QStringLiteral("poika"));
  const std::vector<Course_Clip> words{t.sounds->Item(112, 5), t.sounds->Item(113, 5)};
  Press_Listen(d);
  ASSERT_TRUE(t.Advance_Until([&] { return !t.device->Streams().empty(); }));
  t.Advance(300);
  const long long close = t.Now();
  QPointer<QWidget> window = &d;
  test_support::Pointer_Click(d, d.IM_poistu->mapTo(&d, d.IM_poistu->rect().center()));
  EXPECT_TRUE(!window || !window->isVisible()) << "the window closed";
  t.Advance(5000);
  const auto heard = test_support::Name_Streams(*t.device, words);
  ASSERT_EQ(heard.size(), 1u) << test_support::Describe(heard).toStdString();
  t.Expect_Heard(0, words, {{heard[0].name, heard[0].at_ms, 5, close - heard[0].at_ms}});
}

void Press_F5(frmSanakirja& d) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }
void Double_Click_First_Row(frmSanakirja& d, QListWidget& list) {
  QWidget* rows = list.viewport();
  const QPoint at = list.visualItemRect(list.item(0)).center();
  QTest::mouseClick(rows, Qt::LeftButton, {}, at);
  QTest::mouseDClick(rows, Qt::LeftButton, {}, at);
  (void)d;
}

// ---- the final feedback ------------------------------------------------------------

// A right word, then Back: the final feedback; a click on its first line plays
// that line's spoken feedback (sound kind 6), whole, at once.
void Final_Feedback_Line(HeardSounds& t, QWidget& w) {
  frmSanelu& s = Dictation(w);
  t.Advance(600);
  const int box = s.Current_Box;
  Type(*s.Teksti[box], Dictation_List[box].Model_Text);
  Enter(*s.Teksti[box]);
  ASSERT_TRUE(s.Box_Done(box));
  t.Advance(4000);
  t.in_final_feedback = [&t](frmPalaute& f) {
    platform::TextControl& area = *f.TXpalaute;
    long at = -1;
    for (long p = 0; p < area.Text().size() && at < 0; ++p)
      if (area.FieldAtPosition(p) != 0) at = p;
    ASSERT_GE(at, 0) << "the feedback's first line is a field";
    const QString number = area.FieldData(area.FieldAtPosition(at));
    const Course_Clip line = t.sounds->Text(6, number.toInt());
    ASSERT_FALSE(line.pcm.isEmpty()) << "feedback sound " << number.toStdString();
    t.Advance(1000);
    const long long mark = t.Now();
    test_support::Play_Script(QStringLiteral("{click:%1}").arg(at + 2), &area);
    t.Advance(line.Length_Ms() + 1000);
    t.Expect_Heard(mark, {line}, {{line.name, mark, 0}});
  };
  QMetaObject::invokeMethod(&w, "ppPalaa");
}


// ---- the learner's voice -----------------------------------------------------------

// What the input device hears: 30 s of a voice that never repeats itself, 16-bit mono at 22 050 Hz.
QByteArray Voice() {
  QByteArray v(static_cast<qsizetype>(platform::Ms_To_Pcm_Bytes(30000, {22050, 1})), 0);
  auto* s = reinterpret_cast<std::int16_t*>(v.data());
  std::uint32_t x = 12345;
  for (qsizetype i = 0; i < v.size() / 2; ++i) {
    x = x * 1103515245u + 12345u;
    s[i] = static_cast<std::int16_t>(x >> 16);
  }
  return v;
}

// The first ms of the voice, as the learner hears it back: in 8 bits only each sample's high byte.
Course_Clip Voice_Heard(const QByteArray& voice, long long ms, int bits) {
  const platform::Pcm_Format f{22050, 1};
  Course_Clip c{QStringLiteral("voice"), f, voice.left(static_cast<qsizetype>(platform::Ms_To_Pcm_Bytes(ms, f)))};
  if (bits == 8)
    for (qsizetype i = 0; i < c.pcm.size(); i += 2) c.pcm[i] = 0;
  return c;
}

// Every file under the folder (the course and the learner's folders), by name and size.
QStringList Files_Under(const QString& folder) {
  QStringList out;
  for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
    it.next();
    out << it.filePath() + u' ' + QString::number(it.fileInfo().size());
  }
  out.sort();
  return out;
}

void Press_Bar_Button(QWidget& w, int i) { test_support::Pointer_Click(w, test_support::Bar_Button_Point(w, i)); }

// The bar's record button, the stop after some seconds (by the same button, or
// by itself at the 20-second limit), then the play button: the learner hears
// back what the input heard from the record button's press on, whole, from
// the play button's press; nothing of it is written to a file.
void Voice_Recorded_And_Played(HeardSounds& t, QWidget& w, long long speak_ms, bool stop_by_hand, int bits = 16) {
  t.device->voice = Voice();
  t.device->input_formats = {{22050, bits}, {11025, 16}};
  t.Advance(600);
  ASSERT_EQ(Bar_Buttons[7].State, 0) << "the record button is offered";
  ASSERT_EQ(Bar_Buttons[8].State, 0) << "the play button is offered";
  ASSERT_EQ(Bar_Buttons[7].Icon, 7);
  t.Advance(3000);  // the first word has been said
  t.device->Clear();
  const QStringList files = Files_Under(t.Folder());
  const long long record = t.Now();
  Press_Bar_Button(w, 7);
  EXPECT_EQ(Bar_Buttons[7].Icon, 5) << "the record button turns into stop";
  t.Advance(1000);
  Press_Bar_Button(w, 8);  // play while recording: nothing
  t.Advance(speak_ms - 1000);
  if (stop_by_hand) Press_Bar_Button(w, 7);
  t.Advance(5000);
  EXPECT_EQ(Bar_Buttons[7].Icon, 7) << "the stop button turns back into record";
  ASSERT_EQ(t.device->Recordings().size(), 1u) << "the input recorded in the first format it takes";
  EXPECT_EQ(t.device->Recordings()[0]->started_ms, record);
  EXPECT_EQ(t.device->Recordings()[0]->Length_Ms(), std::min<long long>(speak_ms, 20000));
  EXPECT_TRUE(t.device->Streams().empty()) << "nothing was heard while recording";
  EXPECT_EQ(t.device->Recordings()[0]->format.rate, 22050);
  const Course_Clip heard = Voice_Heard(t.device->voice, std::min<long long>(speak_ms, 20000), bits);
  const long long play = t.Now();
  Press_Bar_Button(w, 8);  // returns when the recording has been heard
  EXPECT_GE(t.Now(), play + heard.Length_Ms()) << "the play button waits until the recording has been heard";
  t.Advance(1000);
  t.Expect_Heard(play, {heard}, {{heard.name, play, 0}});
  EXPECT_EQ(Files_Under(t.Folder()), files) << "the recording lives in memory only";
}

// Two recordings in a row: the second takes the place of the first, and only it is heard back.
void Voice_Recorded_Twice(HeardSounds& t, QWidget& w) {
  t.device->voice = Voice();
  t.Advance(3600);
  for (long long ms : {3000, 2000}) {
    Press_Bar_Button(w, 7);
    t.Advance(ms);
    Press_Bar_Button(w, 7);
    t.Advance(500);
  }
  ASSERT_EQ(t.device->Recordings().size(), 2u);
  t.device->Clear();
  const Course_Clip second = Voice_Heard(t.device->voice, 2000, 16);
  const long long play = t.Now();
  Press_Bar_Button(w, 8);
  t.Advance(1000);
  t.Expect_Heard(play, {second}, {{second.name, play, 0}});
}

// Without an input device the record and play buttons are not offered, and pressing them records and plays nothing.
void Voice_Without_An_Input_Device(HeardSounds& t, QWidget& w) {
  t.device->voice = Voice();
  t.Advance(3600);
  EXPECT_EQ(Bar_Buttons[7].State, -1);
  EXPECT_EQ(Bar_Buttons[8].State, -1);
  t.device->Clear();
  Press_Bar_Button(w, 7);
  t.Advance(3000);
  Press_Bar_Button(w, 8);
  t.Advance(3000);
  EXPECT_TRUE(t.device->Recordings().empty());
  EXPECT_TRUE(t.device->Streams().empty());
}

const Path paths[] = {
    {"DictationRightWordThenTheNextBox", 1, 3, "frmSanelu", false, Dictation_Right_Word},
    {"DictationRightWordWithoutThePlayer", 1, 3, "frmSanelu", true, Dictation_Right_Word},
    {"BackWhileAWordPlays", 1, 3, "frmSanelu", false, Back_While_The_First_Word_Plays},
    {"DictationTabWhileAWordPlays", 1, 3, "frmSanelu", false, Dictation_Tab_While_Playing},
    {"SentenceDictationRightSentenceThenTheNextBox", 1, 15, "frmSanelu", false, Dictation_Right_Word},
    {"WhichOneListenAgainWhileItPlays", 1, 2, "Frmkummankuulet", false, Which_One_Listen_Again},
    {"GapAnswerThenItsSentence", 1, 5, "FrmAukko", false, Gap_Right_Answer},
    {"GapAnswerThenItsSentenceWithoutThePlayer", 1, 5, "FrmAukko", true, Gap_Right_Answer},
    {"GapMenuVirke", 1, 5, "FrmAukko", false,
     [](HeardSounds& t, QWidget& w) { Gap_Menu_Entry(t, w, QStringLiteral("Virke"), 2, 50002, 50002); }},
    {"GapMenuKappaleenLoppuun", 1, 5, "FrmAukko", false,
     [](HeardSounds& t, QWidget& w) { Gap_Menu_Entry(t, w, QStringLiteral("Kappaleen loppuun"), 2, 50002, 50003); }},
    {"GapMenuKokoKappale", 1, 5, "FrmAukko", false,
     [](HeardSounds& t, QWidget& w) { Gap_Menu_Entry(t, w, QStringLiteral("Koko kappale"), 2, 50001, 50003); }},
    {"GapMenuTekstinLoppuun", 1, 5, "FrmAukko", false,
     [](HeardSounds& t, QWidget& w) { Gap_Menu_Entry(t, w, QStringLiteral("Tekstin loppuun"), 6, 50006, 50008); }},
    {"GapMenuKokoTeksti", 1, 5, "FrmAukko", false,
     [](HeardSounds& t, QWidget& w) { Gap_Menu_Entry(t, w, QStringLiteral("Koko teksti"), 2, 50001, 50008); }},
    {"GapMenuRatkaisu", 1, 5, "FrmAukko", false, Gap_Menu_Solution},
    {"GapMenuPysaytaWhileTheTextPlays", 1, 5, "FrmAukko", false, Gap_Menu_Stop},
    {"CrosswordWordSolvedIsSpokenWhole", 1, 12, "frmIsoristikko", false, Crossword_Word_Solved},
    {"BigPictureRightWordIsSpokenWhole", 1, 9, "frmIsokuva", false, Big_Picture_Right_Word},
    // Picture words, matching, hidden words and the dialogue.
    {"PictureWordListeningThreeTimesAtMost", 2, 16, "frmKuvasana", false, Picture_Word_Listening_Three_Times},
    {"MatchingRightPairSpeaksItsSentence", 1, 4, "frmYhdistely", false, Matching_Right_Pair_Speaks_Its_Sentence},
    {"MatchingWordMenuKuunteleOnASolvedWord", 1, 4, "frmYhdistely", false, Matching_Word_Menu_Kuuntele},
    {"MatchingWordMenuKuunteleOnTwoWords", 2, 4, "frmYhdistely", false, Matching_Word_Menu_Kuuntele},
    {"MatchingSentenceMenuKuunteleLause", 1, 4, "frmYhdistely", false, Matching_Sentence_Menu_Kuuntele},
    {"HiddenWordFoundThenItsHintClicked", 1, 7, "frmPiilosana", false, Hidden_Word_Found_Then_Its_Hint},
    {"DialogueLinesInTurn", 1, 13, "frmDialogi", false, Dialogue_Lines_In_Turn},
    // Back while a clip plays, the dictionary, the comprehension player, the final feedback.
    {"BackWhileAWordPlaysWithoutThePlayer", 1, 3, "frmSanelu", true, Back_While_The_First_Word_Plays},
    {"BackWhileTheGapTextPlays", 1, 5, "FrmAukko", false, Back_While_The_Text_Plays},
    {"GapMenuVirkeOnASentenceOverTwoRanges", 1, 5, "FrmAukko", false,
     [](HeardSounds& t, QWidget& w) { Gap_Menu_Entry(t, w, QStringLiteral("Virke"), 5, 50004, 50005); }},
    {"ComprehensionPlayFromTheStart", 1, 8, "FrmYmmärtäminen", false,
     [](HeardSounds& t, QWidget& w) { Comprehension_Play_From(t, w, 0); }},
    {"ComprehensionPlayFromTheSliderSentence", 1, 8, "FrmYmmärtäminen", false,
     [](HeardSounds& t, QWidget& w) { Comprehension_Play_From(t, w, 4); }},
    {"ComprehensionStopButton", 1, 8, "FrmYmmärtäminen", false, Comprehension_Stop},
    {"ComprehensionStopThenPlayGoesOn", 1, 8, "FrmYmmärtäminen", false, Comprehension_Stop_Then_Play_On},
    {"DictionaryListenButtonFinnishWord", 1, 0, "frmSanakirja", false,
     [](HeardSounds& t, QWidget& w) { Dictionary_Finnish_Word(t, w, Press_Listen); }},
    {"DictionaryF5FinnishWord", 1, 0, "frmSanakirja", false,
     [](HeardSounds& t, QWidget& w) { Dictionary_Finnish_Word(t, w, Press_F5); }},
    {"DictionaryDoubleClickFinnishList", 1, 0, "frmSanakirja", false,
     [](HeardSounds& t, QWidget& w) {
       Dictionary_Finnish_Word(t, w, [](frmSanakirja& d) { Double_Click_First_Row(d, *d.Lista_suomi); });
     }},
    {"DictionaryListenButtonSwedishWord", 1, 0, "frmSanakirja", false,
     [](HeardSounds& t, QWidget& w) { Dictionary_Swedish_Word(t, w, Press_Listen); }},
    {"DictionaryF5SwedishWord", 1, 0, "frmSanakirja", false,
     [](HeardSounds& t, QWidget& w) { Dictionary_Swedish_Word(t, w, Press_F5); }},
    {"DictionaryDoubleClickSwedishList", 1, 0, "frmSanakirja", false,
     [](HeardSounds& t, QWidget& w) {
       Dictionary_Swedish_Word(t, w, [](frmSanakirja& d) { Double_Click_First_Row(d, *d.Lista_englanti); });
     }},
    {"FinalFeedbackSoundLine", 1, 3, "frmSanelu", false, Final_Feedback_Line},
    {"BackWhileTheComprehensionRecordingPlays", 1, 8, "FrmYmmärtäminen", false, Back_While_The_Recording_Plays},
    {"DictionaryClosedWhileAWordPlays", 1, 0, "frmSanakirja", false, Dictionary_Closed_While_A_Word_Plays},
    // The learner's voice, through the recording input device.
    {"VoiceRecordedStoppedAndPlayedBack", 1, 3, "frmSanelu", false,
     [](HeardSounds& t, QWidget& w) { Voice_Recorded_And_Played(t, w, 5000, true); }},
    {"VoiceStopsByItselfAfterTwentySeconds", 1, 3, "frmSanelu", false,
     [](HeardSounds& t, QWidget& w) { Voice_Recorded_And_Played(t, w, 25000, false); }},
    {"VoiceRecordedTwiceOnlyTheSecondIsHeard", 1, 3, "frmSanelu", false, Voice_Recorded_Twice},
    {"VoiceOnAnInputOfEightBitsOnly", 1, 3, "frmSanelu", false,
     [](HeardSounds& t, QWidget& w) { Voice_Recorded_And_Played(t, w, 3000, true, 8); }},
    {"VoiceButtonsWithoutAnInputDevice", 1, 3, "frmSanelu", false, Voice_Without_An_Input_Device, 0},
};

void PrintTo(const Path& path, std::ostream* os) { *os << path.name; }

INSTANTIATE_TEST_SUITE_P(Paths, HeardSounds, ::testing::ValuesIn(paths),
                         [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

}  // namespace
