/*
 * Adds the characters' action descriptions, and the components those actions work on, to one
 * TypeRegistry. The processors that play the actions are not added here.
 */
#include "town/characters/actions/action_types.h"

#include "engine/data/record.h"
#include "town/characters/actions/animation_actions.h"
#include "town/characters/actions/appearance_actions.h"
#include "town/characters/actions/composite_action.h"
#include "town/characters/actions/follow_camera_action.h"
#include "town/characters/actions/hand_actions.h"
#include "town/characters/actions/look_actions.h"
#include "town/characters/actions/skin_chooser.h"
#include "town/characters/actions/timer_action.h"
#include "town/characters/actions/wait_for_comics_event.h"
#include "town/characters/bubbles/bubble_actions.h"
#include "town/characters/bubbles/speech_bubble.h"
#include "town/characters/character_view_instance.h"

namespace ember {

void RegisterActionTypes(TypeRegistry& types) {
  types.Add<TimerDescription, CompositeActionDescription, WaitForComicsEvent, FollowCameraActionDescription>();
  types.Add<ShowTextDescription, ShowIconDescription, HideBubbleDescription>();
  types.Add<AnimationDescription, AnimationLoopDescription, LookAtCharacterAction, LookAtSceneObjectAction,
            LookToCameraAction, LookToDirectionAction>();
  types.Add<ChangeShadowStateAction, OverrideIsoSizeAction, DestroyCharacterActionDescription,
            CharacterChooseSkinActionDescription, GiveInHandActionDescription, LanternInHandActionDescription>();
  // These are not actions. The skin and hand actions reach CharacterViewInstance through the
  // character's view component, and look up SkinChooser and BonesOrientationFixer on the view's
  // node, where a view may also lack them.
  types.Add<SpeechBubble, SkinChooser, CharacterViewInstance, BonesOrientationFixer>();
}

}  // namespace ember
