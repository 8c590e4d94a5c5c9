/*
 * Builds small packages in a temporary folder, loads entries from them into picture boxes, image
 * controls and memory pictures, and samples pixels, sizes and message boxes to see what arrived. A
 * load picks its entry by a 1-based index or, with index 0, by name; then come the kind (1 JPEG, 2
 * metafile, 3 BMP) and the stretch flag. The loader also works through globals, so a test sets the
 * package paths it depends on before loading and reads the last picture's data straight
 * afterwards. Further tests cover the size tables, the exercise index, temporary files and
 * cMemoryPic itself.
 */
#include "content/picture_tables.h"
#include "picture_fixture.h"
#include "support/memory_bound.h"
#include "support/process_end.h"

#include "platform/cipher.h"

#include <QFile>
#include <QtEndian>
#include <QFileInfo>

#include <set>

using namespace picture_test;
using platform::MsgResult;
using platform::PictureBox;

TEST_F(PictureFixture, JpegIntoBoxNaturalStretchedAndPersistent) {
  const QString pkg = Write_Package(QStringLiteral("kuvat.kiz"),
                                    {{QStringLiteral("c:\\a\\kaksi.jpg"), Encode(Halves(40, 20, Qt::red, Qt::blue), "JPEG")}});
  PictureBox* box = Box(100, 60);
  box->Set_BackColor(0x00FF00);  // green
  Load_Package_Picture(box, pkg, 1, QString(), 1, 0);
  // The colours meet at x = 20, so both samples stay 15 pixels away from the seam, where JPEG
  // blending could exceed the tolerance.
  EXPECT_TRUE(Near(box->Image().pixel(5, 10), Qt::red));
  EXPECT_TRUE(Near(box->Image().pixel(35, 10), Qt::blue));
  EXPECT_TRUE(Near(box->Image().pixel(70, 40), Qt::green));  // natural size: the rest is untouched
  EXPECT_EQ(Last_Jpeg_Width, 40);
  EXPECT_EQ(Last_Jpeg_Height, 20);
  EXPECT_EQ(box->Picture().pixel(5, 10), box->Image().pixel(5, 10));  // the drawing persists

  std::int16_t stretch = -1;
  // With index 0 the name decides: it matches the tail of the stored path, folder included, in
  // another letter case. The BMP search further down refuses such a folder.
  Load_Package_Picture(box, pkg, 0, QStringLiteral("A\\KAKSI.jpg"), 1, stretch);
  // Stretching 40 x 20 to 100 x 60 moves the seam from x = 20 to x = 50. Row 50 lies below the 20
  // rows of the unstretched picture, so the earlier drawing cannot satisfy these samples.
  EXPECT_TRUE(Near(box->Image().pixel(20, 50), Qt::red));
  EXPECT_TRUE(Near(box->Image().pixel(80, 50), Qt::blue));
  EXPECT_EQ(Last_Picture_Info.bmiHeader.biWidth, 40);
  // The bits are settled before they are counted; after that their number must equal the byte size
  // in the header.
  Settle_Last_Picture_Bits();
  EXPECT_EQ(Last_Picture_Bits.Count(), Last_Picture_Info.bmiHeader.biSizeImage);
  EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(PictureFixture, JpegIntoMemoryPictureAndImageControl) {
  const QString pkg = Write_Package(QStringLiteral("k.kiz"),
                                    {{QStringLiteral("x.jpg"), Encode(Halves(30, 16, Qt::yellow, Qt::magenta), "JPEG")}});
  cMemoryPic pic;
  Load_Package_Picture(pic, pkg, 1, QString(), 1, 0);
  EXPECT_EQ(pic.Width(), 30);
  EXPECT_EQ(pic.Height(), 16);
  EXPECT_TRUE(Near(pic.hdc()->pixel(2, 2), Qt::yellow));
  EXPECT_TRUE(Near(pic.hdc()->pixel(28, 14), Qt::magenta));

  platform::ImageControl image(&host);
  // 1500 twips are 100 pixels at 15 twips each, yet without stretching the control's picture keeps
  // the JPEG's own 30 x 16.
  image.Move_Twips(0, 0, 1500, 1500);
  Load_Package_Picture(&image, pkg, 1, QString(), 1, 0);
  EXPECT_EQ(image.Picture().size(), QSize(30, 16));
  EXPECT_TRUE(Near(image.Picture().pixel(28, 2), Qt::magenta));
}

TEST_F(PictureFixture, TwipScaleBoxGetsItsPixelSize) {
  const QString pkg = Write_Package(QStringLiteral("k.kiz"), {{QStringLiteral("x.jpg"), Encode(Solid(10, 10, Qt::red), "JPEG")}});
  PictureBox* box = Box(40, 30);
  box->Set_ScaleMode(PictureBox::Twips);
  Load_Package_Picture(box, pkg, 1, QString(), 1, -1);
  // The last pixel of the 40 x 30 box lies far outside the 10 x 10 original, so it turns red only
  // if the stretch covers a box whose scale is in twips.
  EXPECT_TRUE(Near(box->Image().pixel(39, 29), Qt::red));
}

TEST_F(PictureFixture, RandomAndFixedEntriesByPackage) {
  const QString pin = Grey_Package(QStringLiteral("pin.kiz"), 70);
  PictureBox* box = Box(8, 8);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    Load_Package_Picture(box, pin, 0, QString(), 1, 0);
    seen.insert(Grey_Entry(box->Image().pixel(4, 4), 70));
  }
  // Index 0 without a name draws a random entry. Sixty draws from 70 give about 40 different ones
  // on average, so 20 is a loose lower bound.
  EXPECT_GT(seen.size(), 20u);
  EXPECT_GE(*seen.begin(), 1);
  EXPECT_LE(*seen.rbegin(), 70);
  // A fixed index in the same package must give the same entry on repeated loads, with no random
  // draw.
  for (int i = 0; i < 5; ++i) {
    Load_Package_Picture(box, pin, 22, QString(), 1, 0);
    EXPECT_EQ(Grey_Entry(box->Image().pixel(4, 4), 70), 22);
  }

  // The look's backgrounds: one of 1..10 even with an index; the random
  // packages: one of 1..5.
  const QString backgrounds = Grey_Package(QStringLiteral("taustat.ptz"), 12);
  // The loader recognises the backgrounds by this path, so it has to be set before the load. The
  // index 12 asked for below is then ignored in favour of a draw from 1 to 10.
  Background_Look_Package_Path = backgrounds;
  // No path variable is set for this package; its file name alone sets it apart from pin.kiz,
  // where an index is obeyed.
  const QString auk = Grey_Package(QStringLiteral("AukPin.KIZ"), 8);
  std::set<int> bg, ak;
  for (int i = 0; i < 60; ++i) {
    Load_Package_Picture(box, backgrounds, 12, QString(), 1, 0);
    bg.insert(Grey_Entry(box->Image().pixel(4, 4), 12));
    Load_Package_Picture(box, auk, 8, QString(), 1, 0);
    ak.insert(Grey_Entry(box->Image().pixel(4, 4), 8));
  }
  // All ten entries must turn up in 60 draws. With free-running random numbers one would be absent
  // in roughly 2 runs of 100, so the fixture's fixed seed matters here.
  EXPECT_EQ(bg.size(), 10u);
  EXPECT_EQ(*bg.rbegin(), 10);
  EXPECT_EQ(ak.size(), 5u);
  EXPECT_EQ(*ak.rbegin(), 5);
}

