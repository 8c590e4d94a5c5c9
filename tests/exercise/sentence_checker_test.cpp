#include "exercise/character_comparison.h"
#include "exercise/sentence_checker.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>

// Readable failures: texts print as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

struct Checked {
  int score;
  QString codes;
  QString display;
  int missing;
};

Checked Check(const QString& model, const QString& typed) {
  Checked out{0, QStringLiteral("old"), QStringLiteral("old"), 99};
  std::int16_t missing = 99;
  out.score = Check_Sentence(model, typed, out.codes, out.display, missing);
  out.missing = missing;
  return out;
}

struct Case {
  const char* what;
  const char* model;
  const char* typed;
  const char* display;
  const char* codes;
  int score;
  int missing;
};

TEST(CheckSentence, GradesWordByWord) {
  const Case cases[] = {
      {"identical", "Jag heter Anna", "Jag heter Anna", "Jag heter Anna ", "VVV VVVVV VVVV ", 300, 0},
      {"runs of blanks count once", "Jag  heter Anna ", "  Jag heter   Anna", "Jag heter Anna ", "VVV VVVVV VVVV ", 300, 0},
      {"swapped", "Hej då", "då Hej", "då Hej ", "KK KKK ", 100, 0},
      {"missing in the middle", "Jag har katt", "Jag katt", "Jag * katt ", "VVV P KKKK ", 130, 1},
      {"missing before a right word", "Jag har en katt", "Jag har katt", "Jag har * katt ", "VVV VVV P KKKK ", 230, 1},
      {"missing at the end", "Jag har katt", "Jag har", "Jag har * ", "VVV VVV P ", 180, 1},
      {"misspelt in place", "A By", "A Bx", "A Bx ", "V VP ", 140, 0},
      {"misspelt", "Det är hund", "Det är hunt", "Det är hunt ", "VVV VV VVVP ", 270, 0},
      {"the first of equally similar words wins", "tills till", "tillx", "tillx * ", "VVVVP P ", 56, 1},
      {"too short", "A Bcd", "A Bc", "A Bc* ", "V VVP ", 160, 0},
      {"too short, longer word", "Jag heter", "Jag hete", "Jag hete* ", "VVV VVVVP ", 176, 0},
      // The extra word is measured against the model word at its own place.
      {"extra word", "Jag har katt", "Jag har en katt", "Jag har en* katt ", "VVV VVV PPP KKKK ", 230, 0},
      {"nothing alike is extra", "Jag har katt", "Jag har xyz", "Jag har xyz* ", "VVV VVV PPPP ", 180, 0},
      {"more words than the model", "Jag har katt", "Du har en hund nu", "Du* har en* hund nu ", "PPP VVV PPP PPPP PP ", 20, 0},
      // The first typed "hund" takes the model word before the second reaches its own place.
      {"a repeat takes the free word first", "katt hund", "hund hund", "hund hund ", "KKKK PPPP ", 30, 0},
      {"empty typed text", "Jag har katt", "", "* * * ", "P P P ", -60, 3},
      {"blanks only", "Jag har katt", "   ", "* * * ", "P P P ", -60, 3},
      {"empty model", "", "Jag har", "Jag har ", "PPP PPP ", -40, 0},
      {"both empty", "", "", "", "", 0, 0},
      {"case and accents count", "Är du där", "är du dar", "är du dar ", "PV VV VPV ", 200, 0},
      {"a typed apostrophe is not the typographic one", "Jag heter O’Neill", "Jag heter O'Neill", "Jag heter O'Neill ",
       "VVV VVVVV VPVVVVV ", 283, 0},
      {"punctuation counts unless stripped", "Hej Anna!", "Hej Anna", "Hej Anna* ", "VVV VVVVP ", 176, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Checked out = Check(QString::fromUtf8(c.model), QString::fromUtf8(c.typed));
    EXPECT_EQ(out.display, QString::fromUtf8(c.display));
    EXPECT_EQ(out.codes, QString::fromUtf8(c.codes));
    EXPECT_EQ(out.score, c.score);
    EXPECT_EQ(out.missing, c.missing);
  }
}

TEST(CheckSentence, AModelAgainstItselfScoresAHundredAWord) {
  for (const char* text : {"Jag", "Hej då", "Vi bor i ett gult hus vid sjön", "a a a b"}) {
    const QString model = QString::fromUtf8(text);
    EXPECT_EQ(Check(model, model).score, 100 * model.split(u' ').size()) << text;
  }
  const QString stripped = Remove_Punctuation(QStringLiteral("Hej, Anna!"));
  EXPECT_EQ(Check(Remove_Punctuation(QStringLiteral("Hej Anna!")), stripped).score, 200);
}

TEST(CheckSentence, TheTypedTextMayAlsoReceiveTheDisplay) {
  QString text = QStringLiteral("Jag katt"), codes;
  std::int16_t missing = 0;
  EXPECT_EQ(Check_Sentence(QStringLiteral("Jag har katt"), text, codes, text, missing), 130);
  EXPECT_EQ(text, QStringLiteral("Jag * katt "));
  EXPECT_EQ(codes, QStringLiteral("VVV P KKKK "));
}

TEST(CheckSentence, ABetterFittingWordTakesTheModelWordOver) {
  // "hundkoja" is looked at first (longest) and takes "hunden"; "hunde" fits it
  // better and has nothing better free, so it takes the word over.
  Checked out = Check(QStringLiteral("hunden katt"), QStringLiteral("hundkoja hunde"));
  EXPECT_EQ(out.display, QStringLiteral("hundkoja hunde* "));
  EXPECT_EQ(out.codes, QStringLiteral("PPPPPPPP KKKKKP "));
  EXPECT_EQ(out.score, -20 + 38);

  // Here "hunda" fits "hundar" better still, so "hunden" stays with "hundkoja".
  out = Check(QStringLiteral("hunden hundar"), QStringLiteral("hundkoja hunda"));
  EXPECT_EQ(out.display, QStringLiteral("hundkoja hunda* "));
  EXPECT_EQ(out.codes, QStringLiteral("VVVVPPPP VVVVVP "));
  EXPECT_EQ(out.score, 40 + 80);
}

TEST(CheckSentence, MarkersStayInsideTheTable) {
  // The marker count of the last missing word points past the rows placed so far.
  Checked out = Check(QStringLiteral("Jag har en katt"), QStringLiteral("Jag"));
  EXPECT_EQ(out.display, QStringLiteral("Jag * * * "));
  EXPECT_EQ(out.codes, QStringLiteral("VVV P P P "));
  EXPECT_EQ(out.score, 40);
  EXPECT_EQ(out.missing, 3);

  // Six markers around one word: several of their counts point past the end.
  out = Check(QStringLiteral("a b c d e f g"), QStringLiteral("g"));
  EXPECT_EQ(out.display.count(QStringLiteral("* ")), 6);
  EXPECT_EQ(out.codes, QStringLiteral("P P K P P P P "));
  EXPECT_EQ(out.missing, 6);
  EXPECT_EQ(out.score, 50 - 6 * 20);
}

// Whatever is typed, the two texts line up, each typed word is shown once in
// its order, and there is one marker per missing word.
TEST(CheckSentence, OutputsLineUpForAnyTypedSentence) {
  const QStringList models = {QStringLiteral("Jag har en liten katt som heter Misse"),
                              QStringLiteral("Vi åker till skolan med buss varje morgon"),
                              QStringLiteral("Var är min röda mössa"), QStringLiteral("Hej")};
  const QStringList noise = {QStringLiteral("och"), QStringLiteral("katten"), QStringLiteral("Är"),
                             QStringLiteral("bus"), QStringLiteral("xyz"), QStringLiteral("en")};
  std::mt19937 random(1234);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 400; ++round) {
    const QString model = models[pick(models.size())];
    QStringList words = model.split(u' ');
    for (int change = pick(4); change > 0 && !words.isEmpty(); --change) {
      const int at = pick(words.size());
      switch (pick(4)) {
        case 0: words.removeAt(at); break;
        case 1: words.insert(at, noise[pick(noise.size())]); break;
        case 2: words.swapItemsAt(at, pick(words.size())); break;
        default: words[at] = words[at].left(std::max<qsizetype>(1, words[at].size() - 1)) + u'x'; break;
      }
    }
    const QString typed = words.join(u' ');
    SCOPED_TRACE((model + QStringLiteral(" / ") + typed).toStdString());
    const Checked out = Check(model, typed);
    ASSERT_EQ(out.codes.size(), out.display.size());
    for (qsizetype p = 0; p < out.codes.size(); ++p) {
      ASSERT_EQ(out.codes[p] == u' ', out.display[p] == u' ') << p;
      ASSERT_TRUE(QStringLiteral("VKP ").contains(out.codes[p])) << p;
    }
    QStringList shown = out.display.split(u' ', Qt::SkipEmptyParts);
    const qsizetype markers = shown.removeAll(QStringLiteral("*"));
    EXPECT_EQ(markers, out.missing);
    EXPECT_EQ(out.missing, std::max<qsizetype>(0, model.split(u' ').size() - words.size()));
    ASSERT_EQ(shown.size(), words.size());
    for (qsizetype w = 0; w < words.size(); ++w)
      EXPECT_TRUE(shown[w] == words[w] || shown[w] == words[w] + u'*') << shown[w].toStdString();
    EXPECT_LE(out.score, 100 * words.size());
  }
}

