#pragma once
// The fonts of the program. The Windows names that the program was designed with come first;
// the Japanese Gothic fonts that Linux has follow, so captions and the star glyphs always show
// in a Japanese font, whichever of them is installed.

#include <QFont>
#include <QString>
#include <QStringList>

// The proportional Gothic of the window, the board and its captions.
inline const QString PGothicName = QStringLiteral("ＭＳ Ｐゴシック");
// The fixed-pitch Gothic of the right-hand panel.
inline const QString GothicName = QStringLiteral("ＭＳ ゴシック");

// The font families to ask for: the given name first, then the Linux Gothic fonts.
QStringList JapaneseFamilies(const QString& firstName);

// A font of the given families (see JapaneseFamilies) and pixel size.
QFont JapaneseFont(const QString& firstName, int pixelSize, bool bold = false);
