// quorvane_window_bench [--size MB]
// Times what a user waits for in the main window: Browse of a large file and of a file with the
// most layers a slot holds, until the slot's list and labels are filled, and a From click on
// the tall slot. Runs offscreen, the file dialog answered by a script.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "bench/gcode_generator.h"
#include "window/form1.h"

namespace quorvane::bench {
namespace {

constexpr int Runs = 3;

// The fastest run is the one least disturbed by other work on the machine. The -1 start marks that
// no run has been timed yet, so the first time is taken whatever it is.
double BestMilliseconds(const std::function<void()>& run) {
    double best = -1;
    for (int i = 0; i < Runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (best < 0 || took.count() < best) best = took.count();
    }
    return best;
}

bool Generate(const QString& path, std::uint64_t bytes, int layers, GeneratedFile& made) {
    std::string error;
    if (GenerateGcode(path.toStdString(), bytes, layers, "\n", made, error)) return true;
    std::fprintf(stderr, "cannot generate %s: %s\n", qPrintable(path), error.c_str());
    return false;
}

int Run(std::uint64_t megabytes) {
    // Declared before the form, so it is destroyed after it: the generated files stay in place as
    // long as the form exists.
    QTemporaryDir folder;
    const QString large = folder.filePath(QStringLiteral("large.gcode"));
    const QString tall = folder.filePath(QStringLiteral("tall.gcode"));
    GeneratedFile largeMade, tallMade;
    // The order matters: nothing is generated without a valid folder, and a failure on the large
    // file skips the tall one.
    if (!folder.isValid() || !Generate(large, megabytes * 1000000, 25000, largeMade) ||
        !Generate(tall, 40000000, LayerCount - 1, tallMade))
        return 1;

    auto dialog = std::make_unique<ScriptedFileDialog>();
    // Kept because ownership moves into the form on the next line, while browse still has to reach
    // the dialog for each run.
    ScriptedFileDialog* script = dialog.get();
    Form1 form(std::move(dialog), std::make_unique<ScriptedMessages>());
    auto browse = [&](int slot, const QString& path) {
        // The name must be set before the click, because click() emits its signal synchronously
        // and directly connected handlers run before it returns. That is also why timing the call
        // covers their work.
        script->setNextFileName(path);
        // Buttons are found by object name, "Browse0" for slot 0. Renaming one in the form makes
        // findChild return null here.
        form.findChild<QPushButton*>(QStringLiteral("Browse%1").arg(slot))->click();
    };
    const double largeMs = BestMilliseconds([&] { browse(0, large); });
    // Must stay ahead of the From measurement, which clicks on slot 1 and relies on the tall file
    // loaded here.
    const double tallMs = BestMilliseconds([&] { browse(1, tall); });
    const double fromMs =
        BestMilliseconds([&] { form.findChild<QPushButton*>(QStringLiteral("LayerFrom1"))->click(); });

    std::printf("%-44s %10s\n", "step", "ms");
    std::printf(
        "%-44s %10.1f\n",
        qPrintable(
            QStringLiteral("Browse, %1 MB, %2 layers").arg(largeMade.bytes / 1e6, 0, 'f', 0).arg(largeMade.layers)),
        largeMs);
    std::printf(
        "%-44s %10.1f\n",
        qPrintable(
            QStringLiteral("Browse, %1 MB, %2 layers").arg(tallMade.bytes / 1e6, 0, 'f', 0).arg(tallMade.layers)),
        tallMs);
    std::printf("%-44s %10.1f\n", "From click on the tall slot", fromMs);
    return 0;
}

}  // namespace
}  // namespace quorvane::bench

int main(int argc, char** argv) {
    std::uint64_t megabytes = 200;
    if (argc == 3 && std::string(argv[1]) == "--size")
        megabytes = std::strtoull(argv[2], nullptr, 10);
    else if (argc != 1) {
        std::fprintf(stderr, "usage: quorvane_window_bench [--size MB]\n");
        return 2;
    }
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first. A
    // value already set is kept, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return quorvane::bench::Run(megabytes);
}
