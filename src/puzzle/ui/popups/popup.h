/// The puzzle screen's own small popups: a node that is shown and hidden by direct calls, with a show and a hide
/// timeline. (The win and lose screens are popups of the game's popup framework instead.)
#pragma once

#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class TimelineAsset;
class TimelineDirector;
class UiText;

class Popup : public Match3Root {
 public:
  /// Raised when a hidden popup shows.
  static inline RunLocal<Event<Popup&>> Opened;
  /// Raised whenever a hide ends, even for a popup that was hidden already.
  static inline RunLocal<Event<Popup&>> Closed;

  /// Its own node's director unless the template names another.
  Ref<TimelineDirector> Director;
  AssetRef<TimelineAsset> ShowAnimation{"timelines/kit/popup_show"};
  AssetRef<TimelineAsset> HideAnimation{"timelines/kit/popup_hide"};

  /// Also replays the way in of a popup that shows already.
  void Show();
  void Hide();
  void LoadAutoImages();
  void UnLoadAutoImages() {}

  /// Lists the actions "Show" and "Hide".
  void Describe(Fields& fields) override;

 protected:
  /// At the start of each show, before anything is seen.
  virtual void OnShow() {}
  /// At the start of each hide.
  virtual void OnHide() {}
  void OnCreate() override;

 private:
  Routine HideRoutine();
};

/// Tells the player why something cannot be done just now.
class WarningPopupMatch3 final : public Popup {
 public:
  Ref<UiText> _warningText;

  void SetTextAndShow(const std::string& text);

  void Describe(Fields& fields) override;
};

/// A message of the level's tutorial.
class TutorMessagePopup final : public Popup {};

}  // namespace ember
