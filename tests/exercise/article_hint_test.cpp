// The article hint beside word labels.
#include "exercise/article_hint.h"

#include <gtest/gtest.h>

namespace {

// A lone word shows two letters, and after a short first word the hint takes two letters of the
// next, so "ett hus" gives "ett hu". Empty text keeps the dots.
TEST(ArticleHint, ShowsHowTheWordBegins) {
  const std::pair<const char*, const char*> cases[] = {
      {"en bil", " (en bi...)"},      {"ett hus", " (ett hu...)"}, {"i morgon", " (i mo...)"},
      {"springa", " (sp...)"},        {"bilen är", " (bilen...)"}, {"En Bil", " (En Bi...)"},
      {"s", " (s...)"},               {"", " (...)"},
  };
  for (auto [word, hint] : cases) EXPECT_EQ(Article_Hint(QString::fromUtf8(word)), QString::fromUtf8(hint)) << word;
}

}  // namespace
