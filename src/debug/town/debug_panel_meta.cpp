#include "debug/town/debug_panel_meta.h"

#include <algorithm>
#include <array>

#include "app/town/helpers/iso_authoring.h"
#include "debug/dev_ver_info.h"
#include "debug/town/debug_panel_button.h"
#include "debug/town/debug_panel_meta_helper.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/engine.h"
#include "engine/graphics/frame.h"
#include "engine/iso/iso_sorter.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "engine/widgets/ui_text.h"
#include "platform/clocks.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "protocol/server_log.h"
#include "town/characters/character_view_instance.h"

namespace ember {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

/// The area scenes whose isometric roots have toggles. The town's own scene is left out: its root carries the camera,
/// the interface and the loop, whose routines would end with it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kIsoToggles = {{{"Typography", "typography"},
                                                                                       {"Marla", "marla"},
                                                                                       {"Bridge", "bridge"},
                                                                                       {"Dorrin", "dorrin"},
                                                                                       {"Lighthouse", "lighthouse"},
                                                                                       {"City", "city"},
                                                                                       {"Ruins", "ruins"},
                                                                                       {"Land", "land"},
                                                                                       {"Ship", "ship"}}};

/// The single layers of two area scenes, each with a toggle of its own, in toggle order.
struct LayerToggles {
  std::string_view scene;
  std::string_view word;
  std::vector<std::string_view> objects;
};

const std::array<LayerToggles, 2>& Layers() {
  static const std::array<LayerToggles, 2> layers = {{
      {"city",
       "City",
       {"Benches", "Bushes", "Fence", "Fountain", "Hedge", "Houses", "Lanterns", "Lawn", "Pavement", "Plants",
        "Sewerage", "Sewerage_cap", "Stairs", "Treebox", "Trees", "Umbrellas", "Walls"}},
      {"land",
       "Land",
       {"Trees", "small_courtyard", "small_square", "finn_road", "Roads", "Plants", "Stones", "Foam", "allea_city"}},
  }};
  return layers;
}

double UptimeSeconds() {
  return static_cast<double>(CurrentPlatform().GetClocks().UptimeMilliseconds()) / kMillisecondsPerSecond;
}

std::string ResolutionText() {
  const Vec2i size = CurrentPlatform().GetDisplay().Size();
  return fmt::format("{}x{}", size.x, size.y);
}

std::string SafeAreaText() {
  const Rect area = CurrentPlatform().GetDisplay().SafeArea();
  return fmt::format("({}, {}, {}, {})", area.min.x, area.min.y, area.Size().x, area.Size().y);
}

}  // namespace

void DebugPanelMeta::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Content", Content);
  fields("FPS", FPS);
  fields("DevVersionText", DevVersionText);
  fields("TemplateBtn", TemplateBtn);
  fields("logPanel", logPanel);
  fields("debugLog", debugLog);
  fields("debugPagesCounter", debugPagesCounter);
  fields("updateRateSeconds", updateRateSeconds);
  fields.Action("OpenAction", this, &DebugPanelMeta::OpenAction);
  fields.Action("DebugPageScroll", this, &DebugPanelMeta::DebugPageScroll);
}

DebugPanelButton& DebugPanelMeta::AddToggle(const std::string& body, ToggleAction cb) {
  Node& original = TemplateBtn->GetNode();
  Node& clone = original.Instantiate(original.Parent());
  clone.name = body;
  clone.SetActive(true);
  if (UiText* label = clone.GetInChildren<UiText>(Among::All)) label->text = body;
  auto& toggle = clone.Require<DebugPanelButton>();
  // The copy's own press comes first, from its template, so that `cb` reads the new state.
  clone.Require<UiButton>().clicked.Add(this, [&toggle, cb = std::move(cb)] { cb(toggle); });
  return toggle;
}

void DebugPanelMeta::OnCreate() {
  AddToggle("FPS View", [this](DebugPanelButton& btn) { FPSView(btn); });
  AddToggle("Network Log", [this](DebugPanelButton& btn) { LogView(btn); });
  AddSceneToggles();
  AddToggle("Sorting Off", [this](DebugPanelButton& btn) { SortingISO(btn); });
  AddToggle("FX Off", [this](DebugPanelButton& btn) { FXOff(btn); });
  AddToggle("Water Off", [this](DebugPanelButton& btn) { WaterOff(btn); });
  AddToggle("Characters Off", [this](DebugPanelButton& btn) { CharactersOff(btn); });
  AddLayerToggles();
}

void DebugPanelMeta::AddSceneToggles() {
  for (const auto& [word, scene] : kIsoToggles) {
    AddToggle(fmt::format("{} Iso Off", word),
              [scene](DebugPanelButton& btn) { ObjectTurnOnScene<IsoWorld>(scene, !btn.IsShow()); });
  }
}

