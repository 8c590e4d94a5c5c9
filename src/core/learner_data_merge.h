#pragma once
// One learner signed in on two machines at once writes one data file in a
// shared learner folder. Before a save replaces it, what the other machine has
// saved since this one read the file is taken into the record, so that the
// later save keeps the earlier one's results.
#include "core/learner_data.h"

// The record to save: ours with what "theirs" (the file as it is now) gained
// over "base" (the file as this machine last read or wrote it). Each
// exercise's best score is the better one, as when an exercise is played
// again; attempts, uses, sessions and time of use add up what each machine
// added; the other's new speed-game results are placed among ours as a game's
// result is; a section's speed games are what both left of them. Everything
// else (identity, settings, dates) is ours.
LearnerData Merge_Learner_Data(const LearnerData& ours, const LearnerData& base, const LearnerData& theirs);