TEST_F(PictureFixture, MenuBackgroundIsLookedUpByName) {
  Menu_Background_Package_Path = Grey_Package(QStringLiteral("valikko.kiz"), 4);
  // The name has no extension and other letter case than the stored pic3.jpg. It overrides the
  // index 1 passed below, so entry 3 is expected.
  Menu_Background_Name = QStringLiteral("PIC3");
  PictureBox* box = Box(8, 8);
  Load_Package_Picture(box, Menu_Background_Package_Path, 1, QString(), 1, 0);
  EXPECT_EQ(Grey_Entry(box->Image().pixel(4, 4), 4), 3);
}

TEST_F(PictureFixture, FailuresShowTheMessageWhereTheyShould) {
  const QString good = Grey_Package(QStringLiteral("g.kiz"), 2);
  const QString vj = Grey_Package(QStringLiteral("VJqal.KIZ"), 2);
  const QString broken = Write_Package(QStringLiteral("b.kiz"), {{QStringLiteral("bad.jpg"), QByteArray("not a jpeg at all")}});
  PictureBox* box = Box(8, 8);
  box->Set_BackColor(0xFF0000);  // blue
  struct Case {
    const char* what;
    std::function<void()> load;
    bool message;
  };
  cMemoryPic pic;
  // A request that is wrong in itself (no path, an unsupported scale mode or target, a VJ package
  // without index and name) shows a message. Trouble met while looking up or decoding the entry
  // stays silent, and so does an unknown kind.
  const Case cases[] = {
      {"empty package path", [&] { Load_Package_Picture(box, QString(), 1, QString(), 1, 0); }, true},
      {"scale mode in points", [&] {
         box->Set_ScaleMode(PictureBox::Points);
         EXPECT_EQ(Load_Package_Picture(box, good, 1, QString(), 1, 0), -1);
         // Back to pixels, because the later cases load into the same box and would otherwise fail
         // for this reason instead of their own.
         box->Set_ScaleMode(PictureBox::Pixels);
       }, true},
      {"a plain widget", [&] { Load_Package_Picture(&host, good, 1, QString(), 1, 0); }, true},
      {"VJ entry 0 without a name", [&] { Load_Package_Picture(box, vj, 0, QString(), 1, 0); }, true},
      {"missing package", [&] { Load_Package_Picture(box, tmp.File("none.kiz"), 1, QString(), 1, 0); }, false},
      {"slot beyond the table", [&] { Load_Package_Picture(box, good, 9, QString(), 1, 0); }, false},
      {"name not listed, no index", [&] { Load_Package_Picture(box, good, 0, QStringLiteral("x.jpg"), 1, 0); }, false},
      {"JPEG that does not decode", [&] { Load_Package_Picture(box, broken, 1, QString(), 1, 0); }, false},
      {"JPEG that does not decode into a memory picture", [&] { Load_Package_Picture(pic, broken, 1, QString(), 1, 0); }, false},
      {"unknown kind", [&] { Load_Package_Picture(box, good, 1, QString(), 7, 0); }, false},
  };
  for (const auto& c : cases) {
    // An answer is queued just for the cases that expect a box, and the boxes are counted as a
    // difference because the list grows over the whole loop.
    if (c.message) dialogs.Answer(MsgResult::Ok);
    const auto before = dialogs.Shown_Boxes().size();
    c.load();
    EXPECT_EQ(dialogs.Shown_Boxes().size() - before, c.message ? 1u : 0u) << c.what;
    // The back colour was never JPEG coded, so it must match exactly; a grey from one of the valid
    // packages would show up at once.
    EXPECT_TRUE(Near(box->Image().pixel(4, 4), Qt::blue, 0)) << c.what;  // the target keeps what it showed
  }
  for (const auto& shown : dialogs.Shown_Boxes()) {
    EXPECT_EQ(shown.text, QStringLiteral("Kuvan lataaminen epäonnistui."));
    EXPECT_EQ(shown.title, QStringLiteral("Virhe"));
    EXPECT_EQ(shown.icon, platform::MsgIcon::Critical);
  }
  // The failed decode left the memory picture without a size.
  EXPECT_EQ(pic.Width(), 0);
}

