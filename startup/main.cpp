/*
 * Creates the application before the first window and holds the start-up object until the event
 * loop has returned.
 */
#include "engine/file_size_signal.h"
#include "startup/startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (!quorvane::IgnoreFileSizeSignal())
        std::perror("quorvane: a write past the file-size limit will end the program");
    QApplication app(argc, argv);
    const auto program = quorvane::Main();
    return app.exec();
}
