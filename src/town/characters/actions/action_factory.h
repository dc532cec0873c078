/// Knows which processor plays each class of action description, and starts the requests' actions.
#pragma once

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/core/object.h"
#include "engine/streams/stream.h"
#include "town/characters/actions/action_processor.h"

namespace ember {

class AIEntity;
class CharactersEntity;

class ActionFactory final : public Object {
 public:
  /// Registering a class again replaces the earlier processor.
  template <class P>
  void Add(std::unique_ptr<P> processor) {
    using T = typename P::Description;
    static_assert(std::is_base_of_v<ICharacterActionDescription, T>,
                  "type should implement ICharacterActionDescription");
    _values[typeid(T)] = std::move(processor);
  }
  /// Only for exactly that class, not for its bases.
  template <class T>
  bool HasHandler() const {
    static_assert(std::is_base_of_v<ICharacterActionDescription, T>,
                  "type should implement ICharacterActionDescription");
    return _values.contains(typeid(T));
  }

  /// Plays the description for the request. A class without a processor is logged and ends at once.
  Stream GetObservable(AIEntity& ai, std::shared_ptr<const ICharacterActionDescription> description) const;
  /// Completes as soon as it is subscribed.
  static Stream DummyAction() { return Stream(); }

  /// Starts the request's action and gives the request its `ActionRun`. When the action ends, in whatever way, the
  /// run is finished and the character's `LastReactionTime` set.
  void CreateRun(AIEntity& ai, CharactersEntity& character);

 private:
  std::map<std::type_index, std::unique_ptr<IActionProcessor>> _values;
};

}  // namespace ember
