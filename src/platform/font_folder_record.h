#pragma once
// What a read of the installed fonts looked at, kept for the next start: every
// folder the read looked in, as it then stood, and the folders that held the
// program's fonts. A desktop has dozens of font folders and thousands of
// faces, of which the program draws in a few dozen from two or three folders.
// While every folder the read looked in stands as it did (fontconfig itself
// takes a folder's cache as good for as long), the next start reads only the
// folders that held the program's fonts, and finds the same fonts in the same
// order.
#include <string>

#include <fontconfig/fontconfig.h>

namespace platform {

// The record of a built configuration, read from the font folders and
// selection rules of the document rules and cut down to the program's fonts.
// Empty where nothing can be kept: no font held, a folder named so that the
// record could not name it again, or rules that read a folder's cache under
// another name (remap-dir, salt).
std::string Font_Folder_Record(FcConfig* config, const std::string& rules);

// The document rules with only the folders that held the program's fonts, by
// the record. Empty where the record is not one of these rules or any folder
// it looked in has changed since (a font added, removed or replaced, a folder
// made or taken away).
std::string Narrowed_Font_Rules(const std::string& rules, const std::string& record);

}  // namespace platform
