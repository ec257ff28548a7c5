#pragma once
// The generate command of brindlemar-tool; args are the words after "generate". Returns the
// exit status: 0 when every file was written, 2 for a refused request (nothing written).

#include <QStringList>

int GenerateCommand(const QStringList& args);
