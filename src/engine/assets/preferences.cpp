/*
 * Keeps typed values in a sorted map and mirrors them to one JSON file. Setters go through Set,
 * which reports a change to NoteChange; that leads by TrySave to Save, which writes the whole map
 * anew. Getters read only the map, so a failed write does not alter what they return.
 * ChangeTogether holds TrySave back through _isGathering until its callback has ended.
 */
#include "engine/assets/preferences.h"

#include <cmath>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/run_local.h"
#include "engine/data/json.h"
#include "engine/engine.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace ember {

Preferences& Prefs() { return Service<Preferences>(); }

Preferences::Preferences() : _path(Engine::Current().Settings().dataFolder + "/preferences.json") {
  // Guard gives false when Load threw. The file is then renamed, because the next change would
  // otherwise write over it; a failing rename is logged and construction still completes.
  if (Guard("reading the preferences", [this] { Load(); })) return;
  Guard("setting the preferences aside", [this] { CurrentPlatform().GetFiles().Rename(_path, _path + ".unreadable"); });
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
  const auto entry = _values.find(key);
  // The kind must match exactly: after SetInt("level", 3), GetFloat("level", 1) gives 1, not 3.
  const T* value = entry == _values.end() ? nullptr : std::get_if<T>(&entry->second);
  return value ? *value : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const { return Get(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) const { return Get(key, fallback); }
std::string Preferences::GetString(std::string_view key, std::string fallback) const {
  return Get(key, std::move(fallback));
}

std::string Preferences::GetAsText(std::string_view key) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return {};
  return std::visit([](const auto& value) { return fmt::format("{}", value); }, found->second);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
// JSON has no NaN or infinity. A NaN also differs from itself, so Set would see a change each
// time.
void Preferences::SetFloat(std::string_view key, float value) { Set(key, std::isfinite(value) ? value : 0.0f); }
void Preferences::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

void Preferences::DeleteKey(std::string_view key) {
  if (_values.erase(std::string(key)) != 0) NoteChange();
}

void Preferences::DeleteAll() {
  _values.clear();
  NoteChange();
}

void Preferences::ChangeTogether(const std::function<void()>& change) {
  // The earlier state is kept, so that in a nested call the inner TrySave does nothing and the
  // outermost one writes.
  const bool wasGathering = std::exchange(_isGathering, true);
  auto before = _values;
  try {
    change();
  } catch (...) {
    _values = std::move(before);
    _isGathering = wasGathering;
    throw;
  }
  _isGathering = wasGathering;
  TrySave();
}

void Preferences::Save() {
  if (!_hasUnsavedChanges) return;
  // A float is always written with a point or an exponent, which is how it is told from an integer.
  Json::Members members;
  for (const auto& [key, value] : _values) {
    members.push_back({key, std::visit([](const auto& plain) { return Json(plain); }, value)});
  }
  CurrentPlatform().GetFiles().Write(_path, Json(std::move(members)).Dump(1));
  // Reached only when Write did not throw, so a failed write leaves the flag set for the next
  // attempt.
  _hasUnsavedChanges = false;
}

void Preferences::Set(std::string_view key, Value value) {
  const auto [entry, isNew] = _values.try_emplace(std::string(key), value);
  // The comparison covers the kind too: integer 1 set over float 1 is a change and is written.
  if (!isNew && entry->second == value) return;
  entry->second = std::move(value);
  NoteChange();
}

void Preferences::Load() {
  const std::optional<std::string> text = CurrentPlatform().GetFiles().Read(_path);
  if (!text) return;
  const Json json = Json::Parse(*text, "preferences.json");
  for (const auto& [key, value] : json.AsObject()) {
    // One odd entry must not cost the others.
    if (value.IsString()) {
      // Stored directly, as Set would write the file again for each entry read.
      _values[key] = value.AsString();
    } else if (value.IsInteger()) {
      _values[key] = RoundToInt(value.AsNumber());
    } else if (value.IsNumber()) {
      _values[key] = static_cast<float>(value.AsNumber());
    }
  }
}

void Preferences::NoteChange() {
  _hasUnsavedChanges = true;
  TrySave();
}

void Preferences::TrySave() {
  if (!_isGathering) Guard("writing the preferences", [this] { Save(); });
}

}  // namespace ember
