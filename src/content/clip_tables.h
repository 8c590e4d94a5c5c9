#pragma once
// The clip tables of the sound kinds (".in2" files): for each clip its number,
// its start and end in the kind's recording (ms) and its number in the kind's
// sound package; for each exercise the stretch of clips that belongs to it.
// Also the command texts the player is driven with and the last clip range.
#include "platform/record_io.h"
#include "platform/vb_array.h"

#include <QString>

#include <algorithm>
#include <cstdint>

struct ClipRange {
  std::int32_t First_Clip = 0;
  std::int32_t Last_Clip = 0;  // 0: up to the last clip
};

struct ClipRecord {
  std::int32_t Clip_Id = 0;
  std::int32_t Start = 0;
  std::int32_t End = 0;
  std::int32_t Package_Clip = 0;
  // End - Start (ms), held within 32 bits whatever a damaged table stores.
  std::int32_t Length() const {
    return static_cast<std::int32_t>(
        std::clamp<long long>(static_cast<long long>(End) - Start, INT32_MIN, INT32_MAX));
  }
};

struct ClipTableFile {
  platform::VbArray<ClipRange> Exercise_Ranges;
  platform::VbArray<ClipRecord> Clips;
};

template <class A>
void visit(A& a, ClipRange& r) {
  a.field(r.First_Clip);
  a.field(r.Last_Clip);
}
template <class A>
void visit(A& a, ClipRecord& r) {
  a.field(r.Clip_Id);
  a.field(r.Start);
  a.field(r.End);
  a.field(r.Package_Clip);
}
template <class A>
void visit(A& a, ClipTableFile& t) {
  a.field(t.Exercise_Ranges);
  a.field(t.Clips);
}

// By sound kind 0..20 and set 0..20; kinds 0 to 6 of set 1 are used.
inline platform::VbArray2<ClipTableFile> Clip_Tables;

inline QString Mci_Cmd_Play;
inline QString Mci_Cmd_Stop;
inline QString Mci_Cmd_Play_Range;
inline QString Mci_Mode_Playing;
inline QString Mci_Mode_Paused;

inline QString Clip_Start_Text;
inline QString Clip_End_Text;

void Load_Sound_Clip_Tables(std::int16_t set);
// The tables the start-up's load reads (Load_Sound_Clip_Tables(1)), read and
// parsed on the threads ahead meanwhile. The load takes what was read of a
// file that has stayed as it was and reads the rest itself; what it does not
// take is dropped when it ends.
void Read_Sound_Clip_Tables_Ahead();
// name comes back as the full path tried. True when the table was read.
bool Read_Record_File(QString& name, ClipTableFile& table);
void Init_MCI_Commands();
void Set_Clip_Range(std::int32_t start, std::int32_t end);

// The table of a kind in a set, or nullptr when the kind or set is outside Clip_Tables.
ClipTableFile* Clip_Table(int kind, int set = 1);
