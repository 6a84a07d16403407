#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <type_traits>
#include <utility>

// Runs the call on the thread of the context object and waits for it: direct
// when the caller already is that thread, blocking-queued from a worker.
template <typename Call>
auto RunOnGuiThread(QObject* context, Call&& call) -> decltype(call())
{
    using Result = decltype(call());
    if (QThread::currentThread() == context->thread()) {
        return call();
    }
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(context, std::forward<Call>(call), Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(context, [&] { result = call(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}
