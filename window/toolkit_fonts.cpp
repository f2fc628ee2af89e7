#include "window/toolkit_fonts.h"

namespace quorvane {

QString substituteFamily(const QString& family) {
    if (family == QStringLiteral("宋体") || family.compare(QStringLiteral("SimSun"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Noto Serif CJK SC");
    return family;
}

QFont captionFont(const QString& family, double points, bool bold) {
    const QString installed = substituteFamily(family);
    QFont font(installed);
    font.setPointSizeF(points);
    font.setBold(bold);
    // The stand-in's Latin letters run wider than the font the boxes were sized for; a slightly
    // tighter spacing keeps captions on the lines they were laid out for.
    if (installed != family) font.setLetterSpacing(QFont::PercentageSpacing, 96);
    return font;
}

QFont defaultWindowFont() { return captionFont(QStringLiteral("Noto Sans CJK SC"), 8.0); }

}  // namespace quorvane
