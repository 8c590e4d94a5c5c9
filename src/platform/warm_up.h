#pragma once
// What the first window otherwise waits for, done on worker threads while the
// start-up reads its settings: Qt's font database filled from what fontconfig
// has read (Read_Font_Configuration_Ahead started that before the application
// object), the program's own font files registered
// (Register_Program_Font_Files), and the JPEG decoder's plug-in loaded.
namespace platform {

// Starts both once; returns at once. A font or picture call that comes before
// they end waits for them under Qt's own locks, as it would do the work anyway.
void Warm_Up_Fonts_And_Decoder();

}  // namespace platform
