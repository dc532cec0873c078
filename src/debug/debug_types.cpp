#include "debug/debug_types.h"

#include "debug/log/log_tracer_detect.h"
#include "debug/report/custom_log_meta_view.h"
#include "debug/report/custom_log_view.h"
#include "debug/report/error_line.h"
#include "debug/town/cheat_menu.h"
#include "debug/town/cheat_prefab.h"
#include "debug/town/cheats.h"
#include "debug/town/debug_panel_button.h"
#include "debug/town/debug_panel_meta.h"
#include "debug/town/dev_info_popup.h"
#include "engine/data/record.h"

namespace ember {

void RegisterDebugTypes(TypeRegistry& types) {
  types.Add<LogTracerDetect>();
  types.Add<CustomLogMetaView, CustomLogView, ErrorLocal, ErrorMetaLocal>();
  types.Add<CheatMenu, CheatPrefab, Cheats, DebugPanelButton, DebugPanelMeta, DevInfoPopup>();
}

}  // namespace ember
