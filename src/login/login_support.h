#pragma once
// The login window's pictures and the steps it shares with the program core:
// the stored login pictures of the tool window, the face of a picture button,
// the chosen learner's options and the default look packages.
#include <QHash>
#include <QSize>
#include <QString>

#include <cstdint>

class QIcon;
class QImage;
class QWidget;
namespace platform {
class PictureBox;
}

// The look packages in force: button bar first, exercise theme second, the
// menu background fourth. The login copies it aside around a reload of a
// learner's options.
struct Look_Packages {
  QString Bar_Look_Package;
  QString Background_Look_Package;
  QString Reserved;
  QString Menu_Background_Package;
  bool operator==(const Look_Packages&) const = default;
};
inline Look_Packages Current_Look_Packages;

// Picture_Folder + "L" + Product_Code + ".KIZ".
QString Login_Package_Path();
// Picture_Folder + "pin.kiz": the faces of the course buttons.
QString Button_Surface_Package_Path();

// The tag by which the face routine finds a picture button's pictures.
QString Picture_Tag(const QWidget* widget);
void Set_Picture_Tag(QWidget* widget, const QString& tag);

// The name of a login picture: the tag's pictures with index 0 "_a.jpg",
// 1 "_b.jpg", 2 "_c.jpg"; empty for an unknown tag.
QString Login_Picture_Name(const QString& tag, int index);
// What the background and the panel stores hold, and the tool window's icon.
QImage Login_Background_Picture();
QImage Login_Frame_Picture();
QIcon Tool_Window_Icon();

// Tags every login picture store of frmNappikuvat with its picture name and
// loads it from the login package, stretched to the store.
void Load_Login_Skin();
// The skin's pictures that a load stretches to another size than their own,
// by lowered name, with that size: the background, stretched to the screen.
QHash<QString, QSize> Login_Skin_Stretched_Sizes();
// Empties every login picture store.
void Release_Login_Skin();
// Shows one stored face on a login picture button, chosen by its tag: face 1
// pressed ("_b"), 2 normal ("_a", for the level buttons "_c"), anything else
// disabled ("_c", for the level and tab buttons "_a"). An unknown tag empties it.
void Set_Login_Button_Face(platform::PictureBox* button, std::int32_t face);
// Loads the learner's data and shows the lightened-backgrounds choice and the
// learner's course on the login window; a learner without a course gets 3.
void Show_Learner_Options();
// 1: the button bar "bliukusin.ppz"; 2: the exercise theme "taustat.ptz";
// any other kind changes nothing. The name is not read.
void Select_Background_Packages(std::int16_t kind, const QString& name);
