#include "startup/startup.h"

#include "startup/splash.h"
#include "window/form1.h"
#include "window/toolkit_window.h"

#include <QEventLoopLocker>

namespace quorvane {

Startup::Startup() : splash_(new frmSplash) {
    connect(splash_, &frmSplash::continueRequested, this, &Startup::continueToMainWindow);
    showModeless(*splash_);
}

Startup::~Startup() {
    delete form1_.data();
    delete splash_.data();
}

frmSplash* Startup::splash() const { return splash_; }

Form1* Startup::mainWindow() const { return form1_; }

void Startup::continueToMainWindow() {
    if (form1_) return;
    // Between the splash screen going and the main window appearing no window is visible,
    // which Qt would take for the last window closed and quit.
    const QEventLoopLocker keepRunning;
    unloadWindow(splash_);
    form1_ = new Form1;
    showModeless(*form1_);
}

std::unique_ptr<Startup> Main() { return std::make_unique<Startup>(); }

}  // namespace quorvane
