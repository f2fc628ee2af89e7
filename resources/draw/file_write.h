#pragma once

#include <QString>
#include <string>

class QImage;

namespace quorvane::draw {

// Writes the bytes to the path, replacing the file only once every byte is on disk.
// Returns an empty text on success, otherwise what went wrong.
QString WriteFileBytes(const QString& path, const std::string& bytes);

// Encodes the image in the given format ("PNG", "JPEG") and writes it like WriteFileBytes.
QString WriteImage(const QString& path, const QImage& image, const char* format, int quality = -1);

}  // namespace quorvane::draw
