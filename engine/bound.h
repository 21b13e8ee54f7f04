// Call-backs bound to the lifetime of their owner (a node, a scene root, a scene's state):
// the owner is held weakly and, once it is gone, calling the call-back does nothing (and
// answers a default value). Timers and actions already die with their node; this covers
// call-backs that other objects keep (handlers, dialog answers, tool actions).
#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

template <class Owner, class Fn>
auto bound(const std::shared_ptr<Owner>& owner, Fn fn) {
    return [weak = std::weak_ptr<Owner>(owner), fn = std::move(fn)](auto&&... args) {
        using Result = std::invoke_result_t<const Fn&, Owner&, decltype(args)...>;
        if (auto o = weak.lock()) return fn(*o, std::forward<decltype(args)>(args)...);
        if constexpr (!std::is_void_v<Result>) return Result{};
    };
}

}  // namespace eng
