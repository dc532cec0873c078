/*
 * Turns a behaviour's full name into a new object by searching a fixed table of names and factory
 * functions. A new behaviour needs a row there before a calendar entry can name it.
 */
#include "events/behaviours/event_behaviour_types.h"

#include <algorithm>
#include <array>

#include "events/behaviours/base_buy_offer_behaviour.h"
#include "events/behaviours/base_event_behaviour.h"
#include "events/behaviours/cooldown_buy_offer_behaviour.h"
#include "events/behaviours/cooldown_event_behaviour.h"
#include "events/behaviours/levels_passing_event_behaviour.h"
#include "events/behaviours/money_box_event_behaviour.h"
#include "events/behaviours/win_series_event_behaviour.h"

namespace ember {
namespace {

struct BehaviourType {
  std::string_view fullName;
  std::shared_ptr<IEventBehaviour> (*create)();
};

// The object is owned by a `shared_ptr` from the start, which `LevelsPassingEventBehaviour` needs
// for its `weak_from_this`.
template <class T>
std::shared_ptr<IEventBehaviour> Make() {
  return std::make_shared<T>();
}

constexpr std::array kTypes{
    BehaviourType{"Data.Data.BaseEventBehaviour", &Make<BaseEventBehaviour>},
    BehaviourType{"Data.Data.BaseBuyOfferBehaviour", &Make<BaseBuyOfferBehaviour>},
    BehaviourType{"Data.Data.CooldownEventBehaviour", &Make<CooldownEventBehaviour>},
    BehaviourType{"Data.Data.CooldownBuyOfferBehaviour", &Make<CooldownBuyOfferBehaviour>},
    BehaviourType{"Data.Data.LevelsPassingEventBehaviour", &Make<LevelsPassingEventBehaviour>},
    BehaviourType{"Data.Data.WinSeriesEventBehaviour", &Make<WinSeriesEventBehaviour>},
    BehaviourType{"Data.Data.MoneyBoxEventBehaviour", &Make<MoneyBoxEventBehaviour>},
};

// A row without the prefix stops the build, rather than leaving a behaviour that no entry could
// reach.
static_assert(std::ranges::all_of(kTypes,
                                  [](const BehaviourType& type) {
                                    return type.fullName.starts_with(EventBehaviourTypes::kNamePrefix);
                                  }),
              "every behaviour is known by its full name");

}  // namespace

// The match is exact, case included: "Data.Data.MoneyBoxEventBehaviour" gives a money box,
// "MoneyBoxEventBehaviour" alone gives null.
std::shared_ptr<IEventBehaviour> EventBehaviourTypes::Create(std::string_view fullName) {
  const auto* type = std::ranges::find(kTypes, fullName, &BehaviourType::fullName);
  return type != kTypes.end() ? type->create() : nullptr;
}

}  // namespace ember
