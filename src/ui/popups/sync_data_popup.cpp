/*
 * Shows two sets of figures side by side and reports through one callback which of them was
 * picked. `TryToShow` shows the popup, then puts in the callback, the date and the server's
 * figures. `OnEnable` fills the device's panel and binds the buttons, `OnDisable` unbinds them,
 * and both buttons end in `OnChoice`.
 */
#include "ui/popups/sync_data_popup.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_text.h"
#include "persistence/records/resource_data.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

// A label that the layout leaves out is skipped.
void Write(const Ref<UiText>& label, int value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace

void SyncDataUIElement::SetLevels(int value) { Write(levels, value); }
void SyncDataUIElement::SetCoins(int value) { Write(coins, value); }
void SyncDataUIElement::SetStars(int value) { Write(stars, value); }

void SyncDataUIElement::Describe(Fields& fields) {
  fields("levels", levels);
  fields("coins", coins);
  fields("stars", stars);
  fields("button", button);
}

void SyncDataPopup::Describe(Fields& fields) {
  BasePlayable::Describe(fields);
  fields("serverData", serverData);
  fields("localData", localData);
  fields("lastDateText", lastDateText);
}

bool SyncDataPopup::TryToShow(const ResourceData* serverData, const std::string& date, ChoiceCallback callback) {
  SyncDataPopup* popup = Scenes().Active().FindFirst<SyncDataPopup>(Among::All);
  if (!popup) return false;
  popup->Show();
  popup->onChoise = std::move(callback);
  if (popup->lastDateText) popup->lastDateText->text = date;
  popup->SetServerResources(serverData);
  return true;
}

void SyncDataPopup::Show() {
  // Reset before the base class shows the popup, or the choice made last time would swallow the
  // new one.
  _isChosen = false;
  MusicPlayer::Play(MusicPlayer::openPopupKey);
  BasePlayable::Show();
}

void SyncDataPopup::OnEnable() {
  ShowDeviceValues(localData);
  if (serverData.button) serverData.button->clicked.Add(this, [this] { OnChoice(false); });
  if (localData.button) localData.button->clicked.Add(this, [this] { OnChoice(true); });
}

void SyncDataPopup::OnDisable() {
  // The handlers are lambdas, which can't be compared with one another, so they are removed by
  // their owner. Left in place, they would pile up with each enabling.
  for (const SyncDataUIElement* panel : {&serverData, &localData}) {
    if (panel->button) panel->button->clicked.RemoveAll(this);
  }
}

void SyncDataPopup::ShowDeviceValues(SyncDataUIElement& panel) const {
  // A value that the player's data doesn't hold yet shows as 0.
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  panel.SetLevels(player.hasCurrentMatch3Level() ? player.currentMatch3Level().value : 0);
  panel.SetCoins(player.hasCoins() ? player.coins().value.Data() : 0);
  panel.SetStars(player.hasStars() ? player.stars().value : 0);
}

void SyncDataPopup::SetServerResources(const ResourceData* data) {
  // The fallback overwrites the server panel, which would otherwise keep the figures of an earlier
  // showing.
  if (!data) {
    EngineLog::Warning("SyncDataPopup has invalid data!");
    return ShowDeviceValues(serverData);
  }
  SetServerLevels(data->CurrentMatchThreeLevel);
  SetServerCoins(data->Coins);
  SetServerStars(data->Stars);
}

// The text goes in as it is given, with no conversion to a date.
void SyncDataPopup::SetServerTime(const std::string& unix_time) {
  if (lastDateText) lastDateText->text = unix_time;
}

void SyncDataPopup::OnChoice(bool local) {
  // The flag is cleared again in `Show`, so a second tap during the hiding ends here.
  if (std::exchange(_isChosen, true)) return;
  // Taken first: the callback may show the popup again.
  const ChoiceCallback callback = std::exchange(onChoise, nullptr);
  MusicPlayer::Play(MusicPlayer::closePopupKey);
  Hide();
  if (callback) callback(local);
}

}  // namespace ember
