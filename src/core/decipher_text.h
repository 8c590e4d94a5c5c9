#pragma once
#include <QString>

// Deciphers a text in place (keeping its length) and returns a copy of it.
QString Decipher_Text(QString& text);
