/// The types of the daily bonus folder, for the registry of types.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterDailyBonusTypes(TypeRegistry& types);

}  // namespace ember
