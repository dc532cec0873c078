/// The quests' assets, steps and views, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterQuestTypes(TypeRegistry& types);

}  // namespace ember
