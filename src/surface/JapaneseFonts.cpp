/*
 * Builds fonts from a preferred family followed by fixed fallbacks, so Qt can take a later name;
 * pixel sizes below one are raised to one.
 */
#include "surface/JapaneseFonts.h"

#include <algorithm>

QStringList JapaneseFamilies(const QString& firstName)
{
    return {firstName,           QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")};
}

QFont JapaneseFont(const QString& firstName, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(JapaneseFamilies(firstName));
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    return font;
}
