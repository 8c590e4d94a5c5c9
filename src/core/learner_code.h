#pragma once
// The learner's file code, the stored name form and the stored password form.
// The login window offers these as its public methods; the register file uses
// them to find and fill a learner's record.
#include <QString>

#include <cstdint>

// The 65 capitals that fill a short name up to its fixed length. Its first
// letter does not come back among the first 50, so no two names padded with
// it become the same text.
inline const QString Name_Filler_Table = QStringLiteral(
    "KNNGUFHHEZCIYNRWXSCUQGOYUTGÅÅMÄNÖWGEPWFÖTLCXRWZCQLMBIRANGLRCOQÖGT");
// 39 characters: every name character once in the first 31 places, then the
// first five again and three more. With this layout each shift 0 to 5 maps
// different name characters to different code characters.
inline const QString Code_Alphabet = QStringLiteral("CAKOÅÄMTDBQ UVEZYL-HRIWNÖGJSXFPCAKOÅTVÖ");

// PBKDF2 rounds of a new stored password form; one check takes about 10 ms on
// the target machine. Tests lower it; a stored form keeps the count it was made with.
inline int Password_Iterations = 20000;

// The learner's 50-character lower-case file code. Throws VbError for a name
// longer than 50 characters after trimming or one the code cannot take.
QString Laske_Tunnusluku(const QString& name);
// The stored name form: 20 characters for names of up to 20, else the name's length.
QString Sala_salasana(const QString& text);
// The password in capitals, spaces at both ends removed.
QString Normalised_Password(const QString& password);
// "pbkdf2-sha256$iterations$salt$digest" (salt and digest in base64) of the
// normalised password; an empty password stays empty.
QString Stored_Password_Form(const QString& password);
// True when the typed password, normalised, gives the stored form. Checked in
// constant time; a malformed form or an unreasonable round count never matches.
bool Password_Matches(const QString& typedPassword, const QString& storedForm);
// True when the text is a stored password form as Stored_Password_Form writes it.
bool Is_Stored_Password_Form(const QString& text);

// Fills the missing register entries of the taught language in Learner_Account:
// the entry of the program's level and the level-0 entry. Throws VbError for a
// level outside 0 to 3.
void Muodosta_käyttäjäindeksi();
// Learner_Data_Path := the folder and data-file name of the register entry of
// the taught language and the program's level (empty when the entry is
// missing); a language outside the table leaves it as it was. Throws VbError
// for a level outside 0 to 3.
void Valitse_käyttäjätiedosto();
