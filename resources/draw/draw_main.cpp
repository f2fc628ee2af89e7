// Draws the program's pictures into the resources folder. Run by hand, not by the build:
//   quorvane_draw [icon] [splash] [help]   (no argument: all three)
#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "file_write.h"
#include "help_art.h"
#include "ico_file.h"
#include "icon_art.h"
#include "splash_art.h"

namespace {

using namespace quorvane::draw;

// Gathers thirteen pictures (2 + 3 + 1 + 7), each paired with the depth it is to be stored at, and
// hands them to IcoBytes in that order. Sizes such as 32 and 16 recur because each palette depth
// and true colour has its own set.
QString DrawIcon(const QDir& out) {
    std::vector<IcoPicture> pictures;
    for (int size : {32, 16}) {
        pictures.push_back({DrawIconImage(size, false), IcoDepth::Palette16});
    }
    for (int size : {48, 32, 16}) {
        pictures.push_back({DrawIconImage(size, false), IcoDepth::Palette256});
    }
    pictures.push_back({DrawIconImage(256, true), IcoDepth::TrueColourPng});
    for (int size : {64, 48, 40, 32, 24, 20, 16}) {
        pictures.push_back({DrawIconImage(size, true), IcoDepth::TrueColour});
    }
    return WriteFileBytes(out.filePath(QStringLiteral("quorvane.ico")), IcoBytes(pictures));
}

QString DrawSplash(const QDir& out) {
    return WriteImage(out.filePath(QStringLiteral("splash.png")), DrawSplashImage(), "PNG");
}

// A null picture means failure, and the reason then comes from DrawHelpImage. An empty text counts
// as success in main, so a null picture has to come with a reason.
QString DrawHelp(const QDir& out) {
    QString error;
    const QImage help = DrawHelpImage(QStringLiteral(QUORVANE_FIXTURES), &error);
    if (help.isNull()) {
        return error;
    }
    return WriteImage(out.filePath(QStringLiteral("help.jpg")), help, "JPEG", 90);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to exist before any drawing, since Qt's fonts and their metrics need a running
    // application object.
    QApplication app(argc, argv);
    QStringList wanted = app.arguments().mid(1);
    if (wanted.isEmpty()) {
        wanted = {QStringLiteral("icon"), QStringLiteral("splash"), QStringLiteral("help")};
    }
    const QDir out(QStringLiteral(QUORVANE_RESOURCES));
    int failures = 0;
    for (const QString& name : wanted) {
        QString error;
        // An exception becomes an error text like any other, so one failed picture does not keep
        // the remaining names from being drawn.
        try {
            error = name == QLatin1String("icon")     ? DrawIcon(out)
                    : name == QLatin1String("splash") ? DrawSplash(out)
                    : name == QLatin1String("help")   ? DrawHelp(out)
                                                      : QStringLiteral("unknown picture %1").arg(name);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
            ++failures;
        }
    }
    // The exit code is 1 however many pictures failed; the count itself is not passed on.
    return failures == 0 ? 0 : 1;
}
