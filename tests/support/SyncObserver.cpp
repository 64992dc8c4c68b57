/*
 * Runs the calling thread's innermost observer function before every wrapped fsync, then the real
 * fsync; observers nest per thread.
 */
#include "tests/support/SyncObserver.h"

namespace
{
thread_local const std::function<void()>* currentObserver = nullptr;
} // namespace

SyncObserver::SyncObserver (std::function<void()> onSync)
    : function (std::move (onSync)), outer (currentObserver)
{
    currentObserver = &function;
}

SyncObserver::~SyncObserver()
{
    // Restores the enclosing observer, so observers must end in reverse order of their making.
    currentObserver = outer;
}

extern "C"
{
int __real_fsync (int fd);

int __wrap_fsync (int fd)
{
    if (currentObserver != nullptr)
        (*currentObserver)();

    return __real_fsync (fd);
}
}
