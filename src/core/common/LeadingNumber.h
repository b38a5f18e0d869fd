#pragma once

#include <QString>

// The lenient reading of numbers typed into settings: the number at the start of the text,
// blanks before it skipped, 0 when there is none ("2500.5" gives 2500.5, "3000ms" 3000).
double leadingNumber(const QString& text);

// The same, as a whole number clamped to [low, high]: no overflow whatever the text holds.
int leadingInteger(const QString& text, int low, int high);
