/// The guard of one rewarded-video button. It shows the real button only while a video is ready, the device is online
/// and the player may be shown videos, and a stand-in otherwise. A screen that has no use for the offer switches the
/// guard off, and then says itself whether the real button shows.
///
/// It sits on a node of its own, above both the real button and the stand-in, and applies its rule in every tick; a
/// screen that must see the rule applied at once, as it opens, calls `UpdateCommon`.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

class UiButton;
class UiText;

class BlockAdButton final : public Behaviour {
 public:
  /// The offer's own label, copied onto the stand-in.
  Ref<UiText> textReference;
  Ref<UiText> currentText;
  /// The real button.
  Ref<Node> activeButton;
  /// Shown in its place while no video can be watched.
  Ref<Node> guardObject;
  /// Off: the guard leaves the offer to `ActiveButtonEnabled`.
  bool IsActiveFuncional = true;
  bool ActiveButtonEnabled = true;
  bool IsCheatPossible = false;
  /// The only scene in which the guard works; empty for all.
  std::string SpecialSceneButtonActive;

  bool IsAllowScene() const;
  /// That of the real button, or null.
  UiButton* GetActiveButton() const;
  /// Shows the real button, the stand-in or neither, as the rule says now.
  void UpdateCommon();

  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;

  static bool IsVideoReady();
};

}  // namespace ember
