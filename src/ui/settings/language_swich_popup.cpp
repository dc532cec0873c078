/*
 * A choice changes the language, saves its index, redraws the flag and the marks, and only then
 * raises the event, so listeners find all of it done.
 */
#include "ui/settings/language_swich_popup.h"

#include "ecs/contexts.h"
#include "engine/assets/localization.h"
#include "engine/assets/preferences.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "foundation/registries/sprite_manager_wrapper.h"

namespace ember {

void LanguageSwichPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("_choiceMarks", _choiceMarks);
  fields.Action("ChangeLanguage", this, &LanguageSwichPopup::ChangeLanguage);
}

SpriteRef LanguageSwichPopup::CurrentFlag() {
  return Contexts::sharedInstance().SpriteManager().ById(Service<Localization>().Language().name);
}

void LanguageSwichPopup::ChangeLanguage(int langId) {
  Service<Localization>().SetLanguage(langId);
  Prefs().SetInt("Language", langId);
  ChangeLangImgInSettings();
  MarkChoice();
  OnLanguageChanged->Raise();
}

void LanguageSwichPopup::ChangeLangImgInSettings() {
  // Empty until `SetRefToImage` has been called, so a choice also works without an image to
  // repaint.
  if (languageImageFromSettings) languageImageFromSettings->sprite = CurrentFlag();
}

void LanguageSwichPopup::MarkChoice() {
  int index = 0;
  // Marks go by position and must follow the order of the languages: at index 2 only the third is
  // active.
  for (const Ref<Node>& mark : _choiceMarks) mark->SetActive(index++ == Service<Localization>().LanguageIndex());
}

}  // namespace ember
