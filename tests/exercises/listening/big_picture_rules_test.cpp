// The big picture's places, layout and typed answers, without a window.
#include "exercises/listening/big_picture_areas.h"
#include "exercises/listening/big_picture_layout.h"
#include "exercises/listening/big_picture_typing.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <limits>

namespace {

using namespace big_picture;

// Checks the plain functions behind the big picture, each fed with values and judged on its
// result. Place records go from bytes to a table of fractions, are scaled to the picture's size
// and only then answer hit tests. Layout functions turn window measures into rectangles and
// shuffle the hint words, and the typing functions colour a wrong answer and decide what the next
// Enter judges. Places, labels and words count from 1, so index 0 of their tables stays empty.
Picture_Area_Table Two_Areas() {
  Picture_Area_Table a{};
  a[1] = {0.25, 0.5, 0.1, 0.25, 0.6};
  a[2] = {0.75, 0.5, 0.2, 0.7, 0.4};
  return a;
}

// A failed ASSERT leaves only this helper, not the calling test. The file is closed when f goes
// out of scope, so the bytes can be read back after the return.
void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(BigPictureAreas, TheFileHoldsTwentyLittleEndianRecordsAndReadsBackExactly) {
  const QByteArray bytes = Encode_Picture_Areas(Two_Areas());
  // Twenty records of five doubles at 8 bytes each: 20 * 40 = 800.
  ASSERT_EQ(bytes.size(), 800);
  // Record 2 starts at byte 40 with its centre x, 0.75 = 0x3FE8000000000000.
  EXPECT_EQ(bytes.mid(40, 8), QByteArray::fromHex("000000000000e83f"));
  EXPECT_EQ(Decode_Picture_Areas(bytes), Two_Areas());
}

TEST(BigPictureAreas, AShortFileGivesItsWholeRecordsAndABadValueAPlaceNothingHits) {
  QByteArray bytes = Encode_Picture_Areas(Two_Areas());
  // 79 bytes hold record 1 whole and 39 of the 40 bytes of record 2.
  const Picture_Area_Table shortRead = Decode_Picture_Areas(bytes.left(79));
  EXPECT_EQ(shortRead[1], Two_Areas()[1]);
  EXPECT_EQ(shortRead[2], PictureArea{}) << "a broken record reads as zero";

  // 1e300 is a finite number, so a test for NaN and infinity alone would let it through.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
    Picture_Area_Table t = Two_Areas();
    t[1].Size = bad;
    Picture_Area_Table read = Decode_Picture_Areas(Encode_Picture_Areas(t));
    Scale_Picture_Areas(read, 2, 9000, 6000);
    // The press is at the exact centre of place 1, 0.25 * 9000 and 0.5 * 6000, so only its bad
    // size can keep it from being hit.
    EXPECT_TRUE(Areas_Pressed(read, 2, 2250, 3000).isEmpty()) << bad;
    EXPECT_TRUE(std::isfinite(read[1].Centre_X) && std::isfinite(read[1].Size)) << bad;
    EXPECT_EQ(First_Drop_Area(read, 2, 6750, 3000), 2) << "the other places stay";
  }
}

TEST(BigPictureAreas, EveryReadStartsFromTheFractionsAndAMissingFileKeepsTheTable) {
  test_support::TempFolder dir;
  const QString path = dir.Path() + QStringLiteral("9.ikd");
  Write(path, Encode_Picture_Areas(Two_Areas()));
  Picture_Area_Table areas{};
  ASSERT_TRUE(Read_Picture_Areas(path, areas, 1, 9000, 6000));
  // The second read must give the same table. Scaling the values already in it would turn 2250
  // into 2250 * 9000.
  ASSERT_TRUE(Read_Picture_Areas(path, areas, 1, 9000, 6000));
  // Across, fractions are taken of 9000, and down, of 6000. The size follows the height: 0.1 *
  // 6000 = 600.
  EXPECT_EQ(areas[1], (PictureArea{2250, 3000, 600, 2250, 3600}));
  EXPECT_EQ(areas[2], Two_Areas()[2]) << "places beyond the item count stay fractions";

  const Picture_Area_Table before = areas;
  // The count and picture size differ from the first read, so a table rescaled despite the failure
  // would show up in the comparison.
  EXPECT_FALSE(Read_Picture_Areas(dir.Path() + QStringLiteral("missing.ikd"), areas, 2, 1, 1));
  EXPECT_EQ(areas, before);
}

