// The gap-fill screen's pop-up menu on exercise 5 of the sample course (four
// paragraphs; the second is one sentence over two ranges, the last one
// sentence): which entries show for a click where, what they play, and what
// listening and looking up cost.
#include "content/clip_tables.h"
#include "content/sound_queue.h"
#include "content/text_pictures.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"
#include "exercises/gapfill/gap_menus.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "exercises/gapfill/gapfill_screen.h"
#include "gap_screen_fixture.h"
#include "frame/bar_lines.h"
#include "frame/bar_tables.h"
#include "menu/sample_learner.h"
#include "platform/text_control.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "core/text_files.h"
#include "core/message_table.h"
#include "frame/pdf_output.h"
#include "dictionary/dictionary_data.h"
#include "dictionary/open_dictionary.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GapMenus : public Gap_Screen_Test {
 protected:
  void SetUp() override {
    Start_Course();
    // The recordings and the dictionary, as the start window loads them.
    Load_Excluded_Words();
    Load_Alphabet();
    Load_Word_Index();
    Load_Foreign_Words();
    Load_Sound_Clip_Tables(1);
    Score_Items = {};
    Gap_Menus::Popup_Runner = [this](QMenu& m) -> QAction* {
      ++popups;
      shown.clear();
      QAction* pick = nullptr;
      const auto visit = [&](QMenu& menu, auto& self) -> void {
        for (QAction* a : menu.actions()) {
          if (!a->isVisible()) continue;
          if (a->menu()) {
            self(*a->menu(), self);
            continue;
          }
          shown << a->text();
          if (a->text() == choose) pick = a;
        }
      };
      visit(m, visit);
      return pick;
    };
  }
  void TearDown() override {
    Gap_Menus::Popup_Runner = nullptr;
    Close_Screen();
    Test_Mode = 0;
  }
  void Open(std::int16_t number = 5, std::int16_t type = 6, std::int16_t subtype = 1) {
    Gap_Screen_Test::Open(number, type, subtype);
  }
  Gap_Menus& M() { return *screen->Menus; }
  long In_Sentence(int r) { return Current_Exercise_Record.Ranges.Clip_Ranges[r].Start + 1; }
  // Right click at a position choosing the entry; the entries shown.
  QStringList Right_Click(long pos, const QString& entry = {}) {
    choose = entry;
    M().Right_Button(pos);
    return shown;
  }
  const ClipRecord* Clip(long key) {
    const ClipTableFile* t = Clip_Table(0);
    for (int j = 1; t && j <= t->Clips.UBound(); ++j)
      if (t->Clips[j].Clip_Id == key) return &t->Clips[j];
    return nullptr;
  }
  std::int16_t Row(int gap) { return Gap_Item_Of(gap)->Order_Number(); }

  test_support::FakeAudioEngine audio;
  QString choose;
  QStringList shown;
  int popups = 0;
};

TEST_F(GapMenus, SentenceEntriesFollowTheParagraphOfTheClickedSentence) {
  Open();
  ASSERT_EQ(Current_Exercise_Record.Ranges.Clip_Ranges.UBound(), 8);
  struct Case {
    int range;              // clicked sentence range
    long play;              // key of the sentence (its first range)
    bool toEnd, paraEnd, wholePara;
    long paraEndKey, paraKey;
  };
  const Case cases[] = {
      {1, 50001, false, false, true, 50003, 50001},  // first sentence of the first paragraph
      {2, 50002, false, true, true, 50003, 50001},   // inside the first paragraph
      {3, 50003, false, false, true, 50003, 50001},  // its last sentence
      {5, 50004, true, false, false, 50004, 50004},  // second range of a split sentence: back to its start
      {6, 50006, true, false, true, 50007, 50006},
      {7, 50007, true, false, true, 50007, 50006},
      {8, 50008, true, false, false, 50008, 50008},  // a paragraph of one sentence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    long p = In_Sentence(c.range);
    M().TutkiKuunteluMenu(p, 0);
    EXPECT_EQ(M().Menu_Play.Tag.toLong(), c.play);
    EXPECT_TRUE(M().Menu_PlayFrom.Visible());
    EXPECT_EQ(M().Menu_Play.Visible(), c.toEnd);
    EXPECT_EQ(M().Menu_SoitaKappaleenloppuun.Visible(), c.paraEnd);
    EXPECT_EQ(M().Menu_SoitaKokoKappale.Visible(), c.wholePara);
    EXPECT_EQ(M().Menu_SoitaKappaleenloppuun.Tag.toLong(), c.paraEndKey);
    EXPECT_EQ(M().Menu_SoitaKokoKappale.Tag.toLong(), c.paraKey);
    EXPECT_EQ(Paragraph_End_Clip, c.paraEndKey);
    EXPECT_EQ(M().Menu_SoitaKokoTeksti.Tag.toLong(), 50001);
    EXPECT_EQ(Text_Update_Busy, -1);  // the caller clears it after the pop-up
    Text_Update_Busy = 0;
  }
  // Outside every usable range (ranges past the text are passed over): the four sentence entries go.
  auto& ranges = Current_Exercise_Record.Ranges.Clip_Ranges;
  ranges[8].End = static_cast<std::int16_t>(screen->TXa->TextLength() + 50);
  long p = In_Sentence(8);
  M().TutkiKuunteluMenu(p, 0);
  EXPECT_FALSE(M().Menu_Play.Visible() || M().Menu_PlayFrom.Visible() || M().Menu_SoitaKokoKappale.Visible() ||
               M().Menu_SoitaKappaleenloppuun.Visible());
  EXPECT_EQ(M().Menu_SoitaKokoTeksti.Tag.toLong(), 50001);
  EXPECT_EQ(Text_Update_Busy, 0);
}

