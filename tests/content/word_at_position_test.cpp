// The word at a text position.
#include "content/word_at_position.h"

#include "platform/ansi.h"

#include <gtest/gtest.h>

TEST(WordAtPosition, SeparatorTable) {
  platform::VbArray<QString> table;
  Build_Separator_Table(table);
  // The bounds end the test if they are wrong, since the lines below index up to 17.
  ASSERT_EQ(table.LBound(), 0);
  ASSERT_EQ(table.UBound(), 17);
  EXPECT_EQ(table[0], QStringLiteral(" "));
  EXPECT_EQ(table[9], QStringLiteral("-"));
  // Written by code point, as a no-break space looks like a plain one in the source.
  EXPECT_EQ(table[14], QString(QChar(0x00A0)));
  EXPECT_EQ(table[16], QString(QChar(0x201C)));
  EXPECT_EQ(table[17], QString(QChar(0x201D)));
}

TEST(WordAtPosition, CleanedWordAndItsStart) {
  // The position given counts characters from 1, while the start handed back counts from 0: "har"
  // is found from position 6 and starts at 4. A word at the very beginning gives 1, not 0, and so
  // does an empty text.
  struct Case { QString text; std::int32_t position; QString word; std::int32_t start; };
  // A hyphen at the position joins both sides. It stays between letters, as in "lill-bror", but is
  // dropped between digits, so "5-6" gives "56".
  const Case cases[] = {
      {QStringLiteral("Jag har katt"), 6, QStringLiteral("har"), 4},
      {QStringLiteral("Jag har katt"), 2, QStringLiteral("Jag"), 1},
      {QStringLiteral("Jag har katt"), 11, QStringLiteral("katt"), 8},
      {QStringLiteral("Hej, du"), 2, QStringLiteral("Hej"), 1},
      {QStringLiteral("en stor hund"), 3, QStringLiteral("en stor"), 1},  // on the space: both words
      {QStringLiteral("Hon sa \"hej\" och gick"), 10, QStringLiteral("hej"), 8},
      {QStringLiteral("Hon sa “hej” och gick"), 10, QStringLiteral("hej"), 8},
      {QStringLiteral("(Stockholm)"), 4, QStringLiteral("Stockholm"), 1},
      {QStringLiteral("rad ett\r\nrad två"), 11, QStringLiteral("rad"), 9},  // a line feed before "rad"
      {QStringLiteral("min lill-bror"), 9, QStringLiteral("lill-bror"), 4},   // on the hyphen: letters on both sides
      {QStringLiteral("min lill-bror"), 11, QStringLiteral("bror"), 9},
      {QStringLiteral("klass 5-6"), 8, QStringLiteral("56"), 6},
      {QStringLiteral("en hund-"), 8, QStringLiteral("hund"), 3},
      {QStringLiteral("Hej, du!"), 50, QStringLiteral("Hej du"), 1},          // beyond the end: the whole text
      {QStringLiteral("Hej du"), 0, QStringLiteral("Hej"), 1},
      {QString(), 1, QString(), 1},
  };
  for (const Case& c : cases) {
    // Word_At_Position overwrites its argument with the word's start, so it gets a copy.
    std::int32_t position = c.position;
    EXPECT_EQ(Word_At_Position(c.text, position), c.word) << c.text.toStdString() << " @" << c.position;
    EXPECT_EQ(position, c.start) << c.text.toStdString() << " @" << c.position;
  }
  EXPECT_EQ(Word_Separators.UBound(), 17);
}
