#pragma once
// The word pictures of the sample dictionary's own words (numbers 100 to 499
// of "PW.KIZ"): clear drawings without text, ascending by number.
#include <QImage>

#include <utility>
#include <vector>

namespace mkcourse {

std::vector<std::pair<int, QImage>> Dictionary_Word_Pictures();

}  // namespace mkcourse
