#pragma once
// The render command of brindlemar-tool; args are the words after "render", argc and argv those
// of the program (the drawing needs a Qt application). Returns the exit status: 0 when the file
// was written, 1 when it was written with a solution page that says a puzzle has no unique
// solution, 2 for a refused request (nothing written).

#include <QStringList>

int RenderCommand(int& argc, char** argv, const QStringList& args);