TEST_F(GapMenus, VirkeChargesTheSentencesUnsolvedGapsOncePerClickAndPlaysTheWholeSentence) {
  Open();
  // The split sentence "Jag [bor] i Åbo ^med min mamma och min [pappa]." holds gaps 3 and 4.
  ASSERT_EQ(Gap_At_Position(Gap_Fields[3].Start + 1), 3);
  Gap_Fields[4].Answered_Right = -1;  // solved: not charged
  const QStringList entries = Right_Click(In_Sentence(5), QStringLiteral("Virke"));
  EXPECT_TRUE(entries.contains(QStringLiteral("Virke")));
  EXPECT_TRUE(entries.contains(QStringLiteral("Pysäytä")));
  EXPECT_EQ(Score_Items[Row(3)].Listen_Uses, 1);
  EXPECT_EQ(Score_Items[Row(4)].Listen_Uses, 0);
  EXPECT_EQ(Text_Update_Busy, 0);
  const ClipRecord* first = Clip(50004);
  const ClipRecord* second = Clip(50005);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(audio.Plays().contains(QStringLiteral("play %1 %2").arg(first->Start).arg(second->End)))
      << audio.Plays().join(u'|').toStdString();
  // The next click charges again.
  Gap_Fields[4].Answered_Right = 0;
  Right_Click(In_Sentence(4), QStringLiteral("Virke"));
  EXPECT_EQ(Score_Items[Row(3)].Listen_Uses, 2);
  EXPECT_EQ(Score_Items[Row(4)].Listen_Uses, 1);
  // Listening to the rest of the text costs nothing.
  Right_Click(In_Sentence(6), QStringLiteral("Tekstin loppuun"));
  EXPECT_EQ(Score_Items[Row(3)].Listen_Uses, 2);
}

