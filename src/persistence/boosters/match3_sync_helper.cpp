/*
 * Keeps two flags as integer values of the player, each under a key that its setter and getter
 * share.
 */
#include "persistence/boosters/match3_sync_helper.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"

namespace ember {
namespace {

constexpr const char* kDoubleRewardKey = "match3_x2_reward_ad_show";
constexpr const char* kOneMoreMoveKey = "match3_one_more_ad_show";

void SetFlag(const char* key, bool isSet) { Contexts::sharedInstance().playerData.SetIntValue(key, isSet ? 1 : 0); }
// Compares with 1 rather than testing for non-zero, so another stored number, such as 2, reads as
// not set.
bool IsSet(const char* key) { return Contexts::sharedInstance().playerData.GetIntValue(key) == 1; }

}  // namespace

void Match3SyncHelper::SetLevelX2AdWatched(bool isWatched) { SetFlag(kDoubleRewardKey, isWatched); }
bool Match3SyncHelper::IsLevelX2AdWatched() { return IsSet(kDoubleRewardKey); }

void Match3SyncHelper::SetOneMoreAdWatched(bool isWatched) { SetFlag(kOneMoreMoveKey, isWatched); }
bool Match3SyncHelper::IsOneMoreAdWatched() { return IsSet(kOneMoreMoveKey); }

}  // namespace ember
