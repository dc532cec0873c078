// The named values of `PlayerDataContext`.
#include <fmt/format.h>

#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/core/strings.h"

namespace ember {
namespace {

// Empty text gives `def` silently, since that is how a missing value arrives here. Text such as
// "abc" is logged and gives `def` too.
template <class Number>
Number ReadNumber(std::string_view kind, const std::string& key, const std::string& text, Number def) {
  if (text.empty()) return def;
  const std::optional<Number> number = ParseNumber<Number>(text);
  if (!number) EngineLog::Error(fmt::format("Wrong Parse {} Type KeyValue: Key {} Value: {}", kind, key, text));
  return number.value_or(def);
}

}  // namespace

void PlayerDataContext::SetIntValue(const std::string& key, int value) { SetStringValue(key, fmt::to_string(value)); }

void PlayerDataContext::SetFloatValue(const std::string& key, float value) {
  SetStringValue(key, fmt::to_string(value));
}

// The old preference is taken over first. Left in place, it would overwrite the new value at the
// next read.
void PlayerDataContext::SetStringValue(const std::string& key, std::string value) {
  MigrateKey(key);
  if (hasKeyValueData() && keyValueData().value.Set(key, std::move(value))) Save(DataTypes::Resources);
}

int PlayerDataContext::GetIntValue(const std::string& key, int def) {
  // `def` is not passed to `GetStringValue`, so a missing value comes back as empty text and
  // `ReadNumber` supplies the number.
  return ReadNumber("Int", key, GetStringValue(key), def);
}

float PlayerDataContext::GetFloatValue(const std::string& key, float def) {
  return ReadNumber("Float", key, GetStringValue(key), def);
}

// A read can also write: taking over a preference changes the store and asks for a save.
std::string PlayerDataContext::GetStringValue(const std::string& key, std::string def) {
  MigrateKey(key);
  const std::string* text = FindValue(key);
  // A value stored as empty text reads as `def`, although `HasKey` is true for it.
  return text && !text->empty() ? *text : def;
}

bool PlayerDataContext::HasKey(const std::string& key) const { return FindValue(key) || Prefs().HasKey(key); }

void PlayerDataContext::RemoveKey(const std::string& key) {
  if (hasKeyValueData() && keyValueData().value.Remove(key)) Save(DataTypes::Resources);
}

void PlayerDataContext::MigrateKey(const std::string& key) {
  // Before the progress is loaded the preference stays where it is, so a later call can still take
  // it over.
  if (!hasKeyValueData() || !Prefs().HasKey(key)) return;
  // As text, so that a preference of another kind than the caller expects is not lost.
  keyValueData().value.Set(key, Prefs().GetAsText(key));
  // Deleting it makes the takeover happen once. Otherwise each later read would put the old value
  // back over newer ones.
  Prefs().DeleteKey(key);
  Save(DataTypes::Resources);
}

const std::string* PlayerDataContext::FindValue(const std::string& key) const {
  return hasKeyValueData() ? keyValueData().value.Find(key) : nullptr;
}

}  // namespace ember