TEST(BigPictureAreas, HitTestsCountTheEdgesAndTheFirstPlaceDecidesADrop) {
  // Place 1 at (1000, 1000) size 200; place 2 overlaps it to the right.
  Picture_Area_Table a{};
  a[1] = {1000, 1000, 200, 0, 0};
  a[2] = {1300, 1000, 200, 0, 0};
  struct Case {
    float x, y;
    bool wide1, narrow1;
  };
  // With size 200 the wide square reaches 1.5 sizes from the centre, 700 to 1300, and the narrow
  // one half a size, 900 to 1100. Both include their edges.
  for (const Case& c : {Case{700, 1000, true, false}, Case{1300, 1300, true, false}, Case{699, 1000, false, false},
                        Case{900, 1100, true, true}, Case{1101, 1000, true, false}, Case{1000, 1301, false, false}}) {
    EXPECT_EQ(In_Wide_Square(a[1], c.x, c.y), c.wide1) << c.x << "," << c.y;
    EXPECT_EQ(In_Narrow_Square(a[1], c.x, c.y), c.narrow1) << c.x << "," << c.y;
  }
  EXPECT_EQ(Areas_Pressed(a, 2, 1200, 1000), (QVector<int>{1, 2}));
  EXPECT_EQ(First_Drop_Area(a, 2, 1200, 1000), 1);
  EXPECT_EQ(First_Drop_Area(a, 2, 1550, 1000), 2);
  EXPECT_EQ(First_Drop_Area(a, 2, 1700, 1000), 0);
  // Place 2 has this point in its wide square, which starts at 1000, but not in its narrow one,
  // which starts at 1200. A double click therefore goes by the narrow square.
  EXPECT_EQ(Areas_Double_Clicked(a, 2, 1100, 1000), (QVector<int>{1}));
  // Now both narrow squares hold x = 1050. The pointer takes the last match, whereas a drop takes
  // the first.
  a[2] = {1100, 1000, 200, 0, 0};
  EXPECT_EQ(Area_Under_Pointer(a, 2, 1050, 1000), 2) << "the later place wins the pointer";
}

TEST(BigPictureLayout, ThePictureTakesItsPlaceBySubtype) {
  // The bar values are pixels and the window width is twips. At 15 twips a pixel the picture runs
  // from 600 to 8100, so it is 7500 high; subtype 2 takes two thirds of the width and subtype 3
  // takes 85 % of the height.
  Window_Frame f;
  f.Caption_Bar_Height = 40;
  f.Button_Bar_Top = 540;
  f.Window_Width = 12000;
  QRectF r;
  ASSERT_TRUE(Picture_Place(1, f, r));
  EXPECT_EQ(r, QRectF(0, 600, 12000, 7500));
  ASSERT_TRUE(Picture_Place(2, f, r));
  EXPECT_EQ(r, QRectF(0, 600, 8000, 7500));
  ASSERT_TRUE(Picture_Place(3, f, r));
  EXPECT_EQ(r, QRectF(0, 600, 12000, 6375));
  EXPECT_FALSE(Picture_Place(4, f, r));

  const Hint_Strip strip = Hint_Strip_Sizes(4, 100, f);
  EXPECT_DOUBLE_EQ(strip.Hint.top(), 600 + 6375 + 100);
  // Four items give five entries, as index 0 is unused.
  ASSERT_EQ(strip.Boxes.size(), 5);
  EXPECT_DOUBLE_EQ(strip.Boxes[2].left(), strip.Boxes[1].right() + 100);
  EXPECT_GT(strip.Boxes[1].top(), strip.Hint.bottom());
  EXPECT_LT(strip.Boxes[1].bottom(), 540 * 15) << "the boxes stay above the button bar";
}

TEST(BigPictureLayout, TheWordColumnSpansThePicturesHeight) {
  const Hint_Column c = Hint_Column_Sizes(5, 6000, 600, 12000);
  // Five labels and six gaps fill the height exactly: 5 * 1080 + 6 * 100 = 6000.
  EXPECT_EQ(c.Hint_Height, 1080);
  EXPECT_EQ(c.Gap, 100);
  EXPECT_DOUBLE_EQ(Hint_Column_Label(c, 1, 0, 8000).top(), 700);
  EXPECT_DOUBLE_EQ(Hint_Column_Label(c, 5, 0, 8000).top(), 700 + 4 * 1180);
  // The side margin is a thirtieth of the 4000 twips left beside the picture.
  EXPECT_DOUBLE_EQ(Hint_Column_Label(c, 1, 0, 8000).left(), 8000 + 4000 / 30.0);
}

TEST(BigPictureLayout, KeepInsideMovesAControlOffAnyEdge) {
  // Picture 10000 x 5000: margins 200 and 100.
  EXPECT_EQ(Keep_Inside_Picture(QRectF(-50, -10, 1000, 400), 10000, 5000, 10000, 5000), QPointF(200, 100));
  // The far edges keep the margin too: 10000 - 1000 - 200 = 8800 and 5000 - 400 - 100 = 4500.
  EXPECT_EQ(Keep_Inside_Picture(QRectF(9500, 4800, 1000, 400), 10000, 5000, 10000, 5000), QPointF(8800, 4500));
  EXPECT_EQ(Keep_Inside_Picture(QRectF(3000, 2000, 1000, 400), 10000, 5000, 10000, 5000), QPointF(3000, 2000));
}

