// Units of writes that land together or not at all. The outermost unit begins immediately
// (taking the write lock), so a lock held by another user meets it at its start, where it is
// retried; a unit inside another becomes a savepoint of it. Whatever the work throws rolls the
// unit back before the error reaches the caller, so a message shown by the caller never holds
// the write lock.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "platform/dao/dao.h"
#include "program/error_handler.h"
#include "program/write_lock.h"

namespace program {

// Runs `work` in one transaction on `db` and commits when it returns; the start is retried on
// 3186 from `budget`. Gives what `work` gives.
template <typename Work>
std::invoke_result_t<Work&> InTransaction(const dao::Database& db, LockRetryBudget& budget, Work&& work)
{
    std::optional<dao::Transaction> transaction;
    RetryWhileLocked(budget, [&] { transaction.emplace(db); });
    const WriteLockHeld held;
    if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
        work();
        transaction->Commit();
    } else {
        auto result = work();
        transaction->Commit();
        return result;
    }
}

// The same with a retry budget of its own.
template <typename Work>
std::invoke_result_t<Work&> InTransaction(const dao::Database& db, Work&& work)
{
    LockRetryBudget budget;
    return InTransaction(db, budget, work);
}

}  // namespace program
