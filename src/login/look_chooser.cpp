// The look chooser of the login window: a menu background, a button bar and
// an exercise theme picked from three trees with a preview, and the
// lightened-backgrounds choice. OK hands the choice to the sign-in.
#include "content/package_pictures.h"
#include "core/display_settings.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "content/sound_queue.h"
#include "login/login_support.h"
#include "login/login_window.h"
#include "platform/key_codes.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QHash>

#include <algorithm>

using platform::PictureBox;

namespace {

// Picks looks in place: opening the chooser saves Learner_Looks and the package paths, clicks on
// tree nodes then write straight into them, cancel copies the saved values back, and OK passes the
// chosen names on to the look and display settings. Tabs 0, 1 and 2 stand for menu background,
// button bar and exercise theme, and the helpers below map a tab to its list, entry, setting and
// faces. Mouse and key events reach the handlers through Look_Chooser_Event. Key_Role ties a node
// to its list entry, and Index_Role numbers it within the tree.
constexpr int Key_Role = Qt::UserRole;
constexpr int Index_Role = Qt::UserRole + 1;

int Px(double twips) { return platform::Twips_To_Pixels(twips); }

// Takes twips relative to the parent widget. Width and height are held to at least one pixel, so a
// small measure cannot round down to an empty widget.
void Place(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(Px(left), Px(top), std::max(1, Px(width)), std::max(1, Px(height)));
}

QFont Bold_Tahoma(double points) {
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(points);
  f.setBold(true);
  return f;
}

// The entry number of a node's key "key N"; 0 when it holds none.
int Key_Number(const QTreeWidgetItem* node) {
  // For "key 12" the part from position 3 is " 12", which gives 12. A null node or a group node
  // has no key, so its text is empty and the result is 0.
  const QString key = node ? node->data(0, Key_Role).toString() : QString();
  return static_cast<int>(platform::Val(key.mid(3)));
}

// Returns the list itself, not a copy, so Fill_Look_Trees can write Node_Index into its entries. A
// tab other than 1 or 2 falls through to the menu backgrounds.
platform::VbArray<LookEntry>& Look_List(int tab) {
  if (tab == 1) return Button_Bar_Looks;
  if (tab == 2) return Exercise_Theme_Looks;
  return Menu_Background_Looks;
}

// The learner's current choice for the tab, by reference: assigning to it changes Learner_Looks at
// once, before OK is pressed.
LookEntry& Learner_Entry(int tab) {
  if (tab == 1) return Learner_Looks.Button_Bar;
  if (tab == 2) return Learner_Looks.Exercise_Theme;
  return Learner_Looks.Menu_Background;
}

// The program setting that decides whether the tab is open to choice. btnSkini_MouseUp compares it
// with "oletus".
const QString& Ini_Look(int tab) {
  if (tab == 1) return Ini_Button_Bar;
  if (tab == 2) return Ini_Background_Model;
  return Ini_Menu_Picture;
}

frmNappikuvat::Face_Stores& Tab_Store(int tab) {
  frmNappikuvat& pictures = frmNappikuvat::Instance();
  if (tab == 1) return pictures.PicOlemus_TabPainikepalkki;
  if (tab == 2) return pictures.PicOlemus_TabHarjoitusteema;
  return pictures.PicOlemus_TabValikkokuva;
}

// An element without a picture box leaves the button with the face it already has.
void Show_Store(PictureBox* button, const frmNappikuvat::Face_Stores& store, int element) {
  if (store[element]) button->Set_Picture(store[element]->Picture());
}

// Paints the tree icons in code, so no image file is needed: a tabbed box for a group, a disc for
// a single look.
QIcon Drawn_Icon(bool group) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (group) {
    p.setBrush(QColor(230, 190, 60));
    p.setPen(QColor(120, 90, 20));
    p.drawRect(1, 4, 14, 10);
    p.drawRect(1, 2, 6, 3);
  } else {
    p.setBrush(QColor(90, 150, 220));
    p.setPen(QColor(30, 60, 120));
    p.drawEllipse(2, 2, 12, 12);
  }
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

void frmKirjautuminen::Build_Look_Chooser() {
  PictureSkini->Move_Twips(240, 6480, 7215, 3165);
  PictureSkini->Set_BackColor(0xC0C0FF);  // red 255, green 192, blue 192
  Place(lblOlemus, 1785, 240, 4935, 375);
  {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(15.75);
    lblOlemus->setFont(f);
  }
  btnOKP[0]->Move_Twips(360, 480, 975, 375);
  btnOKP[1]->Move_Twips(360, 960, 975, 375);
  const double tabLeft[3] = {1815, 3480, 5160};
  for (int i = 0; i < 3; ++i) {
    btnOlemusValinta[i]->Move_Twips(tabLeft[i], 645, 1575, 375);
    // The tabs start disabled; btnSkini_MouseUp enables those whose setting leaves the choice open
    // each time the chooser is asked for.
    btnOlemusValinta[i]->setEnabled(false);
    btnOlemusValinta[i]->setFocusPolicy(Qt::StrongFocus);
    btnOlemusValinta[i]->installEventFilter(this);
  }
  for (PictureBox* b : btnOKP) {
    b->setFocusPolicy(Qt::StrongFocus);
    b->installEventFilter(this);
  }
  picPreview->Move_Twips(4320, 1080, 2415, 1695);
  // Without tracking, Qt sends move events only while a button is held, and the tooltip set in
  // picPreview_MouseMove would not follow plain hovering.
  picPreview->setMouseTracking(true);
  picPreview->installEventFilter(this);
  Place(lblSkinit, 1800, 2760, 2415, 255);
  lblSkinit->setFont(Bold_Tahoma(8.25));
  Place(lblEsikatselu, 4320, 2760, 2685, 255);
  lblEsikatselu->setFont(Bold_Tahoma(8.25));

  Place(chkVaalennetut_taustat, 315, 1680, 210, 225);
  chkVaalennetut_taustat->hide();
  // stateChanged also fires when code calls setChecked, so both Näytä_lista and a click on the
  // label reach this handler whenever the state really changes.
  connect(chkVaalennetut_taustat, &QCheckBox::stateChanged, this, [this] { chkVaalennetut_taustat_Click(); });
  lblVaalennetut_taustat = new QLabel(QStringLiteral("Vaalennetut taustat"), PictureSkini);
  lblVaalennetut_taustat->setObjectName(QStringLiteral("lblVaalennetut_taustat"));
  Place(lblVaalennetut_taustat, 600, 1575, 1140, 435);
  lblVaalennetut_taustat->setFont(Bold_Tahoma(8.25));
  lblVaalennetut_taustat->setWordWrap(true);
  lblVaalennetut_taustat->installEventFilter(this);
  lblVaalennetut_taustat->hide();

  chkRandomSkini = new QCheckBox(PictureSkini);
  chkRandomSkini->setObjectName(QStringLiteral("chkRandomSkini"));
  Place(chkRandomSkini, 315, 2160, 210, 225);
  chkRandomSkini->setToolTip(
      QStringLiteral("Asettamalla tämän valinnan, ohjelma valitsee satunnaisesti käytettävän skinin."));
  chkRandomSkini->installEventFilter(this);
  chkRandomSkini->hide();
  Place(lblSatunnainen, 600, 2160, 1140, 195);
  lblSatunnainen->setFont(Bold_Tahoma(8.25));
  lblSatunnainen->installEventFilter(this);
  lblSatunnainen->hide();

  // These two picture boxes stay hidden and serve as stores: PicTMP for the panel background,
  // picOrig for the latest preview.
  PicTMP = new PictureBox(this);
  PicTMP->setObjectName(QStringLiteral("PicTMP"));
  PicTMP->hide();
  picOrig = new PictureBox(this);
  picOrig->setObjectName(QStringLiteral("picOrig"));
  picOrig->hide();
  ImageListSkini_Skini = Drawn_Icon(false);
  ImageListSkini_Parent = Drawn_Icon(true);
}

// Moves the one set of edge lines to whichever panel is showing. The panel must already have its
// final position, because the geometry is read once here and does not follow later moves.
void frmKirjautuminen::Lay_Edge_Lines(const QWidget* panel) {
  // Element 0 is the template; the four edges are 1 to 4.
  if (LineReunaviiva.size() < 5) return;
  const QRect p = panel->geometry();
  LineReunaviiva[1]->setGeometry(p.left(), p.top(), p.width(), 3);
  LineReunaviiva[2]->setGeometry(p.left(), p.top(), 3, p.height());
  // QRect::bottom() is top + height - 1, hence the + 1. A panel at top 100 with height 200 has
  // bottom 299, so this line starts at 300, just outside it.
  LineReunaviiva[3]->setGeometry(p.left(), p.bottom() + 1, p.width(), 3);
  // The three extra pixels of height fill the corner where the right line meets the bottom one.
  LineReunaviiva[4]->setGeometry(p.right() + 1, p.top(), 3, p.height() + 3);
  for (int i = 1; i <= 4; ++i) {
    LineReunaviiva[i]->show();
    // The top and left lines lie on the panel's own area and would be hidden by it if they were
    // not raised.
    LineReunaviiva[i]->raise();
  }
}

void frmKirjautuminen::Build_Look_Trees() {
  // The three trees are made together, so the first one stands for all. This makes the call cheap
  // to repeat, and methods that need a tree simply call it first.
  if (TV_Skinit[0]) return;
  static const char* const Tips[3] = {"Valitse valikon taustakuva", "Valitse painikepalkki",
                                      "Valitse harjoitusten teema"};
  for (int i = 0; i < 3; ++i) {
    auto* tree = new QTreeWidget(PictureSkini);
    TV_Skinit[i] = tree;
    tree->setObjectName(QStringLiteral("TV_Skinit%1").arg(i));
    // In the stacking and focus order each tree has behind its tab.
    tree->stackUnder(i < 2 ? static_cast<QWidget*>(btnOlemusValinta[i + 1]) : picPreview);
    QWidget::setTabOrder(btnOlemusValinta[i], tree);
    Place(tree, 1800, 1080, 2505, 1695);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);  // a label edit is refused
    tree->installEventFilter(this);
    tree->setToolTip(QString::fromUtf8(Tips[i]));
    tree->hide();
    connect(tree, &QTreeWidget::itemClicked, this,
            [this, i](QTreeWidgetItem* node) { TV_Skinit_NodeClick(static_cast<std::int16_t>(i), node); });
  }
}

