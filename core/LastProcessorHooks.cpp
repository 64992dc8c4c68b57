/*
 * Keeps the hooks in a function-local static list guarded by a mutex, which is built on its first
 * use from any thread.
 */
#include "core/LastProcessorHooks.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
struct HookList
{
    std::mutex lock;
    std::vector<LastProcessorHooks::Hook> hooks;
};

HookList& getHookList()
{
    static HookList list;
    return list;
}
} // namespace

void LastProcessorHooks::add (Hook hook)
{
    auto& list = getHookList();
    const std::lock_guard<std::mutex> sl (list.lock);

    // Duplicates are found by function pointer, so each function runs once per runAll.
    if (std::find (list.hooks.begin(), list.hooks.end(), hook) == list.hooks.end())
        list.hooks.push_back (hook);
}

void LastProcessorHooks::runAll()
{
    std::vector<Hook> toRun;

    {
        auto& list = getHookList();
        const std::lock_guard<std::mutex> sl (list.lock);
        // The list is copied under the lock and the hooks run after it is released, so a hook can
        // call add without deadlock; a hook added during the run waits for the next runAll.
        toRun = list.hooks;
    }

    for (auto hook : toRun)
        hook();
}
