/*
 * Builds the panel's toggles by copying one template, then keeps the frame-rate line and the log
 * page current on each update. Creation makes the fixed toggles from one table and the layer
 * toggles from another. A click first flips the `DebugPanelButton`, then runs the bound operation,
 * which reads `IsShow` and applies it to the loaded scenes, the sorter, the engine or a part of
 * the panel. Scrolling only leaves a request in the fields, which a later update serves.
 */
#include "debug/town/debug_panel_meta.h"

#include <algorithm>
#include <array>
#include <utility>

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
/// The frame rate while the synchronisation toggle is released.
constexpr int kVSyncOffFrameRate = 60;

/// The panel's own toggles, in the order in which they stand.
struct FixedToggle {
  std::string_view label;
  void (DebugPanelMeta::*operation)(DebugPanelButton&);
};

// Pressed means hidden for the labels ending in "Off", whose operations pass on `!IsShow()`;
// sorting is paused instead. "FPS View" and "Network Log" work the other way round and show while
// pressed.
constexpr FixedToggle kFixedToggles[] = {
    {"FPS View", &DebugPanelMeta::FPSView},
    {"Network Log", &DebugPanelMeta::LogView},
    {"Main Iso Off", &DebugPanelMeta::MainIso},
    {"Typography Iso Off", &DebugPanelMeta::TypographyIso},
    {"Marla Iso Off", &DebugPanelMeta::MarlaIso},
    {"Bridge Iso Off", &DebugPanelMeta::BridgeIso},
    {"Dorrin Iso Off", &DebugPanelMeta::DorrinIso},
    {"Lighthouse Iso Off", &DebugPanelMeta::LighthouseIso},
    {"City Iso Off", &DebugPanelMeta::CityIso},
    {"Ruins Iso Off", &DebugPanelMeta::RuinsIso},
    {"Land Iso Off", &DebugPanelMeta::LandIso},
    {"Ship Iso Off", &DebugPanelMeta::ShipIso},
    {"Sorting Off", &DebugPanelMeta::SortingISO},
    {"FX Off", &DebugPanelMeta::FXOff},
    {"Water Off", &DebugPanelMeta::WaterOff},
    {"Characters Off", &DebugPanelMeta::CharactersOff},
    {"VSync", &DebugPanelMeta::VSync},
};

/// The single layers of two area scenes, each with a toggle of its own, in toggle order.
struct LayerToggles {
  std::string_view scene;
  std::string_view word;
  std::vector<std::string_view> objects;
};

// Built once, on first use, since the vectors rule out a constexpr table like the one above. The
// names are views of string literals, so the callbacks may keep them for good.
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

std::string ResolutionText(Vec2i size) { return fmt::format("{}x{}", size.x, size.y); }

std::string SafeAreaText(const Rect& area) {
  return fmt::format("({}, {}, {}, {})", area.min.x, area.min.y, area.Size().x, area.Size().y);
}

void ShowIsoWorld(std::string_view scene, const DebugPanelButton& btn) {
  DebugPanelMeta::ObjectTurnOnScene<IsoWorld>(scene, !btn.IsShow());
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

// The copy goes under the template's own parent and is activated explicitly, so the template
// itself can lie inactive. The callback holds a reference to the copy's toggle and so must not
// outlive the copy.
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
  for (const FixedToggle& toggle : kFixedToggles) {
    AddToggle(std::string(toggle.label),
              [this, operation = toggle.operation](DebugPanelButton& btn) { (this->*operation)(btn); });
  }
  AddLayerToggles();
}