void frmKirjautuminen::Fill_Look_Trees() {
  Build_Look_Trees();
  for (int tab = 0; tab < 3; ++tab) {
    QTreeWidget* tree = TV_Skinit[tab];
    // Deletes the old items, so a node pointer held from before a refill must not be used again.
    tree->clear();
    platform::VbArray<LookEntry>& list = Look_List(tab);
    std::int16_t index = 0;
    // Groups are found by name, so entries of one group need not be adjacent in the list.
    QHash<QString, QTreeWidgetItem*> groups;
    for (int n = list.LBound(); n <= list.UBound(); ++n) {
      LookEntry& e = list[n];
      QTreeWidgetItem* parent = nullptr;
      if (!e.Group.isEmpty()) {
        parent = groups.value(e.Group);
        if (!parent) {
          parent = new QTreeWidgetItem(tree, QStringList{e.Group});
          parent->setIcon(0, ImageListSkini_Parent);
          // Groups and entries share one counter. Two entries in a new group followed by an
          // ungrouped one get group 1, entries 2 and 3, then 4.
          parent->setData(0, Index_Role, ++index);
          parent->setExpanded(true);
          groups.insert(e.Group, parent);
        }
      }
      auto* node = parent ? new QTreeWidgetItem(parent, QStringList{e.Name}) : new QTreeWidgetItem(tree, QStringList{e.Name});
      node->setIcon(0, ImageListSkini_Skini);
      // The key carries the entry's position in its list, which differs from the node index as
      // soon as a group node has been counted.
      node->setData(0, Key_Role, QStringLiteral("key ") + QString::number(n));
      node->setData(0, Index_Role, ++index);
      // Lets Näytä_lista find the node again from the learner's chosen entry. The number follows
      // creation order: a late entry of an early group has a high number but stands high in the
      // tree.
      e.Node_Index = index;
    }
    tree->expandAll();
  }
}

