#include "app/start_window.h"

#include "content/clip_tables.h"
#include "content/jpeg_decode_ahead.h"
#include "core/package_file_names.h"
#include "content/package_pictures.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/general_routines.h"
#include "core/look_lists.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "app/start_up_probe.h"
#include "app/status_lines_label.h"
#include "core/text_files.h"
#include "dictionary/dictionary_data.h"
#include "exercise/final_feedback.h"
#include "exercise/scoring.h"
#include "frame/window_kinds.h"
#include "login/login_support.h"
#include "login/login_window.h"
#include "core/menu_data.h"
#include "platform/program_fonts.h"
#include "platform/text_measure.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace {

const QString Crlf = QStringLiteral("\r\n");

template <class Label = QLabel>
Label* Make_Label(QWidget* parent, const char* name, int pointSize, bool bold) {
  auto* label = new Label(parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  Splash_Label_Look(*label);
  return label;
}

}  // namespace

void Splash_Label_Look(QLabel& label) {
  // A palette, not a style sheet: a style sheet brings its own style to the
  // window and polishes each label with it before the first paint.
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, QColor(0x10, 0x20, 0x40));
  label.setPalette(palette);
  label.setAutoFillBackground(false);
}

frmKaynnistys::frmKaynnistys() {
  setObjectName(QStringLiteral("frmKäynnistys"));
  setWindowTitle(Product_Title);
  Own_Frame_Window(*this);
  setFixedSize(Start_Window_Width, Start_Window_Height);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());

  lbIlmoitus = Make_Label(this, "lbIlmoitus", 16, true);
  lbIlmoitus->setAlignment(Qt::AlignCenter);
  lbIlmoitus->setWordWrap(true);
  lbIlmoitus->setGeometry(40, 40, width() - 80, 90);
  lbInfo = Make_Label<Status_Lines_Label>(this, "lbInfo", 10, false);
  // Drawn in the face its line height is measured in (the program's texts,
  // which the face holds): one face loaded for both, not two.
  QFont status = lbInfo->font();
  status.setStyleStrategy(QFont::StyleStrategy(status.styleStrategy() | QFont::NoFontMerging));
  lbInfo->setFont(status);
  lbInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbInfo->setGeometry(40, height() - 150, width() - 80, 100);
  lbVersio = Make_Label(this, "lbVersio", 8, false);
  lbVersio->setGeometry(40, height() - 36, width() - 80, 20);
}

QString Start_Package_Path() { return Package_File_Path(QStringLiteral("S") + Product_Code + QStringLiteral(".KIZ")); }

namespace {

// The start picture is stretched to the window through the tool window's
// scratch store, sized to the window.
QHash<QString, QSize> Start_Picture_Stretched_Size() {
  return {{QStringLiteral("starttausta.jpg"), QSize(Start_Window_Width, Start_Window_Height)}};
}

}  // namespace

void Decode_Start_Pictures_Ahead() {
  // This window's picture is decoded while the program reads its settings, the
  // login window's skin while this window reads the tables.
  Decode_Package_Jpegs_Ahead(Start_Package_Path(), Start_Picture_Stretched_Size());
  Decode_Package_Jpegs_Ahead(Login_Package_Path(), Login_Skin_Stretched_Sizes());
}

void frmKaynnistys::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (Picture.isNull()) p.fillRect(rect(), QColor(0xF0, 0xF8, 0xFF));
  else p.drawImage(rect(), Picture);
}

// The label's font stays: its line height is measured once.
void frmKaynnistys::Measure_Status_Line() {
  if (lineHeight_ == 0)
    lineHeight_ = platform::Current_Text_Measure().Label_Size(QStringLiteral("Ag"), lbInfo->font(), 0).height();
}

void frmKaynnistys::Show_Start_Status(const QString& text) {
  info_ += Crlf + text;
  Measure_Status_Line();
  const int lineHeight = lineHeight_;
  const int lines = static_cast<int>(info_.count(Crlf)) + 1;
  if (lines * lineHeight > lbInfo->height() && info_.contains(Crlf)) info_ = info_.mid(info_.indexOf(Crlf) + 2);
  QString shown = info_;
  shown.replace(Crlf, QStringLiteral("\n"));
  lbInfo->setText(shown);
}

void frmKaynnistys::Status(const QString& text) {
  Start_Up_Probe_Mark(text);
  Show_Start_Status(text);
  // One pass of the event processing, so that the line is painted before its load.
  // Only the status label changed: the rest of the window keeps its pixels.
  if (isVisible()) lbInfo->repaint();
  QCoreApplication::processEvents();
}

void frmKaynnistys::Form_Load() {
  lbVersio->setText(Version_Text);
  lbIlmoitus->setText(Fixed_Notice_Line());

  // Before the first text is measured or drawn: the layouts are measured in the
  // fonts they were drawn for. The font database fills on a worker meanwhile.
  platform::Install_Program_Fonts();
  // The labels' faces are loaded while the start picture is still being
  // decoded, before the picture is waited for.
  for (QLabel* label : {lbIlmoitus, lbVersio}) QFontMetrics(label->font()).height();
  Measure_Status_Line();

  frmNappikuvat& tools = frmNappikuvat::Instance();
  tools.PictureTMP->Set_Pixel_Size(width(), height());
  Load_Package_Picture(tools.PictureTMP, Start_Package_Path(), 0,
                       QStringLiteral("StartTausta.jpg"), 1, -1);
  Picture = tools.PictureTMP->Image();  // shared until the store is drawn on again

  show();
  repaint();
  Start_Up_Probe_Mark(QStringLiteral("splash shown"));

  Status(QStringLiteral("Ladataan valikkotietokanta..."));
  Load_Course_Sections();
  Status(QStringLiteral("Ladataan harjoitustietokanta..."));
  Load_Exercise_List();
  Status(QStringLiteral("Alustetaan sanakirja..."));
  Load_Excluded_Words();
  Load_Alphabet();
  Status(QStringLiteral("Ladataan sanakirja..."));
  Load_Word_Index();
  Status(QStringLiteral("Ladataan vieraskielen sanakirja..."));
  Start_Loading_Foreign_Words();
  Load_Sound_Clip_Tables(1);
  Status(QStringLiteral("Haetaan ääniviestit..."));
  Load_Message_Table();
  Status(QStringLiteral("Ladataan pisteytystiedot..."));
  Load_Score_Table(Data_Folder + QStringLiteral("Pisteet") + QStringLiteral(".khk"));
  Status(QStringLiteral("Ladataan palautetiedot..."));
  Load_Cumulative_Feedback();
  Count_Feedback_Categories();
  Load_Feedback_Texts();
  Status(QStringLiteral("Alustetaan taustakuvat..."));
  Load_Picture_Index();
  Init_Exercise_Types();
  // The look chooser of the login window offers the course's looks: read from
  // the course being started, as every table above, never kept from before.
  Reload_Look_Lists();
  Status(QStringLiteral("Alustetaan kirjautuminen..."));
  new frmKirjautuminen;  // loaded, not shown; the program flow shows and owns it
  Forget_Jpegs_Decoded_Ahead();
  Status(QStringLiteral("Siirrytään kirjautumisnäyttöön..."));
}
