/*
 * Declares the one call that registers the move action descriptions.
 */
#pragma once

namespace ember {

class TypeRegistry;

void RegisterMoveTypes(TypeRegistry& types);

}  // namespace ember
