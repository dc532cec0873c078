/*
 * Hands six classes to the registry in a single `Add`; a further class of this folder needs its
 * header above and its name in that list.
 */
#include "puzzle/ui/tutorial/tutorial_types.h"

#include "engine/data/record.h"
#include "puzzle/ui/tutorial/bubble_fly.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "puzzle/ui/tutorial/dialogue_helper.h"
#include "puzzle/ui/tutorial/dialogue_layer.h"
#include "puzzle/ui/tutorial/slot_highlight.h"
#include "puzzle/ui/tutorial/speech_bubble_match3.h"

namespace ember {

void RegisterPuzzleTutorialTypes(TypeRegistry& types) {
  types.Add<BubbleFly, Dialogue, DialogueHelper, DialogueLayer, SlotHighlight, SpeechBubbleMatch3>();
}

}  // namespace ember