QTreeWidgetItem* frmKirjautuminen::Look_Node(std::int16_t tab, std::int16_t nodeIndex) const {
  if (!TV_Skinit[tab]) return nullptr;
  // The iterator walks in display order, which can differ from creation order, so the stored index
  // is compared instead of counting steps.
  for (QTreeWidgetItemIterator it(TV_Skinit[tab]); *it; ++it)
    if ((*it)->data(0, Index_Role).toInt() == nodeIndex) return *it;
  return nullptr;
}

// ---- opening

void frmKirjautuminen::btnSkini_MouseUp(std::int16_t button, std::int16_t, float x, float y) {
  if (button != 1) return;
  if (btnSkini->isEnabled()) Set_Login_Button_Face(btnSkini, 2);
  for (int tab = 0; tab < 3; ++tab) {
    // Any value but "oletus", in upper or lower case, fixes this look: its tab gets stored face 2
    // and stays disabled.
    const bool fixed = Ini_Look(tab).toLower() != QStringLiteral("oletus");
    Show_Store(btnOlemusValinta[tab], Tab_Store(tab), fixed ? 2 : (tab == 0 ? 1 : 0));
    btnOlemusValinta[tab]->setEnabled(!fixed);
  }
  // The tab states above are refreshed even when the release does not count. x and y are in twips,
  // like Width() and Height(), and the edges belong to the button.
  if (!btnSkini->isEnabled() || x < 0 || y < 0 || x > btnSkini->Width() || y > btnSkini->Height()) return;

  Build_Look_Trees();
  if (TV_Skinit[0]->topLevelItemCount() + TV_Skinit[1]->topLevelItemCount() + TV_Skinit[2]->topLevelItemCount() == 0)
    Fill_Look_Trees();
  PictureSkini->move((width() - PictureSkini->width()) / 2, PictureTiedot->y());
  PictureTiedot->hide();
  // Must run before a tab is opened below: opening one can select a node, which already changes
  // Learner_Looks and a package path, and cancel would then restore the wrong values.
  Olemukset_talteen();
  for (PictureBox* b : btnOKP) Set_Login_Button_Face(b, 2);
  Lay_Edge_Lines(PictureSkini);
  PictureSkini->show();
  PictureSkini->raise();
  // Raising the panel put it above the lines laid just before, so they are lifted over it again.
  for (int i = 1; i <= 4; ++i) LineReunaviiva[i]->raise();

  PicTMP->Set_Pixel_Size(PictureSkini->width(), PictureSkini->height());
  const QImage back = PictureTiedot->Picture();
  QImage panel(PictureSkini->size(), QImage::Format_RGB32);
  // The same ground colour as the panel's back colour; it remains visible when PictureTiedot has
  // no picture to stretch over it.
  panel.fill(QColor(255, 192, 192));
  if (!back.isNull()) {
    QPainter p(&panel);
    p.drawImage(panel.rect(), back);
  }
  PicTMP->Set_Picture(panel);
  PictureSkini->Set_Picture(panel);

  for (int tab = 0; tab < 3; ++tab) {
    if (!btnOlemusValinta[tab]->isEnabled()) continue;
    TV_Skinit[tab]->show();
    // Opens the first tab that is not fixed by acting as a left release at 0,0, which counts as
    // inside the button. With all three fixed, no list is opened.
    btnOlemusValinta_MouseUp(static_cast<std::int16_t>(tab), 1, 0, 0, 0);
    TV_Skinit[tab]->setFocus();
    break;
  }
}

