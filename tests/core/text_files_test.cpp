// The readers of the program's text files, the message table and the key lookups.
#include "core/message_table.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "core/general_routines.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/position_shift.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using platform::MsgIcon;
using platform::VbArray;
using test_support::CatchProcessEnd;
using test_support::Process_Ended;
using test_support::ScriptedDialogs;
using test_support::TempFolder;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The conversion comes first because the cipher works in place on the ANSI bytes, not on the text.
// The readers have to turn the result back into the same text.
QByteArray Enciphered(const QString& text) {
  QByteArray bytes = platform::Text_To_Ansi(text);
  platform::SalaaTeksti(bytes);
  return bytes;
}

// The folders and tables under test are globals, so what one test loads would still be there in
// the next. GoogleTest makes a new fixture for each test, and SetUp clears the two tables and
// points the folders into its own temporary one.
class TextFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Data_Folder = dir.Path() + QStringLiteral("data/");
    Exercise_Folder = dir.Path() + QStringLiteral("tehtavat/");
    Product_Code = QStringLiteral("qal");
    Message_Texts.Erase();
    Excluded_Words.clear();
  }
  void Write_Messages(const QString& text) const { dir.Write(QStringLiteral("data/viestit.khk"), Enciphered(text)); }

  TempFolder dir;
};

QStringList Items(const VbArray<QString>& a) { return QStringList(a.Items().begin(), a.Items().end()); }

}  // namespace

TEST_F(TextFiles, LineReadersDecipherAndSplitAtCrLfOnly) {
  // Two CR LF pairs make three lines: the lone LF stays inside the second, and the pair at the end
  // leaves an empty third.
  dir.Write(QStringLiteral("data/LX.ppd"), Enciphered(QStringLiteral("Ensimmäinen\r\ntoinen\nsama rivi\r\n")));
  VbArray<QString> lines;
  Read_Data_Text_File(lines, 1, Data_Folder, QStringLiteral("LX.ppd"));
  EXPECT_EQ(Items(lines), (QStringList{QStringLiteral("Ensimmäinen"), QStringLiteral("toinen\nsama rivi"), QString()}));
  EXPECT_EQ(lines.LBound(), 0);

  // The whole path as the folder with an empty name, and a name in another letter case.
  VbArray<QString> again;
  // The file was written as LX.ppd, so this must find it even where the file system tells letter
  // cases apart.
  Read_Program_Text_File(again, 1, Data_Folder + QStringLiteral("lx.PPD"), QString());
  EXPECT_EQ(Items(again), Items(lines));
}

TEST_F(TextFiles, MissingFileEndsTheProgramWithItsMessage) {
  // The wording depends on how the path came in: folder and name apart give this text, a whole
  // path with an empty name gives the next one.
  const QString named = QStringLiteral("Ohjelman avauksessa tapahtui virhe!\r\n\r\nTietokoneesi kansiosta ") + Data_Folder +
                        QStringLiteral(" puuttuu tiedosto: puuttuu.txt.\r\n\r\nOhjelman suoritus lopetetaan.");
  const QString whole = QStringLiteral("Ohjelman avauksessa tapahtui virhe!\r\n\r\nTiedosto: ") + Data_Folder +
                        QStringLiteral("puuttuu.txt puuttuu.\r\n\r\nOhjelman suoritus lopetetaan.");
  struct Case { bool programFile; QString folder, name, message; };
  const Case cases[] = {{false, Data_Folder, QStringLiteral("puuttuu.txt"), named},
                        {false, Data_Folder + QStringLiteral("puuttuu.txt"), QString(), whole},
                        {true, Data_Folder, QStringLiteral("puuttuu.txt"), named}};
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    dialogs.Answer_All(platform::MsgResult::Ok);
    // Turns the end of the process into an exception, so the test can go on, and counts releases
    // and exits. It is made anew for each case, which starts the counts from zero.
    CatchProcessEnd ends;
    VbArray<QString> lines;
    if (c.programFile)
      EXPECT_THROW(Read_Program_Text_File(lines, 1, c.folder, c.name), Process_Ended);
    else
      EXPECT_THROW(Read_Data_Text_File(lines, 1, c.folder, c.name), Process_Ended);
    ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Shown_Boxes()[0].text, c.message);
    EXPECT_EQ(dialogs.Shown_Boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs.Shown_Boxes()[0].title, QStringLiteral("Virhe"));
    EXPECT_EQ(ends.releases, 1);
    // Only the program-file reader saves through Exit_Program; the data reader ends at once.
    EXPECT_EQ(ends.exits, c.programFile ? 1 : 0);
  }
}

