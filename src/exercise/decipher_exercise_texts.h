#pragma once
// The texts of a ".tht" record pass through the text decipher once after loading.
// The same walk with the encipher in its place writes the files, so what is
// enciphered on disk is exactly what the loader deciphers.
#include <QString>

#include <functional>

struct Exercise_Record;

using Exercise_Text_Pass = std::function<void(QString&)>;

// Every text the record stores enciphered, in the loader's order, through pass;
// then the rich text one byte at a time (each byte as a text of one character).
// Lists are walked from index 0 (the gap items from 1, their pairs from 1) up to
// their upper bound; items whose leading value is not 0 are left as they are.
// A pass that changes the length of a rich-text byte throws VbError.
void Walk_Exercise_Texts(Exercise_Record& record, const Exercise_Text_Pass& pass);

// Deciphers the given record in place; VbError from the rich text goes to the caller.
void Decipher_Exercise_Texts(Exercise_Record& record);
// The loaded exercise record deciphered in place.
void Decipher_Exercise_Texts();
// The writers' mirror of the decipher pass.
void Encipher_Exercise_Texts(Exercise_Record& record);
