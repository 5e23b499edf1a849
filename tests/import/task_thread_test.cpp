/*
 * Tests TaskThread, which runs handed-over tasks one at a time on a single thread of its own. Run
 * hands a task over and starts the thread when Start has not. Wait blocks until the task is done
 * and rethrows whatever it threw. Idle and Pending report whether a task is running and whether
 * one still has to be waited for. Destroying the worker still lets a handed-over task run.
 */
#include "import/task_thread.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

namespace importer {
namespace {

TEST(TaskThreadTest, runs_task_after_task_on_one_thread_of_its_own) {
    for (const bool startedFirst : {false, true}) {
        SCOPED_TRACE(startedFirst ? "started before its first task" : "started by its first task");
        TaskThread worker;
        if (startedFirst) {
            worker.Start();
            worker.Start();  // already running: the same thread serves
            EXPECT_TRUE(worker.Idle());
            EXPECT_FALSE(worker.Pending());
        }
        std::thread::id first, second;
        worker.Run([&] { first = std::this_thread::get_id(); });
        worker.Wait();
        worker.Run([&] { second = std::this_thread::get_id(); });
        worker.Wait();
        EXPECT_NE(first, std::this_thread::get_id());
        EXPECT_EQ(first, second);
    }
}

// Passes if the destructor ends a thread that never got a task, rather than hanging.
TEST(TaskThreadTest, a_thread_started_without_a_task_ends_with_its_owner) {
    TaskThread worker;
    worker.Start();
}

TEST(TaskThreadTest, is_idle_and_pending_as_the_task_runs_and_is_waited_for) {
    TaskThread worker;
    EXPECT_TRUE(worker.Idle());
    EXPECT_FALSE(worker.Pending());
    std::promise<void> release;
    std::promise<void> started;
    // The two promises hold the task partway through, so its running state can be read.
    worker.Run([&] {
        started.set_value();
        release.get_future().wait();
    });
    started.get_future().wait();
    EXPECT_FALSE(worker.Idle());
    // Pending stays true until Wait, even after the task has been released.
    EXPECT_TRUE(worker.Pending());
    release.set_value();
    worker.Wait();
    EXPECT_TRUE(worker.Idle());
    EXPECT_FALSE(worker.Pending());
    worker.Wait();  // nothing handed over: returns at once
}

TEST(TaskThreadTest, passes_on_what_a_task_threw_and_serves_the_next) {
    TaskThread worker;
    worker.Run([] { throw std::runtime_error("disk full"); });
    // The task's exception reaches the caller through Wait, and the worker keeps serving.
    EXPECT_THROW(worker.Wait(), std::runtime_error);
    bool ran = false;
    worker.Run([&] { ran = true; });
    worker.Wait();
    EXPECT_TRUE(ran);
}

TEST(TaskThreadTest, a_task_handed_over_before_it_goes_still_runs) {
    bool ran = false;
    {
        TaskThread worker;
        // The worker is destroyed here, and the task it was handed must still have run.
        worker.Run([&] { ran = true; });
    }
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace importer
