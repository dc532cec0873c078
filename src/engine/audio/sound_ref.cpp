/*
 * Resolves sound names through an index built once from the JSON files in the "sound" folder and
 * shared as a service.
 */
#include "engine/audio/sound_ref.h"

#include <map>

#include "engine/assets/asset_pack.h"
#include "engine/core/error.h"
#include "engine/core/run_local.h"

namespace ember {
namespace {

/// The sounds of every index file in the folder "sound".
struct SoundIndex {
  SoundIndex() {
    for (const std::string& path : BuiltInAssets().ListFiles("sound")) {
      if (!path.ends_with(".json")) continue;
      for (const auto& [name, entry] : BuiltInAssets().ReadJson(path).At("sounds").AsObject()) {
        // A name that occurs again replaces the earlier entry.
        byName[name] = {.path = "sound/" + entry.At("file").AsString(), .seconds = entry.At("seconds").AsNumber()};
      }
    }
  }

  std::map<std::string, BakedSound> byName;
};

}  // namespace

const BakedSound& SoundRef::Baked() const {
  const auto& sounds = Service<SoundIndex>().byName;
  const auto found = sounds.find(_name);
  if (found == sounds.end()) throw MissingError(fmt::format("there is no sound \"{}\"", _name));
  return found->second;
}

void FieldType<SoundRef>::Read(SoundRef& sound, const Json& json, Reader& reader) {
  sound = json.IsNull() ? SoundRef() : SoundRef(json.AsString());
  // Existence is checked through the reader's later step instead of here; the lambda holds its own
  // copy of the reference. A null gives an empty reference, which needs no check.
  if (sound) reader.CheckLater([sound] { sound.Baked(); });
}

}  // namespace ember
