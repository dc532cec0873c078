/*
 * Fills one registry by calling the registration function of each part of the game. A new type
 * belongs in its own part's function, and only a new part needs a call here; without that call,
 * data cannot name any of its types.
 */
#include "app/game_types.h"

#include "app/app_types.h"
#include "app/town/town_types.h"
#include "debug/debug_types.h"
#include "economy/daily_bonus/daily_bonus_types.h"
#include "economy/free_coins/free_coins_types.h"
#include "economy/lives/lives_types.h"
#include "economy/premium/premium_types.h"
#include "economy/return_bonus/return_bonus_types.h"
#include "economy/shop/shop_types.h"
#include "economy/wheel/wheel_types.h"
#include "economy/windows/reward_window_types.h"
#include "events/event_types.h"
#include "foundation/foundation_types.h"
#include "persistence/persistence_types.h"
#include "protocol/protocol_types.h"
#include "puzzle/puzzle_types.h"
#include "social/social_types.h"
#include "town/characters/character_types.h"
#include "town/quests/quest_types.h"
#include "town/story/story_types.h"
#include "ui/ui_types.h"

namespace ember {

void RegisterGameTypes(TypeRegistry& types) {
  // One line for each folder.
  RegisterAppTypes(types);
  RegisterCharacterTypes(types);
  RegisterDebugTypes(types);
  RegisterFoundationTypes(types);
  RegisterPersistenceTypes(types);
  RegisterProtocolTypes(types);
  RegisterPuzzleTypes(types);
  RegisterSocialTypes(types);
  RegisterUiTypes(types);
  RegisterQuestTypes(types);
  RegisterStoryTypes(types);
  // The reward windows belong to the economy and have a function apart from RegisterUiTypes.
  RegisterRewardWindowTypes(types);
  RegisterTownTypes(types);

  // From here to the wheel the calls are the economy's, one for each of its features.
  RegisterLivesTypes(types);

  RegisterPremiumTypes(types);
  RegisterShopTypes(types);

  RegisterDailyBonusTypes(types);
  RegisterFreeCoinsTypes(types);
  RegisterReturnBonusTypes(types);

  RegisterWheelTypes(types);

  RegisterEventTypes(types);
}

}  // namespace ember
