// engine/core/Event.h — synchronous multicast events.
//
// Delivery is in subscription order over a snapshot of the list taken when Invoke starts:
// a handler may add or remove handlers (itself included) during delivery, and a handler
// removed during a delivery is still called in that delivery. The snapshot is a shared,
// immutable list, so invoking costs no allocation; only subscribing and unsubscribing
// copy the list, and they are rare.
//
// Member functions subscribe by (object, &Class::Method), which gives them an identity:
// Remove with the same pair takes them off, and removing what is not there does nothing.
// Lambdas subscribe with Add(fn) and are removed by the token it returns.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Identifies a lambda subscription. Zero is never a valid token.
using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    template <class T, class Method>
    void Add(T* object, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>);
        Entry e;
        e.object = object;
        e.method = MethodKey(method);
        e.fn = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
        Append(std::move(e));
    }

    template <class T, class Method>
    void Remove(T* object, Method method) {
        const auto key = MethodKey(method);
        RemoveIf([&](const Entry& e) { return e.token == 0 && e.object == object && e.method == key; });
    }

    EventToken Add(Handler fn) {
        Entry e;
        e.token = ++nextToken_;
        e.fn = std::move(fn);
        const EventToken t = e.token;
        Append(std::move(e));
        return t;
    }

    void Remove(EventToken token) {
        if (token == 0) return;
        RemoveIf([&](const Entry& e) { return e.token == token; });
    }

    void Clear() { entries_.reset(); }

    bool HasSubscribers() const { return entries_ && !entries_->empty(); }
    std::size_t SubscriberCount() const { return entries_ ? entries_->size() : 0; }

    // Calls every handler subscribed when the call starts.
    template <class... CallArgs>
    void Invoke(CallArgs&&... args) const {
        if (!entries_) return;
        const std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        for (const Entry& e : *snapshot) e.fn(args...);
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        const void* object = nullptr;
        Key method{};
        EventToken token = 0;
        Handler fn;
    };

    template <class Method>
    static Key MethodKey(Method m) {
        static_assert(sizeof(Method) <= sizeof(Key), "member function pointer too large");
        Key k{};
        std::memcpy(k.data(), &m, sizeof(Method));
        return k;
    }

    void Append(Entry e) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                             : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }

    template <class Pred>
    void RemoveIf(Pred pred) {
        if (!entries_) return;
        for (std::size_t i = 0; i < entries_->size(); ++i) {
            if (pred((*entries_)[i])) {
                auto next = std::make_shared<std::vector<Entry>>(*entries_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries_ = std::move(next);
                return;  // removes one subscription, as subscribing twice adds two
            }
        }
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
    EventToken nextToken_ = 0;
};

}  // namespace engine
