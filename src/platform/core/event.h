// A multicast event: listeners subscribe with a callable and get a token to leave with.
// Leaving, or joining, from inside a callback is safe: a listener that leaves during a call is
// not called again, one that joins is first called on the next Invoke.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::size_t;

    Token Subscribe(Listener listener) {
        listeners_.push_back(Entry{++lastToken_, std::move(listener)});
        return lastToken_;
    }

    void Unsubscribe(Token token) {
        for (Entry& e : listeners_)
            if (e.token == token) e.token = 0;
        if (depth_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (listeners_[i].token != 0) listeners_[i].listener(args...);
        if (--depth_ == 0) Compact();
    }

    bool empty() const {
        for (const Entry& e : listeners_)
            if (e.token != 0) return false;
        return true;
    }

private:
    struct Entry {
        Token token;
        Listener listener;
    };
    void Compact() { std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; }); }

    std::vector<Entry> listeners_;
    Token lastToken_ = 0;
    int depth_ = 0;
};

}  // namespace platform
