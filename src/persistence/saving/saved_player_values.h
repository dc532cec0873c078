/// What the saved records give the player's components in the same way whether they come from the device's files at
/// start-up or from the server's profile.
#pragma once

#include <memory>

#include "engine/core/date_time.h"

namespace ember {

class Contexts;
class PlayerDataContext;
struct ResourceData;
struct SceneStateData;

/// A moment as the records keep it, seconds since 1970, as a cooldown's end.
DateTime SavedInstant(double secondsSince1970);

/// Premium, whether anything was bought and what, and the key-value map. The format version is left to the caller:
/// the two ways in treat it differently.
void ReplaceAccountValues(PlayerDataContext& player, const ResourceData& data);

/// The ends of the infinite lives and of the three infinite pre-level boosters.
void ReplaceInfiniteCooldowns(PlayerDataContext& player, const ResourceData& data);

/// Makes a saved town the player's: its scene, its record and the scene it had open. A town that names no scene
/// opens on the configured start scene, and buildings saved under an older id take the current one. True when it
/// took the start scene.
bool ReplaceTown(Contexts& contexts, const std::shared_ptr<SceneStateData>& town);

}  // namespace ember