TEST_F(PictureFixture, MetafileEntries) {
  const QString app = Write_Package(QStringLiteral("Sovellus.KIZ"),
                                    {{QStringLiteral("c:\\s\\muu.WMF"), QByteArray("x")},
                                     {QStringLiteral("c:\\s\\WS00000.WMF"), Red_Square_Wmf()},
                                     {QStringLiteral("c:\\s\\WS-00003.WMF"), Red_Square_Wmf()}});
  PictureBox* box = Box(60, 40);
  box->Set_BackColor(0xFFFFFF);
  Load_Package_Picture(box, app, 0, QString(), 2, 0);  // index 0: the name "WS00000.WMF"
  // The metafile fills the 60 x 40 box although stretch is 0. Its red left half ends at x = 30,
  // and beyond that the white back colour shows through.
  EXPECT_TRUE(Near(box->Image().pixel(10, 20), Qt::red, 0));
  EXPECT_TRUE(Near(box->Image().pixel(50, 20), Qt::white, 0));
  // The sign comes before the five padded digits: -3 gives -00003, while 0 gives the 00000 used
  // above.
  EXPECT_EQ(Numbered_Metafile_Name(QStringLiteral("WS"), -3), QStringLiteral("WS-00003.WMF"));

  cMemoryPic pic;
  Load_Package_Picture(pic, app, 2, QString(), 2, 0);
  // The memory picture becomes 300 x 300, which makes the red half 150 wide, so the sample at x =
  // 100 falls inside it.
  EXPECT_EQ(pic.Width(), 300);
  EXPECT_EQ(pic.Height(), 300);
  EXPECT_TRUE(Near(pic.hdc()->pixel(100, 150), Qt::red, 0));

  // Over an image control the metafile's open parts show the container.
  PictureBox* container = Box(120, 120);
  container->Set_BackColor(0x00FF00);
  platform::ImageControl image(container);
  // At 15 twips per pixel this is a 60 x 40 control placed at (10, 10), which gives the picture
  // size asserted below.
  image.Move_Twips(150, 150, 900, 600);
  Load_Package_Picture(&image, app, 2, QString(), 2, 0);
  ASSERT_EQ(image.Picture().size(), QSize(60, 40));
  EXPECT_TRUE(Near(image.Picture().pixel(10, 20), Qt::red, 0));
  EXPECT_TRUE(Near(image.Picture().pixel(50, 20), Qt::green, 0));

  // Entry 1 is no metafile: a failed picture, silently.
  box->Clear_Picture();
  // Blue differs from both the red of the metafile and the earlier white, so any remains of the
  // first drawing would be seen.
  box->Set_BackColor(0xFF0000);
  Load_Package_Picture(box, app, 1, QString(), 2, 0);
  EXPECT_TRUE(Near(box->Image().pixel(10, 20), Qt::blue, 0));
}

