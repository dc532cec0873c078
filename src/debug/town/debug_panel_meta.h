/// The town's developer overlay: the frame rate, the screen, the build number, a paged view of the network log, and
/// toggles that hide parts of the town to show what each costs or covers.
///
/// The panel's object lies inactive in the town's scene until the cheat menu shows it. Objects that a toggle hides come
/// back only through the toggle or a new load of their scene.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/behaviour.h"

namespace ember {

class DebugPanelButton;
class UiText;
class UiTextInput;

class DebugPanelMeta final : public Behaviour {
 public:
  /// What the frame-rate line shows.
  struct FrameRateFigures {
    float fps = 0;
    Vec2i resolution;
    Rect safeArea;

    bool operator==(const FrameRateFigures&) const = default;
  };

  using ToggleAction = std::function<void(DebugPanelButton&)>;

  /// The panel's body, which its open button shows and hides.
  Ref<Node> Content;
  Ref<UiText> FPS;
  Ref<UiText> DevVersionText;
  /// Every toggle is a copy of this one, made beside it.
  Ref<DebugPanelButton> TemplateBtn;
  Ref<Node> logPanel;
  /// One page of the network log.
  Ref<UiTextInput> debugLog;
  /// "2/3": the page shown and the number of pages.
  Ref<UiText> debugPagesCounter;
  /// From 0.
  int debugSelectedPage = 0;
  bool debugPageWasScrolled = false;
  /// The frame rate is worked out again after a quarter of a second.
  float updateRateSeconds = 4;
  int frameCount = 0;
  float dt = 0;
  float fps = 0;

  /// The scenes of the town, each of which a toggle can hide as a whole.
  static constexpr std::string_view kTownScenes[] = {"main",       "typography", "marla", "bridge", "dorrin",
                                                     "lighthouse", "city",       "ruins", "land",   "ship"};

  /// A copy of the template toggle labelled `body`; a click presses it and then runs `cb` with it.
  DebugPanelButton& AddToggle(const std::string& body, ToggleAction cb);

  void OpenAction();
  void DebugPageScroll(int mod);

  // The toggles; each passes itself, and hides or shows while it is pressed.
  void FPSView(DebugPanelButton& btn);
  void LogView(DebugPanelButton& btn);
  /// The isometric world of a scene, hidden as a whole. The town's own scene keeps its world on a node of its own, the
  /// one that its characters walk in, so that its camera, interface and loop stay.
  void MainIso(DebugPanelButton& btn);
  void TypographyIso(DebugPanelButton& btn);
  void MarlaIso(DebugPanelButton& btn);
  void BridgeIso(DebugPanelButton& btn);
  void DorrinIso(DebugPanelButton& btn);
  void LighthouseIso(DebugPanelButton& btn);
  void CityIso(DebugPanelButton& btn);
  void RuinsIso(DebugPanelButton& btn);
  void LandIso(DebugPanelButton& btn);
  void ShipIso(DebugPanelButton& btn);
  void SortingISO(DebugPanelButton& btn);
  void FXOff(DebugPanelButton& btn);
  void WaterOff(DebugPanelButton& btn);
  void CharactersOff(DebugPanelButton& btn);
  /// While pressed, pictures come as often as the platform shows them; else sixty a second.
  void VSync(DebugPanelButton& btn);

  /// Shows or hides, in every root of a loaded scene, the first object of that name. A scene that is not loaded is
  /// left alone.
  static void ObjectTurnOnScene(std::string_view sceneName, std::string_view objName, bool show);
  /// Shows or hides the first object, from the first root that has one, that carries a `T`.
  template <class T>
  static void ObjectTurnOnScene(std::string_view sceneName, bool isShow);
  /// Shows or hides every object of the scene that carries a `T`.
  template <class T>
  static void AnyObjectTurnOnScene(std::string_view sceneName, bool isShow);

  /// Pages the network log into its view when it has changed, or when a page was asked for.
  void PanelServerUpdate();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void AddLayerToggles();
  void UpdateFrameRate();
  void ShowFrameRate();

  double _lastUptime = -1;
  std::uint64_t _lastPictures = 0;
  /// The figures of the frame-rate line as it was last written, so that it is written again only when one changes.
  std::optional<FrameRateFigures> _shownFigures;
  /// The page and the number of pages that the counter shows.
  std::pair<int, int> _shownCounter{-1, -1};
};

}  // namespace ember
