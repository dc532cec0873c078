/// The building-choice panel and its options, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterBuildingChoiceTypes(TypeRegistry& types);

}  // namespace ember