TEST(BigPictureLayout, TheShuffleRedrawsTakenPlacesAndItsMapsAreInverse) {
  const QVector<QString> words{QString(), QStringLiteral("en stol"), QStringLiteral("ett bord"), QStringLiteral("en säng")};
  // Draws 0.9 -> 3, 0.95 -> 3 again (drawn anew), 0.1 -> 1, then 0.5 -> 2.
  QVector<double> draws{0.9, 0.95, 0.1, 0.5};
  int next = 0;
  const Hint_Order h = Shuffle_Hint_Labels(words, [&] { return draws[next++]; });
  EXPECT_EQ(next, 4);
  // Each draw picks the item for the next label, not the label for an item: label 1 gets word 3,
  // label 2 word 1 and label 3 word 2.
  EXPECT_EQ(h.Captions, (QVector<QString>{QString(), words[3], words[1], words[2]}));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(h.Item_Of_Hint_Label[h.Hint_Label_Of_Item[k]], k);
    EXPECT_EQ(h.Captions[h.Hint_Label_Of_Item[k]], words[k]);
  }
  // Two items with one word both map to the first label showing it.
  const QVector<QString> twice{QString(), QStringLiteral("en kopp"), QStringLiteral("en kopp")};
  QVector<double> order{0.0, 0.7};
  next = 0;
  const Hint_Order d = Shuffle_Hint_Labels(twice, [&] { return order[next++]; });
  EXPECT_EQ(d.Hint_Label_Of_Item[1], 1);
  EXPECT_EQ(d.Hint_Label_Of_Item[2], 1);
  // Label 2 was drawn for item 2 but leads to item 1, because equal words resolve to the first of
  // them in this direction as well.
  EXPECT_EQ(d.Item_Of_Hint_Label[2], 1);
}

TEST(BigPictureLayout, TheWidestCaptionKeepsTheFirstOfATie) {
  // One unit per character stands in for a font, so "abc" and "xyz" tie at 3.
  const auto width = [](const QString& s) { return static_cast<double>(s.size()); };
  EXPECT_EQ(Longest_Hint_Caption({QString(), QStringLiteral("abc"), QStringLiteral("xyz"), QStringLiteral("a")}, width),
            QStringLiteral("abc"));
  EXPECT_EQ(Longest_Hint_Caption({}, width), QString());
}

TEST(BigPictureTyping, AWrongAnswerIsShownInItsColoursWithMarkersForAShortTailAndAWrongSpace) {
  constexpr std::uint32_t G = 0x008000, Y = 0x00C0C0, W = Typed_Wrong_Colour;
  struct Case {
    const char* word;
    const char* typed;
    const char* shown;
    QVector<std::uint32_t> colours;
  };
  // A star follows only when the typed text is shorter than the word, so "en dorr" gets none. In
  // "ettbord" the letters after "ett" stand one place early and turn Y. In "en  sä" the word's one
  // space is already green, so the second space is W and drawn as "_".
  for (const Case& c : {Case{"en stol", "en st", "en st*", {G, G, G, G, G, W}},
                        Case{"ett bord", "ettbord", "ettbord*", {G, G, G, Y, Y, Y, Y, W}},
                        Case{"en dörr", "en dorr", "en dorr", {G, G, G, G, W, G, G}},
                        Case{"en säng", "en  sä", "en _sä*", {G, G, G, W, Y, Y, W}},
                        Case{"en lampa", "  lampa", "_ lampa*", {W, Y, Y, Y, Y, Y, Y, W}}}) {
    const QVector<Typed_Char> shown = Wrong_Answer_Feedback(QString::fromUtf8(c.word), QString::fromUtf8(c.typed));
    EXPECT_EQ(Feedback_Text(shown), QString::fromUtf8(c.shown)) << c.typed;
    QVector<std::uint32_t> colours;
    for (const Typed_Char& t : shown) colours << t.Colour;
    EXPECT_EQ(colours, c.colours) << c.typed;
  }
}

TEST(BigPictureTyping, EnterJudgesOnlyANewText) {
  const QString wrong = QStringLiteral("en st"), shown = QStringLiteral("en st*");
  // An empty result means there is nothing to judge.
  EXPECT_EQ(Text_To_Judge(QString(), QString(), QString()), QString());
  EXPECT_EQ(Text_To_Judge(QStringLiteral("en stol"), QString(), QString()), QStringLiteral("en stol"));
  EXPECT_EQ(Text_To_Judge(shown, wrong, shown), QString()) << "the shown wrong answer again";
  EXPECT_EQ(Text_To_Judge(wrong, wrong, shown), QString()) << "the marker taken away by hand";
  EXPECT_EQ(Text_To_Judge(QStringLiteral("en sto*"), wrong, shown), QStringLiteral("en sto"));
  // With the star gone the box holds "en _sä", which differs from the typed "en  sä" at the "_",
  // so it counts as new and is judged as it stands.
  EXPECT_EQ(Text_To_Judge(QStringLiteral("en _sä"), QStringLiteral("en  sä"), QStringLiteral("en _sä*")),
            QStringLiteral("en _sä"));
}

}  // namespace