TEST(CheckSentence, ALongPastedTextIsGradedInFull) {
  // 400 right words would sum past 16 bits; the score stops at its limit.
  QStringList words;
  for (int n = 1; n <= 400; ++n) words << QStringLiteral("ord%1").arg(n);
  const QString long_model = words.join(u' ');
  Checked out = Check(long_model, long_model);
  EXPECT_EQ(out.score, 32767);
  EXPECT_EQ(out.codes.count(u'V'), long_model.size() - 399);

  // A whole page against a short model: every extra word shown, the sum far below -32768.
  const QString page = (QStringLiteral("Jag har en katt ") + QString(30, u'k') + u' ').repeated(1000);
  out = Check(QStringLiteral("Jag har en katt"), page);
  EXPECT_EQ(out.score, -32768);
  EXPECT_EQ(out.missing, 0);
  EXPECT_EQ(out.display.size(), page.size());
  EXPECT_TRUE(out.codes.startsWith(QStringLiteral("VVV VVV VV VVVV PPP")));

  // One word of many thousand letters with no blank.
  out = Check(QStringLiteral("Jag har katt"), QString(20000, u'a') + QStringLiteral(" katt"));
  EXPECT_EQ(out.display.size(), 20000 + 6 + 2);
  EXPECT_EQ(out.missing, 1);
}

