/*
 * Checks how the program finds and loads its runtime modules, and what the sound and password code
 * does when a module can't be had. A RuntimeModule is given a name and a version and hands out a
 * function table, or null with a line in the module log. The tests pass one with a name that has
 * no file to the sound factories and the password functions, then look at the fallback behaviour
 * and count the log lines.
 */
#include "platform/password_library.h"
#include "platform/runtime_module.h"
#include "platform/sound_module.h"
#include "platform/vb.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// The module log lines of one test.
class ModuleLog : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Set_Module_Log([this](const QString& line) { lines << line; });
  }
  // The log callback holds a pointer to this fixture, so it must be removed before the fixture is
  // destroyed, or a later log line would write to a dead object.
  void TearDown() override { platform::Set_Module_Log({}); }
  QStringList lines;
};

// A module is looked up by its bare name in a fixed list of folders, with the program's own folder
// first. The working folder must not matter, since it can be any folder the user happens to be in.
TEST(ModuleFile, OnlyAPlainNameInTheProgramsFolderOrTheBuildFolder) {
  const QStringList folders = platform::Module_Folders();
  ASSERT_FALSE(folders.isEmpty());
  EXPECT_EQ(folders.first(), QDir::cleanPath(QCoreApplication::applicationDirPath()));
  for (const char* name : {"lumora_sound", "lumora_password"}) {
    const QString file = platform::Module_File(QString::fromLatin1(name));
    ASSERT_FALSE(file.isEmpty()) << name;
    EXPECT_TRUE(folders.contains(QFileInfo(file).absolutePath())) << file.toStdString();
  }

  // A copy in the working folder is never taken, nor any name that is a path.
  test_support::TempFolder dir;
  // The copy is a real module file, so a refusal below comes from where it lies or how it is
  // named, not from its contents.
  ASSERT_TRUE(QFile::copy(platform::Module_File(QStringLiteral("lumora_sound")), dir.File(QStringLiteral("lumora_copy.so"))));
  const QString oldWorking = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.Path()));
  const QString sound = platform::Module_File(QStringLiteral("lumora_sound"));
  // These are a bare name that exists just in the working folder, several paths, a name with its
  // suffix, one in the wrong case and an empty one. Each must give an empty string.
  for (const QString& name : {QStringLiteral("lumora_copy"), QStringLiteral("./lumora_copy"),
                              dir.Path() + QStringLiteral("lumora_copy"), QStringLiteral("../lumora_sound"),
                              QStringLiteral("lumora_sound.so"), QStringLiteral("LUMORA_SOUND"), QString()})
    EXPECT_EQ(platform::Module_File(name), QString()) << name.toStdString();
  QDir::setCurrent(oldWorking);
  // The path was looked up while the working folder was the temporary one, yet it still lies in
  // the folders listed before the change.
  EXPECT_TRUE(folders.contains(QFileInfo(sound).absolutePath()));
}

TEST_F(ModuleLog, AModuleLoadsOnceAndAMissingOrWrongOneIsToldOnce) {
  platform::RuntimeModule sound(QStringLiteral("lumora_sound"), platform::Sound_Module_Version);
  const void* table = sound.Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(sound.Table(), table);

  platform::RuntimeModule missing(QStringLiteral("lumora_ei_ole"), 1);
  // The file exists here, but the version asked for is one higher than the module's, so it must be
  // refused just like a missing file.
  platform::RuntimeModule newer(QStringLiteral("lumora_password"), platform::Password_Module_Version + 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(missing.Table(), nullptr);
    EXPECT_EQ(newer.Table(), nullptr);
  }
  // Four failed calls leave two lines, one for each module, because a failure is remembered by its
  // RuntimeModule. The sound module that loaded adds none.
  ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("lumora_ei_ole")));
  EXPECT_TRUE(lines[1].contains(QStringLiteral("lumora_password")));
}

