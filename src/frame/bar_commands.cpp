/*
 * Carries out the commands of the button bar. A command either reaches the active screen by name,
 * through Screen_Method_Of and Call_Screen_Method, or runs a routine here that opens a window,
 * records sound or switches the test mode. The windows are held as replaceable functions in one
 * shared set. Most window commands pass through Run_Window_Over_Screen, which changes the bar's
 * preset before the window and chooses it again from Inside_Exercise afterwards.
 */
#include "frame/bar_commands.h"

#include "content/voice_recording.h"
#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "core/exercise_screens.h"
#include "frame/bar_drawing.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/manual_window.h"
#include "frame/window_kinds.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QMetaMethod>

namespace {

Bar_Command_Windows Default_Windows() {
  Bar_Command_Windows w;
  return w;
}

// The set is built on first use, so callers do not depend on the initialisation order of globals
// in other files.
Bar_Command_Windows& Windows() {
  static Bar_Command_Windows windows = Default_Windows();
  return windows;
}

// Calling an empty std::function throws, so a window that was never set makes its command do
// nothing.
void Run(const std::function<void()>& f) {
  if (f) f();
}

void Restore_Preset() {
  if (Inside_Exercise) Bar_State.Harjoitus();
  else Bar_State.Päävalikko();
}

// The form is looked up anew on each call, since the active one may have changed while a window
// was open. A form without a button bar is left alone.
void Draw_Active() {
  QWidget* form = Active_Exercise_Form();
  if (form && form->findChild<QWidget*>(QString::fromLatin1(Button_Bar_Name))) Bar_State.Piirrä(*form);
}

}  // namespace

Bar_Command_Windows& Current_Bar_Command_Windows() { return Windows(); }

// Replaces the whole set and hands back the previous one, so a caller can restore it later.
// Entries left empty do not fall back on the old ones.
Bar_Command_Windows Set_Bar_Command_Windows(Bar_Command_Windows windows) {
  Bar_Command_Windows old = std::move(Windows());
  Windows() = std::move(windows);
  return old;
}

QByteArray Screen_Method_Of(const QString& commandName) {
  // moc takes no letters beyond ASCII, so the screens' methods carry the command
  // names transliterated; the bar asks for them by their own names.
  static const struct {
    const char16_t* command;
    const char* method;
  } table[] = {
      {u"ppPalaa", "ppPalaa"},
      {u"ppPoistu", "ppPoistu"},
      {u"ppExit", "ppExit"},
      {u"ppSanakirja", "ppSanakirja"},
      {u"ppApunäyttö", "ppApunaytto"},
      {u"ppKuuntelu", "ppKuuntelu"},
      {u"ppTulosta", "ppTulosta"},
      {u"ppEdellinenharjoitus", "ppEdellinenharjoitus"},
      {u"ppSeuraavaharjoitus", "ppSeuraavaharjoitus"},
      {u"Skaalaa_AukkoNäyttö", "Skaalaa_AukkoNaytto"},
  };
  for (const auto& row : table)
    if (commandName == QStringView(row.command)) return QByteArray(row.method);
  // An empty result marks a name that is no screen command; Call_Screen_Method then returns false.
  return {};
}

bool Call_Screen_Method(QWidget& form, const QString& commandName) {
  const QByteArray method = Screen_Method_Of(commandName);
  if (method.isEmpty()) return false;
  const QMetaObject* meta = form.metaObject();
  // Only a method without parameters that moc knows, such as a Q_INVOKABLE one, is found:
  // ppApunäyttö is sought as "ppApunaytto()".
  const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(method + "()").constData());
  // A screen offers only the commands of the buttons it shows.
  if (index < 0) return false;
  return meta->method(index).invoke(&form, Qt::DirectConnection);
}

void Run_Window_Over_Screen(const std::function<void()>& window) {
  // Declared first, so it is destroyed last, after the final redraw.
  const Keys_Given_Back keys;
  Bar_State.Tyhjä();
  Draw_Active();
  window();
  Restore_Preset();
  Draw_Active();
}

void Clear_Info_Line() {
  if (Inside_Exercise) return;
  // The state is reset even when the menu is not loaded; only the drawing needs the menu.
  Status_Caret_Position = 0;
  Status_Caret_Visible = -1;
  Status_Text.clear();
  if (QWidget* menu = Loaded_Exercise_Screen(QStringLiteral("frmPäävalikko"))) Draw_Status_Row(*menu);
}

void Screen_Help_Command() {
  Run_Window_Over_Screen([] { Run(Windows().screen_help); });
}

void Record_Command() {
  // The button turns into stop whether or not the device took the recording.
  Start_Recording();
  Bar_State.Rec_Stop();
}

void Stop_Command() {
  Stop_Recording();
  Bar_State.Rec_Rec();
}

void Play_Command() { Play_Recording(); }

void Stop_Play_Command() {}

void Report_Command() {
  Run_Window_Over_Screen([] { Run(Windows().report); });
}

void Program_Info_Command() {
  Run_Window_Over_Screen([] { Run(Windows().program_info); });
}

void Settings_Command() {
  Run_Window_Over_Screen([] { Run(Windows().settings); });
}

QString Manual_Path() {
  // The course keeps its manual beside its ini file; an older installation
  // may keep it in its data folder or beside the program.
  const QString iniFolder = Ini_Path.left(Ini_Path.lastIndexOf(u'/') + 1);
  const QStringList folders = {iniFolder, Data_Folder, Program_Folder};
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    const QString path = platform::Resolve_Path_Case(folder + Manual_File_Name);
    if (QFileInfo(path).isFile()) return path;
  }
  // Nothing was found, so the path returned names a file that was not there; callers must not take
  // it as proof of a manual.
  return (iniFolder.isEmpty() ? Program_Folder : iniFolder) + Manual_File_Name;
}

void Manual_Command() { Show_Manual(Manual_Path()); }

QString Special_Characters_Text() {
  return QStringLiteral(
      "Aksenttimerkit saa painamalla ensin haluttua aksentti-näppäintä\r\n"
      "ja sen jälkeen kirjainta, johon aksentti halutaan.\r\n"
      "\r\n"
      "Esim. sanaa kafé kirjoitettaessa é-kirjain saadaan painamalla ensin askelpalauttimen\r\n"
      "vasemmalla puolella olevaa aksenttinäppäintä ja sen jälkeen painamalla e-näppäintä.");
}

void Special_Characters_Command() {
  Run_Window_Over_Screen([] {
    platform::Message_Box(Special_Characters_Text(), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                          QStringLiteral("Erikoismerkit"));
  });
}

void Practice_Mode_Notice() {
  // The mode changes before the notice appears, so it already holds while the message is shown.
  Test_Mode = 0;
  platform::Message_Box(
      QStringLiteral("Olet nyt ohjelman harjoitustilassa, apukeinojen käyttö harjoituksissa on taas mahdollista."),
      platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Harjoitus-/testitila"));
}

void Test_Mode_Notice() {
  Test_Mode = -1;
  platform::Message_Box(
      QStringLiteral("Olet nyt ohjelman testitilassa, apukeinojen käyttö harjoituksissa ei ole mahdollista."),
      platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Harjoitus-/testitila"));
}

void About_Command() {
  // No redraw of its own: the release of the caption button draws the caption bar.
  Bar_State.Tyhjä();
  Run(Windows().about);
  Restore_Preset();
}
