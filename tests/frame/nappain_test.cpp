#include "frame/nappain.h"
#include "content/package_pictures.h"
#include "frame/nappain_drawing.h"
#include "platform/colour.h"
#include "platform/vb.h"
#include "content/package_writer.h"
#include "support/fakes.h"
#include "support/temp_folder.h"
#include "image_bytes.h"

#include <gtest/gtest.h>

#include <QTest>

using platform::From_Bgr;

namespace {

// A package of one BMP entry of the face memory picture's size (94 x 29), in one
// colour with a marker at the 4 % display offset.
struct ButtonPackage {
  test_support::TempFolder dir;
  QString path = dir.File("nappi.kiz");
  QColor colour;
  explicit ButtonPackage(QColor c = QColor(10, 200, 30)) { Write(c); }
  void Write(QColor c) {
    colour = c;
    QImage img(94, 29, QImage::Format_RGB32);
    img.fill(c);
    img.setPixel(qRound(94 * 0.04), qRound(29 * 0.04), qRgb(1, 2, 3));
    const QByteArray bmp = mkcourse::Image_Bytes(img, "BMP");
    dir.Write("nappi.kiz", Build_Package(QVector<Package_Source_Entry>{{QStringLiteral("napit\\nappi.bmp"), bmp}}));
  }
  void Load(Nappain& b) {
    std::int16_t stretch = -1;
    b.HaeTopKuva(path, 1, QString(), 3, stretch);
  }
};

class NappainTest : public ::testing::Test {
 protected:
  // A stored button of 1500 x 600 twips, shown.
  std::unique_ptr<Nappain> Make(const PropertyBag& bag = {}, QSize px = QSize(100, 40)) {
    auto b = std::make_unique<Nappain>();
    b->resize(px);
    b->UserControl_ReadProperties(bag);
    b->show();
    return b;
  }
  QStringList events;
  void Record(Nappain& b) {
    QObject::connect(&b, &Nappain::Click, [this] { events << "Click"; });
    QObject::connect(&b, &Nappain::MouseMove, [this](short&, short&, float&, float&) { events << "Move"; });
    QObject::connect(&b, &Nappain::MouseEnter, [this] { events << "Enter"; });
    QObject::connect(&b, &Nappain::MouseLeave, [this] { events << "Leave"; });
    QObject::connect(&b, &Nappain::MousePressed, [this](short&, short&, float&, float&) { events << "Pressed"; });
    QObject::connect(&b, &Nappain::MouseReleased, [this](short&, short&, float&, float&) { events << "Released"; });
    QObject::connect(&b, &Nappain::KeyDown, [this](short&, short&) { events << "KeyDown"; });
    QObject::connect(&b, &Nappain::KeyPress, [this](short&) { events << "KeyPress"; });
    QObject::connect(&b, &Nappain::KeyUp, [this](short&, short&) { events << "KeyUp"; });
  }
};

using Role = NappainLayer::Role;

}  // namespace

TEST_F(NappainTest, DefaultsGiveARedFrameABlueFaceAndRoundedCorners) {
  auto b = Make();
  EXPECT_EQ(b->Kehyskuva->size(), QSize(100, 40));
  EXPECT_EQ(b->Face_Twips(), QRectF(100, 100, 1300, 400));
  EXPECT_EQ(b->kuva->geometry(), QRect(7, 7, 87, 27));  // 100 twips -> 6.67 px -> 7
  EXPECT_EQ(b->Kehyskuva->picture().pixelColor(1, 20), QColor(255, 0, 0));
  EXPECT_EQ(b->kuva->backColor(), QColor(0, 0, 255));
  EXPECT_FALSE(b->Pallo->isVisible());
  // Corner ellipses: round(600 / 1500 * 20) = 8 px for the control, round(400 / 1500 * 20) = 5 for the face.
  QImage img(b->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  b->render(&img);
  EXPECT_EQ(img.pixelColor(50, 20), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(50, 2), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));  // cut away by the rounded corner
  EXPECT_TRUE(b->Has_Tip_Window());
  // A newly placed control gets its tooltip window only from a stored design;
  // a button a screen makes in code is loaded with one, and shows its tip.
  Nappain fresh;
  fresh.UserControl_InitProperties();
  EXPECT_FALSE(fresh.Has_Tip_Window());
  QWidget screen;
  Nappain* made = Nappain::Load_On(&screen);
  made->ToolTipTeksti(QStringLiteral("Harjoitus 3"));
  EXPECT_EQ(made->kuva->toolTip(), QStringLiteral("Harjoitus 3"));
  EXPECT_EQ(made->Pallo->toolTip(), QStringLiteral("Harjoitus 3"));
}

