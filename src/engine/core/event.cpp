/*
 * Stores an event's listeners in a shared vector that is copied on write. ForEach holds a
 * reference to the vector while it calls, and the methods that change the list go through Edit, so
 * they leave a running raise undisturbed. Owners are kept as ids and looked up at each use.
 */
#include "engine/core/event.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/type_name.h"

namespace ember::detail {

void ListenerList::RemoveAll(const Object* owner) {
  if (_listeners) std::erase_if(Edit(), [&](const auto& listener) { return listener->owner == owner->Identity(); });
}

bool ListenerList::HasListeners() const {
  return _listeners && std::ranges::any_of(*_listeners, [](const auto& each) { return Object::Find(each->owner); });
}

void ListenerList::Append(std::shared_ptr<const Listener> listener) {
  Listeners& listeners = Edit();
  // Listeners whose owner has ended are cleared out here, so that they do not pile up.
  std::erase_if(listeners, [](const auto& each) { return !Object::Find(each->owner); });
  listeners.push_back(std::move(listener));
}

void ListenerList::RemoveLast(const Object* owner, const std::function<bool(const std::any&)>& isMethod) {
  if (!_listeners) return;
  Listeners& listeners = Edit();
  const auto last = std::find_if(listeners.rbegin(), listeners.rend(), [&](const auto& listener) {
    return listener->owner == owner->Identity() && isMethod(listener->method);
  });
  // A reverse iterator's base() lies one element further on, so it is advanced first. With
  // listeners A, B, A, removing A erases the third.
  if (last != listeners.rend()) listeners.erase(std::next(last).base());
}

void ListenerList::ForEach(void (*call)(const Listener&, const void*), const void* context) const {
  if (!_listeners) return;
  // From here on `this` may be gone.
  const std::shared_ptr<const Listeners> snapshot = _listeners;
  for (const auto& listener : *snapshot) {
    // Tested just before each call, since an earlier listener may have ended this owner.
    if (!Object::Find(listener->owner)) continue;
    try {
      call(*listener, context);
    } catch (...) {
      // Named only now, so that a call that goes well never reads its owner's class; the owner may have ended.
      const Object* owner = Object::Find(listener->owner);
      ReportCurrentError("a listener of " + (owner ? TypeName(typeid(*owner)) : std::string("an ended object")));
    }
  }
}

// Gives a list that may be changed, creating it at first use. A use count above 1 means someone
// else, such as a running ForEach, holds the vector, so it is copied; the copy shares the
// listeners themselves.
ListenerList::Listeners& ListenerList::Edit() {
  if (!_listeners) {
    _listeners = std::make_shared<Listeners>();
  } else if (_listeners.use_count() > 1) {
    _listeners = std::make_shared<Listeners>(*_listeners);
  }
  return *_listeners;
}

}  // namespace ember::detail
