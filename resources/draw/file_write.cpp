/*
 * Saves bytes through QSaveFile, which collects them in a temporary file until the commit.
 * WriteImage encodes into memory first and then takes the same path, so a failed encoding leaves
 * the old file untouched.
 */
#include "file_write.h"

#include <QBuffer>
#include <QImage>
#include <QSaveFile>

namespace quorvane::draw {

QString WriteFileBytes(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        file.cancelWriting();
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    }
    // Only this puts the new file in the target's place; a QSaveFile destroyed without a commit
    // discards what was written.
    if (!file.commit()) {
        return QStringLiteral("cannot finish %1: %2").arg(path, file.errorString());
    }
    return {};
}

QString WriteImage(const QString& path, const QImage& image, const char* format, int quality) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality)) {
        return QStringLiteral("cannot encode %1 as %2").arg(path, QString::fromLatin1(format));
    }
    return WriteFileBytes(path, std::string(encoded.constData(), static_cast<size_t>(encoded.size())));
}

}  // namespace quorvane::draw
