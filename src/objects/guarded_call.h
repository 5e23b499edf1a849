// The error handling of the business objects: each method runs as one guarded call, in the
// variant its class names, with one lock-retry budget for all of its steps.
//
//   variant    lock (3186)  invalid use of Null (94)  any other error
//   Titled     retry        next statement            "Error N: text" titled "Error", false
//   Untitled   retry        next statement            "Error N: text" without a title, false
//   Strict     retry        reported                  "Error N: text" without a title, false
//   Silent     retry        next statement            next statement, no message
//   RowReader  -            next statement            no message, false
//   Delete     -            next statement            "Error N: text" without a title, false
//   None       -            -                         passes to the caller
//
// Writes that belong together run as one unit (Transact). While a unit is open no message box is
// shown: a message raised inside it travels out as a PendingMessage, the unit rolls back, and the
// outermost guarded call shows it and fails. So the user never answers a box while this program
// holds the database's write lock, and a failure anywhere in a unit leaves nothing of it written.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "database/connection.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include "program/error_handler.h"
#include "program/transaction.h"

namespace objects {

enum class Handler { Titled, Untitled, Strict, Silent, RowReader, Delete, None };

// What a variant does with each kind of error: the table above, one row per variant.
struct HandlerPolicy {
    bool retriesLocks;      // 3186 repeats the step while the budget allows
    bool skipsNull;         // 94 skips the statement that raised it
    bool skipsEveryError;   // any other error but a lock skips the statement too
    bool reports;           // a failure shows "Error N: text" before the call gives false
    bool passesErrors;      // a failure goes to the caller
};
const HandlerPolicy& PolicyOf(Handler handler);

// A message box that waits for the unit of writes around it to roll back.
struct PendingMessage {
    std::string prompt;  // empty: fail without a message
    std::string title;
};

// Shows an OK box, or, while a unit of writes is open, throws it as a PendingMessage.
void Report(const std::string& prompt, const std::string& title = {});
// Fails the open unit of writes without a message of its own (its caller already showed one, or
// the failing method shows none); outside a unit, does nothing.
void FailUnit();
// True while a unit of writes is open.
bool InUnit();

class Call {
public:
    explicit Call(Handler handler, std::string errorTitle = {});
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // Runs the method's body. A body that returns bool gives its result; one that returns nothing
    // gives true. An error ends the body and is handled by the variant: false after its message.
    template <typename Body>
    bool Run(Body&& body);

    // Repeats `step` while it meets a lock and the call's budget allows (retrying variants only).
    template <typename Step>
    std::invoke_result_t<Step&> Retry(Step&& step);

    // Runs one statement; the error 94 skips it in the variants that go on with the next statement,
    // and in the silent variant every error but a lock does.
    template <typename Statement>
    void Next(Statement&& statement);

    // Runs `work` as one unit of writes on gDB: all of it lands, or none of it.
    template <typename Work>
    std::invoke_result_t<Work&> Transact(Work&& work);

    Handler Variant() const { return m_handler; }
    bool SkipsNull() const { return m_policy.skipsNull; }
    program::LockRetryBudget& Budget() { return m_budget; }

private:
    bool Handle(const vb::Error& error);
    bool Handle(const PendingMessage& message);

    Handler m_handler;
    const HandlerPolicy& m_policy;
    std::string m_errorTitle;  // of the titled variant's boxes; "Error" unless given
    program::LockRetryBudget m_budget;
};

// --- templates ---

template <typename Body>
bool Call::Run(Body&& body)
{
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Body&>, bool>) {
            return body();
        } else {
            body();
            return true;
        }
    } catch (const vb::Error& error) {
        return Handle(error);
    } catch (const PendingMessage& message) {
        return Handle(message);
    }
}

template <typename Step>
std::invoke_result_t<Step&> Call::Retry(Step&& step)
{
    if (!m_policy.retriesLocks) return step();
    return program::RetryWhileLocked(m_budget, step);
}

template <typename Statement>
void Call::Next(Statement&& statement)
{
    try {
        statement();
    } catch (const vb::Error& error) {
        const bool skip = error.Number() == vb::kErrInvalidUseOfNull
                              ? m_policy.skipsNull
                              : m_policy.skipsEveryError && error.Number() != vb::kErrRecordLocked;
        if (!skip) throw;
    }
}

template <typename Work>
std::invoke_result_t<Work&> Call::Transact(Work&& work)
{
    return program::InTransaction(program::gDB, m_budget, work);
}

}  // namespace objects
