/// The name of a baked sound, such as "effects/button_tap" or "music/town". In data it is that name or null.
#pragma once

#include <string>

#include "engine/data/fields.h"

namespace ember {

/// What the baker recorded about a sound.
struct BakedSound {
  /// Among the built-in resources.
  std::string path;
  double seconds = 0;
};

class SoundRef final {
 public:
  SoundRef() = default;
  explicit SoundRef(std::string name) : _name(std::move(name)) {}

  explicit operator bool() const { return !_name.empty(); }
  const std::string& Name() const { return _name; }
  bool IsMusic() const { return _name.starts_with("music/"); }

  /// Throws `MissingError` when there is no sound of this name.
  const BakedSound& Baked() const;

  bool operator==(const SoundRef&) const = default;

 private:
  std::string _name;
};

template <>
struct FieldType<SoundRef> {
  static void Read(SoundRef& sound, const Json& json, Reader& reader);
  static Json Write(const SoundRef& sound) { return sound ? Json(sound.Name()) : Json(); }
};

}  // namespace ember
