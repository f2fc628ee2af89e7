/*
 * Creates the application before the windows and keeps both until the event loop ends.
 */
#include "startup/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto program = quorvane::Main();
    return app.exec();
}
