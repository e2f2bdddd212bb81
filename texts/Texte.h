// The string table: every user-visible text of the program by its number.
#pragma once

#include <QString>

namespace texts {

// 1000 German, 2000 English, 3000 Czech; fixed after start-up.
extern int SprachBasis;
// 0, 4096 or 8192: added to every code passed to the bus library's text functions.
extern int SprachOffset;

// Text n (0 <= n < 1000) in the current language.
QString HoleText(int n);
// Any row of the table by its full id: 0..2 language names, 1000+n, 2000+n, 3000+n.
QString HoleResourceText(int id);
// True when text n exists in all three languages.
bool TextVorhanden(int n);
// All text numbers of the table, ascending.
QList<int> AlleTextnummern();
// SprachOffset of a SprachBasis: 1000 -> 0, 3000 -> 8192, any other -> 4096.
int SprachOffsetFuer(int sprachBasis);

} // namespace texts
