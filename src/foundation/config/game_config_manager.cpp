/*
 * Finds the text style for an outline colour, and the colour for a style, starting from the
 * player's language. Both lookups go through `ResolveCurrentFont`, which also renews
 * `CurrentFontConfiguration`, and fall back on the fonts of all languages in their listed order.
 * The pointers that are passed around lead into the vector `FontConfiguration`, so they hold only
 * while it stays unchanged.
 */
#include "foundation/config/game_config_manager.h"

#include <algorithm>

#include "engine/assets/localization.h"
#include "foundation/authoring_markers.h"
#include "foundation/log.h"

namespace ember {
namespace {

template <class Test>
const FontMaterials* FirstMaterial(const FontConfiguration* font, Test test) {
  // A null font, as a language without an entry gives, counts as a font without materials, so
  // callers can pass a lookup's result straight in.
  if (!font) return nullptr;
  const auto found = std::ranges::find_if(font->fontMaterialConfiguration, test);
  return found == font->fontMaterialConfiguration.end() ? nullptr : &*found;
}

template <class Test>
const FontMaterials* FirstMaterial(const std::vector<FontConfiguration>& fonts, Test test) {
  for (const FontConfiguration& font : fonts) {
    if (const FontMaterials* found = FirstMaterial(&font, test)) return found;
  }
  return nullptr;
}

}  // namespace

void MigrationReward::Describe(Fields& fields) {
  fields("Type", Type);
  fields("Amount", Amount);
}

void FontMaterials::Describe(Fields& fields) {
  fields("outlineColor", outlineColor);
  fields("materialForFont", materialForFont);
}

void FontConfiguration::Describe(Fields& fields) {
  fields("fontLocalizationKey", fontLocalizationKey);
  fields("fontAsset", fontAsset);
  fields("fontMaterialConfiguration", fontMaterialConfiguration);
}

const FontConfiguration* GameConfigManager::GetFontConfigByKey(std::string_view key) const {
  // Within the class the plain name means the vector, so the struct needs its namespace. The key
  // must match exactly: "english" does not find "English".
  const auto found = std::ranges::find(FontConfiguration, key, &ember::FontConfiguration::fontLocalizationKey);
  return found == FontConfiguration.end() ? nullptr : &*found;
}

const FontConfiguration* GameConfigManager::ResolveCurrentFont() {
  // Looked up anew on each call, so a change of language takes effect at the next lookup. The
  // stored pointer turns null when the language has no entry.
  CurrentFontConfiguration = GetFontConfigByKey(Service<Localization>().Language().name);
  return CurrentFontConfiguration;
}

AssetRef<TextStyle> GameConfigManager::GetFontMaterialByColor(OutlineColor color) {
  const auto hasColor = [color](const FontMaterials& entry) { return entry.outlineColor == color; };
  if (const FontMaterials* own = FirstMaterial(ResolveCurrentFont(), hasColor)) return own->materialForFont;
  Log::MessageWarningFormat("The language has no font material of the colour {0}", color);
  const FontMaterials* borrowed = FirstMaterial(FontConfiguration, hasColor);
  return borrowed ? borrowed->materialForFont : AssetRef<TextStyle>();
}

OutlineColor GameConfigManager::GetOutlineColorByFont(const AssetRef<TextStyle>& material) {
  const auto isInName = [&material](const FontMaterials& entry) {
    const std::string& name = entry.materialForFont.Name();
    // The entry's name need only occur within the material's: "Blue" fits "Blue Large". An empty
    // name is ruled out first, because it is found in every text and would match any material.
    return !name.empty() && material.Name().find(name) != std::string::npos;
  };
  // A match in the player's own font ends the search, even if the name would also fit a material
  // of another language.
  if (FirstMaterial(ResolveCurrentFont(), isInName)) return OutlineColor::None;
  const FontMaterials* foreign = FirstMaterial(FontConfiguration, isInName);
  return foreign ? foreign->outlineColor : OutlineColor::None;
}

void GameConfigManager::Describe(Fields& fields) {
  fields("_iosIdAd", _iosIdAd);
  fields("_androidIdAd", _androidIdAd);
  fields("_appStoreLink", _appStoreLink);
  fields("_googlePlayLink", _googlePlayLink);
  fields("_amazonLink", _amazonLink);
  fields("_buyFiveLivesGold", _buyFiveLivesGold);
  fields("_match3LevelBlock", _match3LevelBlock);
  fields("_levelsWithEndlessMoves", _levelsWithEndlessMoves);
  fields("_additionalMovesAmount", _additionalMovesAmount);
  // This id keys into the quests, so it carries the marker by which a task that no quest holds is
  // refused.
  fields("_lastQuestBlock", _lastQuestBlock, QuestTaskAttribute{});
  fields("_migrationRewards", _migrationRewards);
  fields("_X2RewardFeatureMinLevel", _X2RewardFeatureMinLevel);
  fields("_OneMoreMoveFeatureMinLevel", _OneMoreMoveFeatureMinLevel);
  fields("FontConfiguration", FontConfiguration);
}

}  // namespace ember