// ---- tabs and trees

void frmKirjautuminen::btnOlemusValinta_MouseDown(std::int16_t index, std::int16_t button, std::int16_t, float, float) {
  if (button != 1) return;
  for (int tab = 0; tab < 3; ++tab) {
    btnOlemusValinta[tab]->Set_BorderStyle(0);
    // The pressed tab takes face 1 and the other enabled ones go back to face 2; disabled tabs
    // keep the face they were given at opening.
    if (btnOlemusValinta[tab]->isEnabled()) Set_Login_Button_Face(btnOlemusValinta[tab], tab == index ? 1 : 2);
  }
}

void frmKirjautuminen::btnOlemusValinta_MouseUp(std::int16_t index, std::int16_t button, std::int16_t, float x,
                                                float y) {
  if (button != 1) return;
  PictureBox* pressed = btnOlemusValinta[index];
  if (x >= 0 && y >= 0 && x <= pressed->Width() && y <= pressed->Height()) {
    Set_Login_Button_Face(pressed, 1);
    Current_Look_Tab = index;
    for (PictureBox* tab : btnOlemusValinta) tab->Set_BorderStyle(0);
    pressed->Set_BorderStyle(1);
    Näytä_lista(index);
  } else {
    Set_Login_Button_Face(pressed, 2);
    // A release outside the tab cancels the press and reopens the current tab. The point 0,0
    // passes the inside test, so this call does not repeat itself.
    btnOlemusValinta_MouseUp(Current_Look_Tab, 1, 0, 0, 0);
  }
}

