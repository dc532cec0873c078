/// A cast to a class that nothing derives from, by comparing types. A failed `dynamic_cast` walks the object's whole
/// class tree, and the board's contents have deep ones; for a final class, being one is having its exact type.
#pragma once

#include <type_traits>
#include <typeinfo>

namespace ember {

template <class T, class Base>
requires std::is_final_v<T> && std::is_base_of_v<Base, T> T* FinalCast(Base* object) {
  return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
}

template <class T, class Base>
requires std::is_final_v<T> && std::is_base_of_v<Base, T>
const T* FinalCast(const Base* object) { return FinalCast<T>(const_cast<Base*>(object)); }

}  // namespace ember