TEST_F(PictureFixture, MetafileRequestOnWordPicturesIsServedAsJpeg) {
  const QString pw = Write_Package(QStringLiteral("PW.KIZ"), {{QStringLiteral("0001.jpg"), Encode(Solid(8, 8, Qt::red), "JPEG")}});
  PictureBox* box = Box(8, 8);
  // Kind 2 is asked for but the entry is a JPEG. The package name makes the difference, since
  // non-metafile data in the package of the previous test fails.
  Load_Package_Picture(box, pw, 1, QString(), 2, 0);
  EXPECT_TRUE(Near(box->Image().pixel(4, 4), Qt::red));
}

TEST_F(PictureFixture, BmpEntries) {
  QImage indexed(4, 2, QImage::Format_Indexed8);
  // The table has 256 colours although two are used, so that the file carries a full one: 14 + 40
  // header bytes plus 256 x 4 bytes put the pixels at offset 1078, the value stored at byte 10.
  QVector<QRgb> colours(256, qRgb(0, 0, 0));
  colours[1] = qRgb(255, 0, 0);
  colours[2] = qRgb(0, 0, 255);
  indexed.setColorTable(colours);
  indexed.fill(1);
  // One blue pixel in the bottom right corner shows whether rows and columns arrive in the right
  // order.
  indexed.setPixel(3, 1, 2);
  const QByteArray bmp8 = Encode(indexed, "BMP");
  ASSERT_EQ(qFromLittleEndian<quint32>(bmp8.constData() + 10), 54u + 1024u);  // a full colour table
  const QString pkg = Write_Package(QStringLiteral("b.ppz"), {{QStringLiteral("c:\\x\\ikonit.bmp"), Encode(Halves(20, 10, Qt::cyan, Qt::black).convertToFormat(QImage::Format_RGB888), "BMP")},
                                                             {QStringLiteral("c:\\x\\kahdeksan.bmp"), bmp8}});
  cMemoryPic pic;
  Load_Package_Picture(pic, pkg, 0, QStringLiteral("IKONIT.BMP"), 3, 0);
  EXPECT_EQ(pic.Width(), 20);
  EXPECT_TRUE(Near(pic.hdc()->pixel(2, 2), Qt::cyan, 0));
  EXPECT_TRUE(Near(pic.hdc()->pixel(18, 8), Qt::black, 0));
  // A folder in the name never matches in the BMP form of the search.
  cMemoryPic other;
  Load_Package_Picture(other, pkg, 0, QStringLiteral("x\\ikonit.bmp"), 3, 0);
  EXPECT_EQ(other.Width(), 0);

  PictureBox* box = Box(40, 20);
  Load_Package_Picture(box, pkg, 2, QString(), 3, 0);  // stretched to the box
  // Stretching 4 x 2 to 40 x 20 turns one pixel into a 10 x 10 block. The blue block covers x 30
  // to 39 and y 10 to 19, and both samples stay clear of block edges.
  EXPECT_TRUE(Near(box->Image().pixel(5, 5), Qt::red, 0));
  EXPECT_TRUE(Near(box->Image().pixel(38, 18), Qt::blue, 0));

  // Headers that claim sides the package cannot hold are refused before their rows are allocated.
  QByteArray claim = Encode(Halves(2, 2, Qt::cyan, Qt::black).convertToFormat(QImage::Format_RGB888), "BMP").left(54);
  // Bytes 18 and 22 of a BMP file hold width and height. The claimed 16384 x 16384 pixels would
  // take 768 MiB at 3 bytes each, while the entry holds 54 bytes.
  qToLittleEndian<qint32>(16384, claim.data() + 18);
  qToLittleEndian<qint32>(16384, claim.data() + 22);
  const QString huge = Write_Package(QStringLiteral("h.ppz"), {{QStringLiteral("c:\\x\\suuri.bmp"), claim}});
  const long growth = test_support::Peak_Memory_Growth([&] {
    cMemoryPic big;
    Load_Package_Picture(big, huge, 1, QString(), 3, 0);
    // The size is checked inside the measured call, because the picture no longer exists once it
    // returns.
    if (big.Width() != 0) throw 1;
  });
  EXPECT_GE(growth, 0);
  EXPECT_LT(growth, 64);
}

