#pragma once
// The program's version. The build writes it into every executable as a small tagged text,
// the way a version resource would be, so it can be read back from the file itself.

#include <QString>

// The four-part version of this build, e.g. "1.0.0.145".
QString ZepVersion4();

// Reads the version embedded in an executable file: 3 parts (major.minor.release) or 4
// (with the build number). Empty text when the file has no embedded version.
QString GetFileVersionText(const QString& fileName, int parts);