TEST_F(ModuleLog, WithoutTheSoundModuleTheMachineHasNoSoundDevices) {
  test_support::TempFolder dir;
  dir.Write(QStringLiteral("a.snd"), "ei ääntä");
  platform::RuntimeModule missing(QStringLiteral("lumora_ei_ole"), platform::Sound_Module_Version);
  const std::unique_ptr<platform::AudioEngine> engine(platform::New_Audio_Engine(missing));
  EXPECT_EQ(engine->Output_Device_Count(), 0);
  EXPECT_EQ(engine->Open(dir.File(QStringLiteral("b.snd"))), platform::Mci_Err_File_Not_Found);
  // The failed Open left nothing open, so Play has no device to work on. After the next Open
  // succeeds the same call returns 0, though nothing is ever reported as playing.
  EXPECT_EQ(engine->Play(0, 100), platform::Mci_Err_Invalid_Device_Id);
  EXPECT_EQ(engine->Open(dir.File(QStringLiteral("a.snd"))), 0);  // a range simply passes, as without a device
  EXPECT_EQ(engine->Play(0, 100), 0);
  EXPECT_FALSE(engine->Playing());
  engine->Play_Clip(QByteArray("rikki"), 1);
  EXPECT_FALSE(engine->Clip_Playing());

  const std::unique_ptr<platform::VoiceRecorder> recorder(platform::New_Voice_Recorder(missing));
  EXPECT_EQ(recorder->Output_Device_Count(), 0);
  EXPECT_EQ(recorder->Input_Device_Count(), 0);
  // Starts at a value other than zero so that the check below can tell that a failed open clears
  // it.
  std::uint32_t id = 7;
  EXPECT_EQ(recorder->Open_Element(id), platform::Mci_Err_Device_Not_Installed);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(recorder->Play_From_Start(id), platform::Mci_Err_Invalid_Device_Id);
  // The engine and the recorder share one RuntimeModule, so its absence is logged once for both.
  EXPECT_EQ(lines.size(), 1);

  // With the module the engine is the real one, which reads the file.
  platform::RuntimeModule sound(QStringLiteral("lumora_sound"), platform::Sound_Module_Version);
  const std::unique_ptr<platform::AudioEngine> real(platform::New_Audio_Engine(sound));
  // The same file opened without error above, because the engine without a module looks at no
  // contents; the real one finds that it isn't sound.
  EXPECT_EQ(real->Open(dir.File(QStringLiteral("a.snd"))), platform::Mci_Err_Invalid_File);
}

TEST(PasswordLibrary, DerivesTheKnownVectorAndComparesBytes) {
  // PBKDF2-HMAC-SHA256, P = "passwd", S = "salt", c = 1: the first 32 of the published 64 bytes.
  const QByteArray want = QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
  EXPECT_EQ(platform::Pbkdf2_Hmac_Sha256("passwd", "salt", 1, 32), want);
  EXPECT_TRUE(platform::Same_Bytes(want, want));
  QByteArray other = want;
  // Flips the lowest bit of the last byte, so a comparison that stopped early would miss the
  // difference.
  other[31] = static_cast<char>(other[31] ^ 1);
  EXPECT_FALSE(platform::Same_Bytes(want, other));
  EXPECT_FALSE(platform::Same_Bytes(want, want.left(31)));
  // Both buffers start as zeros, so a generator that left them untouched would fail the inequality
  // below. Two equal random draws of 16 bytes are too unlikely to matter.
  QByteArray a(16, '\0'), b(16, '\0');
  ASSERT_TRUE(platform::Random_Bytes(a));
  ASSERT_TRUE(platform::Random_Bytes(b));
  EXPECT_NE(a, b);
}

TEST_F(ModuleLog, WithoutThePasswordModuleEveryPrimitiveThrowsTheHashingError) {
  platform::RuntimeModule missing(QStringLiteral("lumora_ei_ole"), platform::Password_Module_Version);
  QByteArray bytes(16, '\0');
  // Runs a call that must throw. A normal return is recorded as a failure, and an exception of
  // another type isn't caught here, so it fails the test as well.
  auto expect_hashing_error = [](auto call) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const platform::VbError& e) {
      EXPECT_EQ(e.code(), platform::VbError::InvalidCall);
      EXPECT_STREQ(e.what(), "password hashing failed");
    }
  };
  expect_hashing_error([&] { platform::Pbkdf2_Hmac_Sha256("passwd", "salt", 1, 32, missing); });
  expect_hashing_error([&] { platform::Random_Bytes(bytes, missing); });
  // The two arguments are equal, yet the call must throw: without the module the comparison may
  // give neither answer.
  expect_hashing_error([&] { platform::Same_Bytes(bytes, bytes, missing); });
  EXPECT_EQ(lines.size(), 1);
}

}  // namespace