TEST_F(PictureFixture, PictureTablesReadAndRejectDamage) {
  const QVector<Named_Picture_Size> named{{QStringLiteral("0001.jpg"), 160, 120}, {QStringLiteral("kissa.jpg"), 80, 60}};
  const QVector<Picture_Size> numbered{{0, 0}, {160, 120}, {90, 70}};
  tmp.Write("qal.vk", Build_Named_Picture_Sizes(named));
  tmp.Write("wmf.kk", Build_Numbered_Picture_Sizes(numbered));
  ASSERT_TRUE(Load_Picture_Tables());
  // UBound is the last index, counted from 0, so two entries give 1. Comparing the last entry of
  // both tables shows that they were read to the end.
  ASSERT_EQ(Named_Picture_Sizes.UBound(), 1);
  EXPECT_EQ(Named_Picture_Sizes[1], named[1]);
  ASSERT_EQ(Numbered_Picture_Sizes.UBound(), 2);
  EXPECT_EQ(Numbered_Picture_Sizes[2], numbered[2]);

  QByteArray huge = Build_Numbered_Picture_Sizes(numbered);
  // The leading 32-bit number becomes 2147483647 while the data behind it still holds three
  // entries, so the table must be refused rather than sized by it.
  qToLittleEndian<qint32>(0x7FFFFFFF, huge.data());
  tmp.Write("wmf.kk", huge);
  EXPECT_FALSE(Load_Picture_Tables());
  // Thirteen bytes are too few for the three entries, so reading stops short and the load reports
  // failure.
  tmp.Write("wmf.kk", Build_Numbered_Picture_Sizes(numbered).left(13));
  EXPECT_FALSE(Load_Picture_Tables());
  QFile::remove(tmp.File("qal.vk"));
  EXPECT_FALSE(Load_Picture_Tables());
}

