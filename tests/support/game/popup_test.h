/// `GameTest` with the shipped popups, an interface root, the sound player and the popup systems, but no town.
#pragma once

#include <string_view>

#include "ecs/contexts/game_ui_context.h"
#include "support/game/game_test.h"
#include "ui/popups/base_popup.h"

namespace ember {

class PopupTest : public GameTest {
 public:
  /// Add resources first. `hudChildren` is a JSON array of nodes for the heads-up display.
  void StartInterface(std::string_view hudChildren = "[]");

  /// These let the animations run out.
  void Settle() { Wait(0.5); }
  BasePopup& Open(std::string_view popup);
  void Close(std::string_view popup);
  /// Taps the middle of a node, through hit testing.
  void TapOn(const Node& node);

  /// A node below the interface root.
  Node& Ui(std::string_view path) const { return _root->At(path); }
  Node& UiRoot() const { return *_root; }
  static BasePopup& View(std::string_view popup) { return *contexts().GetPopup(popup); }
  static bool IsShown(std::string_view popup) { return View(popup).GetNode().IsActive(); }

 private:
  Ref<Node> _root;
};

}  // namespace ember
