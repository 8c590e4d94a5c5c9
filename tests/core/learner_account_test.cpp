/*
 * Writes learner accounts to files in a temporary folder, reads them back and compares both the
 * fields and the raw bytes. Everything passes through the global Learner_Account:
 * New_Learner_Record fills it, Muodosta_käyttäjäindeksi adds the entry for the current
 * Program_Level_Text, and writing and reading exchange it with the file. Two flags in the record
 * tell whether the identity and the texts are already in their stored form, which keeps a second
 * write from converting them again. The last test picks free file names in the same folder.
 */
#include "learner_fixture.h"

#include "platform/record_io.h"

#include <QRegularExpression>

namespace {

using RegisterFile = LearnerFolderTest;

TEST_F(RegisterFile, NewLearnerFileHoldsStoredFormsEmptyTextsAndBothFlags) {
  ASSERT_TRUE(New_Learner_Record(QStringLiteral("Anna Ek"), QStringLiteral("kissa")));
  ASSERT_TRUE(Write_Learner_File(QStringLiteral("Anna Ek")));
  // The path is asked for in small letters and with a space at the end, and must still be that of
  // "Anna Ek".
  const QByteArray bytes = File_Bytes(Learner_File_Path(QStringLiteral("anna ek ")));
  ASSERT_FALSE(bytes.isEmpty());

  // A record has no field names, so the fields must be read in the order they were written: name,
  // password, forty texts and the two flags.
  platform::RecordReader r(bytes);
  QString name, password;
  r.field(name);
  r.field(password);
  EXPECT_EQ(name, Sala_salasana(QStringLiteral("Anna Ek")));
  // The password was given as "kissa", so the comparison has to ignore letter case.
  EXPECT_TRUE(Password_Matches(QStringLiteral("KISSA"), password));
  for (int i = 0; i < 40; ++i) {
    QString text;
    r.field(text);
    EXPECT_TRUE(text.isEmpty()) << i;
  }
  std::int16_t enciphered = 0, scrambled = 0;
  r.field(enciphered);
  r.field(scrambled);
  // -1 is true in a 16-bit Visual Basic Boolean; both parts are in their stored form in the file.
  EXPECT_EQ(enciphered, -1);
  EXPECT_EQ(scrambled, -1);
  EXPECT_EQ(r.Remaining(), 0);
  EXPECT_FALSE(bytes.contains("KISSA"));

  // A record handed over with its password already in the stored form keeps that form.
  New_Learner_Record(QStringLiteral("EEVA"), password);
  ASSERT_TRUE(Write_Learner_File(QStringLiteral("EEVA")));
  EXPECT_EQ(Learner_Account.Account_Password, password);
}

TEST_F(RegisterFile, AnEntryAddedOnAnotherMachineIsKeptWhenThisOneWrites) {
  New_Learner_Record(QStringLiteral("ANNA"), QStringLiteral("KISSA"));
  Muodosta_käyttäjäindeksi();
  ASSERT_TRUE(Write_Learner_File(QStringLiteral("ANNA")));
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA")));
  // The record as this machine knows it, taken before the other one adds its entry.
  const LearnerAccount here = Learner_Account;

  // The other machine signs in at level 2: its entry and data file are added.
  Program_Level_Text = QStringLiteral("2");
  Muodosta_käyttäjäindeksi();
  // Each level takes four places, so the entry is at 1 + 4 * level: 9 for level 2 and 5 for level
  // 1.
  const RegisterEntry level2 = Learner_Account.Register_Entries[1 + 4 * 2];
  ASSERT_FALSE(level2.Data_File_Name.isEmpty());
  ASSERT_TRUE(Write_Learner_File(QStringLiteral("ANNA")));

  // This one, still at level 1, changes the password.
  Program_Level_Text = QStringLiteral("1");
  // This copy has no entry for level 2. Writing it must keep the one in the file and not put the
  // empty one over it.
  Learner_Account = here;
  Learner_Account.Account_Password = QStringLiteral("KOIRA");
  // One flag covers both name and password. With a new plain password it must be 0 and the name
  // must be plain as well; left at -1, the password would be stored as it stands.
  Learner_Account.Identity_Scrambled = 0;
  Learner_Account.Account_Name = QStringLiteral("ANNA");
  ASSERT_TRUE(Write_Learner_File(QStringLiteral("ANNA")));
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA")));
  EXPECT_EQ(Learner_Account.Register_Entries[1 + 4 * 2], level2);
  EXPECT_EQ(Learner_Account.Register_Entries[1 + 4 * 1], here.Register_Entries[1 + 4 * 1]);
  EXPECT_TRUE(Password_Matches(QStringLiteral("KOIRA"), Learner_Account.Account_Password));
}

TEST_F(RegisterFile, RoundTripKeepsEntriesAndBytes) {
  New_Learner_Record(QStringLiteral("ANNA"), QStringLiteral("KISSA"));
  Muodosta_käyttäjäindeksi();
  Learner_Account.Account_Texts[2].First = QStringLiteral("varattu");
  // Copied before the write, because writing leaves the record itself in its stored form.
  const LearnerAccount plain = Learner_Account;
  ASSERT_TRUE(Write_Learner_File(QStringLiteral("ANNA")));
  const QString path = Learner_File_Path(QStringLiteral("ANNA"));
  const QByteArray first = File_Bytes(path);
  EXPECT_FALSE(first.contains(plain.Register_Entries[5].Data_File_Name.toLatin1()));  // kept enciphered

  // Written again as read: nothing is scrambled or enciphered a second time.
  ASSERT_TRUE(Write_Learner_File(QStringLiteral("ANNA")));
  EXPECT_EQ(File_Bytes(path), first);

  // Emptied so that whatever is compared below must have come from the file.
  Learner_Account = LearnerAccount{};
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA")));
  EXPECT_EQ(Learner_Account.Register_Entries, plain.Register_Entries);
  EXPECT_EQ(Learner_Account.Account_Texts, plain.Account_Texts);
  // Reading turns the texts back but leaves name and password scrambled, so the two flags differ.
  // The next write must convert the texts alone to arrive at the same bytes.
  EXPECT_EQ(Learner_Account.Texts_Enciphered, 0);
  EXPECT_EQ(Learner_Account.Identity_Scrambled, -1);
  EXPECT_EQ(Learner_Account.Account_Name, Sala_salasana(QStringLiteral("ANNA")));
  ASSERT_TRUE(Write_Learner_File(QStringLiteral("ANNA")));
  EXPECT_EQ(File_Bytes(path), first);
}

TEST_F(RegisterFile, LongerAndShorterFilesAndMissingOnes) {
  New_Learner_Record(QStringLiteral("ANNA"), QStringLiteral("KISSA"));
  Muodosta_käyttäjäindeksi();
  ASSERT_TRUE(Write_Learner_File(QStringLiteral("ANNA")));
  const QString path = Learner_File_Path(QStringLiteral("ANNA"));
  const QByteArray exact = File_Bytes(path);
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA")));
  const LearnerAccount expected = Learner_Account;

  // Bytes left after the record from an earlier, longer write are never read.
  dir.Write(QFileInfo(path).fileName(), exact + QByteArray(300, '\x5a'));
  Learner_Account = LearnerAccount{};
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA")));
  EXPECT_EQ(Learner_Account, expected);

  // Any damage is a damaged record: nothing of it stays to be matched or rewritten.
  const qsizetype nameEnd = 2 + expected.Account_Name.size();
  QByteArray badFlag = exact;
  // The last four bytes are the two flags, which puts this byte in the first of them. The changed
  // value is neither 0 nor -1.
  badFlag[exact.size() - 3] = '\x01';  // Texts_Enciphered 0x0100
  struct Case { const char* what; QByteArray bytes; };
  // The last case claims a length of 65535 with three bytes behind it; the length must be checked
  // against what is left in the file.
  const Case damaged[] = {
      {"cut after the name", exact.left(nameEnd)},
      {"cut inside the entries", exact.left(exact.size() - 20)},
      {"cut inside the flags", exact.left(exact.size() - 1)},
      {"a flag that is no truth value", badFlag},
      {"a text longer than the file", QByteArray("\xff\xff" "abc", 5)},
  };
  for (const Case& c : damaged) {
    dir.Write(QFileInfo(path).fileName(), c.bytes);
    // Filled first, so that the check for an empty record shows the failed read cleared it.
    Learner_Account = expected;
    EXPECT_FALSE(Read_Learner_File(QStringLiteral("ANNA"))) << c.what;
    EXPECT_EQ(Learner_Account, LearnerAccount{}) << c.what;
  }

  // Found by letter case as the login's existence test finds it.
  dir.Write(QFileInfo(path).fileName(), exact);
  const QString upper = QFileInfo(path).path() + u'/' + QFileInfo(path).fileName().toUpper();
  ASSERT_TRUE(QFile::rename(path, upper));
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA")));
  EXPECT_EQ(Learner_Account, expected);
  ASSERT_TRUE(QFile::rename(upper, path));

  Learner_Account = expected;
  EXPECT_FALSE(Read_Learner_File(QStringLiteral("EEVA")));
  // A missing file leaves the record as it was, whereas a damaged one empties it.
  EXPECT_EQ(Learner_Account, expected);

  Learner_Folder = dir.File(QStringLiteral("ei-ole/"));
  EXPECT_FALSE(Write_Learner_File(QStringLiteral("ANNA")));
}

TEST_F(RegisterFile, UniqueFileNames) {
  std::int16_t stem = 25, ext = 3, retries = 10;
  const QString name = Unique_Learner_File_Name(stem, ext, retries);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{25}\\.[A-Z]{3}$")).match(name).hasMatch());

  // One-letter names with the default extension: all but "Q.USR" are taken.
  for (QChar c = u'A'; c <= u'Z'; c = QChar(c.unicode() + 1))
    if (c != u'Q') dir.Write(QString(c) + QStringLiteral(".USR"), "x");
  // An extension length of 0 gives "USR", and 0 retries sets no limit, which lets the search go on
  // until it hits the one free letter.
  std::int16_t one = 1, none = 0, unlimited = 0;
  EXPECT_EQ(Unique_Learner_File_Name(one, none, unlimited), QStringLiteral("Q.USR"));
  dir.Write(QStringLiteral("Q.USR"), "x");
  // With all 26 names taken, the limit makes the search give up and return an empty name, which
  // callers have to check for.
  std::int16_t ten = 10;
  EXPECT_EQ(Unique_Learner_File_Name(one, none, ten), QString());
}

}  // namespace
