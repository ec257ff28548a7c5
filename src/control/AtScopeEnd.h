#pragma once
// Runs an action when the scope ends, however it ends.

#include <functional>
#include <utility>

class TAtScopeEnd {
public:
    explicit TAtScopeEnd(std::function<void()> action) : Action(std::move(action)) {}
    ~TAtScopeEnd() { Action(); }
    TAtScopeEnd(const TAtScopeEnd&) = delete;
    TAtScopeEnd& operator=(const TAtScopeEnd&) = delete;

private:
    std::function<void()> Action;
};
