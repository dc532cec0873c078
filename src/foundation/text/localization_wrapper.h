/// Texts by key, in the player's language and with the player's name filled in. A term is a category, "/" and a key;
/// the category is "Local" unless a prefix names another. A key that has no text stands for itself.
///
/// It names terms for the game's code; the text itself comes from `TextKey::Text`, as for a text that a template
/// names, and the name is put in there for both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "foundation/injectable_behavour.h"

namespace ember {

class TextSource;

class LocalizationWrapper final : public InjectableBehavour {
 public:
  static constexpr std::string_view KeyPrefix = "Local/";

  AssetRef<TextSource> LanguageSourceAsset;
  std::string UserNamePattern = "%n%";
  /// The whole term of the name for a player who has none.
  std::string DefaultUserNameKey = "UserNameKey";
  /// Empty to leave the name in the colour of its text.
  std::string PlayerNameColorHex;

  static std::string KeyId(std::string_view keyId, std::string_view prefix = {});
  /// The text with its first "{0}" replaced by the number.
  static std::string WithNumber(std::string text, int number);
  std::string GetText(std::string_view keyId, std::string_view prefix = {}) const;
  bool HasKey(std::string_view key, std::string_view prefix = {}) const;
  /// Every term, sorted.
  std::vector<std::string> Keys() const;
  /// For tests: sets a text in the first language.
  void AddKey(std::string_view key, std::string value, std::string_view prefix = {});

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  bool HasSource() const;
  void TranslateDefaultName();
  std::string ShownPlayerName() const;
  std::string WithPlayerName(std::string text) const;

  std::string _defaultUserName = "Unknown";
};

}  // namespace ember