TEST_F(TextFiles, FileOfTooManyLinesIsDamaged) {
  QStringList many;
  // Joining puts no break after the last line, so 10001 entries are exactly 10001 lines, indices 0
  // to 10000. That is the largest file accepted; one line more is refused.
  for (int i = 0; i < 10001; ++i) many << QStringLiteral("r");
  dir.Write(QStringLiteral("data/raja.txt"), Enciphered(many.join(CrLf)));
  VbArray<QString> lines;
  Read_Data_Text_File(lines, 1, Data_Folder, QStringLiteral("raja.txt"));
  EXPECT_EQ(lines.UBound(), 10000);

  many << QStringLiteral("yksi liikaa");
  dir.Write(QStringLiteral("data/liikaa.txt"), Enciphered(many.join(CrLf)));
  for (const bool programFile : {false, true}) {
    ScriptedDialogs dialogs;
    dialogs.Answer(platform::MsgResult::Ok);
    CatchProcessEnd ends;
    EXPECT_THROW(programFile ? Read_Program_Text_File(lines, 1, Data_Folder, QStringLiteral("liikaa.txt"))
                             : Read_Data_Text_File(lines, 1, Data_Folder, QStringLiteral("liikaa.txt")),
                 Process_Ended);
    ASSERT_EQ(dialogs.Texts().size(), 1);
    EXPECT_EQ(dialogs.Texts()[0],
              QStringLiteral("Ohjelmatiedoston avauksessa tapahtui virhe!\r\n\r\nTiedosto liikaa.txt voi olla varattu tai "
                             "vioittunut. Jos tiedosto on vioittunut, kopioi se CD-levyltä kansioon: ") +
                  Data_Folder + QStringLiteral(".\r\n\r\nOhjelman suoritus lopetetaan."));
    EXPECT_EQ(ends.exits, programFile ? 1 : 0);
  }
}

TEST_F(TextFiles, MessageTableBuildsTextsByNumber) {
  // An entry is a header of a number, a space and a part with "=", then its text line. Comments
  // and blank lines are skipped where a header is expected. The text loses its outer blanks, and
  // vbCrLf becomes a line break that swallows the blanks beside it. A second entry for a number,
  // as for 5, replaces the first.
  Write_Messages(QStringLiteral(
      "; kommentti\r\n"
      ": toinen kommentti\r\n"
      "   \r\n"
      "12 x=0\r\n"
      "  Hyvä vbCrLf työ  \r\n"
      "3 x=0\r\n"
      "Kaksi _\r\n"
      "  sanaa_\r\n"
      "yhteen\r\n"
      "4 x=0\r\n"
      "; otsikon jälkeinen rivi on aina teksti\r\n"
      "5 x=0\r\n"
      "ensin\r\n"
      "5 y=1\r\n"
      "sitten vbCrLf\r\n"
      "6 x=0\r\n"
      "a vbCrLfb vbCrLf c\r\n"
      "7 x=0\r\n"
      "päättyy alaviivaan__\r\n"
      "\r\n"));
  Load_Message_Table();
  EXPECT_EQ(Message_Texts.LBound(), 0);
  // The highest number sets the upper bound, 12 here although it comes first in the file. Numbers
  // without an entry, and those outside the table, read as empty text.
  EXPECT_EQ(Message_Texts.UBound(), 12);
  EXPECT_EQ(Get_Message_Text(12), QStringLiteral("Hyvä\r\ntyö"));
  // A closing "_" is dropped and the next line is joined on without its leading blanks: "Kaksi " +
  // "sanaa" + "yhteen". A blank between words must therefore stand before the "_".
  EXPECT_EQ(Get_Message_Text(3), QStringLiteral("Kaksi sanaayhteen"));
  EXPECT_EQ(Get_Message_Text(4), QStringLiteral("; otsikon jälkeinen rivi on aina teksti"));
  EXPECT_EQ(Get_Message_Text(5), QStringLiteral("sitten\r\n"));
  EXPECT_EQ(Get_Message_Text(6), QStringLiteral("a\r\nb\r\nc"));
  EXPECT_EQ(Get_Message_Text(7), QStringLiteral("päättyy alaviivaan_"));  // the empty appended line ends it
  for (int n : {0, 1, 2, 8, 11}) EXPECT_TRUE(Get_Message_Text(n).isEmpty()) << n;
  for (int n : {13, 40000, -1}) EXPECT_TRUE(Get_Message_Text(n).isEmpty()) << n;
}

