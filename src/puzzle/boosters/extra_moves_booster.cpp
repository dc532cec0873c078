/*
 * Hands out the extra moves one by one at a fixed interval, each added when its effect reaches the
 * move counter. The routine then waits until every launched effect has reported back before it
 * ends the use.
 */
#include "puzzle/boosters/extra_moves_booster.h"

#include <memory>

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/utils/scene_helpers.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/ui/effects/strike_effect.h"

namespace ember {

Routine ExtraMovesBooster::Logic() {
  Ref<Node> emitter = ObjectTag::GetFirst("BottomDeep");
  Ref<Node> counter = ObjectTag::GetFirst("MovesCounter");
  int left = movesCount;
  co_await Seconds{kStartDelay};
  // Counts the moves not yet added. It is shared with the effects' callbacks, so it stays valid
  // for as long as any of them holds it.
  auto pending = std::make_shared<int>(left);
  Ref<ExtraMovesBooster> self = this;
  while (left > 0) {
    --left;
    // If the template, the start or the counter is missing, there is no carrier and the move is
    // added directly below, so the player gets the full number either way.
    auto* carrier = effect && emitter && counter ? Content().Emit<StrikeEffect>(effect.Root().name) : nullptr;
    if (carrier) {
      Node& node = carrier->GetNode();
      if (Node* folder = FieldAssistant().SceneFolder.Get()) node.SetParent(folder, Keep::LocalPlace);
      Utils::Reset(node);
      node.SetPosition(emitter->Position());
      carrier->SetTarget(*counter);
      // The booster is checked again on arrival because it may be gone by then; the pending count
      // drops in either case.
      carrier->onReach = [self, pending] {
        if (self && self->Current()) self->Current()->AddMove(1);
        --*pending;
      };
      carrier->Play();
    } else {
      if (SessionInfo* session = Current()) session->AddMove(1);
      --*pending;
    }
    co_await Seconds{kMoveInterval};
  }
  while (*pending > 0) co_await NextFrame{};
  // Nothing waited for a target; the panel that explained the booster goes once its moves are in.
  BoosterAssistant::OnBoosterConfirmedEvent->Raise();
  EndUse(false);
}

void ExtraMovesBooster::Describe(Fields& fields) {
  ASingleUseBooster::Describe(fields);
  fields("movesCount", movesCount);
  fields("effect", effect);
}

}  // namespace ember