void DebugPanelMeta::AddLayerToggles() {
  for (const LayerToggles& layers : Layers()) {
    for (const std::string_view object : layers.objects) {
      AddToggle(fmt::format("{} {} Off", layers.word, object), [scene = layers.scene, object](DebugPanelButton& btn) {
        ObjectTurnOnScene(scene, object, !btn.IsShow());
      });
    }
  }
}

void DebugPanelMeta::OnStart() {
  if (const std::optional<DevVerInfo> info = DevVerInfo::Load(); info && DevVersionText) {
    DevVersionText->text = fmt::format("Dev: {}", info->ver);
  }
}

void DebugPanelMeta::OnUpdate() {
  UpdateFrameRate();
  PanelServerUpdate();
}

void DebugPanelMeta::UpdateFrameRate() {
  // Pictures against the real clock: ticks run at a fixed rate however slowly the pictures come.
  const double uptime = UptimeSeconds();
  const std::uint64_t pictures = PicturesDrawn();
  if (_lastUptime >= 0) {
    frameCount += static_cast<int>(pictures - _lastPictures);
    dt += static_cast<float>(uptime - _lastUptime);
  }
  _lastUptime = uptime;
  _lastPictures = pictures;

  const float period = 1 / updateRateSeconds;
  if (dt > period) {
    fps = static_cast<float>(frameCount) / dt;
    frameCount = 0;
    dt -= period;
  }
  if (FPS) {
    FPS->text = fmt::format("FPS: {} Resolution: {} Screen Safe: {}", fmt::format("{:.1f}", fps), ResolutionText(),
                            SafeAreaText());
  }
}

void DebugPanelMeta::PanelServerUpdate() {
  const bool isShown = debugLog && debugLog->GetNode().IsActive();
  if (!(isShown && !*ServerLog::debugDumped) && !debugPageWasScrolled) return;
  debugPageWasScrolled = false;

  const std::string& log = ServerLog::getLog();
  if (log.empty()) return;
  const std::vector<std::string> pages = DebugPanelMetaHelper::CutIntoPages(log);
  const int pageCount = static_cast<int>(pages.size());
  debugSelectedPage = std::clamp(debugSelectedPage, 0, pageCount - 1);
  if (debugPagesCounter) debugPagesCounter->text = fmt::format("{}/{}", debugSelectedPage + 1, pageCount);
  if (debugLog) debugLog->text = pages[debugSelectedPage];
  *ServerLog::debugDumped = true;
}

void DebugPanelMeta::OpenAction() {
  if (Content) Content->SetActive(!Content->IsActive());
}

void DebugPanelMeta::DebugPageScroll(int mod) {
  debugSelectedPage += mod;
  debugPageWasScrolled = true;
}

void DebugPanelMeta::FPSView(DebugPanelButton& btn) {
  if (FPS) FPS->GetNode().SetActive(btn.IsShow());
}

void DebugPanelMeta::LogView(DebugPanelButton& btn) {
  if (logPanel) logPanel->SetActive(btn.IsShow());
}

void DebugPanelMeta::SortingISO(DebugPanelButton& btn) { Service<IsoSorter>().isPaused = btn.IsShow(); }

void DebugPanelMeta::FXOff(DebugPanelButton& btn) {
  for (const std::string_view scene : kTownScenes) AnyObjectTurnOnScene<ParticleEmitter>(scene, !btn.IsShow());
}

void DebugPanelMeta::WaterOff(DebugPanelButton& btn) {
  for (const std::string_view scene : kTownScenes) AnyObjectTurnOnScene<IsoWaterQuad>(scene, !btn.IsShow());
}

void DebugPanelMeta::CharactersOff(DebugPanelButton& btn) {
  for (const std::string_view scene : kTownScenes) AnyObjectTurnOnScene<CharacterViewInstance>(scene, !btn.IsShow());
}

void DebugPanelMeta::ObjectTurnOnScene(std::string_view sceneName, std::string_view objName, bool show) {
  const Scene* scene = Scenes().Find(sceneName);
  if (!scene) return;
  for (Node* root : scene->Roots()) {
    if (Node* found = DebugPanelMetaHelper::FindDeepChild(*root, objName)) found->SetActive(show);
  }
}

template <class T>
void DebugPanelMeta::ObjectTurnOnScene(std::string_view sceneName, bool isShow) {
  const Scene* scene = Scenes().Find(sceneName);
  if (!scene) return;
  for (Node* root : scene->Roots()) {
    if (T* found = root->GetInChildren<T>(Among::All)) return found->GetNode().SetActive(isShow);
  }
}

template <class T>
void DebugPanelMeta::AnyObjectTurnOnScene(std::string_view sceneName, bool isShow) {
  const Scene* scene = Scenes().Find(sceneName);
  if (!scene) return;
  for (Node* root : scene->Roots()) {
    for (T* found : root->GetAllInChildren<T>(Among::All)) found->GetNode().SetActive(isShow);
  }
}

}  // namespace ember