TEST_F(TextFiles, DamagedMessageTableEndsTheProgram) {
  const QString badHeader = QStringLiteral("Virhe luettaessa ääniviestejä. Kopioi CD:ltä tiedosto: viestit.khk paikkaan ") +
                            Data_Folder + QStringLiteral(" tai asenna ohjelma uudestaan.\r\n\r\nOhjelman suoritus lopetetaan!");
  const QString damaged =
      QStringLiteral("Virhe luettaessa ääniviestejä tiedostosta: ") + Data_Folder +
      QStringLiteral("viestit.khk.\r\nTiedostoa ei voi avata tai se voi olla vioittunut tai toisen sovelluksen käytössä. "
                     "Jos tiedosto on vioittunut, kopioi CD:ltä tiedosto: viestit.khk paikkaan ") +
      Data_Folder + QStringLiteral(" tai asenna ohjelma uudestaan.\r\n\r\nOhjelman suoritus lopetetaan!");
  struct Case { const char* file; const QString& message; };
  // A line in a header's place without its space or "=" gets the first message. Running out of
  // lines, or a number that does not fit, gets the second.
  const Case cases[] = {
      {"1 x=0\r\nteksti\r\n2x=0\r\nteksti", badHeader},      // no space
      {"1 x=0\r\nteksti\r\n2 x 0\r\nteksti", badHeader},     // no "="
      {"1 x=0\r\njatkuu _\r\nja jatkuu_", damaged},          // continuation past the end
      {"1 x=0\r\nteksti\r\n2 x=0", damaged},                 // header on the last line
      {"40000 x=0\r\nteksti", damaged},                      // number beyond 16 bits
      {"-2 x=0\r\nteksti", damaged},                         // below the table
      {"1 x=99999\r\nteksti", damaged},                      // the unused number is read too
  };
  for (const Case& c : cases) {
    Write_Messages(QString::fromUtf8(c.file));
    ScriptedDialogs dialogs;
    dialogs.Answer(platform::MsgResult::Ok);
    CatchProcessEnd ends;
    EXPECT_THROW(Load_Message_Table(), Process_Ended) << c.file;
    ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u) << c.file;
    EXPECT_EQ(dialogs.Shown_Boxes()[0].text, c.message) << c.file;
    EXPECT_EQ(dialogs.Shown_Boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs.Shown_Boxes()[0].title, QStringLiteral("Virhe"));
    EXPECT_EQ(ends.releases, 1);
    EXPECT_EQ(ends.exits, 1);
  }
}

