/*
 * Names, loads and hands out the pictures of the login window. One table ties each button tag to a
 * file name prefix and to three stores in frmNappikuvat, and naming, loading, face choice and
 * release all walk that table. Load_Login_Skin has to run before a face or a background is asked
 * for, since those routines only pass on what the stores hold. The look package routine at the end
 * stands apart: it sets names and paths and loads nothing.
 */
#include "login/login_support.h"

#include "core/package_file_names.h"
#include "content/package_pictures.h"
#include "content/sound_queue.h"
#include "core/program_settings.h"
#include "platform/picture_box.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QVariant>


namespace {

using Faces = frmNappikuvat::Face_Stores;

struct Face_Set {
  // Must be lower case: Set_Login_Button_Face lowers the button's tag before it compares, while
  // Login_Picture_Name compares exactly.
  const char* tag;     // the button's tag
  const char* prefix;  // the pictures' names before "_a.jpg"
  // A member pointer, so the table stays constant and the stores are reached through the instance
  // at the time of use.
  Faces frmNappikuvat::* stores;
};

// Tag and prefix may differ: "skini" with index 0 gives "olemus_a.jpg". A button whose tag has no
// row here gets an empty picture name, and setting its face clears it.
const Face_Set Face_Sets[] = {
    {"ok", "ok", &frmNappikuvat::PicLogin_OK},
    {"peruuta", "peruuta", &frmNappikuvat::PicLogin_Peruuta},
    {"uusi", "uusi", &frmNappikuvat::PicLogin_Uusi},
    {"muuta", "muuta", &frmNappikuvat::PicLogin_Muuta},
    {"skini", "olemus", &frmNappikuvat::PicLogin_Olemus},
    {"lopeta", "lopeta", &frmNappikuvat::PicLogin_Lopeta},
    {"taso1", "taso1", &frmNappikuvat::PicLogin_TasoA},
    {"taso2", "taso2", &frmNappikuvat::PicLogin_TasoK},
    {"taso3", "taso3", &frmNappikuvat::PicLogin_TasoE},
    {"valinta1", "valinta1", &frmNappikuvat::PicOlemus_TabValikkokuva},
    {"valinta2", "valinta2", &frmNappikuvat::PicOlemus_TabPainikepalkki},
    {"valinta3", "valinta3", &frmNappikuvat::PicOlemus_TabHarjoitusteema},
};

// The stores take the size of what they are shown on.
constexpr int Button_Width_Tw = 975, Button_Height_Tw = 375;
constexpr int Tab_Width_Tw = 1575;  // the look chooser's tabs are wider than the buttons
constexpr int Panel_Width_Tw = 5850, Panel_Height_Tw = 3210;

// Takes the file name from the store's own tag, so the tag must be set before this is called.
void Load_Store(platform::PictureBox* store) {
  Load_Package_Picture(store, Login_Package_Path(), 0, Picture_Tag(store), 1, -1);
}

}  // namespace

QString Login_Picture_Name(const QString& tag, int index) {
  static const char* const Endings[] = {"_a.jpg", "_b.jpg", "_c.jpg"};
  for (const Face_Set& set : Face_Sets)
    if (tag == QLatin1String(set.tag) && index >= 0 && index <= 2)
      return QString::fromLatin1(set.prefix) + QString::fromLatin1(Endings[index]);
  return {};
}

QImage Login_Background_Picture() { return frmNappikuvat::Instance().PicLogin_Tausta->Picture(); }
QImage Login_Frame_Picture() { return frmNappikuvat::Instance().PicLogin_Kehys->Picture(); }
QIcon Tool_Window_Icon() { return frmNappikuvat::Instance().windowIcon(); }

namespace {

QString Background_Name() { return QStringLiteral("kir_vup_") + Program_Level_Text + QStringLiteral(".jpg"); }

// The background store covers the screen.
QSize Background_Store_Size() {
  // Without a screen a fixed size stands in, so the store never gets an empty size from here.
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(800, 600);
}

}  // namespace

QHash<QString, QSize> Login_Skin_Stretched_Sizes() {
  // A store sized to w x h pixels draws on w x h; a load that finds another
  // size decodes the picture itself.
  return {{Background_Name().toLower(), Background_Store_Size()}};
}

void Load_Login_Skin() {
  frmNappikuvat& w = frmNappikuvat::Instance();
  Set_Picture_Tag(w.PicLogin_Tausta, Background_Name());
  Set_Picture_Tag(w.PicLogin_Kehys, QStringLiteral("kehystausta.jpg"));
  for (const Face_Set& set : Face_Sets)
    for (int i = 0; i < 3; ++i)
      Set_Picture_Tag((w.*set.stores)[i], Login_Picture_Name(QLatin1String(set.tag), i));

  // Sizes are set before the loads, because each load stretches its picture to the size the store
  // has at that moment.
  const QSize background = Background_Store_Size();
  w.PicLogin_Tausta->Set_Pixel_Size(background.width(), background.height());
  w.PicLogin_Kehys->Move_Twips(0, 0, Panel_Width_Tw, Panel_Height_Tw);
  Load_Store(w.PicLogin_Tausta);
  Load_Store(w.PicLogin_Kehys);
  for (const Face_Set& set : Face_Sets)
    for (platform::PictureBox* store : w.*set.stores) {
      const bool tab = QLatin1String(set.tag).startsWith(QLatin1String("valinta"));
      store->Move_Twips(0, 0, tab ? Tab_Width_Tw : Button_Width_Tw, Button_Height_Tw);
      Load_Store(store);
    }
}

void Release_Login_Skin() {
  frmNappikuvat& w = frmNappikuvat::Instance();
  w.PicLogin_Tausta->Clear_Picture();
  w.PicLogin_Kehys->Clear_Picture();
  for (const Face_Set& set : Face_Sets)
    for (platform::PictureBox* store : w.*set.stores) store->Clear_Picture();
}

void Set_Login_Button_Face(platform::PictureBox* button, std::int32_t face) {
  if (!button) return;
  const QString tag = Picture_Tag(button).toLower();
  for (const Face_Set& set : Face_Sets) {
    if (tag != QLatin1String(set.tag)) continue;
    const bool level = tag.startsWith(QLatin1String("taso"));
    const bool tab = tag.startsWith(QLatin1String("valinta"));
    // The index picks "_a", "_b" or "_c". Face 2 on "ok" takes 0, "ok_a.jpg", but on "taso2" it
    // takes 2, "taso2_c.jpg"; face 3 on "ok" takes 2 and on "taso2" 0.
    int index;
    if (face == 1) index = 1;
    else if (face == 2) index = level ? 2 : 0;
    else index = (level || tab) ? 0 : 2;
    button->Set_Picture((frmNappikuvat::Instance().*set.stores)[index]->Picture());
    return;
  }
  button->Clear_Picture();
}

void Select_Background_Packages(std::int16_t kind, const QString& /*name*/) {
  if (kind == 1) {
    // Name and full path are set together, so that the two always speak of one package.
    Current_Look_Packages.Bar_Look_Package = QStringLiteral("bliukusin.ppz");
    Bar_Look_Package_Path = Picture_Folder + Current_Look_Packages.Bar_Look_Package;
  } else if (kind == 2) {
    Current_Look_Packages.Background_Look_Package = QStringLiteral("taustat.ptz");
    Background_Look_Package_Path = Picture_Folder + Current_Look_Packages.Background_Look_Package;
  }
}
