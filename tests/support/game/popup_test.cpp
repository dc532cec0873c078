/*
 * Builds a small interface around the shipped UI root and runs only the popup systems on it, so
 * popups can be tested without a whole town. `StartInterface` comes first in a test; `Open`,
 * `Close` and `TapOn` then act and let the interface settle before they return.
 */
#include "support/game/popup_test.h"

#include "engine/widgets/canvas.h"
#include "ui/popups/popup_systems.h"
#include "ui/root/injectable_collection.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

class PopupLoop final : public Behaviour {
 public:
  explicit PopupLoop(Contexts& contexts) {
    _systems.Add<DropClicksSystem>(contexts);
    _systems.Add<ClickOnPopupButtonSystem>(contexts);
    _systems.Add<CreatePopupSystem>(contexts);
    _systems.Add<OpenPopupSystem>(contexts);
    _systems.Add<ClosePopupSystem>(contexts);
    _systems.Add<PopupBackgroundSystem>(contexts);
    _systems.Add<OpenClosePopupSystem>(contexts);
  }

 private:
  void OnUpdate() override {
    _systems.Execute();
    // Runs after all systems have executed, so that each of them sees the frame's events before
    // they are cleared.
    _systems.Cleanup();
  }

  SystemList _systems;
};

constexpr std::string_view kSceneStart = R"({"nodes": [{"name": "UI", "extends": "ui/root",
    "behaviours": {"InjectableCollection": {}},
    "children": [{"name": "Letter", "extends": "ui/letter"}],
    "override": {"Hud": {
      "behaviours": {"CanvasGroup": {}, "TimelineDirector": {}, "GameUIView": {"Director": ".",
          "Show": {"tracks": {"alpha": [[0, 0], [0.1, 1]]}}, "Hide": {"tracks": {"alpha": [[0, 1], [0.1, 0]]}}}},
      "children": )";

}  // namespace

void PopupTest::StartInterface(std::string_view hudChildren) {
  // `hudChildren` must be a whole JSON array. The brackets added here close the Hud, the override,
  // the UI node, the list of nodes and the document.
  _root = LoadSceneText(std::string(kSceneStart).append(hudChildren).append("}}}]}")).Find("UI");
  InjectConfiguration();
  TemplateRef<MusicPlayer>("ui/music_player").Instantiate();
  // The views get their contexts before the loop exists, so no system runs on an interface that is
  // not wired up.
  _root->Require<InjectableCollection>().Inject(contexts());
  Node::Create("Loop").Add<PopupLoop>(contexts());
  Tick();
}

BasePopup& PopupTest::Open(std::string_view popup) {
  View(popup).Open();
  Settle();
  return View(popup);
}

void PopupTest::Close(std::string_view popup) {
  View(popup).Close();
  Settle();
}

void PopupTest::TapOn(const Node& node) {
  const Rect area = ScreenRectOf(node);
  // Taps the middle of the node: an area from 100 to 300 is hit at 200.
  Tap((area.min + area.max) / 2.0f);
  Settle();
}

}  // namespace ember
