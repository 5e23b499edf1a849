#include "objects/guarded_call.h"

#include "platform/ui/ui_service.h"

namespace objects {

namespace {
int gUnitsOpen = 0;  // units of writes open in this process
}  // namespace

UnitScope::UnitScope() { ++gUnitsOpen; }
UnitScope::~UnitScope() { --gUnitsOpen; }

bool InUnit() { return gUnitsOpen > 0; }

void Report(const std::string& prompt, const std::string& title)
{
    if (InUnit()) throw PendingMessage{prompt, title};
    ui::Ui().MsgBox(prompt, ui::MsgStyle::Ok, title);
}

void FailUnit()
{
    if (InUnit()) throw PendingMessage{};
}

Call::Call(Handler handler, std::string errorTitle)
    : m_handler(handler), m_errorTitle(errorTitle.empty() && handler == Handler::Titled ? "Error" : std::move(errorTitle))
{
}

bool Call::SkipsNull() const { return m_handler != Handler::Strict && m_handler != Handler::None; }

bool Call::Handle(const vb::Error& error)
{
    switch (m_handler) {
    case Handler::None:
        throw;
    case Handler::RowReader:
    case Handler::Silent:
        return false;
    default:
        Report("Error " + std::to_string(error.Number()) + ": " + error.Description(), m_errorTitle);
        return false;
    }
}

bool Call::Handle(const PendingMessage& message)
{
    if (InUnit()) throw;
    if (!message.prompt.empty()) ui::Ui().MsgBox(message.prompt, ui::MsgStyle::Ok, message.title);
    return false;
}

}  // namespace objects
