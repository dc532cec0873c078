/*
 * Draws one booster from those the player has unlocked, fills the popup with its picture and text,
 * and turns either button into a request to restart the level. GenerateBoosterAdvice keeps the
 * draw in _randomedInfo and OnButtonClick reads it later, so the advice has to be generated before
 * the button can pass a booster on. Both handlers hide the popup and raise OnAskRestart with the
 * session's rule; they differ only in the booster id, where an empty string means that none is
 * chosen.
 */
#include "puzzle/ui/popups/advice_popup.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {

void AdvicePopup::Describe(Fields& fields) {
  Popup::Describe(fields);
  fields("Localization", Localization);
  fields("_boosterImage", _boosterImage);
  fields("_description", _description);
  fields("_button", _button);
  fields("_closeButton", _closeButton);
  fields.Action("OnButtonClick", this, &AdvicePopup::OnButtonClick);
  fields.Action("OnCloseClick", this, &AdvicePopup::OnCloseClick);
}

bool AdvicePopup::GenerateBoosterAdvice() {
  Contexts& contexts = Contexts::sharedInstance();
  BoosterData& boosters = *contexts.playerData.boosterData().value;
  std::vector<std::shared_ptr<BoosterInfo>> unlocked;
  for (const char* id : kAdvisedBoosters) {
    std::shared_ptr<BoosterInfo> info = boosters.GetInfo(id, 0, false);
    if (info->IsUnlocked) unlocked.push_back(std::move(info));
  }
  // Leaves before the draw, so RandomElement is not handed an empty list.
  if (unlocked.empty()) return false;

  _randomedInfo = M3Random::RandomElement(unlocked);
  // A pointer, because the entry is looked up inside the try block and used after it, and a
  // reference could not be declared first and bound later.
  const PreboosterConfig::PreboosterInfo* found = nullptr;
  try {
    found = &contexts.assets.configurableRoot().value->PreboosterConfig->ById(_randomedInfo->Id);
  } catch (const MissingError& error) {
    // A downloaded description that lacks the booster gives no advice; the player is offered the restart instead.
    EngineLog::Warning(std::string("No booster advice: ") + error.what());
    // Dropped so that OnButtonClick sends an empty id and not a booster whose picture and text
    // were never set.
    _randomedInfo = nullptr;
    return false;
  }
  const PreboosterConfig::PreboosterInfo& config = *found;
  if (_boosterImage) _boosterImage->sprite = config.boosterSprite;
  const LocalizationWrapper* texts = Localization ? Localization.Get() : contexts.Localization().Get();
  if (_description && texts) _description->text = texts->GetText(config.adviceDescriptionKey);
  return true;
}

void AdvicePopup::OnEnable() { SetButtonsEnabled(true); }

void AdvicePopup::OnHide() { SetButtonsEnabled(false); }

// Hiding switches both buttons off and enabling switches them on again. Without this, a second tap
// while the hide timeline plays could ask for the restart twice.
void AdvicePopup::SetButtonsEnabled(bool enabled) {
  if (_button) _button->interactable = enabled;
  if (_closeButton) _closeButton->interactable = enabled;
}

void AdvicePopup::OnButtonClick() {
  Hide();
  if (SessionInfo* session = Current()) {
    Project::OnAskRestart->Raise(session->Rule(), _randomedInfo ? _randomedInfo->Id : std::string());
  }
}

void AdvicePopup::OnCloseClick() {
  Hide();
  if (SessionInfo* session = Current()) Project::OnAskRestart->Raise(session->Rule(), std::string());
}

}  // namespace ember
