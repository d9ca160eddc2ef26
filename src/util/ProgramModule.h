// The program's own libraries that it loads when first needed (the ImageMagick side of the image
// effects, the web views): found next to the program, or in the build's output folder for the
// tests and benchmarks built into other folders of the build tree.
#pragma once

#include <QString>

// Loads the module of that file name (without its suffix) and resolves its entry function; null,
// with every attempt's reason in `error`, when no candidate loads or has the entry. A loaded
// module stays loaded until the process ends: what it made may live that long.
void *loadProgramModule(const QString &name, const char *entry, QString *error);
