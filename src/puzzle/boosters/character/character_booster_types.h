#pragma once

namespace ember {

class TypeRegistry;

/// The character boosters, their reactions, their panel and their figures' controller.
void RegisterCharacterBoosterTypes(TypeRegistry& types);

}  // namespace ember