void DebugPanelMeta::AddLayerToggles() {
  for (const LayerToggles& layers : Layers()) {
    for (const std::string_view object : layers.objects) {
      // The word keeps labels apart where scenes share a name: "Trees" gives "City Trees Off" and
      // "Land Trees Off". The views are captured by value because the callback runs long after the
      // loop has ended.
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
  // The first call has no earlier sample, marked by -1, and only records one; otherwise all the
  // time and pictures since the start would fall into the first period.
  if (_lastUptime >= 0) {
    frameCount += static_cast<int>(pictures - _lastPictures);
    dt += static_cast<float>(uptime - _lastUptime);
  }
  _lastUptime = uptime;
  _lastPictures = pictures;

  // `updateRateSeconds` counts updates per second: the default 4 gives a period of 0.25 s. If 15
  // pictures came in 0.3 s, `fps` becomes 50.
  const float period = 1 / updateRateSeconds;
  if (dt > period) {
    fps = static_cast<float>(frameCount) / dt;
    frameCount = 0;
    dt -= period;
  }
  ShowFrameRate();
}

void DebugPanelMeta::ShowFrameRate() {
  if (!FPS) return;
  const Display& display = CurrentPlatform().GetDisplay();
  // `_shownFigures` starts empty, and an empty optional equals no value, so the first comparison
  // fails and the line is written. After that `fps` holds still between periods, which lets the
  // comparison succeed.
  const FrameRateFigures figures{.fps = fps, .resolution = display.Size(), .safeArea = display.SafeArea()};
  // The line runs in every frame of the town: it is made again only when what it says has changed.
  if (std::exchange(_shownFigures, figures) == figures) return;
  FPS->text = fmt::format("FPS: {:.1f} Resolution: {} Screen Safe: {}", fps, ResolutionText(figures.resolution),
                          SafeAreaText(figures.safeArea));
}

void DebugPanelMeta::PanelServerUpdate() {
  const bool isShown = debugLog && debugLog->GetNode().IsActive();
  // A scroll request is served even while the view is hidden; new text waits until the view is
  // visible. Leaving here otherwise spares cutting the whole log into pages again.
  if (!(isShown && !*ServerLog::debugDumped) && !debugPageWasScrolled) return;
  debugPageWasScrolled = false;

  const std::string& log = ServerLog::getLog();
  // An empty log has no pages, and the clamp below needs at least one, as its upper bound would be
  // -1. `debugDumped` stays as it was, so text that arrives later is still picked up.
  if (log.empty()) return;
  const std::vector<std::string_view> pages = DebugPanelMetaHelper::CutIntoPages(log);
  const int pageCount = static_cast<int>(pages.size());
  // `DebugPageScroll` adds without a bound, so the range is restored here: on the last of 3 pages,
  // index 2, a step of 1 gives 3, which is brought back to 2, and the counter reads "3/3".
  debugSelectedPage = std::clamp(debugSelectedPage, 0, pageCount - 1);
  const std::pair<int, int> counter{debugSelectedPage, pageCount};
  if (debugPagesCounter && std::exchange(_shownCounter, counter) != counter) {
    debugPagesCounter->text = fmt::format("{}/{}", debugSelectedPage + 1, pageCount);
  }
  // Text that grew on a later page leaves the one shown as it is, and so does its layout.
  if (debugLog && debugLog->text != pages[debugSelectedPage]) debugLog->text = pages[debugSelectedPage];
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

void DebugPanelMeta::MainIso(DebugPanelButton& btn) { ShowIsoWorld("main", btn); }
void DebugPanelMeta::TypographyIso(DebugPanelButton& btn) { ShowIsoWorld("typography", btn); }
void DebugPanelMeta::MarlaIso(DebugPanelButton& btn) { ShowIsoWorld("marla", btn); }
void DebugPanelMeta::BridgeIso(DebugPanelButton& btn) { ShowIsoWorld("bridge", btn); }
void DebugPanelMeta::DorrinIso(DebugPanelButton& btn) { ShowIsoWorld("dorrin", btn); }
void DebugPanelMeta::LighthouseIso(DebugPanelButton& btn) { ShowIsoWorld("lighthouse", btn); }
void DebugPanelMeta::CityIso(DebugPanelButton& btn) { ShowIsoWorld("city", btn); }
void DebugPanelMeta::RuinsIso(DebugPanelButton& btn) { ShowIsoWorld("ruins", btn); }
void DebugPanelMeta::LandIso(DebugPanelButton& btn) { ShowIsoWorld("land", btn); }
void DebugPanelMeta::ShipIso(DebugPanelButton& btn) { ShowIsoWorld("ship", btn); }

void DebugPanelMeta::SortingISO(DebugPanelButton& btn) { Service<IsoSorter>().isPaused = btn.IsShow(); }

// The whole node that carries an emitter is switched, so its children go with it. Scenes that are
// not loaded at the time of the press are passed over.
void DebugPanelMeta::FXOff(DebugPanelButton& btn) {
  for (const std::string_view scene : kTownScenes) AnyObjectTurnOnScene<ParticleEmitter>(scene, !btn.IsShow());
}

void DebugPanelMeta::WaterOff(DebugPanelButton& btn) {
  for (const std::string_view scene : kTownScenes) AnyObjectTurnOnScene<IsoWaterQuad>(scene, !btn.IsShow());
}

void DebugPanelMeta::CharactersOff(DebugPanelButton& btn) {
  for (const std::string_view scene : kTownScenes) AnyObjectTurnOnScene<CharacterViewInstance>(scene, !btn.IsShow());
}

void DebugPanelMeta::VSync(DebugPanelButton& btn) {
  Engine::Current().SetTargetFrameRate(btn.IsShow() ? Engine::kPlatformFrameRate : kVSyncOffFrameRate);
}

void DebugPanelMeta::ObjectTurnOnScene(std::string_view sceneName, std::string_view objName, bool show) {
  const Scene* scene = Scenes().Find(sceneName);
  if (!scene) return;
  // One name can switch a node in several roots. `FindDeepChild` also visits inactive nodes, which
  // lets the second press find what the first one hid.
  for (Node* root : scene->Roots()) {
    if (Node* found = DebugPanelMetaHelper::FindDeepChild(*root, objName)) found->SetActive(show);
  }
}

// Stops at the first root that holds a `T`, unlike the search by name, which goes through all
// roots. The definition stands in this source file, so a call from another file with a `T` not
// used here would not link.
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
