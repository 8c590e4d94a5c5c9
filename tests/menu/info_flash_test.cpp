#include "menu/info_flash.h"

#include "content/package_writer.h"
#include "course_builder.h"
#include "content/sound_fixture.h"
#include "core/current_exercise.h"
#include "exercise/exercise_loaders.h"
#include "exercise_writers.h"
#include "frame/nappain.h"
#include "menu/menu_window_seams.h"
#include "platform/cipher.h"
#include "support/picture_file.h"

#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QtTest/QTest>

namespace {

QByteArray Jpeg(const QColor& colour) { return test_support::Solid_Picture_File(64, 48, colour, "JPEG", 95); }

QByteArray Enciphered(const QByteArray& plain) {
  QByteArray bytes = plain;
  platform::SalaaTeksti(bytes);
  return bytes;
}

// An RTF text of the given paragraphs.
QByteArray Rtf(const QStringList& paragraphs, bool leadingEmpty = false) {
  QByteArray out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}";
  if (leadingEmpty) out += "\\par ";
  for (const QString& p : paragraphs) out += p.toLatin1() + "\\par ";
  return out + "}";
}

QStringList Lines(const QString& word, int count) {
  QStringList out;
  for (int i = 1; i <= count; ++i) out << QStringLiteral("%1 %2").arg(word).arg(i);
  return out;
}

// A slider position reader: where the fake player has got to.
class PositionedEngine : public test_support::FakeAudioEngine {
 public:
  long long at = -1;
  long long Position_Ms() const override { return playing ? at : -1; }
};

class InfoFlashTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    platform::Set_Audio_Engine(&positioned);
    Picture_Folder = dir.Path();
    Exercise_Folder = dir.Path();
    dir.Write(QStringLiteral("Ruotsi.kiz"),
              Build_Package(QVector<Package_Source_Entry>{{QStringLiteral("r\\kirja2.jpg"), Jpeg(QColor(200, 30, 30))}}));
    dir.Write(QStringLiteral("tisku.kiz"),
              Build_Package(QVector<Package_Source_Entry>{{QStringLiteral("t\\1.jpg"), Jpeg(QColor(30, 200, 30))},
                                                          {QStringLiteral("t\\2.jpg"), Jpeg(QColor(30, 30, 200))}}));
    dir.Write(QStringLiteral("muu.kiz"),
              Build_Package(QVector<Package_Source_Entry>{{QStringLiteral("m\\play.jpg"), Jpeg(Qt::green)},
                                                          {QStringLiteral("m\\stop.jpg"), Jpeg(Qt::red)}}));
    Write_Flash(361, 361, {{0, 0, 0, -1}, {0, 0, 1, -1}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    dir.Write(QStringLiteral("qal1J1R.sal"), Enciphered(Rtf(Lines("Hej", 60))));
    dir.Write(QStringLiteral("qal1J1S.sal"), Enciphered(Rtf(Lines("Moi", 90), true)));
    Current_Exercise_Record = Exercise_Record{};
    Current_Course = 1;
    Current_Section = 1;
    Menu_Window_Seams seams;
    seams.set_close_hints = [this](const QString& a, const QString& b) { hints = {a, b}; };
    seams.set_info_text = [this](const QString& text, QWidget*) { info = text; };
    old = Set_Menu_Window_Seams(seams);

    host.resize(1000, 740);
    alue = new platform::PictureBox(&host);
    alue->Set_ScaleMode(platform::PictureBox::Pixels);
    alue->setGeometry(0, 40, 1000, 606);
    kehys = new platform::PictureBox(alue);
    view = std::make_unique<Info_Flash_View>(alue, kehys, state, course, section);
    view->Hide_Section_Menu = [this] { ++hidden; };
  }
  void TearDown() override {
    view.reset();
    Set_Menu_Window_Seams(std::move(old));
    platform::Set_Audio_Engine(nullptr);
    SoundTest::TearDown();
  }
  void Write_Flash(int number, int keyBase, std::initializer_list<Text_Range> clips) {
    Exercise_Record r;
    r.Settings.Sound_Key_Base = static_cast<std::int16_t>(keyBase);
    r.Ranges.Clip_Ranges.ReDim(1, static_cast<int>(clips.size()));
    int i = 1;
    for (const Text_Range& c : clips) r.Ranges.Clip_Ranges[i++] = c;
    dir.Write(QStringLiteral("qal%1.tht").arg(number), mkcourse::Exercise_Record_File(r));
  }

  PositionedEngine positioned;
  Menu_Window_Seams old;
  QStringList hints;
  QString info;
  int hidden = 0;
  std::int16_t state = 2, course = 1, section = 1;
  QWidget host;
  platform::PictureBox* alue;
  platform::PictureBox* kehys;
  std::unique_ptr<Info_Flash_View> view;
};