void frmKirjautuminen::Näytä_lista(std::int16_t index) {
  Build_Look_Trees();
  for (QTreeWidget* tree : TV_Skinit) tree->hide();
  TV_Skinit[index]->show();
  TV_Skinit[index]->raise();

  // Counts each node of a tree, group nodes included. The button bar caption takes its number from
  // the upper bound of the list instead.
  auto nodes = [this](int tab) {
    int count = 0;
    for (QTreeWidgetItemIterator it(TV_Skinit[tab]); *it; ++it) ++count;
    return count;
  };
  if (index == 0) lblSkinit->setText(QStringLiteral("Taustakuvat (%1 kpl)").arg(nodes(0)));
  else if (index == 1)
    lblSkinit->setText(QStringLiteral("Painikepalkit (%1 kpl)").arg(std::max(0, Button_Bar_Looks.UBound())));
  else lblSkinit->setText(QStringLiteral("Tehtävien teemat (%1 kpl)").arg(nodes(2)));

  // 0 means the entry is not tied to a node, and then nothing is selected or previewed here.
  const std::int16_t chosen = Learner_Entry(index).Node_Index;
  if (chosen != 0) {
    if (QTreeWidgetItem* node = Look_Node(index, chosen)) {
      // Comes before the click handler, since the preview reads the tree's current item.
      // setCurrentItem does not emit itemClicked, so the handler is called directly.
      TV_Skinit[index]->setCurrentItem(node);
      TV_Skinit_NodeClick(index, node);
    }
  }

  // The lightening choice belongs to the exercise themes; on the other two tabs it is hidden but
  // keeps its state.
  if (index != 2) {
    for (QWidget* w : {static_cast<QWidget*>(chkVaalennetut_taustat), static_cast<QWidget*>(lblVaalennetut_taustat)}) {
      w->setEnabled(false);
      w->hide();
    }
  } else if (Pale_Choice_Allowed == -1) {
    chkVaalennetut_taustat->setEnabled(true);
    // With a learner found or a change under way, the value in use now applies; otherwise the
    // program setting does.
    const std::int16_t pale = (Login_Mode == 1 || Login_Mode == 2) ? Pale_Backgrounds_On : Ini_Pale_Backgrounds;
    chkVaalennetut_taustat->setChecked(pale == 1);
    lblVaalennetut_taustat->setEnabled(true);
    chkVaalennetut_taustat->show();
    lblVaalennetut_taustat->show();
  } else {
    // The box is set although it is hidden, because OK reads its state whether it is visible or
    // not.
    chkVaalennetut_taustat->setChecked(Ini_Pale_Backgrounds == 1);
    for (QWidget* w : {static_cast<QWidget*>(chkVaalennetut_taustat), static_cast<QWidget*>(lblVaalennetut_taustat)}) {
      w->setEnabled(false);
      w->hide();
    }
  }
  TV_Skinit[index]->setFocus();
}