TEST_F(PictureFixture, PictureIndex) {
  tmp.Write("kuvqal.khk", Build_Picture_Index({{7, QStringLiteral("tj1")}, {12, QStringLiteral("tj2")}, {7, QStringLiteral("toinen")}}));
  Load_Picture_Index();
  ASSERT_EQ(Picture_Index.size(), 3);
  // Exercise 7 is listed twice. Both records stay in the index, and the lookup returns the first.
  EXPECT_EQ(Exercise_Picture_Package(7), QStringLiteral("tj1"));
  EXPECT_EQ(Exercise_Picture_Package(12), QStringLiteral("tj2"));
  EXPECT_EQ(Exercise_Picture_Package(13), QString());

  // Numbers past every integer range read as no exercise.
  QByteArray far = "99999999999999999999;P\r\n1e999;Q\r\n-1e400;R\r\n40000;S\r\n";
  // The index file is stored enciphered, so the plain text is converted in place before it is
  // written.
  platform::SalaaTeksti(far);
  tmp.Write("kuvqal.khk", far);
  Load_Picture_Index();
  ASSERT_GE(Picture_Index.size(), 3);
  // The first number exceeds 64 bits, the next two overflow a double and 40000 is above the 16-bit
  // limit of 32767. Their records are kept with number 0.
  for (const auto& e : Picture_Index) EXPECT_EQ(e.Exercise_Number, 0) << e.Package.toStdString();

  QByteArray oneLine = "5;tj5";
  platform::SalaaTeksti(oneLine);
  tmp.Write("kuvqal.khk", oneLine);
  Load_Picture_Index();
  // A single line without a line break yields no record, and the records of the previous load are
  // gone as well.
  EXPECT_TRUE(Picture_Index.isEmpty());
  EXPECT_EQ(Exercise_Picture_Package(5), QString());
}

TEST_F(PictureFixture, MissingPictureIndexEndsTheProgram) {
  // The catcher has to exist before the load: it turns the end of the program into an exception
  // that the test can expect.
  test_support::CatchProcessEnd ends;
  dialogs.Answer(MsgResult::Ok);
  EXPECT_THROW(Load_Picture_Index(), test_support::Process_Ended);
  EXPECT_EQ(ends.releases, 1);
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_TRUE(dialogs.Shown_Boxes()[0].text.contains(QStringLiteral(" puuttuu tiedosto: kuvqal.khk.")));
}

TEST_F(PictureFixture, TemporaryPicturesAreDeletedFromTheirOwnFolder) {
  // The list is global, so names left by an earlier test are dropped first.
  Temp_Picture_Files.clear();
  Delete_Temp_Pictures();  // nothing written yet
  const QString first = Next_Temp_Picture_Path();
  EXPECT_TRUE(first.endsWith(QStringLiteral("temp(0).jpg")));
  EXPECT_TRUE(first.startsWith(Temp_Picture_Folder()));
  QFile f(first);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_TRUE(Next_Temp_Picture_Path().endsWith(QStringLiteral("temp(1).jpg")));
  tmp.Write("outside.jpg", "x");
  // Three situations in one list: an existing file in the temporary folder, an existing file
  // elsewhere, and a name in the folder with no file behind it. Deleting removes the first, leaves
  // the second alone, copes with the third and empties the list.
  Temp_Picture_Files << first << tmp.File("outside.jpg") << Temp_Picture_Folder() + QStringLiteral("gone.jpg");
  Delete_Temp_Pictures();
  EXPECT_FALSE(QFileInfo::exists(first));
  EXPECT_TRUE(QFileInfo::exists(tmp.File("outside.jpg")));
  EXPECT_TRUE(Temp_Picture_Files.isEmpty());
  Delete_Temp_Pictures();
}