TEST_F(NappainTest, CornerSizeComesFromTheShorterSide) {
  struct Case { QSize px; int rounding; int ellipse; };
  // 3000 x 1500 twips and 1500 x 3000 twips both give a 20-pixel corner.
  for (const Case& c : {Case{{200, 100}, 20, 20}, Case{{100, 200}, 20, 20}, Case{{100, 40}, 0, 0}}) {
    PropertyBag bag;
    bag.Write("FrameRounding", std::int16_t(c.rounding), std::int16_t(20));
    auto b = Make(bag, c.px);
    b->FrameRounding(static_cast<std::int16_t>(c.rounding));
    const QRegion region = b->Control_Region();
    // A corner of e pixels leaves the corner pixel out exactly when e > 1.
    EXPECT_EQ(region.contains(QPoint(0, 0)), c.ellipse <= 1) << c.px.width();
    EXPECT_TRUE(region.contains(QPoint(c.px.width() / 2, 0)));
    if (c.ellipse > 1) {
      EXPECT_FALSE(region.contains(QPoint(1, 1)));
      EXPECT_TRUE(region.contains(QPoint(c.ellipse / 2, c.ellipse / 2)));
    }
  }
}

TEST_F(NappainTest, PropertiesPersistWithoutTheirDefaults) {
  Nappain b;
  b.UserControl_InitProperties();
  PropertyBag bag;
  b.UserControl_WriteProperties(bag);
  EXPECT_EQ(bag.Size(), 0);

  QStringList changed;
  QObject::connect(&b, &Nappain::PropertyChanged, [&](const QString& n) { changed << n; });
  b.frameWidth(120);
  b.toptext(QStringLiteral("Kurssi 3"));
  b.BallTextFontSize(15);
  b.ProgressBarValue(150);
  EXPECT_EQ(changed, (QStringList{"FrameWidth", "TopText", "BallTextFontSize", "ProgressBarValue"}));
  EXPECT_EQ(b.ProgressBarValue(), 100);
  b.ProgressBarValue(-5);
  EXPECT_EQ(b.ProgressBarValue(), -5);
  b.frameStyle(1);
  b.ProgressBarTop(0.5f);
  b.UserControl_WriteProperties(bag);
  EXPECT_EQ(bag.Read("FrameWidth", QVariant()).toDouble(), 120.0);
  EXPECT_FALSE(bag.Contains("BallTextFontSize"));
  EXPECT_EQ(bag.Size(), 5);

  Nappain back;
  back.UserControl_ReadProperties(bag);
  EXPECT_EQ(back.frameWidth(), 120);
  EXPECT_EQ(back.toptext(), QStringLiteral("Kurssi 3"));
  EXPECT_EQ(back.ProgressBarValue(), -5);
  EXPECT_EQ(back.frameStyle(), 1);
  EXPECT_FLOAT_EQ(back.ProgressBarTop(), 0.5f);
  EXPECT_FLOAT_EQ(back.ProgressBarLeft(), 0.11f);

  // A value above 100 read from the store is kept as it is.
  PropertyBag high;
  high.Write("ProgressBarValue", std::int16_t(150), std::int16_t(0));
  Nappain fromStore;
  fromStore.UserControl_ReadProperties(high);
  EXPECT_EQ(fromStore.ProgressBarValue(), 150);
  // A stored value that is no number is an error for the host.
  PropertyBag bad;
  bad.Write("FrameWidth", QStringLiteral("leveä"), QVariant());
  EXPECT_THROW(fromStore.UserControl_ReadProperties(bad), platform::VbError);
}

