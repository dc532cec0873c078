/// Everything a behaviour's `Describe` needs: the plain field types, references inside the tree, and calls.
///
/// In data a reference is a path. "Icon", "." and "../Title" start at the behaviour's own node; "/Frame/Title" starts
/// at the root of the file it is written in.
#pragma once

#include "engine/data/field_types.h"
#include "engine/scene/behaviour.h"

namespace ember {

/// The node that a path in data leads to; throws when there is none.
Node& ResolveNodePath(std::string_view path, const Reader& reader);

template <class T>
struct FieldType<Ref<T>> {
  static void Read(Ref<T>& ref, const Json& json, Reader& reader) {
    if (json.IsNull()) {
      ref = nullptr;
    } else if constexpr (std::same_as<T, Node>) {
      ref = &ResolveNodePath(json.AsString(), reader);
    } else {
      ref = &ResolveNodePath(json.AsString(), reader).template Require<T>();
    }
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const Counterparts& counterparts) {
    const auto counterpart = counterparts.find(Object::Find(from.Identity()));
    to = counterpart == counterparts.end() ? from : Ref<T>(dynamic_cast<T*>(counterpart->second));
  }
};

}  // namespace ember
