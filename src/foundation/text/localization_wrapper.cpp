/*
 * Turns the game's keys into full terms, looks them up in the shared Localization service and
 * supplies the player's name for the texts. GetText and HasKey build the term with KeyId and log a
 * key that is missing. OnCreate registers WithPlayerName as the service's filler, so GetText
 * doesn't call it itself, and OnDestroy takes it out again. OnStart fetches the default name and
 * has it fetched again when the language changes.
 */
#include "foundation/text/localization_wrapper.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/localization.h"
#include "engine/core/strings.h"
#include "foundation/log.h"
#include "foundation/text/text_source.h"

namespace ember {
namespace {

Localization& Texts() { return Service<Localization>(); }

void ReportMissing(std::string_view key) { Log::MessageWarningFormat("No localization key with id: {0}", key); }

}  // namespace

// A prefix becomes the category; without one, "Local/" is put in front unless it is there already.
// So "Title" becomes "Local/Title", "Local/Title" stays as it is, and "Title" with the prefix
// "Shop" becomes "Shop/Title".
std::string LocalizationWrapper::KeyId(std::string_view keyId, std::string_view prefix) {
  if (!keyId.empty() && !prefix.empty()) return fmt::format("{}/{}", prefix, keyId);
  return keyId.starts_with(KeyPrefix) ? std::string(keyId) : fmt::format("{}{}", KeyPrefix, keyId);
}

std::string LocalizationWrapper::WithNumber(std::string text, int number) {
  constexpr std::string_view kPlaceholder = "{0}";
  if (const std::size_t at = text.find(kPlaceholder); at != std::string::npos) {
    text.replace(at, kPlaceholder.size(), std::to_string(number));
  }
  return text;
}

std::string LocalizationWrapper::GetText(std::string_view keyId, std::string_view prefix) const {
  const TextKey key{KeyId(keyId, prefix)};
  const bool isKnown = HasSource() && key.Exists();
  std::string text = isKnown ? key.Text() : Texts().Fill(std::string(keyId));
  // A text equal to its own key, whatever the case, is reported as missing too, but still
  // returned.
  if (!isKnown || EqualsIgnoringCase(text, keyId)) ReportMissing(keyId);
  return text;
}

std::string LocalizationWrapper::WithPlayerName(std::string text) const {
  // An empty pattern would be found at position 0 of any text, so it is ruled out first.
  if (UserNamePattern.empty() || text.find(UserNamePattern) == std::string::npos) return text;
  return ReplaceAll(text, UserNamePattern, ShownPlayerName());
}

bool LocalizationWrapper::HasKey(std::string_view key, std::string_view prefix) const {
  if (IsBlank(key)) return false;
  if (HasSource() && Texts().Find(KeyId(key, prefix))) return true;
  // A missing key is logged here as well, so asking about optional keys fills the log.
  ReportMissing(key);
  return false;
}

std::vector<std::string> LocalizationWrapper::Keys() const { return Texts().Table().Terms(); }

void LocalizationWrapper::AddKey(std::string_view key, std::string value, std::string_view prefix) {
  Log::MessageWarning("This function doesn't work! it just try to work (created for testing purposes)");
  if (HasSource()) Texts().Table().Set(KeyId(key, prefix), Texts().Languages().front().code, std::move(value));
}

void LocalizationWrapper::OnCreate() {
  // The source hears of a downloaded bundle only once it is loaded.
  static_cast<void>(LanguageSourceAsset.Get());
  // The callback captures this, so it must be removed in OnDestroy, before the object goes.
  Texts().SetFiller(this, [this](std::string text) { return WithPlayerName(std::move(text)); });
}

void LocalizationWrapper::OnDestroy() { Texts().RemoveFiller(this); }

void LocalizationWrapper::OnStart() {
  TranslateDefaultName();
  Texts().languageChanged.Add(this, &LocalizationWrapper::TranslateDefaultName);
}

bool LocalizationWrapper::HasSource() const {
  if (!LanguageSourceAsset) Log::MessageWarning("Language source is not set");
  return static_cast<bool>(LanguageSourceAsset);
}

void LocalizationWrapper::TranslateDefaultName() {
  // If the new language lacks this term, the name found before stays, or "Unknown" if there was
  // none.
  if (const std::string* name = Texts().Find(DefaultUserNameKey)) _defaultUserName = *name;
}

std::string LocalizationWrapper::ShownPlayerName() const {
  const bool isNamed = _contexts && _contexts->playerData.hasPlayerName();
  const std::string& name = isNamed ? _contexts->playerData.playerName().value : _defaultUserName;
  return PlayerNameColorHex.empty() ? name : fmt::format("<color={}>{}</color>", PlayerNameColorHex, name);
}

void LocalizationWrapper::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("LanguageSourceAsset", LanguageSourceAsset);
  fields("UserNamePattern", UserNamePattern);
  fields("DefaultUserNameKey", DefaultUserNameKey);
  fields("PlayerNameColorHex", PlayerNameColorHex);
}

}  // namespace ember
