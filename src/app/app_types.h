/// The behaviours of the start-up, the scene switcher, the town's loop and its camera, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterAppTypes(TypeRegistry& types);

}  // namespace ember