TEST_F(GapMenus, RatkaisuAndSanakirjaOnAGapAndOnAWord) {
  Open();
  QString looked;
  int mode = 0;
  test_support::ModalWindowWatch dictionary(QStringLiteral("frmSanakirja"), [&](QWidget&) {
    looked = Dictionary_Start_Word;
    mode = Dictionary_Start_Mode;
  });
  const long inGap = Gap_Fields[4].Start + 1;
  QStringList entries = Right_Click(inGap, QStringLiteral("Ratkaisu"));
  EXPECT_EQ(Active_Gap, 4);
  EXPECT_TRUE(entries.contains(QStringLiteral("Sanakirja")));
  EXPECT_EQ(entries.contains(QStringLiteral("Apunäyttö")), Bar_Buttons[5].State != -1);  // as the bar offers it
  EXPECT_EQ(M().Menu_SoitaAukko.Tag, QStringLiteral("005004001"));
  EXPECT_EQ(Score_Items[Row(4)].Listen_Uses, 1);
  EXPECT_EQ(M().Menu_Sanakirja.Tag, QStringLiteral("Ratkaisu"));
  // The gap's translation in the Finnish box, charged.
  Right_Click(inGap, QStringLiteral("Sanakirja"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dictionary.Count() == 1; }, 3000));
  EXPECT_EQ(looked, QStringLiteral("isä"));
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(Score_Items[Row(4)].Dictionary_Uses, 1);
  // Solved: the answer only plays; the dictionary looks at the text.
  Gap_Fields[4].Answered_Right = -1;
  Right_Click(inGap, QStringLiteral("Ratkaisu"));
  EXPECT_EQ(Score_Items[Row(4)].Listen_Uses, 1);
  EXPECT_NE(M().Menu_Sanakirja.Tag, QStringLiteral("Ratkaisu"));

  // A word of the text: its recording, and the Swedish box, uncharged; the bar's button looks there too.
  const long liten = screen->TXa->Text().indexOf(QStringLiteral("liten")) + 1;
  entries = Right_Click(liten, QStringLiteral("Sanakirja"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dictionary.Count() == 2; }, 3000));
  EXPECT_EQ(looked, QStringLiteral("liten"));
  EXPECT_EQ(mode, 2);
  screen->ppSanakirja();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dictionary.Count() == 3; }, 3000));
  EXPECT_EQ(looked, QStringLiteral("liten"));
  int charged = 0;
  for (int r = 1; r <= Score_Items.UBound(); ++r) charged += Score_Items[r].Dictionary_Uses;
  EXPECT_EQ(charged, 1);
}

