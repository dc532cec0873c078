/// Level goals, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterGoalTypes(TypeRegistry& types);

}  // namespace ember
