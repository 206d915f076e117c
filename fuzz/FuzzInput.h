#pragma once

#include <cstddef>
#include <cstdint>

#include <QString>

// The parsers that take a path read the fuzz input from one scratch file, rewritten per run.
namespace FuzzInput {

// Writes the bytes to a file in a private scratch folder and answers its path.
QString writeScratchFile(const uint8_t *data, size_t size, const QString &fileName);

} // namespace FuzzInput
