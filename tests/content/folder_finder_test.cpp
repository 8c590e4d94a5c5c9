/*
 * Pins down the order in which Find_Data_Folder looks for a file: the configured folders, then the
 * CDs, then a prompt for the disc until it is found or cancelled. The tests steer it through
 * Sound_Folder, Sound_Folder_2, the cds list and queued dialog answers, then check the folder
 * returned and the boxes shown. One test goes in through Play_Sound_Clip to see a failed search
 * from the player's side.
 */
#include "sound_fixture.h"

namespace {

class FolderFinderTest : public SoundTest {
 protected:
  test_support::TempFolder first, second, cd_d, cd_e;
};

TEST_F(FolderFinderTest, TheConfiguredFoldersComeFirstThenTheCds) {
  Sound_Folder = first.Path();
  Sound_Folder_2 = second.Path().chopped(1);  // a trailing separator is added
  cds = {cd_e.Path(), cd_d.Path()};
  const QString name = QStringLiteral("qal_TXT.snd");
  cd_d.Write(QStringLiteral("aanet/") + name, "x");
  cd_e.Write(QStringLiteral("AANET/") + name, "x");
  // Both CDs hold the file: the one that sorts first wins, whatever the order of mounting.
  const QString d = cd_d.Path() < cd_e.Path() ? cd_d.Path() : cd_e.Path();
  EXPECT_EQ(Find_Data_Folder(name, false), d + QStringLiteral("aanet/"));
  // Copies are added from the last place searched to the first, so each lookup must prefer the new
  // one over those still there.
  second.Write(name, "x");
  EXPECT_EQ(Find_Data_Folder(name, false), second.Path());
  first.Write(name, "x");
  EXPECT_EQ(Find_Data_Folder(name, false), first.Path());
  // Rule files use the rule folders (empty: the root) and "saanto/".
  cd_d.Write(QStringLiteral("saanto/qal_TXT.in2"), "x");
  EXPECT_EQ(Find_Data_Folder(QStringLiteral("qal_TXT.in2"), true), cd_d.Path() + QStringLiteral("saanto/"));
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());
}

TEST_F(FolderFinderTest, PromptsForTheCdUntilItIsThere) {
  Sound_Folder = first.Path();
  CD_Number = 0;
  // The CD goes in while the second prompt is shown.
  platform::Set_Optical_Volume_Lister([this]() -> QStringList {
    // The disc list stays empty while fewer than two boxes are recorded, so the first OK finds
    // nothing and must lead to a second prompt.
    return dialogs.Shown_Boxes().size() >= 2 ? QStringList{cd_d.Path()} : QStringList{};
  });
  cd_d.Write(QStringLiteral("aanet/qal_sk.snd"), "x");
  dialogs.Answer(platform::MsgResult::Ok);
  dialogs.Answer(platform::MsgResult::Ok);
  EXPECT_EQ(Find_Data_Folder(QStringLiteral("qal_sk.snd"), false), cd_d.Path() + QStringLiteral("aanet/"));
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 2u);
  const auto& box = dialogs.Shown_Boxes()[0];
  EXPECT_EQ(box.text, QStringLiteral("Aseta Kivo-Lumora CD-ROM 1 CD-asemaan."));
  EXPECT_EQ(box.title, QStringLiteral("Aseta CD-levy asemaan."));
  EXPECT_EQ(box.buttons, platform::MsgButtons::OkCancel);
  EXPECT_EQ(box.icon, platform::MsgIcon::None);
  EXPECT_EQ(CD_Number, 1);
}

TEST_F(FolderFinderTest, ACancelledSearchIsNotAskedAgainButStillLooks) {
  Sound_Folder = first.Path();
  dialogs.Answer(platform::MsgResult::Cancel);
  EXPECT_EQ(Find_Data_Folder(QStringLiteral("qal_pal.snd"), false), QString());
  // A different file, yet the one Cancel covers it too: the refusal is not kept per file.
  EXPECT_EQ(Find_Data_Folder(QStringLiteral("qal_AU.snd"), false), QString());
  EXPECT_EQ(dialogs.Shown_Boxes().size(), 1u);
  cds = {cd_d.Path()};
  cd_d.Write(QStringLiteral("aanet/qal_AU.snd"), "x");
  EXPECT_EQ(Find_Data_Folder(QStringLiteral("qal_AU.snd"), false), cd_d.Path() + QStringLiteral("aanet/"));
}

TEST_F(FolderFinderTest, AMissingSoundFileKeepsTheOldFolderAndGoesTheClipPlayersWay) {
  QFile::remove(dir.File(QStringLiteral("qal_pal.snd")));
  Sound_Folder = first.Path();
  Clip_Tables(6, 1) = Make_Table({{1, 0, 400, 1}});
  dialogs.Answer(platform::MsgResult::Cancel);
  QString clip = QStringLiteral("1");
  // The length still comes from the clip table, 400 - 0, though neither folder holds the sound
  // file.
  EXPECT_EQ(Play_Sound_Clip(Window().MCISoitin, clip, -2, 6, 1), 400);
  EXPECT_EQ(Sound_Stem_Folder, dir.Path());
  EXPECT_EQ(Mci_In_Use, u"False");
  EXPECT_EQ(Sound_Queue.UBound(), 1);
}

TEST_F(FolderFinderTest, CdDriveList) {
  cds = {cd_e.Path(), cd_d.Path()};
  platform::VbArray<QString> drives;
  List_CD_Drives(drives);
  ASSERT_EQ(drives.UBound(), 2);
  // Slot 0 stays blank and the drives count from 1, so two discs give an upper bound of 2 and none
  // gives 0.
  EXPECT_EQ(drives[0], QString());
  EXPECT_LT(drives[1], drives[2]);
  EXPECT_TRUE(Is_CD_Drive(cd_d.Path()));
  EXPECT_FALSE(Is_CD_Drive(first.Path()));
  cds.clear();
  List_CD_Drives(drives);
  EXPECT_EQ(drives.UBound(), 0);
}

}  // namespace
