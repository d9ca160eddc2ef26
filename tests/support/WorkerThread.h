// Runs a function on a thread of its own and waits for its result. Unlike
// QtConcurrent::run(...).result(), which may run a task that has not started yet on the waiting
// thread, the function never runs on the caller's thread.
#pragma once

#include <QThread>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace velmora::test {

template <typename Function> auto runOnWorkerThread(Function function)
{
    using Result = std::invoke_result_t<Function>;
    if constexpr (std::is_void_v<Result>) {
        std::unique_ptr<QThread> thread(QThread::create(std::move(function)));
        thread->start();
        thread->wait();
    } else {
        std::optional<Result> result;
        std::unique_ptr<QThread> thread(
            QThread::create([&result, &function] { result.emplace(function()); }));
        thread->start();
        thread->wait();
        return std::move(*result);
    }
}

} // namespace velmora::test