TEST_F(TextFiles, WholeFileAndExerciseExtraText) {
  // Read_Whole_File does not decipher: byte e4 comes back as ä and the line break stays. A missing
  // file or a folder gives an empty string instead of ending the program.
  dir.Write(QStringLiteral("plain.txt"), QByteArray("p\xe4iv\xe4\r\n"));
  EXPECT_EQ(Read_Whole_File(dir.File(QStringLiteral("plain.txt"))), QStringLiteral("päivä\r\n"));
  EXPECT_EQ(Read_Whole_File(dir.File(QStringLiteral("none.txt"))), QString());
  EXPECT_EQ(Read_Whole_File(dir.Path()), QString());

  // The name is the product code, the number padded to three digits and the extension: 7 gives
  // qal007, while 1000 stays whole. Unlike the plain file above, these texts are deciphered.
  dir.Write(QStringLiteral("tehtavat/qal007.sa2"), Enciphered(QStringLiteral("Ohje seitsemään")));
  dir.Write(QStringLiteral("tehtavat/qal1000.sal"), Enciphered(QStringLiteral("Tuhannes")));
  QString text;
  EXPECT_TRUE(Read_Exercise_Extra_Text(7, text, QStringLiteral(".sa2")));
  EXPECT_EQ(text, QStringLiteral("Ohje seitsemään"));
  EXPECT_TRUE(Read_Exercise_Extra_Text(1000, text, QStringLiteral(".sal")));
  EXPECT_EQ(text, QStringLiteral("Tuhannes"));
  QString none;
  EXPECT_FALSE(Read_Exercise_Extra_Text(7, none, QStringLiteral(".sal")));
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(TextFiles, ExcludedWordsComeBackThroughTheShift) {
  // The file is not there yet: the path is set all the same and the list stays empty, without
  // ending the program.
  Load_Excluded_Words();
  EXPECT_EQ(Excluded_Words_Path, Data_Folder + QStringLiteral("exclqal.khk"));
  EXPECT_TRUE(Excluded_Words.isEmpty());

  // Unscramble_Text applied to the plain words gives the stored form, so the shift in the loader
  // has to be its inverse.
  dir.Write(QStringLiteral("data/exclqal.khk"),
            platform::Text_To_Ansi(platform::Unscramble_Text(QStringLiteral("EN\r\nett par\r\nDet"))));
  Load_Excluded_Words();
  // The loader lowers the words, so "EN" in the file matches a typed "En". It adds a line break in
  // front but none at the end.
  EXPECT_EQ(Excluded_Words, QStringLiteral("\r\nen\r\nett par\r\ndet"));
  EXPECT_EQ(Strip_Leading_Article(QStringLiteral("En hund"), 50), QStringLiteral("hund"));
  EXPECT_EQ(Strip_Leading_Article(QStringLiteral("ett par skor"), 50), QStringLiteral("skor"));
  // The last entry has no line break after it, so it cannot match.
  EXPECT_EQ(Strip_Leading_Article(QStringLiteral("det regnar"), 50), QStringLiteral("det regnar"));
}

TEST(FeedbackKeys, LookupsInTheKeyTable) {
  // Rows 1 and 3 share a key to show that the first match wins, and row 0 tells the two lookups
  // apart.
  Feedback_Key_Table.ReDim(0, 3);
  Feedback_Key_Table[0] = {QStringLiteral("alku"), QStringLiteral("Aloitetaan")};
  Feedback_Key_Table[1] = {QStringLiteral("hyvä"), QStringLiteral("Hyvää työtä")};
  Feedback_Key_Table[2] = {QStringLiteral(" abc"), QStringLiteral("Välilyönti säilyy")};
  Feedback_Key_Table[3] = {QStringLiteral("hyvä"), QStringLiteral("Toinen samalla avaimella")};

  // A want of 0 asks for the text of the row, -1 for its number as a 16-bit integer. A key that is
  // not found gives an empty QVariant.
  struct Case { QString line; std::int16_t want; QVariant result; };
  // The key is the trimmed part before "#", and null characters in it are dropped, so the second
  // line finds row 1. A leading "key" in small letters goes too, but the blank after it stays:
  // that leaves " abc", which is row 2, while "Key abc" matches nothing.
  const Case cases[] = {
      {QStringLiteral("  hyvä  # muuta"), 0, QStringLiteral("Hyvää työtä")},
      {QStringLiteral("hy") + QChar(0) + QStringLiteral("vä"), -1, QVariant::fromValue<std::int16_t>(1)},
      {QStringLiteral("key abc#x"), 0, QStringLiteral("Välilyönti säilyy")},
      {QStringLiteral("Key abc"), 0, QVariant()},
      {QStringLiteral("alku"), 0, QVariant()},  // row 0 is not searched here
      {QStringLiteral("tuntematon"), 1, QVariant()},
      {QString(), 1, QVariant()},
  };
  for (const Case& c : cases) EXPECT_EQ(Split_Key_Line(c.line, c.want), c.result) << c.line.toStdString();

  // This lookup trims its key and includes row 0, but the letter case must agree; -1 means not
  // found.
  EXPECT_EQ(Find_Table_Entry(QStringLiteral(" alku ")), 0);
  EXPECT_EQ(Find_Table_Entry(QStringLiteral("hyvä")), 1);
  EXPECT_EQ(Find_Table_Entry(QStringLiteral("Hyvä")), -1);

  // An erased table has no rows to search, and both lookups must answer "not found" instead of
  // failing.
  Feedback_Key_Table.Erase();
  EXPECT_EQ(Split_Key_Line(QStringLiteral("hyvä"), 0), QVariant());
  EXPECT_EQ(Find_Table_Entry(QStringLiteral("hyvä")), -1);
}

TEST(FeedbackKeys, PartAroundHash) {
  // The first "#" divides: 0 gives the trimmed part before it, as 1 does below, and -1 the trimmed
  // rest with the "#" itself. Without a "#", 0 returns the text untouched, blanks and all, and -1
  // nothing.
  EXPECT_EQ(Part_Around_Hash(QStringLiteral(" hyvä # työ "), 0), QStringLiteral("hyvä"));
  EXPECT_EQ(Part_Around_Hash(QStringLiteral(" hyvä # työ "), -1), QStringLiteral("# työ"));
  EXPECT_EQ(Part_Around_Hash(QStringLiteral(" ei risuaitaa "), 0), QStringLiteral(" ei risuaitaa "));
  EXPECT_EQ(Part_Around_Hash(QStringLiteral(" ei risuaitaa "), -1), QString());
  EXPECT_EQ(Part_Around_Hash(QStringLiteral("a#b#c"), 1), QStringLiteral("a"));
}
