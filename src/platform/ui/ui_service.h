// The user-interface service: the message boxes, the yield to pending window events and the end
// of the program, as every non-window routine reaches them. The program installs the Qt
// implementation; tests install a scripted one.
#pragma once

#include <string>

namespace ui {

// What EndProgram raises where the program must not really end (the scripted service under test).
// It derives from no standard exception, so that no error handler of the program catches it.
class ProgramEnded final {};

enum class MsgStyle { Ok, OkInformation, YesNo };
enum class MsgResult { Ok, Yes, No };

// A box as it was shown (or held back, to be shown later).
struct ShownBox {
    std::string prompt;
    MsgStyle style = MsgStyle::Ok;
    std::string title;  // as the caller passed it, "" for none

    bool operator==(const ShownBox&) const = default;
};

// Title used when a box is shown with an empty title.
inline constexpr const char* kDefaultTitle = "Lumetra Import";

class UiService {
public:
    virtual ~UiService() = default;
    // Shows a modal box and returns the button pressed. An empty title shows kDefaultTitle.
    virtual MsgResult MsgBox(const std::string& prompt, MsgStyle style = MsgStyle::Ok,
                             const std::string& title = {}) = 0;
    // Lets pending window events run.
    virtual void DoEvents() = 0;
    // Ends the program at once; never returns.
    [[noreturn]] virtual void EndProgram() = 0;
};

// The service of the calling thread: each thread installs its own (a thread that writes in the
// background holds its messages back for the window's thread). Using it before one is installed
// is a programming error.
UiService& Ui();
// Installs a service on this thread for the life of the object, restoring the previous one
// afterwards.
class ScopedUi {
public:
    explicit ScopedUi(UiService& service);
    ~ScopedUi();
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

private:
    UiService* m_previous;
};

}  // namespace ui
