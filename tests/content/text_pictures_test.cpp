#include "content/text_object_binding.h"
#include "core/package_file_names.h"
#include "content/package_pictures.h"
#include "content/package_writer.h"
#include "content/text_pictures.h"
#include "core/program_settings.h"
#include "platform/text_control.h"
#include "platform/vb_array.h"
#include "support/fakes.h"
#include "support/temp_folder.h"
#include "support/picture_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

using platform::TextControl;

namespace {

struct ObjectEntry {
  std::int32_t Window = 0;
  QString Object_Name;
  QString Picture_Name;
};

QByteArray Jpeg() { return test_support::Solid_Picture_File(8, 6, Qt::yellow, "JPEG"); }

}  // namespace

TEST(TextObjects, BoundByOrderAndNameWhereTheKindIsZero) {
  TextControl t;
  t.Load("{\\rtf1 {\\object{\\*\\objname Talo}}{\\object\\lumkind1{\\*\\objname Puu}}{\\object{\\*\\objname puu}}"
         "{\\object{\\*\\objname Muu}}}");
  platform::VbArray<ObjectEntry> table(0, 3);
  table[0] = {0, "talo", "kuva1"};
  table[1] = {0, "PUU", "kuva2"};
  table[2] = {0, "Puu", "kuva3"};  // the second of a name gets nothing
  table[3] = {0, "Ei ole", "kuva4"};
  Bind_Text_Objects(t, table);
  const int first = t.ObjectNext(0, 0), second = t.ObjectNext(0, first), third = t.ObjectNext(0, second);
  EXPECT_EQ(table[0].Window, first);
  EXPECT_EQ(table[1].Window, third);  // the object of kind 1 is passed over
  EXPECT_EQ(table[2].Window, 0);
  EXPECT_EQ(table[3].Window, 0);

  // An empty table and a text without objects change nothing.
  platform::VbArray<ObjectEntry> empty(0, 0);
  empty[0].Object_Name = "talo";
  Bind_Text_Objects(t, empty);
  EXPECT_EQ(empty[0].Window, 0);
  TextControl plain;
  plain.Load("{\\rtf1 no objects}");
  Bind_Text_Objects(plain, table);
  EXPECT_EQ(table[0].Window, first);
}

TEST(TextPictures, PictureByNameOrNumberGoesIntoTheCurrentObject) {
  test_support::TempFolder folder;
  folder.Write("VJqal.KIZ", Build_Package(QVector<Package_Source_Entry>{{"kuvat\\0007.jpg", Jpeg()}, {"kuvat\\talo.jpg", Jpeg()}}));
  Product_Code = "qal";
  Package_File_Names.insert("VJqal.KIZ", folder.File("VJqal.KIZ"));
  test_support::ScriptedDialogs dialogs;

  TextControl t;
  t.Load("{\\rtf1 {\\object{\\*\\objname a}}{\\object{\\*\\objname b}}}");
  t.SetObjectCurrent(t.ObjectNext(0, 0));
  std::int32_t selector = 1;
  std::int16_t index = 0;
  QString name = "WP7", package;
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, package, t), -1);
  EXPECT_EQ(name, "0007");
  EXPECT_EQ(index, 1);
  EXPECT_EQ(t.ObjectSize(), QSize(8, 6));
  // The last name of the list, which ends without a line feed, is found too;
  // so it is in a list that ends with one.
  index = 0;
  name = "Talo";
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, package, t), -1);
  EXPECT_EQ(index, 2);
  const QString endsWithLf = folder.File("lf.KIZ");
  folder.Write("lf.KIZ", Build_Package_Raw({1}, "kuvat\\talo.jpg;1\n", Jpeg()));
  index = 0;
  QString lfPackage = endsWithLf;
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, lfPackage, t), -1);
  EXPECT_EQ(index, 1);
  ASSERT_TRUE(dialogs.Shown_Boxes().empty());

  // A name that is not in the package asks whether to tell of more; No silences it.
  dialogs.Answer(platform::MsgResult::No);
  index = 0;
  name = "Kissa";
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, package, t), 0);
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_TRUE(dialogs.Shown_Boxes()[0].text.startsWith("Kuvanlatausvirhe paketista: \r\nVJqal.KIZ\r\n("));
  EXPECT_EQ(dialogs.Shown_Boxes()[0].title, "Virhe!");
  index = 0;
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, package, t), 0);
  EXPECT_EQ(dialogs.Shown_Boxes().size(), 1u);

  // A missing package is silent; so is an entry the package does not have.
  QString missing = folder.File("ei.KIZ");
  index = 2;
  name.clear();
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, missing, t), 0);
  index = 9;
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, package, t), 0);

  // The package is found whatever letter case the copied course gave it.
  QString otherCase = folder.File("vjQAL.kiz");
  index = 2;
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, otherCase, t), -1);
  Package_File_Names.remove("VJqal.KIZ");
  Picture_Messages_Off = 0;
}

