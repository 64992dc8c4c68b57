#pragma once

#include <functional>

/** Lets a test look at the world at the moment the code under test syncs a
    file: while it exists, every fsync of the thread that made it calls the
    function first.

    The test binaries that use it are linked with --wrap=fsync, so every
    fsync made by code compiled into the binary is seen.
*/
class SyncObserver
{
public:
    explicit SyncObserver (std::function<void()> onSync);
    ~SyncObserver();

    SyncObserver (const SyncObserver&) = delete;
    SyncObserver& operator= (const SyncObserver&) = delete;

private:
    std::function<void()> function;
    const std::function<void()>* outer;
};