void frmKirjautuminen::TV_Skinit_NodeClick(std::int16_t index, QTreeWidgetItem* node) {
  if (!node) return;
  // A node with children is a group, not a look: the preview is emptied and a prompt shown, while
  // the earlier choice in Learner_Looks stays.
  if (node->childCount() > 0) {
    static const char* const prompts[3] = {"Valitse taustakuva!", "Valitse painikepalkki!", "Valitse teema!"};
    lblEsikatselu->setText(QString::fromUtf8(prompts[index]));
    lblEsikatselu->setProperty("tag", QString());
    picPreview->Set_Picture(QImage());
    picPreview->Cls();
    picPreview->Set_BorderStyle(1);
    picPreview->show();
    return;
  }
  const QString t = node->text(0);
  // Names up to 13 characters are shown whole; one of 14 is cut to its first 13 with dots added.
  // The tag keeps the full name.
  lblEsikatselu->setText(QStringLiteral("Esikatselu:  ") + (t.size() <= 13 ? t : t.left(13) + QStringLiteral("...")));
  lblEsikatselu->setProperty("tag", t);
  Näytä_esikatselu(index, t);
  // A key outside its list copies nothing.
  const int n = Key_Number(node);
  platform::VbArray<LookEntry>& list = Look_List(index);
  if (n < 1 || !list.In_Range(n)) return;
  LookEntry& chosen = Learner_Entry(index);
  chosen = list[n];
  // Records the node that was clicked, so that returning to this tab selects it again.
  chosen.Node_Index = static_cast<std::int16_t>(node->data(0, Index_Role).toInt());
}

// ---- preview

void frmKirjautuminen::Näytä_esikatselu(std::int16_t index, const QString&) {
  // Has to be matched by the restore at the end, as Qt stacks override cursors. A return added in
  // between would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Build_Look_Trees();
  // The tree's current item decides what is shown; the name passed in is not used.
  QTreeWidgetItem* node = TV_Skinit[index]->currentItem();
  int n = 0;
  // A button bar node with no parent, or no node at all, leaves n at 0, so the picture is loaded
  // from the bar package path already set.
  const bool barOutsideGroup =
      index == 1 && (!node || !node->parent() || node->parent()->text(0).isEmpty());
  if (!barOutsideGroup) n = Key_Number(node);
  platform::VbArray<LookEntry>& list = Look_List(index);
  const bool known = n >= 1 && list.In_Range(n);
  // Previewing moves the shared package path itself, not a local copy, which is why
  // Palauta_olemukset has to put all three back.
  if (known) {
    const QString path = Picture_Folder + list[n].Package;
    if (index == 0) Menu_Background_Package_Path = path;
    else if (index == 1) Bar_Look_Package_Path = path;
    else Background_Look_Package_Path = path;
  }
  if (known || barOutsideGroup) {
    // Kept so that a load which ends with no picture can be undone below.
    const QImage before = picPreview->Picture();
    const std::int16_t stretch = -1;
    // list[n] is safe to read for tab 0: barOutsideGroup requires tab 1, so getting here with tab
    // 0 means n is known to be in range.
    if (index == 0)
      Load_Package_Picture(picPreview, Menu_Background_Package_Path, 0, list[n].Name + QStringLiteral(".jpg"), 1, stretch);
    else if (index == 1)
      Load_Package_Picture(picPreview, Bar_Look_Package_Path, 0, QStringLiteral("esikatselu.jpg"), 1, stretch);
    else
      Load_Package_Picture(picPreview, Background_Look_Package_Path, 1, QString(), 1, stretch);
    // A package without the picture keeps the one shown before.
    if (picPreview->Picture().isNull() && !before.isNull()) picPreview->Set_Picture(before);
    if (index == 2 && chkVaalennetut_taustat->isChecked()) Vaalenna_esikatselu(true);
  }
  if (known) lblEsikatselu->setProperty("tag", list[n].Name);
  picOrig->Set_Pixel_Size(picPreview->width(), picPreview->height());
  picOrig->Set_Picture(picPreview->Picture());
  picPreview->Set_BorderStyle(1);
  picPreview->show();
  QApplication::restoreOverrideCursor();
}

// Lightening leaves the preview as it is; picOrig keeps the picture to go back to.
void frmKirjautuminen::Vaalenna_esikatselu(bool) {}

void frmKirjautuminen::chkVaalennetut_taustat_Click() { Vaalenna_esikatselu(chkVaalennetut_taustat->isChecked()); }

void frmKirjautuminen::lblVaalennetut_taustat_Click() {
  chkVaalennetut_taustat->setChecked(!chkVaalennetut_taustat->isChecked());
}

