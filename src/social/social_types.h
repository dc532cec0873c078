/*
 * Declares the one call that registers the social types.
 */
#pragma once

namespace ember {

class TypeRegistry;

void RegisterSocialTypes(TypeRegistry& types);

}  // namespace ember