TEST(MemoryPic, SizesAndSurfaces) {
  cMemoryPic pic;
  EXPECT_EQ(pic.Width(), 0);
  EXPECT_EQ(pic.Height(), 0);
  // Even without a size there is a surface, so callers can draw without a null check.
  EXPECT_NE(pic.hdc(), nullptr);
  EXPECT_EQ(pic.ScaleMode(), -100);
  // Kept for comparing addresses; after EraseToSize it must not be read through.
  const QImage* old = pic.hdc();
  pic.EraseToSize(300, 300);
  EXPECT_EQ(pic.Width(), 300);
  EXPECT_NE(pic.hdc(), old);
  EXPECT_EQ(pic.hdc()->size(), QSize(300, 300));
  EXPECT_EQ(pic.hBitmap(), 24);
  pic.LoadPicture(QStringLiteral("/nonexistent/x.bmp"), false);
  // A failed file load drops the previous 300 x 300 picture instead of keeping it.
  EXPECT_EQ(pic.Width(), 0);
  EXPECT_EQ(pic.Height(), 0);
  pic.EraseToSize(1 << 20, 10);  // a damaged size fails like a failed creation
  EXPECT_EQ(pic.hBitmap(), 0);
  // After the refused width of 1048576 a 1 x 1 surface remains, so hdc still points to an image
  // while hBitmap reports 0.
  EXPECT_EQ(pic.hdc()->size(), QSize(1, 1));

  std::unique_ptr<cMemoryPic> global;
  // Memory_Pic creates the object when the pointer is empty and returns it, so the first use needs
  // no separate set-up.
  Memory_Pic(global).EraseToSize(2, 2);
  EXPECT_EQ(global->Width(), 2);
  global.reset();
}

TEST(MemoryPic, LoadsBmpFiles) {
  test_support::TempFolder tmp;
  tmp.Write("a.bmp", Encode(Halves(6, 4, Qt::red, Qt::blue), "BMP"));
  cMemoryPic pic;
  pic.LoadPicture(tmp.File("a.bmp"), false);
  EXPECT_EQ(pic.Width(), 6);
  // BMP is lossless, so opposite corners are compared with tolerance 0.
  EXPECT_TRUE(Near(pic.hdc()->pixel(0, 0), Qt::red, 0));
  EXPECT_TRUE(Near(pic.hdc()->pixel(5, 3), Qt::blue, 0));
}

// A course copied with other letter cases keeps its pictures: the package and
// the picture tables are found whatever case the disk gives their names.
TEST_F(PictureFixture, PackagesAndTablesAreFoundWhateverTheLetterCase) {
  const QString onDisk = Write_Package(QStringLiteral("PIN.KIZ"), {{QStringLiteral("x.jpg"), Encode(Solid(12, 8, Qt::red), "JPEG")}});
  // Cuts off the seven characters of PIN.KIZ and appends the same name in other letter cases.
  const QString asked = onDisk.left(onDisk.size() - 7) + QStringLiteral("Pin.kiz");
  // Stops the test on a disk that ignores letter case, where the load would succeed without the
  // search being tested.
  ASSERT_FALSE(QFileInfo::exists(asked));
  cMemoryPic pic;
  Load_Package_Picture(pic, asked, 1, QString(), 1, 0);
  EXPECT_EQ(pic.Width(), 12);
  EXPECT_TRUE(Near(pic.hdc()->pixel(2, 2), Qt::red));
  EXPECT_TRUE(dialogs.Texts().isEmpty());
}
