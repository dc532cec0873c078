/// A list of listeners, called in the order they were added.
///
/// `Raise` works on a snapshot: a listener added meanwhile waits for the next raise, and one removed meanwhile still
/// hears this one. Listeners may raise the event again or destroy it. Every listener has an owner and is never called
/// once that has expired. A listener's error is logged and the others still run.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace ember {

namespace detail {

/// The part of an event that does not depend on its arguments.
class ListenerList {
 public:
  /// Removes every listener of `owner`.
  void RemoveAll(const Object* owner);
  void Clear() { _listeners.reset(); }
  bool HasListeners() const;

 protected:
  struct Listener {
    ObjectId owner;
    /// The member function that was added, if it was one.
    std::any method;
  };
  using Listeners = std::vector<std::shared_ptr<const Listener>>;

  void Append(std::shared_ptr<const Listener> listener);
  void RemoveLast(const Object* owner, const std::function<bool(const std::any&)>& isMethod);
  void ForEach(void (*call)(const Listener&, const void* context), const void* context) const;

 private:
  Listeners& Edit();

  std::shared_ptr<Listeners> _listeners;
};

}  // namespace detail

template <class... Args>
class Event final : public detail::ListenerList {
 public:
  using Callback = std::function<void(Args...)>;

  void Add(const Object* owner, Callback callback) { Insert(owner, {}, std::move(callback)); }

  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
  void Add(Owner* owner, Method method) {
    Insert(owner, method, [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
  }

  /// Undoes the latest `Add` of this member function for `owner`; does nothing when there is none.
  template <class Method>
  void Remove(const Object* owner, Method method) {
    RemoveLast(owner, [method](const std::any& added) {
      const Method* candidate = std::any_cast<Method>(&added);
      return candidate && *candidate == method;
    });
  }

  void Raise(Args... args) const {
    const auto deliver = [&](const Listener& listener) { static_cast<const Typed&>(listener).callback(args...); };
    using Deliver = decltype(deliver);
    ForEach([](const Listener& listener, const void* context) { (*static_cast<Deliver*>(context))(listener); },
            &deliver);
  }

 private:
  struct Typed : Listener {
    Callback callback;
  };

  void Insert(const Object* owner, std::any method, Callback callback) {
    Append(std::make_shared<Typed>(Typed{{owner->Identity(), std::move(method)}, std::move(callback)}));
  }
};

}  // namespace ember
