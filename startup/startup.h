#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

namespace quorvane {

class Form1;
class frmSplash;

// The running program's windows: the splash screen first, then the main window in its place.
// It owns both, so whatever is still open goes when it is destroyed.
class Startup : public QObject {
    Q_OBJECT
public:
    Startup();
    ~Startup() override;
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Null once the splash screen is unloaded.
    frmSplash* splash() const;
    // Null until the user continues from the splash screen.
    Form1* mainWindow() const;

private:
    void continueToMainWindow();

    QPointer<frmSplash> splash_;
    QPointer<Form1> form1_;
};

// The start-up procedure: shows the splash screen and returns; the event loop does the rest.
// Keep the result alive for as long as the event loop runs.
std::unique_ptr<Startup> Main();

}  // namespace quorvane