TEST_F(NappainTest, HoverPressAndReleaseRaiseTheirEventsInOrder) {
  auto b = Make();
  Record(*b);
  b->Picture_MouseMove(Role::Face, 0, 0, 300, 150);
  EXPECT_EQ(events, (QStringList{"Move", "Enter"}));
  EXPECT_EQ(b->Kehyskuva->picture().pixelColor(1, 20), QColor(255, 255, 0));  // hover colour
  events.clear();
  b->Picture_MouseMove(Role::Face, 0, 0, 310, 150);
  b->Picture_MouseDown(Role::Face, 1, 0, 310, 150);
  b->Picture_MouseDown(Role::Face, 1, 0, 310, 150);  // no second press while held
  EXPECT_TRUE(b->Is_Pressed());
  EXPECT_EQ(b->Kehyskuva->picture().pixelColor(1, 20), QColor(255, 0, 0));  // plain frame while held
  QTest::mouseRelease(b->kuva, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(events, (QStringList{"Move", "Pressed", "Released", "Click"}));
  events.clear();
  // After a release the next move inside counts as entering again.
  b->Picture_MouseMove(Role::Face, 0, 0, 310, 150);
  EXPECT_EQ(events, (QStringList{"Move", "Enter"}));
  events.clear();
  // Leaving is heard twice: from the tracking and from the leave step.
  b->Picture_MouseMove(Role::Face, 0, 0, -15, 150);
  EXPECT_EQ(events, (QStringList{"Move", "Leave", "Leave"}));
  EXPECT_EQ(b->Kehyskuva->picture().pixelColor(1, 20), QColor(255, 0, 0));
}

TEST_F(NappainTest, PressMoveOutAndReleaseOutsideIsNoClick) {
  auto b = Make();
  Record(*b);
  b->Picture_MouseMove(Role::Face, 0, 0, 300, 150);
  QTest::mousePress(b->kuva, Qt::LeftButton, {}, QPoint(20, 10));
  b->Picture_MouseMove(Role::Face, 1, 0, 3000, 150);  // dragged out while held
  EXPECT_FALSE(b->Is_Pressed());
  QTest::mouseRelease(b->kuva, Qt::LeftButton, {}, QPoint(300, 10));
  EXPECT_EQ(events, (QStringList{"Move", "Enter", "Pressed", "Move", "Leave", "Leave"}));
}

TEST_F(NappainTest, FaceToBallAndBack) {
  PropertyBag bag;
  bag.Write("BallVisible", true, false);
  bag.Write("BallWidth", std::int32_t(300), std::int32_t(815));
  auto b = Make(bag);
  Record(*b);
  b->Picture_MouseMove(Role::Face, 0, 0, 1000, 150);
  events.clear();
  b->Picture_MouseMove(Role::Ball, 0, 0, 100, 100);
  b->Picture_MouseMove(Role::Ball, 0, 0, 120, 100);
  EXPECT_EQ(events, (QStringList{"Move", "Move"}));
  events.clear();
  b->Picture_MouseMove(Role::Ball, 0, 0, 400, 100);  // the ball still holds the pointer
  b->Picture_MouseMove(Role::Face, 0, 0, 500, 100);
  EXPECT_EQ(events, (QStringList{"Move", "Leave", "Leave", "Move", "Enter"}));
}

TEST_F(NappainTest, DisabledButtonRaisesOnlyKeyEvents) {
  auto b = Make();
  b->Enabled(false);
  Record(*b);
  b->Picture_MouseMove(Role::Face, 0, 0, 300, 150);
  b->Picture_MouseDown(Role::Face, 1, 0, 300, 150);
  b->Picture_MouseUp(Role::Face, 1, 0, 300, 150);
  b->Picture_Click(Role::Face);
  EXPECT_TRUE(events.isEmpty());
  EXPECT_FALSE(b->Is_Pressed());
  QTest::keyClick(b->kuva, Qt::Key_A);
  EXPECT_EQ(events, (QStringList{"KeyDown", "KeyPress", "KeyUp"}));
}

TEST_F(NappainTest, GradientFrameTurnsWithTheHover) {
  PropertyBag bag;
  bag.Write("FrameStyle", std::int32_t(1), std::int32_t(0));
  auto b = Make(bag);
  EXPECT_EQ(b->CharacterizingAngle(), 45);
  b->Picture_MouseMove(Role::Face, 0, 0, 300, 150);
  EXPECT_EQ(b->CharacterizingAngle(), 225);
  b->Picture_MouseMove(Role::Face, 0, 0, -15, 150);
  EXPECT_EQ(b->CharacterizingAngle(), 45);
}

TEST_F(NappainTest, TopPictureIsShownFromItsFourPercentOffsetAndLoadedOnce) {
  ButtonPackage package;
  auto b = Make();
  b->TopPicture(true);
  package.Load(*b);
  EXPECT_EQ(b->TopFileName(), package.path + QStringLiteral("; ; 1"));
  EXPECT_EQ(b->topPicturePaketti(), package.path);
  // Face memory picture 1.08 times the face: 1300 x 400 twips -> 94 x 29 px.
  ASSERT_NE(b->GetKuva_hdc(), nullptr);
  EXPECT_EQ(b->GetKuva_hdc()->size(), QSize(94, 29));
  EXPECT_EQ(b->GetKuva_hdc()->pixelColor(20, 20), package.colour);
  EXPECT_EQ(b->kuva->picture().pixelColor(0, 0), QColor(1, 2, 3));
  // The same picture at the same size is not loaded again; after a resize it is.
  b->RefreshTopPicture();
  package.Write(QColor(250, 100, 0));
  package.Load(*b);
  EXPECT_EQ(b->GetKuva_hdc()->pixelColor(20, 20), QColor(10, 200, 30));
  b->resize(100, 41);
  package.Load(*b);
  EXPECT_EQ(b->GetKuva_hdc()->pixelColor(20, 20), QColor(250, 100, 0));
}

TEST_F(NappainTest, TilingWithoutAKnownPictureSizeSaysSo) {
  ButtonPackage package;
  test_support::ScriptedDialogs dialogs;
  dialogs.Answer(platform::MsgResult::Ok);
  Last_Jpeg_Width = 0;
  Last_Jpeg_Height = 0;
  auto b = Make();
  std::int16_t stretch = 0;
  b->PinnoitaTopKuva(package.path, 1, QString(), 3, stretch);
  EXPECT_EQ(dialogs.Texts(), QStringList{"ei voi pinnoittaa"});
  EXPECT_EQ(b->GetKuva_hdc(), nullptr);
}

TEST_F(NappainTest, RefreshRestoresTheCleanPictureBeforeTheText) {
  ButtonPackage package;
  auto b = Make();
  b->TopPicture(true);
  package.Load(*b);
  b->RefreshTopPicture();  // records the size
  b->toptext(QStringLiteral("WWWWWW"));
  b->toptextLeft(0);
  b->toptextTop(0);
  b->toptextColor(0);
  b->RefreshTopPicture();
  const QImage withText = *b->GetKuva_hdc();
  b->toptext(QString());
  b->RefreshTopPicture();
  EXPECT_NE(withText, *b->GetKuva_hdc());
  QImage clean(94, 29, QImage::Format_RGB32);
  clean.fill(package.colour);
  clean.setPixel(qRound(94 * 0.04), qRound(29 * 0.04), qRgb(1, 2, 3));
  EXPECT_EQ(*b->GetKuva_hdc(), clean);
}

TEST_F(NappainTest, ProgressBarFillsItsShareOfTheTrough) {
  ButtonPackage package;
  auto b = Make();
  package.Load(*b);
  b->ProgressBarVisible(true);
  b->ProgressBarValue(50);
  b->RefreshTopPicture();
  // Face 1300 x 400 twips: L 10, T 20, thickness 4, length 74, border 0, inner length 71;
  // 50 % fills x 11 .. 46 on the rows 21 and 22.
  const QImage& face = *b->GetKuva_hdc();
  const QColor green = From_Bgr(0xC000), grey(207, 207, 207);
  EXPECT_EQ(face.pixelColor(11, 21), green);
  EXPECT_EQ(face.pixelColor(46, 22), green);
  EXPECT_EQ(face.pixelColor(47, 21), grey);
  EXPECT_EQ(face.pixelColor(82, 22), grey);
  EXPECT_EQ(face.pixelColor(83, 22), QColor(255, 255, 255));  // the trough's inner light edge
  EXPECT_EQ(face.pixelColor(9, 20), QColor(255, 255, 255));  // light edge left of the trough
  EXPECT_EQ(face.pixelColor(84, 21), QColor(0, 0, 0));        // dark edge right of it
}

TEST_F(NappainTest, PressedLookShrinksTheBallAndReleaseRestoresIt) {
  PropertyBag bag;
  bag.Write("BallVisible", true, false);
  auto b = Make(bag, QSize(200, 100));
  const QRectF before = b->Ball_Twips();
  b->Picture_MouseDown(Role::Face, 1, 0, 10, 10);
  const QRectF pressed = b->Ball_Twips();
  EXPECT_DOUBLE_EQ(pressed.width(), 815 * 0.92);
  EXPECT_DOUBLE_EQ(pressed.left(), b->Face_Twips().width() * 0.04 + 30);
  EXPECT_DOUBLE_EQ(pressed.top(), b->Face_Twips().height() * 0.04 + 30);
  b->Picture_MouseUp(Role::Face, 1, 0, 10, 10);
  EXPECT_EQ(b->Ball_Twips(), before);
  EXPECT_EQ(before, QRectF(30, 30, 815, 815));
}

TEST_F(NappainTest, FontFittingHasItsBounds) {
  test_support::FixedTextMeasure measure;  // 0.5 x size per character, 1.25 x size high
  auto b = Make({}, QSize(91, 100));       // face 1165 x 1300 twips: sizes up to 23 fit "Aloita"
  EXPECT_EQ(b->TopTextFontMax("Aloita", 8, 60), 23);
  EXPECT_EQ(b->TopTextFontMax("Aloita", 8, 24), 23);
  EXPECT_EQ(b->TopTextFontMax("Aloita", 30, 60), 30);
  EXPECT_EQ(b->TopTextFontMax("Aloita"), 23);
  // The ball of 815 twips (54 px): a one-letter text is taller than wide and stops
  // at the first size whose height passes 0.75 x 54 = 40.5 px: 33 (41.25 px).
  EXPECT_EQ(b->BallFontMax("A"), 33);
  b->BallWidth(30000);
  EXPECT_EQ(b->BallFontMax("A"), 5);
  b->toptext(QStringLiteral("Aloita"));
  b->toptextFontSize(20);
  b->settoptextToCenter();
  // (1165 x 1.08 - 6 x 10 px x 15) / 2 = 179.1 -> 179; (1300 x 1.08 - 25 px x 15) / 2 = 514.5 -> 514
  EXPECT_EQ(b->toptextLeft(), 179);
  EXPECT_EQ(b->toptextTop(), 514);
}

TEST(NappainDrawing, GradientsFollowTheAngle) {
  using namespace nappain_drawing;
  QImage frame(100, 40, QImage::Format_RGB32);
  // Angle 0: lines 0.3 px apart from the top edge down, each a step lighter; the
  // top row ends with the second line, one step from the colour itself.
  frame.fill(Qt::black);
  Draw_Angled_Gradient(frame, 100, 40, 255, 0);
  EXPECT_EQ(frame.pixelColor(50, 0), QColor(255, 4, 4));
  EXPECT_GT(frame.pixelColor(50, 39).green(), 200);
  // Angle 45: squares from the top-right corner; the far corner is lighter.
  frame.fill(Qt::black);
  Draw_Angled_Gradient(frame, 100, 40, 255, 45);
  EXPECT_EQ(frame.pixelColor(99, 0), QColor(255, 0, 0));
  EXPECT_GT(frame.pixelColor(0, 39).green(), frame.pixelColor(90, 5).green());
  // 360 and negative angles draw nothing.
  for (int angle : {360, -10}) {
    frame.fill(Qt::black);
    Draw_Angled_Gradient(frame, 100, 40, 255, angle);
    EXPECT_EQ(frame.pixelColor(50, 20), QColor(Qt::black));
  }
  // Every angle finishes and stays inside the picture.
  for (int angle = 1; angle < 360; angle += 7) {
    frame.fill(Qt::black);
    Draw_Angled_Gradient(frame, 100, 40, 0x3366CC, angle);
  }
  EXPECT_EQ(Lighten(0, 60), 4);  // round(255 / 60)
  EXPECT_EQ(Lighten(255, 60), 255);
}

// Buttons as the screens set them up: a picture face with text and progress, a
// ball with its number, a shaded frame, pressed and disabled looks. Written to
// $LUMORA_SHOTS/buttons.png when that folder is given, for a look by eye.
TEST_F(NappainTest, ButtonsInTheirStatesLookFinished) {
  ButtonPackage package(QColor(255, 214, 102));
  QWidget window;
  window.resize(560, 150);
  window.setStyleSheet("background: #e8f4ff");
  std::vector<Nappain*> buttons;
  auto add = [&](int x, int y, int w, int h, const PropertyBag& design = {}) {
    auto* b = new Nappain(&window);
    b->setGeometry(x, y, w, h);
    b->UserControl_ReadProperties(design);
    buttons.push_back(b);
    return b;
  };
  // A course button: picture face, centred text, gradient frame.
  Nappain* course = add(10, 10, 100, 40);
  course->frameStyle(1);
  course->frameColor(0x0080FF);
  course->TopPicture(true);
  package.Load(*course);
  course->toptext("Kurssi 3");
  course->toptextFontSize(course->TopTextFontMax("Kurssi 3", 8, 30));
  course->settoptextToCenter();
  // An exercise button with a ball and a progress bar.
  PropertyBag design;
  design.Write("FrameColor", std::uint32_t(0x40A040), std::uint32_t(255));
  design.Write("BallVisible", true, false);
  design.Write("BallColor", std::uint32_t(0xE05030), std::uint32_t(255));
  Nappain* exercise = add(130, 10, 200, 100, design);
  exercise->ProgressBarVisible(true);
  exercise->ProgressBarValue(60);
  exercise->TopPicture(true);
  package.Load(*exercise);
  exercise->toptext("Aukko");
  exercise->toptextLeft(1200);
  exercise->toptextTop(300);
  // Held down.
  Nappain* pressed = add(350, 10, 100, 40);
  pressed->TopPicture(true);
  package.Load(*pressed);
  pressed->toptext("Paina");
  pressed->settoptextToCenter();
  window.show();
  for (Nappain* b : buttons) b->RefreshTopPicture();
  pressed->Picture_MouseDown(NappainLayer::Role::Face, 1, 0, 100, 100);
  const QImage shot = window.grab().toImage();
  // The picture face shows the package colour; the held face is stretched, not offset.
  EXPECT_EQ(shot.pixelColor(course->x() + 12, course->y() + 10), package.colour);
  EXPECT_EQ(shot.pixelColor(exercise->x() + 150, exercise->y() + 40), package.colour);
  EXPECT_EQ(shot.pixelColor(exercise->x() + 12, exercise->y() + 35), QColor(0x30, 0x50, 0xE0));  // the ball
  const QString folder = qEnvironmentVariable("LUMORA_SHOTS");
  if (!folder.isEmpty()) shot.save(folder + "/buttons.png");
}
