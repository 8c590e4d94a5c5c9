#pragma once
// Short MP3 clips cut out of a kind's ".snd" file by the byte offsets of its
// ".IND" file and played on the clip player; the stop of every playback; the
// item sounds of the exercise screens.
#include <QByteArray>
#include <QString>

#include <cstdint>

// The clip the clip player plays or last played (kept until the next clip).
inline QByteArray Package_Clip_Memory;
inline std::int16_t Package_Clip_Busy = 0;

// selector 1 or 2 with an empty path: the kind-4 or kind-5 sound file.
void Play_Package_Clip(std::int32_t& selector, std::int16_t& N, std::int32_t& flag, QString& unused, QString& path);
std::int16_t Stop_Playback();
void Play_Sound_Item(std::int32_t& item_kind, std::int16_t& clip, std::int32_t& flag);

// The bytes of clip N of a sound file and its offset file; empty when there is no such clip.
QByteArray Read_Package_Clip(const QString& sndPath, int N);
