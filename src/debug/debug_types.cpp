/*
 * Registers the debug types under which scene and other data may ask for an object.
 */
#include "debug/debug_types.h"

#include "debug/editor/buttons_collection.h"
#include "debug/editor/sprite_generator.h"
#include "debug/editor/sprite_replacer.h"
#include "debug/editor/sprites_fixer.h"
#include "debug/log/log_tracer_detect.h"
#include "debug/puzzle/cheat_menu_m3.h"
#include "debug/puzzle/debug_panel.h"
#include "debug/puzzle/debug_panel_gesture.h"
#include "debug/puzzle/drop_debugger.h"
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

// Registration is by hand: a debug type left out of these lists still compiles, but data cannot
// name it.
void RegisterDebugTypes(TypeRegistry& types) {
  types.Add<LogTracerDetect>();
  types.Add<CustomLogMetaView, CustomLogView, ErrorLocal, ErrorMetaLocal>();
  types.Add<CheatMenu, CheatPrefab, Cheats, DebugPanelButton, DebugPanelMeta, DevInfoPopup>();
  types.Add<DebugPanel, DebugPanelGesture, CheatMenuM3, DropDebugger>();
  // The editor tools are not called by the running game, so being named in data is how a scene
  // comes to hold them, with the fields and actions of their Describe.
  types.Add<SpriteReplacer, SpritesFixer, SpriteGenerator, ButtonsCollection>();
}

}  // namespace ember
