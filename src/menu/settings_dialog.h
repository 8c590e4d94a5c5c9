/*
 * Declares the settings dialog as both a Qt window and an implementation of
 * Settings_Dialog_Controls, so code that knows only that interface can fill, read and enable its
 * controls by box, group, list and index. The widgets are held as plain pointers; check boxes and
 * option buttons sit in private arrays, with Box and Option as the way to them from outside. User
 * actions have handlers of their own, and the private placing helpers work in twips.
 */
#pragma once
// The learner's settings dialog frmAsetukset "Asetukset": sounds, button tips,
// pale backgrounds, the gap-fill layout (with a small preview), the status
// row and the main menu's look. Changes take effect at "&Käytä" or "&OK".
#include "core/display_settings.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QFrame;
namespace platform {
class ImageControl;
}

// There is no Q_OBJECT here, so the handlers are ordinary member functions: a signal reaches them
// through a pointer-to-member or lambda connection, not by name.
class frmAsetukset : public QDialog, public Settings_Dialog_Controls {
 public:
  explicit frmAsetukset(QWidget* parent = nullptr);

  // These pointers have no initial value, so none may be read before it has been set.
  QPushButton* BtnKaytta;
  QPushButton* BtnPeruuta;
  QPushButton* BtnOK;
  QTabWidget* TabAsetukset;
  QGroupBox* FrmAanet;
  QListWidget* ListTuloksenEsitystapa;
  QComboBox* ComboValikkotyyli;
  QComboBox* ComboValikkoTausta;
  platform::ImageControl* ImgValikkoTausta;
  QTextEdit* RtfInfo;
  QPushButton* btnTXVersio;
  // The gap-screen preview, placed in twips.
  QFrame* ShpAukkoA;
  QFrame* ShpAukkoB;
  QLabel* LblAukkoA;
  QLabel* LblAukkoB;
  std::array<QLabel*, 4> LblAukkoText{};
  QLabel* LblAukkoVihje;

  QCheckBox* Box(Settings_Check box) const;
  QRadioButton* Option(Settings_Options group, int index) const;
  std::int16_t Numbering_State = 2;

  void Form_Load();
  void BtnKaytta_Click();
  void BtnOK_Click();
  void BtnPeruuta_Click();
  void ChkTXAB_Click();
  void ChkAukkoVihje_Click();
  void ChkNumeroiAukko_Click();
  void ChkAanetKaytossa_Click();
  void ChkPalauteAanet_Click();
  void ComboValikkoTausta_Click();
  void OptTulos_Click(int index);
  void TabAsetukset_Click();
  void btnTXVersio_Click();

  // Settings_Dialog_Controls
  std::int16_t Check_Value(Settings_Check box) const override;
  void Set_Check_Value(Settings_Check box, std::int16_t value) override;
  void Set_Check_Enabled(Settings_Check box, bool enabled) override;
  bool Option_Value(Settings_Options group, int index) const override;
  void Set_Option_Value(Settings_Options group, int index, bool value) override;
  int Option_Count(Settings_Options group) const override;
  void Clear_List(Settings_List list) override;
  void Add_List_Item(Settings_List list, const QString& text) override;
  int List_Count(Settings_List list) const override;
  QString List_Item(Settings_List list, int index) const override;
  int List_Index(Settings_List list) const override;
  void Set_List_Index(Settings_List list, int index) override;
  void Set_List_Enabled(Settings_List list, bool enabled) override;
  void Show_Background_Preview(const QString& packagePath, const QString& entryName) override;
  void Set_Info_Text(const QString& text) override;

 private:
  void Click_Of(Settings_Check box);
  void Enable_Apply();
  void Apply();
  void Lay_Out_Sentence();
  void Lay_Out_Hint();
  // A twip is 1/1440 inch, so 15 make a pixel at 96 dpi.
  static int Left_Twips(const QWidget* w);
  static int Width_Twips(const QWidget* w);
  static void Set_Left_Twips(QWidget* w, int twips);

  std::array<QCheckBox*, 13> checks_{};
  // Each row is as wide as the largest group, six; optionCounts_ holds how many slots of a row
  // belong to its group. The first group has 2, so options_[0][2] to options_[0][5] are spare and
  // start null.
  std::array<std::array<QRadioButton*, 6>, 3> options_{};
  std::array<int, 3> optionCounts_{2, 6, 3};
  bool settingValue_ = false;
};

// Opens the dialog modally over the screen in use; returns when it closes.
void Show_Settings_Dialog();