TEST_F(GapMenus, TheWordEntryTakesTheWordOrTheWordBeforeItWithIt) {
  Open();
  const QString text = screen->TXa->Text();
  struct Case {
    const char* at;
    bool shown;
    const char* caption;
  };
  // "liten" has a recording; neither "Emma" nor "heter Emma" has one.
  const Case cases[] = {{"liten", true, "Sana: liten"}, {"Emma", false, "Sana: "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const long p = text.indexOf(QString::fromUtf8(c.at)) + 1;
    M().TutkiKlikattuSanaMenu(p);
    EXPECT_EQ(M().Menu_SoitaSana.Visible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(M().Menu_SoitaSana.Caption(), QString::fromUtf8(c.caption));
      EXPECT_NE(M().Menu_SoitaSana.Tag.toInt(), 0);
    } else {
      EXPECT_EQ(M().Menu_SoitaSana.Tag, QStringLiteral("0"));
    }
  }
}

TEST_F(GapMenus, TheListenButtonShowsTheActiveGapsMenuOnlyWithSoundAndAGap) {
  Open();
  screen->ppKuuntelu();
  ASSERT_EQ(popups, 1);
  EXPECT_TRUE(shown.contains(QStringLiteral("Ratkaisu")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Virke")));
  EXPECT_FALSE(shown.contains(QStringLiteral("Sanakirja")));
  EXPECT_FALSE(shown.contains(QStringLiteral("Apunäyttö")));
  EXPECT_EQ(Text_Update_Busy, 0);
  Display_Settings.Sound_Settings.Sounds_On = 0;
  screen->ppKuuntelu();
  Display_Settings.Sound_Settings.Sounds_On = 1;
  Active_Gap = 0;
  screen->ppKuuntelu();
  EXPECT_EQ(popups, 1);
  // In test mode the right button pops nothing up.
  Test_Mode = -1;
  Right_Click(In_Sentence(2));
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(Text_Update_Busy, 0);
}

TEST_F(GapMenus, AnInlineChoiceOffersItsOwnRecording) {
  Open(6, 8, 1);
  ASSERT_EQ(Gap_Mode, 5);
  for (int g = 1; g <= Gap_Fields.UBound(); ++g) {
    const QStringList parts = Gap_Fields[g].Code.split(u'#');
    if (parts.size() != 3 || Gap_Is_Open(g) == 0) continue;
    M().TutkiKlikattuSanaMenu(Gap_Fields[g].Start + 1);
    Text_Update_Busy = 0;
    EXPECT_EQ(M().Menu_SoitaSana.Caption(), QStringLiteral("Vaihtoehto"));
    EXPECT_TRUE(M().Menu_SoitaSana.Visible());
    std::int16_t alternative = static_cast<std::int16_t>(200 + parts[2].toInt());
    QString none;
    EXPECT_EQ(M().Menu_SoitaSana.Tag.toLong(), Gap_Sound_Key(static_cast<std::int16_t>(parts[1].toInt()), 3, alternative, none).toLong());
    return;
  }
  FAIL() << "no wrong choice";
}

TEST_F(GapMenus, APictureFilterErrorIsToldOnce) {
  bool handled = false;
  std::int16_t shownOnce = 0;
  test_support::ScriptedDialogs boxes;
  boxes.Answer_All(platform::MsgResult::Ok);
  Text_Control_Error(53, QStringLiteral("x"), handled, shownOnce);
  Text_Control_Error(20057, QStringLiteral("x"), handled, shownOnce);
  EXPECT_TRUE(handled);
  ASSERT_EQ(boxes.Shown_Boxes().size(), 1u);
  EXPECT_EQ(boxes.Shown_Boxes()[0].title, QStringLiteral("Tarvittava kuvafiltteri puuttuu!"));
  Picture_Filter_Error = 0;
  handled = false;
  Text_Control_Error(57, QString(), handled, shownOnce);
  EXPECT_TRUE(handled);
  EXPECT_EQ(Picture_Filter_Error, -1);
  Picture_Filter_Error = 0;
}

}  // namespace
namespace {

TEST_F(GapMenus, ThePictureOfExerciseElevenTellsWhatItDoesAndOpensItsWordInTheDictionary) {
  test_support::ScriptedDialogs boxes;  // a picture that fails to load would ask
  Open(11, 7, 1);
  EXPECT_TRUE(boxes.Shown_Boxes().empty());
  platform::TextControl& t = *screen->TXa;
  const int id = t.ObjectNext(1, 0);
  ASSERT_NE(id, 0);
  t.SetObjectCurrent(id);
  EXPECT_FALSE(t.ObjectSize().isEmpty());
  M().Object_Hover(id);
  EXPECT_EQ(t.toolTip(), Get_Message_Text(185));
  EXPECT_FALSE(Get_Message_Text(186).isEmpty());
  QString looked;
  test_support::ModalWindowWatch dictionary(QStringLiteral("frmSanakirja"), [&](QWidget&) { looked = Dictionary_Start_Word; });
  choose = QStringLiteral("Sanakirja");
  M().Last_Press_Button = 1;
  M().Object_Click(id);
  EXPECT_EQ(shown, QStringList{QStringLiteral("Sanakirja")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return dictionary.Count() == 1; }, 3000));
  EXPECT_EQ(looked, QStringLiteral("fotboll"));
  // The right button's own menu is the one a right press on the picture shows.
  M().Last_Press_Button = 2;
  M().Object_Click(id);
  EXPECT_EQ(popups, 1);
}

}  // namespace

namespace {

// The printer dialog answered: every print into PDF files of a test folder.
class Pdf_Dialogs : public test_support::ScriptedDialogs {
 public:
  QString file;
  bool confirm = true;
  int asked = 0;
  bool Print_Dialog(QPrinter& printer, const QString& title, QWidget*) override {
    ++asked;
    EXPECT_EQ(title, QStringLiteral("Tulosta"));
    EXPECT_EQ(printer.fromPage(), 1);
    if (!confirm) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
  }
};

int Pdf_Pages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = f.readAll();
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

TEST_F(GapMenus, ThePrintButtonWritesTheTextPagesThenTheListToPdfFiles) {
  struct Case {
    std::int16_t number, type, subtype;
  };
  for (const Case c : {Case{11, 7, 1}, Case{26, 8, 2}}) {
    SCOPED_TRACE(c.number);
    test_support::TempFolder out;
    Pdf_Dialogs pdf;
    pdf.file = out.File(QStringLiteral("tehtävä.pdf"));
    delete screen.data();
    Open(c.number, c.type, c.subtype);
    Ini_Print_Mode = 2;
    const int pages = screen->TXa->PageCount();
    ASSERT_GE(pages, 1);
    const double left = screen->TXa->PageMarginL();
    screen->ppTulosta();
    EXPECT_EQ(pdf.asked, 1);
    // Each page a file of its own, then the list in the next one.
    for (int n = 1; n <= pages + 1; ++n)
      EXPECT_GE(Pdf_Pages(Numbered_Pdf_Path(pdf.file, n)), 1) << n;
    EXPECT_FALSE(QFile::exists(Numbered_Pdf_Path(pdf.file, pages + 2)));
    EXPECT_EQ(screen->TXa->PageMarginL(), left);
    // Cancelled: nothing more is written.
    pdf.confirm = false;
    QFile::remove(pdf.file);
    screen->ppTulosta();
    EXPECT_FALSE(QFile::exists(pdf.file));
  }
}

}  // namespace
