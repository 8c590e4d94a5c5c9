#include "content/text_object_binding.h"
#include "core/package_file_names.h"
#include "content/package_writer.h"
#include "content/text_pictures.h"
#include "core/program_settings.h"
#include "platform/text_control.h"
#include "platform/vb_array.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using platform::TextControl;

namespace {

struct ObjectEntry {
  std::int32_t Window = 0;
  QString Object_Name;
  QString Picture_Name;
};

QByteArray Jpeg() {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::yellow);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes;
}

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
