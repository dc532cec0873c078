/*
 * Each time it is enabled, puts the big icon of the session's booster into the image and shows or
 * hides the image's node to match.
 */
#include "puzzle/boosters/character/cumulitive_booster_icon_replacer.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/boosters/character/cumulitive_booster.h"

namespace ember {

void CumulitiveBoosterIconReplacer::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("Image", Image);
}

void CumulitiveBoosterIconReplacer::OnEnable() {
  if (!Image) return;
  const SessionInfo* session = RunTimeData ? Current() : nullptr;
  const CumulitiveBooster* booster = session ? session->CumulitiveBooster.Get() : nullptr;
  // A booster without a big icon counts as no booster: the image is hidden and its old sprite left
  // alone.
  const bool hasIcon = booster && booster->BusterDecorationDesc.BigIcon;
  if (hasIcon) Image->sprite = booster->BusterDecorationDesc.BigIcon;
  Image->GetNode().SetActive(hasIcon);
}

}  // namespace ember
