#pragma once
// The learner's own voice: recorded into the memory of the wave device (never
// to a file), at most 20 seconds, and played back from its start.
#include <cstdint>

inline std::uint32_t Recording_Device_Id = 0;
inline std::int16_t Recording_Now = 0;
// -1 when the machine has no wave output device, no wave input device, or
// the sound library is missing; else 0. The devices are counted at the first
// read (counting starts the sound system, which the login window does not need).
std::int16_t No_Wave_Output();
std::int16_t No_Wave_Input();
std::int16_t Sound_Library_Missing();

struct Recording_Format {
  int rate;
  int bits;
};
// Tried in this order until the device takes one.
inline constexpr Recording_Format Recording_Formats[] = {{44100, 16}, {22050, 16}, {22050, 8}, {11025, 16}, {11025, 8}};

// 0 or the error number of the failed step.
int Open_Recording_Device(std::uint32_t& id);
int Set_Wave_Format(std::uint32_t id, int bits, int rate);
int Mci_Record(std::uint32_t id);
int Mci_Stop(std::uint32_t id);
int Mci_Play_From_Start(std::uint32_t id);
int Close_Wave_Device(std::uint32_t id);

std::int16_t Start_Recording();
bool Stop_Recording();
void Play_Recording();
// Counts the devices now; the flags above keep what it found.
void Check_Sound_Devices();
bool Winmm_Missing();
