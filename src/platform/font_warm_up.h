#pragma once
// The font database read on a worker thread while the start-up does its other
// work: the first text the splash window paints otherwise waits for fontconfig
// to read its configuration and list every installed font.
namespace platform {

// Starts the reading once; returns at once. The font calls that come before it
// ends wait for it under the font database's own lock, as they would anyway.
void Warm_Up_Font_Database();

}  // namespace platform
