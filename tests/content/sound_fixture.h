/*
 * Gives each sound test the same starting state and lets it drive the clock by hand. SetUp resets
 * the shared sound variables, the tool window and the clip tables, and TearDown puts the replaced
 * services back. Between them a test moves the virtual time with Advance and compares the calls
 * its fakes have noted down. Make_Table and Offsets build the clip data such a test plays from.
 */
#pragma once
// A sound test's world: virtual time, a fake engine and recorder, scripted
// dialogs, no CD drives, a fresh tool window and clip tables in a temp folder.
#include "content/clip_player.h"
#include "content/clip_tables.h"
#include "content/folder_finder.h"
#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "content/sound_services.h"
#include "content/voice_recording.h"
#include "core/program_settings.h"
#include "platform/optical_volumes.h"
#include "platform/record_io.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <initializer_list>
#include <memory>

struct Clip_Row {
  int id, start, end, package;
};

// Both arrays count from 1, so two rows land in Clips[1] and Clips[2]. Without ranges,
// Exercise_Ranges stays as it was constructed.
inline ClipTableFile Make_Table(std::initializer_list<Clip_Row> rows, std::initializer_list<ClipRange> ranges = {}) {
  ClipTableFile t;
  t.Clips.ReDim(1, static_cast<int>(rows.size()));
  int i = 1;
  for (const auto& r : rows) t.Clips[i++] = ClipRecord{r.id, r.start, r.end, r.package};
  if (ranges.size()) {
    t.Exercise_Ranges.ReDim(1, static_cast<int>(ranges.size()));
    i = 1;
    for (const auto& r : ranges) t.Exercise_Ranges[i++] = r;
  }
  return t;
}

// Each start becomes four bytes, lowest byte first on any machine: 11 is written as 0B 00 00 00.
inline QByteArray Offsets(std::initializer_list<qint32> starts) {
  QByteArray out;
  for (qint32 s : starts) {
    char raw[4];
    qToLittleEndian(s, raw);
    out.append(raw, 4);
  }
  return out;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frmNappikuvat::Unload();
    time = std::make_unique<platform::VirtualTime>();
    old_services = Set_Sound_Services({});
    // The lister reads cds at each call, so a test may fill the list after SetUp. It holds a
    // pointer to this fixture, so TearDown has to replace it.
    platform::Set_Optical_Volume_Lister([this] { return cds; });
    Product_Code = QStringLiteral("qal");
    Sound_Folder = dir.Path();
    Sound_Folder_2.clear();
    Sound_Stem_Folder = dir.Path();
    Rule_Folder.clear();
    Rule_Folder_2.clear();
    CD_Number = 1;
    CD_Prompt_Declined = false;
    Clip_Tables = {};
    Clip_Tables.ReDim(0, 20, 0, 20);
    Sound_Queue.Erase();
    Sound_Queue_Position = 0;
    Mci_In_Use = QStringLiteral("False");
    Package_Clip_Memory.clear();
    Package_Clip_Busy = 0;
    Recording_Device_Id = 0;
    Recording_Now = 0;
    Last_Clip_Length = 0;
    Init_MCI_Commands();
    // Every kind has a sound file, so no search starts unless a test removes one.
    for (const char* s : {"_TXT", "_AU", "_easy", "_sk", "_pal"}) dir.Write(QStringLiteral("qal%1.snd").arg(s), "mp3");
  }
  void TearDown() override {
    // The window goes before the clock, so its timers do not outlive the time they run on.
    frmNappikuvat::Unload();
    time.reset();
    platform::Set_Optical_Volume_Lister({});
    Set_Sound_Services(std::move(old_services));
  }

  frmNappikuvat& Window() { return frmNappikuvat::Instance(); }
  platform::VbTimer& Queue_Timer() { return Window().Timer_Äänisoitto; }
  void Advance(long long ms) { time->Advance(ms); }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::FakeAudioEngine engine;
  test_support::FakeVoiceRecorder recorder;
  std::unique_ptr<platform::VirtualTime> time;
  QStringList cds;
  Sound_Services old_services;
};
