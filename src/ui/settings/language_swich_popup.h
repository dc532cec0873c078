/// The choice of language. It stays open after a choice, and shows the result at once.
#pragma once

#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "ui/popups/base_popup.h"

namespace ember {

class UiImage;

class LanguageSwichPopup final : public BasePopup {
 public:
  static inline RunLocal<Event<>> OnLanguageChanged;

  /// The sprite that is registered under the present language's name.
  static SpriteRef CurrentFlag();

  /// `langId` is a place in the list of languages.
  void ChangeLanguage(int langId);
  /// Has this image show the chosen flag for as long as it exists.
  void SetRefToImage(Ref<UiImage> image) { languageImageFromSettings = image; }
  void ChangeLangImgInSettings();

  void Describe(Fields& fields) override;

 private:
  void DoEnable() override { MarkChoice(); }
  void MarkChoice();

  Ref<UiImage> languageImageFromSettings;
  /// One for each language.
  std::vector<Ref<Node>> _choiceMarks;
};

}  // namespace ember
