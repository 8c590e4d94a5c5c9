#pragma once
// The word pictures of the sample crossword's words (numbers 500 and up of
// "PW.KIZ"): clear drawings without text, ascending by number.
#include <QImage>

#include <utility>
#include <vector>

namespace mkcourse {

std::vector<std::pair<int, QImage>> Crossword_Word_Pictures();

}  // namespace mkcourse
