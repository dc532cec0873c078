/*
 * Registers the classes of the puzzle's interface with one type registry, in groups that roughly
 * follow the folders they come from. A class is added by naming it in one of the lists and
 * including the header that declares it. The tutorial's classes are handed on to their own
 * function, and the price table's asset is registered separately by RegisterPricesTypes.
 */
#include "puzzle/ui/puzzle_ui_types.h"

#include "engine/data/record.h"
#include "puzzle/ui/audio/audio_assistant.h"
#include "puzzle/ui/audio/audio_buttons.h"
#include "puzzle/ui/colors/color_choosers.h"
#include "puzzle/ui/colors/repainters.h"
#include "puzzle/ui/colors/set_sprite_color.h"
#include "puzzle/ui/controls/android_back_button.h"
#include "puzzle/ui/controls/match3_pause_controller.h"
#include "puzzle/ui/controls/tap_to_continue.h"
#include "puzzle/ui/controls/ui_controller.h"
#include "puzzle/ui/effects/animation_effect.h"
#include "puzzle/ui/effects/collection_effect.h"
#include "puzzle/ui/effects/effect_manager.h"
#include "puzzle/ui/effects/line_beam.h"
#include "puzzle/ui/effects/particle_effect.h"
#include "puzzle/ui/effects/strike_effect.h"
#include "puzzle/ui/hud/coins_counter.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/hud/move_counter_ui.h"
#include "puzzle/ui/hud/target_counter.h"
#include "puzzle/ui/hud/target_panel.h"
#include "puzzle/ui/hud/target_win_elements.h"
#include "puzzle/ui/layout/animation_speed.h"
#include "puzzle/ui/layout/curve_text.h"
#include "puzzle/ui/layout/field_scaler.h"
#include "puzzle/ui/layout/game_camera.h"
#include "puzzle/ui/layout/linear_animatior.h"
#include "puzzle/ui/layout/random_transform.h"
#include "puzzle/ui/layout/set_random_sprite.h"
#include "puzzle/ui/popups/advice_popup.h"
#include "puzzle/ui/popups/exit_confirm_popup.h"
#include "puzzle/ui/popups/lose_screen.h"
#include "puzzle/ui/popups/popup.h"
#include "puzzle/ui/popups/return_to_city_button.h"
#include "puzzle/ui/popups/starting_goal_popup.h"
#include "puzzle/ui/popups/win_screen.h"
#include "puzzle/ui/tutorial/tutorial_types.h"

namespace ember {

void RegisterPuzzleUiTypes(TypeRegistry& types) {
  types.Add<AnimationSpeed, CurveText, FieldScaler, GameCamera, LinearAnimatior, RandomTransform, SetRandomSprite>();
  types.Add<AndroidBackButton, AudioAssistant, AudioButtons>();
  types.Add<ColorGradientChoser, ColorMaterialChoser, ColorToSpriteCollection, OverrideLayerModiefer, SetSpriteColor>();
  types.Add<CompositeRepainter, ParticleSystemRepainter, ParticleSystemStartColorRepainter,
            ParticleSystemTrailRepainter, Repainter, SpriteRendererRepainter, TrailRendererRepainter>();
  types.Add<Info, Match3PauseController, TapToContinue, UIController>();
  // Several classes here, such as NodeEffect and RocketEffect, have no header named after them
  // among the includes; they come in through one of the others, so an include that looks unused
  // may still be needed.
  types.Add<AnimationEffect, CollectionEffect, EffectManager, LineBeam, NodeEffect, ParticleEffect, RocketEffect,
            ScoreEffect>();
  types.Add<LoseScreen, LoseScreenButtonInfo, TargetPanel>();
  // Popup is added in its own right besides serving as a base class. WinScreen is listed with the
  // popups although it derives from BasePopup.
  types.Add<AdvicePopup, ExitConfirmPopup, Popup, ReturnToCityButton, StartingGoalPopup, TutorMessagePopup,
            WarningPopupMatch3, WinScreen>();
  types.Add<CoinsCounter, MoveCounterUI, TargetCounter, TargetWinElements, TargetWinElementsOnField>();
  // Passes on the same registry, so a caller of this function does not have to register the
  // tutorial's classes itself.
  RegisterPuzzleTutorialTypes(types);
}

}  // namespace ember
