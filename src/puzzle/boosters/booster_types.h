#pragma once

namespace ember {

class TypeRegistry;

/// The boosters, their runner, and the booster bar with its popups.
void RegisterBoosterTypes(TypeRegistry& types);

}  // namespace ember
