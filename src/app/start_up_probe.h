#pragma once
// The start-up probe, for measuring by hand: with LUMORA_STARTUP_PROBE set, the
// program prints to stderr how many milliseconds after its start each mark was
// reached ("lumora-probe: 212 ms splash shown"). With the value "login" it ends
// once the login window is up, with "menu" once the main menu is up (the
// learner's data saved, as any exit does); any other value only prints.
#include <QString>

// Starts the clock; the program's first call.
void Start_Up_Probe_Begin();
// Prints the mark when the probe is on.
void Start_Up_Probe_Mark(const QString& what);
// True when the probe asks the program to end at this stage ("login" or "menu").
bool Start_Up_Probe_Ends_At(const QString& stage);
