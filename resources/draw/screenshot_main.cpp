// Opens the main window in a state that tries its captions and boxes: the lower row's warnings
// and the suggestion shown, a list in slot 0 and an order list of twelve entries filling two
// rows. Run by hand, not by the build:
//   quorvane_screenshot FILE.png   saves the window's own picture and exits
//   quorvane_screenshot --stay     leaves it open, with the help window, for a screenshot of the
//                                  whole screen under a window manager; closing it ends
#include <QApplication>
#include <QPushButton>
#include <cstdio>

#include "window/form1.h"

namespace {

using namespace quorvane;

// Twelve sections of 500 layers, one per slot: 140 characters with three- and four-digit layers.
QString twelveEntries() {
    QString list;
    for (int slot = 0; slot < SlotCount; ++slot)
        list += QStringLiteral("%1,%2-%3.").arg(slot).arg(slot * 500).arg(slot * 500 + 499);
    return list;
}

void showTryingState(Form1& form) {
    for (int slot = 6; slot < SlotCount; ++slot)
        form.findChild<QWidget*>(QStringLiteral("Warning%1").arg(slot))->show();
    form.findChild<ListBox*>(QStringLiteral("LayerList0"))->setEntries({"0", "0.3", "0.5", "0.7"});
    form.findChild<LockedTextBox*>(QStringLiteral("LayerOrderInfo"))->setText(twelveEntries());
    form.findChild<QWidget*>(QStringLiteral("Suggestion"))->show();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: quorvane_screenshot FILE.png | --stay\n");
        return 2;
    }
    Form1 form;
    showTryingState(form);
    form.show();
    if (arguments.front() == QStringLiteral("--stay")) {
        form.findChild<QPushButton*>(QStringLiteral("Help"))->click();
        return app.exec();
    }
    if (!form.grab().save(arguments.front())) {
        std::fprintf(stderr, "quorvane_screenshot: cannot write %s\n", qPrintable(arguments.front()));
        return 1;
    }
    return 0;
}
