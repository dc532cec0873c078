/// Turns described records into JSON text and back: saves, profile nodes, a server's files.
#pragma once

#include <string>
#include <string_view>

#include "engine/data/field_types.h"

namespace ember {

/// The fields in the order in which they are described, on one line.
template <class T>
std::string ToJson(const T& value) {
  return WriteValue(value).Dump();
}

/// Unknown fields are passed over and missing ones keep their defaults. Throws `DataError` for anything else that does
/// not fit; `source` names the text in the message.
template <class T>
T FromJson(std::string_view text, std::string source = "JSON") {
  const Json json = Json::Parse(text, source);
  Reader reader(std::move(source), Strictness::Lenient);
  T value{};
  reader.Within({}, json, [&] { ReadValue(value, json, reader); });
  return value;
}

/// A deep copy of the stored fields.
template <class T>
T CloneFields(const T& original) {
  T copy{};
  CopyValue(original, copy, {});
  return copy;
}

}  // namespace ember
