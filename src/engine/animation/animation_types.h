/// Makes the clips, timelines, their players and the particle effects known to data.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace ember