namespace {

QByteArray Bmp(int w, int h) { return test_support::Solid_Picture_File(w, h, Qt::blue, "BMP"); }

// A text control whose error event is taken as the screens take it.
struct Filtered_Text {
  Filtered_Text() {
    QObject::connect(&t, &TextControl::Error, [](int number, const QString&, bool& handled) {
      if (number == 57) handled = true, Picture_Filter_Error = -1;
    });
    t.Load("{\\rtf1 {\\object{\\*\\objname a}}{\\object{\\*\\objname b}}{\\object{\\*\\objname c}}}");
  }
  ~Filtered_Text() {
    Picture_Filter_Error = 0;
    Text_View_Busy = 0;
    Delete_Temp_Pictures();
    Named_Picture_Sizes = {};
    Numbered_Picture_Sizes = {};
  }
  TextControl t;
};

}  // namespace

// A picture the control refuses as bytes reaches it through a temporary file of
// the program's own, sized from the size tables; the files go with the exercise.
TEST(TextPictures, PictureTheControlRefusesGoesThroughATemporaryFile) {
  test_support::TempFolder folder;
  folder.Write("VJqal.KIZ", Build_Package(QVector<Package_Source_Entry>{
                                {"kuvat\\0007.jpg", Bmp(8, 6)}, {"kuvat\\talo.jpg", Jpeg()}, {"kuvat\\puu.jpg", Jpeg()},
                                {"kuvat\\vene.jpg", Jpeg()}}));
  Product_Code = "qal";
  Package_File_Names.insert("VJqal.KIZ", folder.File("VJqal.KIZ"));
  test_support::ScriptedDialogs dialogs;
  Filtered_Text text;
  TextControl& t = text.t;
  Named_Picture_Sizes.ReDim(0, 1);
  Named_Picture_Sizes[0] = {"0007.jpg", 16, 12};
  Named_Picture_Sizes[1] = {"talo.jpg", 24, 18};
  Numbered_Picture_Sizes.ReDim(0, 3);
  Numbered_Picture_Sizes[3] = {40, 30};
  std::int32_t selector = 1;
  QString package;

  // Still no filter error: a good picture goes in directly, no file is written.
  t.SetObjectCurrent(t.ObjectNext(0, 0));
  std::int16_t index = 0;
  QString name = "talo";
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, package, t), -1);
  EXPECT_TRUE(Temp_Picture_Files.isEmpty());
  EXPECT_TRUE(t.ObjectPictureFile().isEmpty());

  // The direct path refuses the bitmap: it comes through "temp(0).jpg", at the table's size.
  index = 0;
  name = "WP7";
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, package, t), -1);
  EXPECT_EQ(Picture_Filter_Error, -1);
  EXPECT_EQ(Text_View_Busy, 0);
  ASSERT_EQ(Temp_Picture_Files.size(), 1);
  EXPECT_EQ(Temp_Picture_Files[0], Temp_Picture_Folder() + "temp(0).jpg");
  EXPECT_EQ(t.ObjectPictureFile(), Temp_Picture_Files[0]);
  EXPECT_EQ(t.ObjectSize(), QSize(16, 12));
  // The folder is the program's own, for its owner only.
  EXPECT_FALSE(Temp_Picture_Folder().startsWith(QDir::tempPath() + "/temp("));
  EXPECT_EQ(QFileInfo(Temp_Picture_Folder()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup |
                                                               QFile::WriteGroup), QFile::Permissions());

  // Later pictures follow the same road, numbered on; a numbered picture is sized by its row.
  t.SetObjectCurrent(t.ObjectNext(0, t.ObjectNext(0, 0)));
  index = 3;
  name.clear();
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, package, t), -1);
  ASSERT_EQ(Temp_Picture_Files.size(), 2);
  EXPECT_TRUE(Temp_Picture_Files[1].endsWith("temp(1).jpg"));
  EXPECT_EQ(t.ObjectSize(), QSize(40, 30));
  // What the text holds is written out and read back with its picture.
  TextControl copy;
  copy.Load(t.Save());
  copy.SetObjectCurrent(copy.ObjectNext(0, copy.ObjectNext(0, 0)));
  EXPECT_EQ(copy.ObjectSize(), QSize(40, 30));

  // A picture without a size row fails quietly five more times, then the learner
  // is asked, the wait window hidden first; No gives up and leaves no file.
  int hidden = 0;
  const Text_Picture_Seams old = Set_Text_Picture_Seams({[&] { ++hidden; }});
  dialogs.Answer(platform::MsgResult::No);
  index = 0;
  name = "puu";
  EXPECT_EQ(Load_Package_Picture_To_Text(selector, index, name, package, t), 0);
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_TRUE(dialogs.Shown_Boxes()[0].text.startsWith("Kuvanlatauksessa on tapahtunut virhe:\r\n"));
  EXPECT_TRUE(dialogs.Shown_Boxes()[0].text.endsWith("\r\n\r\nYritetäänkö uudestaan?"));
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(Text_View_Busy, -1);  // a failed fallback keeps it, as the screen's events wait on it
  EXPECT_EQ(Temp_Picture_Files.size(), 2);
  EXPECT_EQ(QDir(Temp_Picture_Folder()).entryList(QDir::Files).size(), 2);
  Set_Text_Picture_Seams(old);

  // After the exercise the files are gone.
  const QStringList files = Temp_Picture_Files;
  Delete_Temp_Pictures();
  for (const QString& f : files) EXPECT_FALSE(QFileInfo::exists(f));
  Package_File_Names.remove("VJqal.KIZ");
}
