/// The mixes of two special chips, for the mix table to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterMixTypes(TypeRegistry& types);

}  // namespace ember
