#pragma once
// Byte-for-byte copy of a file, creating the target's folder when missing. The copy goes to
// a temporary file beside the target and replaces it only when complete, so a failed copy
// never leaves a half-written target behind.

#include <QString>

bool CopyFileBytes(const QString& source, const QString& target, QString* error = nullptr);
