/// The behaviours that a calendar entry can name in its `event_class_name`. Each is known by its full name, which is
/// the entry's name after "Data.Data.".
#pragma once

#include <memory>
#include <string_view>

namespace ember {

class IEventBehaviour;

class EventBehaviourTypes final {
 public:
  static constexpr std::string_view kNamePrefix = "Data.Data.";

  /// A new behaviour of the class known by that full name; null for any other name.
  static std::shared_ptr<IEventBehaviour> Create(std::string_view fullName);
};

}  // namespace ember
