/// The puzzle's price table, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterPricesTypes(TypeRegistry& types);

}  // namespace ember
