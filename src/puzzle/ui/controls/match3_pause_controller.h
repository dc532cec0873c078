/// The pause menu, which slides down from the top edge and goes back up when the player lifts a finger anywhere.
#pragma once

#include "puzzle/board/match3_root.h"

namespace ember {

class Match3PauseController final : public Match3Root {
 public:
  static constexpr float kSlideSeconds = 0.5f;

  bool show = false;
  /// Hangs by its top edge from its anchor, which the slide moves.
  Ref<Node> menuRoot;

  /// Not during a falling tutorial, while a dialogue holds the boosters, or in mid-slide.
  void Show();
  /// Not in mid-slide.
  void Hide();
  void Toggle();
  /// Opens it even in mid-slide.
  void FixFromButton();

  /// Lists the four as actions.
  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;

  bool IsSliding() const;
  float HiddenAnchor() const;
  void SlideTo(float anchor, std::function<void()> done);
};

}  // namespace ember
