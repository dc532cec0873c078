/*
 * Declares the function that registers the walk grid components.
 */
#pragma once

namespace ember {

class TypeRegistry;

void RegisterPathTypes(TypeRegistry& types);

}  // namespace ember