TEST(InfoFlashNumber, CourseAndSectionGiveTheRecordNumber) {
  struct Case { int course, section, number; };
  for (const Case c : {Case{1, 1, 361}, {1, 3, 363}, {4, 2, 371}, {6, 3, 378}, {1, 4, 0}, {7, 1, 0}, {0, 1, 0}, {11, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.course << "/" << c.section);
    EXPECT_EQ(Info_Flash_Number(c.course, c.section), c.number);
  }
  EXPECT_EQ(Info_Flash_Text_Path(3, 1, QStringLiteral("R")).section(u'/', -1), "qal3J1R.sal");
}

TEST(InfoFlashPanes, ZoomFallsUntilThePageWidthFitsThePane) {
  struct Case { int paneWidth; int zoom; };
  for (const Case c : {Case{400, 49}, {900, 100}, {50, 10}}) {
    SCOPED_TRACE(c.paneWidth);
    platform::TextControl pane;
    pane.resize(c.paneWidth, 200);
    pane.SetPageWidth(20.9 * 576);
    Fit_Pane_Zoom(pane);
    EXPECT_EQ(pane.ZoomFactor(), c.zoom);
  }
}

TEST(InfoFlashPlayer, TheFollowValueSpreadsTheRangeAndStaysWithinTheSlider) {
  struct Case { long long position; int start, end, playStart, maximum, value; };
  const Case cases[] = {
      {12500, 10000, 17000, 3, 10, 5},  // 1000 ms a step
      {17000, 10000, 17000, 3, 10, 10},
      {19000, 10000, 17000, 3, 10, 10},  // past the range end
      {10003, 10000, 10005, 3, 10, 7},   // fewer milliseconds than steps
      {10040, 10000, 10050, 0, 10, 8},   // shorter than the square of the steps
      {10040, 10000, 10050, 10, 10, 10}, // no steps left
      {9000, 10000, 17000, 3, 10, 2},
      {-5000, 10000, 17000, 0, 10, 0},
      {10500, 10000, 10000, 2, 10, 2},   // an empty range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(Follow_Slider_Value(c.position, c.start, c.end, c.playStart, c.maximum), c.value);
  }
}

TEST_F(InfoFlashTest, OpeningShowsTextPictureAndPlayerAndHidesTheTranslation) {
  Current_Section = 2;
  view->Show_Info_Flash();
  EXPECT_EQ(state, 3);
  EXPECT_EQ(hints, (QStringList{"Poistu tietoiskusta", "Siirry takaisin harjoitusten valintaan."}));
  EXPECT_EQ(hidden, 1);
  // The Swedish text gets an empty line before it; the Finnish one had it already.
  EXPECT_TRUE(view->txTietoisku->Text().startsWith(u"\nHej 1"));
  EXPECT_TRUE(view->txEnglish->Text().startsWith(u"\nMoi 1"));
  EXPECT_FALSE(view->txEnglish->Text().startsWith(u"\n\n"));
  EXPECT_EQ(view->txTietoisku->EditMode(), 2);
  EXPECT_LT(view->txTietoisku->ZoomFactor(), 100);
  EXPECT_FALSE(view->txTietoisku->isHidden());
  EXPECT_TRUE(view->txEnglish->isHidden());
  EXPECT_FALSE(view->tiKuva->isHidden());
  EXPECT_EQ(view->btn_kuvanäyttö->text(), "Näytä suomennos");
  // The section picture follows Current_Section; the panel shows the book under it.
  const QImage& picture = view->tiKuva->Image();
  EXPECT_GT(qBlue(picture.pixel(picture.width() / 2, picture.height() / 2)), 150);
  EXPECT_GT(qRed(kehys->Image().pixel(5, 5)), 150);
  EXPECT_EQ(kehys->geometry(), QRect(128, 55, 744, 551));
  // The player: the slider has a step for each clip and shows, the sound file being there.
  EXPECT_EQ(view->slKohta->maximum(), 5);
  EXPECT_EQ(view->slKohta->value(), 0);
  EXPECT_FALSE(view->slKohta->isHidden());
  EXPECT_EQ(Mci_In_Use, "True");
  EXPECT_EQ(view->nBox_5->x(), view->nBox_4->x() + view->nBox_4->width() + (view->nBox_4->y() - view->frameSoitinNapit->y()));

  view->btn_kuvanaytto_Click();
  EXPECT_TRUE(view->tiKuva->isHidden());
  EXPECT_FALSE(view->txEnglish->isHidden());
  EXPECT_EQ(view->btn_kuvanäyttö->text(), "Näytä valokuva");
  view->btn_kuvanaytto_Click();
  EXPECT_EQ(view->btn_kuvanäyttö->text(), "Näytä suomennos");
}

TEST_F(InfoFlashTest, MissingFilesLeaveTheFlashOpenWithWhatItHad) {
  view->Show_Info_Flash();
  const QString swedish = view->txTietoisku->Text();
  // Course 1, section 4 has no flash: no texts, no record, no sound file.
  section = 4;
  QFile::remove(dir.File(QStringLiteral("qal_TXT.snd")));
  frmNappikuvat::Instance().MCISoitin.Set_FileName(QString());
  dialogs.Answer(platform::MsgResult::Cancel);  // the learner has no CD to offer
  view->Show_Info_Flash();
  EXPECT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_EQ(view->txTietoisku->Text(), swedish);
  EXPECT_EQ(view->slKohta->maximum(), 5);  // the clip table loaded before stays
  EXPECT_TRUE(view->slKohta->isHidden());
  EXPECT_EQ(Mci_In_Use, "False");
  EXPECT_FALSE(view->nBox_4->isHidden());
  // The timer's first tick switches it off.
  EXPECT_TRUE(view->timerMCI.Enabled());
  Advance(100);
  EXPECT_FALSE(view->timerMCI.Enabled());
}

TEST_F(InfoFlashTest, OpeningTwiceKeepsOnePlayerAndStartsAgainFromTheTop) {
  view->Show_Info_Flash();
  view->slKohta->setValue(3);
  view->btn_kuvanaytto_Click();
  view->Show_Info_Flash();
  EXPECT_EQ(kehys->findChildren<Nappain*>().size(), 2);
  EXPECT_EQ(view->slKohta->value(), 0);
  EXPECT_FALSE(view->tiKuva->isHidden());
  EXPECT_TRUE(view->txEnglish->isHidden());
}

TEST_F(InfoFlashTest, TheLongerTextOwnsTheScrollBarAndTheShorterFollowsInProportion) {
  view->Show_Info_Flash();
  ASSERT_GT(view->Translation_Text_Extent, view->Target_Text_Extent);
  EXPECT_EQ(view->TX_Scrolli->maximum(), view->Translation_Text_Extent);
  EXPECT_EQ(view->TX_Scrolli->value(), 0);

  view->Target_Text_Extent = 40;
  view->Translation_Text_Extent = 80;
  view->TX_Scrolli->setValue(30);
  EXPECT_EQ(view->txEnglish->ScrollPosY(), 3000);
  EXPECT_EQ(view->txTietoisku->ScrollPosY(), 1500);
  // Within 250 twips of the value x 100 a pane stays where it is; the shorter
  // one is tested against the same value, not against its own target.
  view->TX_Scrolli->setValue(32);
  EXPECT_EQ(view->txEnglish->ScrollPosY(), 3000);
  EXPECT_EQ(view->txTietoisku->ScrollPosY(), 1600);
  view->TX_Scrolli->setValue(17);
  EXPECT_EQ(view->txEnglish->ScrollPosY(), 1700);
  EXPECT_EQ(view->txTietoisku->ScrollPosY(), 1600);
  // Equal extents scroll both one to one.
  view->Target_Text_Extent = view->Translation_Text_Extent = 80;
  view->TX_Scrolli->setValue(40);
  EXPECT_EQ(view->txEnglish->ScrollPosY(), 4000);
  EXPECT_EQ(view->txTietoisku->ScrollPosY(), 4000);
}

TEST_F(InfoFlashTest, PlayStartsAtThePassageOfTheSliderAndTheSliderFollowsThePlayer) {
  Clip_Tables(3, 1) = Make_Table({{3610001, 1000, 3000, 1}, {3610002, 3000, 6000, 2}, {3610003, 6000, 8000, 3},
                                  {3610004, 8000, 11000, 4}, {3610005, 11000, 14000, 5}});
  view->Show_Info_Flash();
  struct Case { int slider; long long from; int followFrom; };
  // Clip 3 goes on from clip 2 and clip 2 from clip 1: a press at 3 starts at
  // clip 1, and the slider follows from there.
  for (const Case c : {Case{0, 1000, 0}, {1, 1000, 1}, {3, 1000, 1}, {4, 8000, 4}}) {
    SCOPED_TRACE(c.slider);
    positioned.calls.clear();
    view->slKohta->setValue(c.slider);
    view->Play_Button_Released();
    EXPECT_EQ(positioned.Plays().filter(u"play").value(0), QStringLiteral("play %1 14000").arg(c.from));
    EXPECT_EQ(view->Flash_Play_Start, c.followFrom);
    EXPECT_EQ(Current_Exercise_Number, 0);
  }
  // At the maximum, play does nothing.
  positioned.calls.clear();
  view->slKohta->setValue(5);
  view->Play_Button_Released();
  EXPECT_TRUE(positioned.Plays().filter(u"play").isEmpty());

  view->slKohta->setValue(1);
  view->Play_Button_Released();
  positioned.playing = true;
  positioned.at = 7500;  // the range 1000..14000 over the 4 steps from 1: 3250 ms a step
  Advance(100);
  EXPECT_EQ(view->slKohta->value(), 3);
  positioned.at = 14000;
  Advance(100);
  EXPECT_EQ(view->slKohta->value(), 5);
  positioned.playing = false;
  Advance(100);
  EXPECT_FALSE(view->timerMCI.Enabled());
  EXPECT_EQ(view->slKohta->value(), 5);

  // A second play from the middle of a passage: the slider goes back to the
  // passage's first clip with the reading and moves on with it.
  view->slKohta->setValue(2);
  view->Play_Button_Released();
  positioned.playing = true;
  positioned.at = 1200;
  Advance(100);
  EXPECT_EQ(view->slKohta->value(), 1);
  positioned.at = 7500;
  Advance(100);
  EXPECT_EQ(view->slKohta->value(), 3);
  positioned.playing = false;
}

TEST_F(InfoFlashTest, TheSliderSeeksOnReleaseAndHintsOnHover) {
  view->Show_Info_Flash();
  host.show();
  view->slKohta->setValue(5);
  positioned.calls.clear();
  // A release at 7 steps' place while nothing plays moves the player to 7 x 180 ms.
  view->slKohta->setMaximum(10);
  view->slKohta->setValue(7);
  view->Seek_Slider_Position();
  EXPECT_EQ(frmNappikuvat::Instance().MCISoitin.Position(), 1260);
  EXPECT_TRUE(positioned.Plays().filter(u"play").isEmpty());
  // Pressing does not stop the follow while nothing has set the playing flag.
  view->timerMCI.Set_Enabled(true);
  view->Stop_Slider_Follow();
  EXPECT_TRUE(view->timerMCI.Enabled());

  QTest::mouseMove(view->slKohta, QPoint(10, 5));
  EXPECT_TRUE(info.startsWith(u"#c000"));
}

TEST_F(InfoFlashTest, BackLeavesNoFlashControlOverTheSectionMenu) {
  int shown = 0;
  view->Show_Section_Menu = [&] { ++shown; };
  view->Show_Info_Flash();
  view->Leave_Info_Flash();
  EXPECT_EQ(state, 2);
  EXPECT_EQ(hints, (QStringList{"Palaa päävalikkoon", "Siirry takaisin päävalikkoon."}));
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(view->timerMCI.Enabled());
  for (QWidget* w : kehys->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  // The scroll bar's change with the flash gone hides it and puts it back to 0.
  view->TX_Scrolli->show();
  view->TX_Scrolli->setValue(10);
  EXPECT_TRUE(view->TX_Scrolli->isHidden());
  EXPECT_EQ(view->TX_Scrolli->value(), 0);
}

}  // namespace

namespace {

TEST_F(InfoFlashTest, TheSampleCoursesFlashReadsAndPlays) {
  test_support::TempFolder built;
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), built.Path());
  Picture_Folder = built.Path() + QStringLiteral("kuvat/");
  Exercise_Folder = built.Path() + QStringLiteral("tehtavat/");
  Sound_Folder = Sound_Stem_Folder = built.Path() + QStringLiteral("aanet/");
  Load_Sound_Clip_Tables(1);
  course = 3;
  section = 1;
  Current_Section = 1;
  view->Show_Info_Flash();
  EXPECT_TRUE(view->txTietoisku->Text().contains(u"Sverige är vårt grannland."));
  EXPECT_TRUE(view->txEnglish->Text().contains(u"Ruotsi on naapurimaamme."));
  EXPECT_EQ(view->slKohta->maximum(), 3);
  EXPECT_FALSE(view->slKohta->isHidden());
  // The third sentence starts a passage of its own; the reading plays on to the flash's end.
  const ClipTableFile* table = Clip_Table(3);
  ASSERT_NE(table, nullptr);
  const ClipRange range = table->Exercise_Ranges[367];
  view->slKohta->setValue(2);
  view->Play_Button_Released();
  EXPECT_EQ(positioned.Plays().filter(u"play").value(0), QStringLiteral("play %1 %2")
                                                             .arg(table->Clips[range.First_Clip].Start)
                                                             .arg(table->Clips[range.Last_Clip].End));
  positioned.calls.clear();
  view->slKohta->setValue(3);
  view->slKohta->setMaximum(4);  // so that play is offered at the last sentence
  view->Play_Button_Released();
  EXPECT_EQ(positioned.Plays().filter(u"play").value(0), QStringLiteral("play %1 %2")
                                                             .arg(table->Clips[range.Last_Clip].Start)
                                                             .arg(table->Clips[range.Last_Clip].End));
}

}  // namespace
