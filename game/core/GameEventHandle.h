#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>

namespace GameLib {

class GameEvent;

// A callable bound to one receiver and one of its methods. Two handles are equal when they
// have the same receiver and the same method. A handle made from a scene object also carries
// the object's life token and is skipped once the object is destroyed.
class GameEventHandle {
public:
    GameEventHandle() = default;

    template <class T>
    static GameEventHandle Bind(T* receiver, void (T::*method)(GameEvent&)) {
        GameEventHandle h;
        h.receiver_ = receiver;
        h.methodType_ = &typeid(method);
        static_assert(sizeof(method) <= sizeof(h.methodKey_), "member pointer too large");
        std::memcpy(h.methodKey_.data(), &method, sizeof(method));
        h.thunk_ = &CallMember<T>;
        return h;
    }

    // A free-standing handler identified by the receiver and a caller-chosen key.
    static GameEventHandle Make(const void* receiver, int key, std::function<void(GameEvent&)> fn) {
        GameEventHandle h;
        h.receiver_ = receiver;
        h.methodType_ = &typeid(int);
        std::memcpy(h.methodKey_.data(), &key, sizeof(key));
        h.call_ = std::move(fn);
        if (h.call_) h.thunk_ = &CallFunction;
        return h;
    }

    GameEventHandle& TiedTo(std::shared_ptr<bool> alive) {
        alive_ = std::move(alive);
        return *this;
    }

    bool Callable() const { return thunk_ && (!alive_ || *alive_); }
    void operator()(GameEvent& e) const {
        if (Callable()) thunk_(*this, e);
    }
    const void* Receiver() const { return receiver_; }

    bool operator==(const GameEventHandle& o) const {
        return receiver_ == o.receiver_ && methodType_ && o.methodType_ &&
               *methodType_ == *o.methodType_ && methodKey_ == o.methodKey_;
    }

private:
    // A bound method is called straight through its member pointer, without a std::function
    // between: sends are the bus's hot path.
    using Thunk = void (*)(const GameEventHandle&, GameEvent&);
    template <class T>
    static void CallMember(const GameEventHandle& h, GameEvent& e) {
        void (T::*method)(GameEvent&);
        std::memcpy(&method, h.methodKey_.data(), sizeof(method));
        (static_cast<T*>(const_cast<void*>(h.receiver_))->*method)(e);
    }
    static void CallFunction(const GameEventHandle& h, GameEvent& e) { h.call_(e); }

    Thunk thunk_ = nullptr;
    const void* receiver_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> methodKey_{};
    std::function<void(GameEvent&)> call_;
    std::shared_ptr<bool> alive_;
};

}  // namespace GameLib
