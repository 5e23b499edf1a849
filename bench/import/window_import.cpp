#include "window_import.h"

#include <QApplication>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>

#include "database/connection.h"
#include "import/frmImport.h"
#include "import/import_state.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/file.h"

namespace importfixtures {

namespace {

// The Qt service as the program has it, with the boxes answered unseen.
class WindowUser final : public ui::UiService {
public:
    ui::MsgResult MsgBox(const std::string& prompt, ui::MsgStyle style, const std::string& title) override {
        m_shown.push_back({prompt, style, title});
        return style == ui::MsgStyle::YesNo ? ui::MsgResult::No : ui::MsgResult::Ok;
    }
    void DoEvents() override { QCoreApplication::processEvents(); }
    [[noreturn]] void EndProgram() override { throw ui::ProgramEnded{}; }

    std::vector<ui::ShownBox> m_shown;
};

}  // namespace

HeadlessResult RunWindowImport(const HeadlessImport& import) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt wants a private runtime folder, which a machine without a login session lacks.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string runtime = import.appFolder + "runtime";
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
    }
    int argc = 1;
    char name[] = "import_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    WindowUser user;
    const ui::ScopedUi installed(user);
    importer::ResetImportState();

    HeadlessResult result;
    const auto window = importer::Main(import.appFolder, [&](QWidget&) { return import.file; });
    QCoreApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    try {
        window->cmdStart_Click();
    } catch (const ui::ProgramEnded&) {
        // the Start loop ends the program once the user wants no other file
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.boxes = user.m_shown;
    // The closing box of a completed run is no message about the import.
    if (!result.boxes.empty() && result.boxes.back().prompt == "Import complete!") result.boxes.pop_back();
    if (!result.boxes.empty() && result.boxes.back().style == ui::MsgStyle::YesNo) result.boxes.pop_back();
    result.cancelled = importer::gbAbort;
    vb::CloseAll();
    database::CloseMainDB();
    return result;
}

}  // namespace importfixtures
