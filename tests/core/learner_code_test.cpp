/*
 * Checks the text transforms made from a learner's name and password, and the register entries
 * that name the learner's data files. The table tests carry the code tests: two names can get
 * different codes only while each shift through the alphabet is one-to-one and the filler cannot
 * imitate a name. The transforms are called directly with text, while the register tests set the
 * globals Language_Section and Program_Level_Text and then look at what Muodosta_käyttäjäindeksi
 * left in Learner_Account.
 */
#include "core/learner_fixture.h"

#include "core/learner_code.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <map>

namespace {

const QString Name_Characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖ -");

// A short name is filled up to 50 characters from the table's start. With T0, T1, T2 as its first
// letters, ANNA becomes ANNA T0 T1 and so on, while ANNA followed by T0 becomes ANNA T0 T0 T1.
// They differ at the sixth character because T1 is not T0. The same argument holds for longer
// endings, hence the search through places 1 to 49.
TEST(LearnerCodeTables, FillerTableIsCapitalsWhoseFirstLetterDoesNotReturn) {
  ASSERT_EQ(Name_Filler_Table.size(), 65);
  for (QChar c : Name_Filler_Table) EXPECT_TRUE(c != u' ' && c != u'-' && Name_Characters.contains(c)) << int(c.unicode());
  // Otherwise a name ending in the table's first letters would pad to another name's text.
  EXPECT_FALSE(Name_Filler_Table.mid(1, 49).contains(Name_Filler_Table[0]));
}

TEST(LearnerCodeTables, CodeAlphabetMapsEveryShiftOneToOne) {
  ASSERT_EQ(Code_Alphabet.size(), 39);
  std::map<QChar, int> counts;
  for (QChar c : Code_Alphabet) {
    EXPECT_TRUE(Name_Characters.contains(c)) << int(c.unicode());
    ++counts[c];
  }
  // All 31 name characters have to be present, or one would have no place to shift from. With 8 of
  // them standing twice the length works out as 23 + 2 * 8 = 39.
  EXPECT_EQ(counts.size(), 31u);
  int twice = 0;
  for (const auto& [c, n] : counts) {
    EXPECT_LE(n, 2);
    twice += n == 2;
  }
  EXPECT_EQ(twice, 8);
  for (int shift = 0; shift <= 5; ++shift) {
    QSet<QChar> images;
    for (QChar c : Name_Characters) {
      // Places count from 1 and the first occurrence is the one used. The largest shift is 5, so a
      // first occurrence may stand at place 34 at the latest for the shifted place to stay within
      // the 39.
      const int index = static_cast<int>(Code_Alphabet.indexOf(c)) + 1;
      ASSERT_LE(index + 5, 39);
      images.insert(Code_Alphabet[index + shift - 1]);
    }
    // 31 characters go in and 31 different ones must come out, so that at a given shift no two
    // characters are coded alike.
    EXPECT_EQ(images.size(), 31) << "shift " << shift;
  }
}

TEST(LearnerCode, TheSameNameHowEverTypedGivesTheSameCode) {
  const QString code = Laske_Tunnusluku(QStringLiteral("Matti Meikäläinen"));
  EXPECT_EQ(code.size(), 50);
  EXPECT_EQ(code, code.toLower());
  // Case and outer spaces must be evened out before the coding. The texts are UTF-8 here, and Ä
  // has to survive both the conversion and the change of case.
  for (const char* typed : {"MATTI MEIKÄLÄINEN", "matti meikäläinen", "  Matti Meikäläinen ", "MATTI MEIKÄLÄINEN   "})
    EXPECT_EQ(Laske_Tunnusluku(QString::fromUtf8(typed)), code) << typed;
  EXPECT_NE(Laske_Tunnusluku(QStringLiteral("Matti  Meikäläinen")), code);  // an inner space counts
}

TEST(LearnerCode, DifferentNamesNeverShareACode) {
  // The dangerous pairs: a name and the same name followed by the filler's first
  // letters, and names that differ in one character at any shift.
  QSet<QString> codes;
  QStringList names;
  for (int k = 0; k <= 12; ++k) names << QStringLiteral("ANNA") + Name_Filler_Table.left(k);
  // The shift repeats after six places, so replacing one character at each of the six places of
  // LIISA- tries all 31 characters at every shift.
  for (qsizetype i = 0; i < 6; ++i)
    for (QChar c : Name_Characters) {
      QString n = QStringLiteral("LIISA-");
      n[i] = c;
      names << n;
    }
  // LIISA- itself comes out once for each of the six places. Left in, the repeats would make fewer
  // codes than names although no code was shared.
  names.removeDuplicates();
  for (const QString& n : names) codes.insert(Laske_Tunnusluku(n));
  EXPECT_EQ(codes.size(), names.size());
}

TEST(LearnerCode, LengthEdges) {
  // An empty name is accepted and coded as filler alone, the same as a name spelling out the
  // filler's first 50 letters.
  EXPECT_EQ(Laske_Tunnusluku(QString()), Laske_Tunnusluku(Name_Filler_Table.left(50)));
  const QString fifty(50, u'Ö');
  EXPECT_EQ(Laske_Tunnusluku(fifty).size(), 50);
  EXPECT_THROW(Laske_Tunnusluku(fifty + u'Ö'), platform::VbError);
  // The limit of 50 applies after trimming: 52 characters with a space at each end still pass.
  EXPECT_NO_THROW(Laske_Tunnusluku(QStringLiteral(" ") + fifty + QStringLiteral(" ")));
  // A character outside the name characters fails where the shift is 0 (every sixth place).
  EXPECT_NO_THROW(Laske_Tunnusluku(QStringLiteral("ABCDEF!")));
  // Counted as in the table test, a character that is not found has place 0. In seventh place the
  // shift of 1 turns that into a valid place, but in sixth place 0 + 0 points at nothing.
  EXPECT_THROW(Laske_Tunnusluku(QStringLiteral("ABCDE!")), platform::VbError);
}

TEST(StoredNameForm, ShiftsAndFills) {
  // The shift here runs 1, 2, 3, 4, 0 and starts over: A becomes B, B becomes D, C becomes F, D
  // becomes H and E stays. Every fifth letter is therefore unchanged, as J, O and T show.
  EXPECT_EQ(Sala_salasana(QStringLiteral("ABCDEFGHIJKLMNOPQRST")), QStringLiteral("BDFHEGIKMJLNPROQSUWT"));
  EXPECT_EQ(Sala_salasana(QStringLiteral("  anna ")), Sala_salasana(QStringLiteral("ANNA")));
  EXPECT_EQ(Sala_salasana(QStringLiteral("ANNA")).size(), 20);
  // 21 characters with the spaces, 18 without. The untrimmed length decides, so this name counts
  // as too long for the 20-character form and keeps its spaces.
  const QString longName = QStringLiteral(" TWENTY ONE LETTERS  ");
  EXPECT_EQ(Sala_salasana(longName).size(), longName.size());  // neither trimmed nor filled
  EXPECT_NE(Sala_salasana(longName), Sala_salasana(longName.trimmed()));
}

TEST(StoredPasswordForm, LayoutAndCheck) {
  const int old = Password_Iterations;
  // The setting is global and is put back before the first ASSERT, which would leave the test at
  // once and let 25 rounds leak into later tests.
  Password_Iterations = 25;
  const QString form = Stored_Password_Form(QStringLiteral(" kissa "));
  Password_Iterations = old;
  const QStringList parts = form.split(u'$');
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
  EXPECT_EQ(parts[1], QStringLiteral("25"));
  EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
  EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
  EXPECT_FALSE(form.contains(QStringLiteral("KISSA"), Qt::CaseInsensitive));
  EXPECT_TRUE(Is_Stored_Password_Form(form));

  // The count comes from the form, not from the current setting.
  for (const char* typed : {"KISSA", "kissa", "  Kissa", "KISSA  "}) EXPECT_TRUE(Password_Matches(QString::fromUtf8(typed), form)) << typed;
  for (const char* typed : {"KISA", "KISSAT", "", "K ISSA"}) EXPECT_FALSE(Password_Matches(QString::fromUtf8(typed), form)) << typed;
  EXPECT_NE(Stored_Password_Form(QStringLiteral("KISSA")), Stored_Password_Form(QStringLiteral("KISSA")));  // own salt
}

// The digests are fixed text because forms made by the present code would agree with it even after
// a change in case folding, text encoding or hashing, while the passwords already on disk would
// stop matching.
TEST(StoredPasswordForm, FormsInTheFilesStillMatch) {
  // Written by the program's earlier builds: salt 01..10, 1000 rounds, of "KISSA123" and "ÄITI ÅS".
  const QString kissa = QStringLiteral("pbkdf2-sha256$1000$AQIDBAUGBwgJCgsMDQ4PEA==$F3dElS8q1eRTaVGwSWgjJMMQ8MPGA5lgG0WYeBvRkUE=");
  const QString aiti = QStringLiteral("pbkdf2-sha256$1000$AQIDBAUGBwgJCgsMDQ4PEA==$Uk/Q6d0SeL8HvneJ9cPqkVe9bimNsI/vJTZ6DdSagss=");
  EXPECT_TRUE(Password_Matches(QStringLiteral(" kissa123"), kissa));
  EXPECT_TRUE(Password_Matches(QStringLiteral("äiti ås "), aiti));
  EXPECT_FALSE(Password_Matches(QStringLiteral("kissa12"), kissa));
  EXPECT_FALSE(Password_Matches(QStringLiteral("aiti as"), aiti));
}

TEST(StoredPasswordForm, EmptyAndMalformedForms) {
  EXPECT_EQ(Stored_Password_Form(QStringLiteral("   ")), QString());
  // An empty form means that no password is set: blank input opens it and a real password does
  // not.
  EXPECT_TRUE(Password_Matches(QStringLiteral(" "), QString()));
  EXPECT_FALSE(Password_Matches(QStringLiteral("KISSA"), QString()));
  // Salt and digest have the proper sizes, so that the forms built from them are turned down for
  // another reason: a missing part, another algorithm, zero rounds, too many rounds or bad base64.
  // The first text shows that a bare password is not compared as plain text.
  const QString salt = QString::fromLatin1(QByteArray(16, 'x').toBase64());
  const QString digest = QString::fromLatin1(QByteArray(32, 'y').toBase64());
  for (const QString& bad : {QStringLiteral("KISSA"), QStringLiteral("pbkdf2-sha256$10$") + salt,
                             QStringLiteral("pbkdf2-sha1$10$") + salt + u'$' + digest,
                             QStringLiteral("pbkdf2-sha256$0$") + salt + u'$' + digest,
                             QStringLiteral("pbkdf2-sha256$999999999$") + salt + u'$' + digest,
                             QStringLiteral("pbkdf2-sha256$10$") + salt + QStringLiteral("$not*base64")}) {
    EXPECT_FALSE(Is_Stored_Password_Form(bad)) << bad.toStdString();
    EXPECT_FALSE(Password_Matches(QStringLiteral("KISSA"), bad)) << bad.toStdString();
  }
}

using RegisterEntries = LearnerFolderTest;

TEST_F(RegisterEntries, FillsTheLevelEntryAndTheLevelZeroEntryOnce) {
  Muodosta_käyttäjäindeksi();
  // Taken as copies, so that the second call below is compared with the first call's names. New
  // names would cut the learner off from the data files already stored under the old ones.
  const RegisterEntry level = Learner_Account.Register_Entries[5];
  const RegisterEntry zero = Learner_Account.Register_Entries[1];
  EXPECT_EQ(level.Data_Sub_Folder, QStringLiteral("Ruotsi1\\"));
  EXPECT_EQ(zero.Data_Sub_Folder, QStringLiteral("Ruotsi0\\"));
  for (const QString& name : {level.Data_File_Name, zero.Data_File_Name})
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{25}\\.[A-Z]{3}$")).match(name).hasMatch()) << name.toStdString();
  Muodosta_käyttäjäindeksi();
  EXPECT_EQ(Learner_Account.Register_Entries[5], level);
  EXPECT_EQ(Learner_Account.Register_Entries[1], zero);
  for (int i = 0; i < 16; ++i)
    if (i != 1 && i != 5) {
      EXPECT_TRUE(Learner_Account.Register_Entries[i].Data_File_Name.isEmpty()) << i;
    }
}

TEST_F(RegisterEntries, LanguageAndLevelChooseTheEntries) {
  Program_Level_Text = QStringLiteral("0");
  Language_Section = QStringLiteral("RUOTSI");
  Muodosta_käyttäjäindeksi();
  EXPECT_EQ(Learner_Account.Register_Entries[1].Data_Sub_Folder, QStringLiteral("Ruotsi0\\"));
  int filled = 0;
  for (const auto& e : Learner_Account.Register_Entries) filled += !e.Data_File_Name.isEmpty();
  EXPECT_EQ(filled, 1);

  // Without a blank account the entry filled above would remain, and the comparison with an empty
  // account could not show that this language fills nothing.
  Learner_Account = LearnerAccount{};
  Language_Section = QStringLiteral("suomi");
  Muodosta_käyttäjäindeksi();
  EXPECT_EQ(Learner_Account, LearnerAccount{});

  Language_Section = QStringLiteral("ruotsi");
  Program_Level_Text = QStringLiteral("4");
  EXPECT_THROW(Muodosta_käyttäjäindeksi(), platform::VbError);
}

}  // namespace
