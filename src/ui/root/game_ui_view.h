/// The root of the town's heads-up display. It also keeps the stack of open popups: it hides the one under a new popup
/// and brings it back, and takes the display away while a popup asks for that.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "foundation/injectable_behavour.h"

namespace ember {

class BasePopup;
class TimelineAsset;
class TimelineDirector;

enum class DirectorState { None, Show, Hide };

class GameUIView final : public InjectableBehavour {
 public:
  Ref<TimelineDirector> Director;
  AssetRef<TimelineAsset> Show;
  AssetRef<TimelineAsset> Hide;

  /// Shows or hides the display. Only `forcePlay` shows it against an open popup that hides it.
  void Play(bool state, bool instant, bool forcePlay);
  /// Which way it was last sent.
  DirectorState GetState() const;

  void Kill() override;
  void Describe(Fields& fields) override;

 private:
  void OnInject() override;
  void OnEnable() override;
  void OnDestroy() override { Kill(); }

  void JumpToEndOf(const AssetRef<TimelineAsset>& timeline);
  void OnPopupOpened(BasePopup& popup);
  void OnPopupClosed(BasePopup& popup);
  void Untrack(BasePopup& popup);
  BasePopup* TopPopup() const;
  bool IsHiddenByPopup() const;

  /// In the order of their showing.
  std::vector<Ref<BasePopup>> _openedBasePopups;
};

}  // namespace ember
