#pragma once
// Named guards that keep two copies of one game from running, as lock files (flock) in the
// user's runtime folder. A guard that is held belongs to a running copy; the copy listens on a
// local socket beside the lock so that a second start can ask it to raise its window.

#include <functional>
#include <memory>
#include <string>

namespace os {

class InstanceGuard {
public:
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Takes the guard `name` (any bytes; it is hashed into a file name). Waits up to
    // `waitMs` for a holder to let go. No guard when another process holds it.
    static std::unique_ptr<InstanceGuard> Acquire(const std::string& name, unsigned waitMs = 0);

    // Listens for "raise" requests of later starts; `onRaise` runs on the thread that calls
    // `PollRaiseRequests` (the main thread, once per pump).
    void ListenForRaise(std::function<void()> onRaise);
    void PollRaiseRequests();

private:
    InstanceGuard() = default;
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

// Asks the copy that holds the guard `name` to restore and raise its window. True when a copy
// answered.
bool RaiseRunningCopy(const std::string& name);

}  // namespace os
