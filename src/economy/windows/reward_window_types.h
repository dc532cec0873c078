/// The reward windows and their parts, for templates to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterRewardWindowTypes(TypeRegistry& types);

}  // namespace ember
