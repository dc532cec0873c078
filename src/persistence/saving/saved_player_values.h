/// What a resources record gives the player's components in the same way whether it comes from the device's files at
/// start-up or from the server's profile.
#pragma once

#include "engine/core/date_time.h"

namespace ember {

class PlayerDataContext;
struct ResourceData;

/// A moment as the records keep it, seconds since 1970, as a cooldown's end.
DateTime SavedInstant(double secondsSince1970);

/// Premium, whether anything was bought and what, and the key-value map. The format version is left to the caller:
/// the two ways in treat it differently.
void ReplaceAccountValues(PlayerDataContext& player, const ResourceData& data);

/// The ends of the infinite lives and of the three infinite pre-level boosters.
void ReplaceInfiniteCooldowns(PlayerDataContext& player, const ResourceData& data);

}  // namespace ember
