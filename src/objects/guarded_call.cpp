/*
 * Shows or defers the business objects' error messages and holds the policy table of the guarded
 * call variants. Run catches an error and passes it to one of the two Handle overloads, which act
 * on the policy row fixed at construction. A unit counts as open while the program holds the write
 * lock, so Report and FailUnit throw a PendingMessage there, and the outermost call shows it once
 * the unit is gone.
 */
#include "objects/guarded_call.h"

#include "platform/ui/ui_service.h"

namespace objects {

bool InUnit() { return program::HoldsWriteLock(); }

void Report(const std::string& prompt, const std::string& title)
{
    if (InUnit()) throw PendingMessage{prompt, title};
    ui::Ui().MsgBox(prompt, ui::MsgStyle::Ok, title);
}

void FailUnit()
{
    if (InUnit()) throw PendingMessage{};
}

const HandlerPolicy& PolicyOf(Handler handler)
{
    // In the order of Handler: locks retried, 94 skipped, every error skipped, reported, passed on.
    static constexpr HandlerPolicy kPolicies[] = {
        {true, true, false, true, false},     // Titled
        {true, true, false, true, false},     // Untitled
        {true, false, false, true, false},    // Strict
        {true, true, true, false, false},     // Silent
        {false, true, false, false, false},   // RowReader
        {false, true, false, true, false},    // Delete
        {false, false, false, false, true},   // None
    };
    // The cast relies on the rows following the declaration order of Handler, so a new variant
    // needs its row in the same place.
    return kPolicies[static_cast<std::size_t>(handler)];
}

Call::Call(Handler handler, std::string errorTitle)
    : m_handler(handler),
      m_policy(PolicyOf(handler)),
      m_errorTitle(errorTitle.empty() && handler == Handler::Titled ? "Error" : std::move(errorTitle))
{
}

bool Call::Handle(const vb::Error& error)
{
    // A bare throw rethrows the error being handled, so Handle may only be called from inside a
    // catch block, as Run does.
    if (m_policy.passesErrors) throw;
    if (m_policy.reports) Report("Error " + std::to_string(error.Number()) + ": " + error.Description(), m_errorTitle);
    return false;
}

bool Call::Handle(const PendingMessage& message)
{
    // Inside a unit the message is rethrown, so the unit rolls back before a call outside it shows
    // the box.
    if (InUnit()) throw;
    if (!message.prompt.empty()) ui::Ui().MsgBox(message.prompt, ui::MsgStyle::Ok, message.title);
    return false;
}

}  // namespace objects
