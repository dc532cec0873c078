/*
 * Draws items again and again from the generators on the board and writes to the engine log how
 * often each colour came up. `OnStart` puts the check behind a button of the debug panel.
 * `CheckPureGeneration` fills `_generators` and seeds `_colorsCounter` before `CountDraws` and
 * then `WriteCounts` use them, so those steps must keep their order.
 */
#include "debug/puzzle/drop_debugger.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

#include "debug/puzzle/debug_panel.h"
#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/generation/base_generator.h"
#include "puzzle/features/generation/draw_rehearsal.h"

namespace ember {

void DropDebugger::CheckPureGeneration() {
  SessionInfo* session = Current();
  ember::RuntimeContentManager* contents = RuntimeContentManager();
  if (!session || !contents) return;
  contents->FindAllNoAlloc(_generators);
  _colorsCounter.clear();
  for (ItemColor color : session->Design().colorsToGenerate) {
    // A colour listed twice in the design gets one entry. Starting each at 0 means a colour that
    // is never drawn still appears in the report.
    if (std::ranges::find(_colorsCounter, color, &std::pair<ItemColor, int>::first) == _colorsCounter.end()) {
      _colorsCounter.emplace_back(color, 0);
    }
  }
  CountDraws();
  WriteCounts();
}

void DropDebugger::OnStart() {
  // The bare `this` relies on the panel calling the action only while its owner lives. A panel
  // must already exist here, as the registration is not repeated.
  DebugPanel::AddDelegate(*this, "Drop statistics", [this] { CheckPureGeneration(); });
}

void DropDebugger::CountDraws() {
  // Not used by name, but it lives until the function returns and so spans every draw below.
  const DrawRehearsal rehearsal(FieldAssistant(), _generators);
  for (int iteration = 0; iteration < _iterationsCount; ++iteration) {
    for (BaseGenerator* generator : _generators) {
      // An empty draw is not counted. With 100 iterations and 9 generators the total is at most
      // 900, and lower if some draws give nothing.
      if (const std::optional<ItemData> drawn = generator->NextData(std::nullopt)) Count(drawn->Color);
    }
  }
}

void DropDebugger::Count(ItemColor color) {
  auto entry = std::ranges::find(_colorsCounter, color, &std::pair<ItemColor, int>::first);
  // A colour outside the design's list is added at the end. The iterator is taken anew from
  // `emplace`, because growing the vector invalidates the old one.
  if (entry == _colorsCounter.end()) entry = _colorsCounter.emplace(_colorsCounter.end(), color, 0);
  ++entry->second;
}

int DropDebugger::TotalGenerated() const {
  return std::accumulate(_colorsCounter.begin(), _colorsCounter.end(), 0,
                         [](int sum, const std::pair<ItemColor, int>& entry) { return sum + entry.second; });
}

void DropDebugger::WriteCounts() const {
  for (const auto& [color, count] : _colorsCounter) EngineLog::Message(EnumName(color) + ": " + std::to_string(count));
  const int total = TotalGenerated();
  EngineLog::Message("total generated:" + std::to_string(total));
  // Whole-number division: chips that do not fill a last pool are left out.
  EngineLog::Message("total pools:" + std::to_string(total / kChipsPerPool));
}

void DropDebugger::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("_iterationsCount", _iterationsCount);
  fields.Action("CheckPureGeneration", this, &DropDebugger::CheckPureGeneration);
}

}  // namespace ember
