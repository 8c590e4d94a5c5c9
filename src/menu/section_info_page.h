#pragma once
// The section info page of the section menu's side panel: the page template
// "jksoinfo.poh" (an RTF document with tags) filled with the course and
// section names, the section's grade, each exercise's number, grade and name,
// and the section's own introduction from its ".jku" file.
#include <QString>

#include <cstdint>

class frmPaavalikko;

// The filled page of a section (course 1 to 6, section 1 to 3) as RTF text.
// Inserted names are escaped, so a brace or backslash in them stays text.
QString Section_Info_Page(std::int16_t course, std::int16_t section);

// The page of the window's shown section into rtTietoisku; a pointer moving
// over the page gives the keyboard focus to the picture area.
void Fill_Section_Info_Page(frmPaavalikko& menu);
