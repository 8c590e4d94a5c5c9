#pragma once
// The short hint of how a Swedish word begins, " (en bi...)", shown beside
// word labels of the picture-word screen and the speed game.
#include <QString>

QString Article_Hint(const QString& word);
