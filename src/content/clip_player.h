#pragma once
// Clips of the sound kinds played on the player control, or, when the kind's
// sound file does not open on it, through the sound queue and the clip player.
#include "platform/mci_control.h"

#include <QString>

#include <cstdint>

// The length (End - Start, ms) of the last item clip asked for.
inline std::int32_t Last_Clip_Length = 0;

// Range_End: -2 the asked clip alone, -1 it and every later clip of the range,
// else the Clip_Id of the last clip. Returns the length of a single text clip, else 0.
// clip may come back changed.
std::int32_t Play_Sound_Clip(platform::MciControl& player, QString& clip, std::int32_t Range_End, std::int32_t kind,
                             std::int32_t flag);
bool Open_Sound_File(std::int32_t kind);
// Product_Code and the kind's file suffix; kind_out receives the kind.
QString Sound_File_Suffix(std::int32_t& kind_out, std::int32_t kind_in);