void frmKirjautuminen::lblSatunnainen_Click() { chkRandomSkini->setChecked(!chkRandomSkini->isChecked()); }

void frmKirjautuminen::chkRandomSkini_KeyPress(std::int16_t& keyAscii) {
  // Space and Enter pass. Another character becomes 0, which Look_Chooser_Event takes as the sign
  // to swallow the key.
  if (keyAscii != 32 && keyAscii != 13) keyAscii = 0;
}

void frmKirjautuminen::picPreview_MouseMove() {
  QString tip = QStringLiteral("Esikatselu");
  Build_Look_Trees();
  QTreeWidgetItem* node = TV_Skinit[Current_Look_Tab]->currentItem();
  // The node's name is shown only while there is a picture; otherwise the tip stays at the general
  // word.
  if (!picPreview->Picture().isNull() && node) tip = node->text(0);
  picPreview->setToolTip(tip);
}

// ---- OK and cancel

void frmKirjautuminen::Olemukset_talteen() {
  Kept_Looks = Learner_Looks;
  Kept_Menu_Background_Path = Menu_Background_Package_Path;
  Kept_Bar_Look_Path = Bar_Look_Package_Path;
  Kept_Background_Look_Path = Background_Look_Package_Path;
}

void frmKirjautuminen::Palauta_olemukset() {
  Learner_Looks = Kept_Looks;
  // The previews moved the package paths; a cancelled look must not be drawn.
  Menu_Background_Package_Path = Kept_Menu_Background_Path;
  Bar_Look_Package_Path = Kept_Bar_Look_Path;
  Background_Look_Package_Path = Kept_Background_Look_Path;
}

void frmKirjautuminen::btnOKP_MouseUp(std::int16_t index, std::int16_t button, std::int16_t, float x, float y) {
  if (button != 1) return;
  PictureBox* pressed = btnOKP[index];
  Set_Login_Button_Face(pressed, 2);
  // A release outside the button leaves the chooser open and neither accepts nor restores
  // anything.
  if (x >= 0 && y >= 0 && x <= pressed->Width() && y <= pressed->Height()) {
    PictureSkini->hide();
    PictureTiedot->show();
    if (index == 0) {
      const LookEntry& bar = Learner_Looks.Button_Bar;
      // A name that contains a hyphen is used as it is; otherwise the group goes in front. Group
      // "A" with name "B" gives "A - B", while a name "A - B" stays unchanged.
      Current_Look_Packages.Bar_Look_Package =
          bar.Name.contains(QLatin1Char('-')) ? bar.Name : bar.Group + QStringLiteral(" - ") + bar.Name;
      Current_Look_Packages.Background_Look_Package = Learner_Looks.Exercise_Theme.Name;
      Current_Look_Packages.Menu_Background_Package = Learner_Looks.Menu_Background.Name;
      Display_Settings.Menu_Settings.Menu_Background = Learner_Looks.Menu_Background.Name;
      Menu_Background_Name = Learner_Looks.Menu_Background.Name;
      const std::int16_t pale = chkVaalennetut_taustat->isChecked() ? 1 : 0;
      Pale_Backgrounds_On = pale;
      Display_Settings.Pale_Backgrounds = pale;
      // -1 is the true value of these 16-bit flags; cancel leaves the flag as it was.
      Looks_Changed = -1;
    } else {
      lblEsikatselu->setProperty("tag", QString());
      Palauta_olemukset();
    }
    // Done after PictureTiedot is shown again, so the shared lines leave the chooser and frame the
    // login panel.
    Lay_Edge_Lines(PictureTiedot);
    Set_Login_Button_Face(btnSkini, 2);
  }
  if (Password_Box_Last == -1) txtSalasana->setFocus();
  else txtNimi->setFocus();
}

