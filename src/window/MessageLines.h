#pragma once
// Lines of Japanese text broken to a width, for message boxes and the status line: Qt's own
// word wrap would break Japanese between any two characters.

#include <QString>

class QFontMetrics;

// Breaks each line of text that is wider than maxWidth pixels in metrics, after
// punctuation, before an opening bracket, after a blank or a path separator, or after a
// particle before a word; a line without such a place is broken where it must be.
QString BreakMessageLines(const QString& text, const QFontMetrics& metrics, int maxWidth);