TEST(InsertWordAt, PlacesTheWordAfterTheNthWord) {
  struct Row { const char* text; int n; const char* word; const char* result; };
  const Row rows[] = {
      {" a b c ", 0, "X", "Xa b c"}, {"a b c", 1, "X", "a X b c"}, {"a b c", 2, "X", "a b X c"},
      {"a b c", 3, "X", "a b c X"},  {"a b c", 7, "X", "a b c X"}, {"", 0, "X", "X"},
      {"", 2, "X", " X"},
      // The blank after the n-th word stays on both sides of the word.
      {"a b c", 1, " * ", "a  *  b c"}, {"a b c", 3, " * ", "a b c  * "}, {"", 0, " * ", " * "},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Insert_Word_At(QString::fromUtf8(r.text), r.n, QString::fromUtf8(r.word)), QString::fromUtf8(r.result))
        << '"' << r.text << "\" " << r.n << " \"" << r.word << '"';
}

TEST(CountInWords, CountsMarkersInTheFirstWords) {
  const QString text = QStringLiteral("  a * b * c ");
  const int expected[] = {0, 0, 1, 1, 2, 2, 2};
  for (int n = 0; n <= 6; ++n) EXPECT_EQ(Count_In_Words(text, n, QStringLiteral(" * ")), expected[n]) << n;
  // Scanned without overlap: the blank between two markers serves one of them.
  EXPECT_EQ(Count_In_Words(QStringLiteral("a * * b"), 9, QStringLiteral(" * ")), 1);
  EXPECT_EQ(Count_In_Words(QStringLiteral("a b"), 2, QString()), 0);
}

}  // namespace
