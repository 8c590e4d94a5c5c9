#pragma once
// The fonts the windows are laid out for (Tahoma, MS Sans Serif, Arial, Times
// New Roman, Courier New, Comic Sans MS), each mapped to a present font with
// the same metrics where Debian has one: Tahoma from fonts-wine, Arial, Times
// New Roman and Courier New from fonts-liberation2. The rest go to DejaVu, so
// no name is left to what a machine's fontconfig happens to pick.
#include <QByteArray>
#include <QString>

#include <string>

#include <fontconfig/fontconfig.h>

namespace platform {

// Loads the fonts that sit outside fontconfig's folders and sets the
// substitutions; once, on the GUI thread, before the first text is measured
// or drawn. Safe to call again.
void Install_Program_Fonts();

// The machine's fontconfig configuration (the file named, or the one
// fontconfig itself reads when none is) holding only the scalable fonts of the
// families the program maps, whatever other fonts the machine's own rules
// accept (those are left out of it; its rejections stay). A desktop may install thousands of fonts; Qt's
// font database, its matching and its fallbacks would work through all of
// them at every start, though the program draws in none of the others. When
// none of the mapped families is present, the whole configuration. Null when
// the configuration cannot be read. The caller owns it (FcConfigDestroy).
FcConfig* Program_Font_Configuration(const QByteArray& file = {});
// What a start found of the machine's fonts, for the next start.
struct Font_Start_Guess {
  std::string rules;    // the font folders and selection rules the machine's files say
  std::string folders;  // what reading the fonts by them looked at (font_folder_record.h)
};
// The same, with a guess (what the last start found): the installed fonts are
// read by it while the machine's files are read, from only the folders that
// held the program's fonts while every folder read stands as it did, and read
// again where the files now say otherwise. found, when given, gets what the
// files say and what reading by them looked at (the rules left empty when the
// files cannot be read). The start keeps both in the user's cache folder for
// the next start.
FcConfig* Program_Font_Configuration(const QByteArray& file, const Font_Start_Guess& guess, Font_Start_Guess* found);

// Starts making that configuration fontconfig's current one, on a thread of
// its own; called first thing in the program, before the application object,
// so that the reading goes on while the application object is made. The
// registration below waits for it, before Qt's font database first fills.
void Read_Font_Configuration_Ahead();

// The same, waited for: for a program whose first text may come before the
// registration (a test program).
void Read_Font_Configuration();

// Its part that may run on any thread, once: the font files registered and
// the present families looked up. A caller that comes while another thread
// is at it waits for it. The start-up does it on the worker that fills the
// font database, while the program reads its settings.
void Register_Program_Font_Files();

// The family that text asked in the named font is drawn in.
QString Drawn_Family(const QString& family);

// True for a family the program lays its windows out for, or one that draws
// such a family: text measured in it is measured in that font alone, without
// a search of every installed font for characters it lacks.
bool Is_Program_Face(const QString& family);

}  // namespace platform
