#pragma once
// The word pictures of the sample exercises' family members (numbers 1000
// and up of "PW.KIZ"): people drawn without text, ascending by number.
#include <QImage>

#include <utility>
#include <vector>

namespace mkcourse {

std::vector<std::pair<int, QImage>> Matching_Word_Pictures();

}  // namespace mkcourse
