/// Makes the cameras, drawables and hit shapes known to data.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterGraphicsTypes(TypeRegistry& types);

}  // namespace ember