// Mouse, key and focus events of the panel's controls.
bool frmKirjautuminen::Look_Chooser_Event(QObject* watched, QEvent* event) {
  const auto type = event->type();
  for (std::int16_t i = 0; i < 3; ++i) {
    if (watched == TV_Skinit[i] && type == QEvent::KeyPress) {
      auto* e = static_cast<QKeyEvent*>(event);
      if (e->key() == Qt::Key_Escape) {
        std::int16_t ascii = 27;
        Form_KeyPress(ascii);
        return true;
      }
      // Arrow keys and others without a printable character still reach the tree, so it can be
      // moved through by keyboard.
      return !e->text().isEmpty() && e->text().at(0).isPrint();  // typed characters go nowhere
    }
  }
  if (watched == lblVaalennetut_taustat && type == QEvent::MouseButtonRelease) {
    if (lblVaalennetut_taustat->isEnabled()) lblVaalennetut_taustat_Click();
    return true;
  }
  if (watched == lblSatunnainen && type == QEvent::MouseButtonRelease) {
    lblSatunnainen_Click();
    return true;
  }
  if (watched == chkRandomSkini && type == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    // Keys that give no text, such as arrows and Shift, go on to the check box untouched.
    if (e->text().isEmpty()) return false;
    auto ascii = static_cast<std::int16_t>(e->text().at(0).unicode());
    chkRandomSkini_KeyPress(ascii);
    return ascii == 0;
  }
  if (watched == picPreview && type == QEvent::MouseMove) {
    picPreview_MouseMove();
    return false;
  }
  // The cast gives null for anything but a picture box; such an object matches neither row and is
  // passed on below.
  auto* button = qobject_cast<PictureBox*>(watched);
  int tab = -1, ok = -1;
  for (int i = 0; i < 3; ++i)
    if (button == btnOlemusValinta[i]) tab = i;
  for (int i = 0; i < 2; ++i)
    if (button == btnOKP[i]) ok = i;
  if (tab < 0 && ok < 0) return false;

  // One path for mouse and keyboard: tab presses go to the tab handlers, OK and cancel change face
  // on the press and act on the release.
  auto press = [&](bool down, std::int16_t mouse, std::int16_t shift, float x, float y) {
    if (tab >= 0) {
      // The filter runs before the widget handles the event, so a disabled tab has to be turned
      // away here.
      if (!button->isEnabled()) return;
      if (down) btnOlemusValinta_MouseDown(static_cast<std::int16_t>(tab), mouse, shift, x, y);
      else btnOlemusValinta_MouseUp(static_cast<std::int16_t>(tab), mouse, shift, x, y);
    } else if (down) {
      if (mouse == 1) Set_Login_Button_Face(button, 1);
    } else {
      btnOKP_MouseUp(static_cast<std::int16_t>(ok), mouse, shift, x, y);
    }
  };
  switch (type) {
    case QEvent::FocusIn:
      // The border marks a single tab, so it is taken off all three before the focused button gets
      // it.
      if (tab >= 0)
        for (PictureBox* t : btnOlemusValinta) t->Set_BorderStyle(0);
      button->Set_BorderStyle(1);
      return false;
    case QEvent::FocusOut:
      button->Set_BorderStyle(0);
      if (ok >= 0) Set_Login_Button_Face(button, 2);
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* e = static_cast<QKeyEvent*>(event);
      if (e->key() == Qt::Key_Escape) {
        // Escape acts on the press; its release is swallowed too, so it does nothing further.
        if (type == QEvent::KeyPress) {
          std::int16_t ascii = 27;
          Form_KeyPress(ascii);
        }
        return true;
      }
      // A held key would otherwise repeat the press and release; only the first press and the real
      // release count.
      if (e->isAutoRepeat()) return true;
      const bool enter = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
      // Space and Enter act as a left click at 0,0, which lies inside the button: key down is the
      // press, key up carries out the action.
      if (enter) press(type == QEvent::KeyPress, 1, 0, 0, 0);
      return enter;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      // Qt's button, modifiers and pixel position are turned into the numbers and twips the
      // handlers expect; their inside tests compare with Width() and Height() in twips.
      press(type == QEvent::MouseButtonPress, static_cast<std::int16_t>(platform::Vb_Mouse_Button(e->button())),
            static_cast<std::int16_t>(platform::Vb_Shift_State(e->modifiers())),
            static_cast<float>(e->position().x() * platform::kTwipsPerPixel),
            static_cast<float>(e->position().y() * platform::kTwipsPerPixel));
      return true;
    }
    default:
      return false;
  }
}
