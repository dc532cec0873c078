/*
 * Draws one step's plate: its background, lit or not, and a picture for each reward. The pictures
 * come in ready layouts, one list for each number of rewards; SetState hides them all, lets
 * PlacesFor choose the list, and fills it.
 */
#include "events/popups/win_series_reward_element.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "foundation/log.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "persistence/records/reward_data.h"

namespace ember {

void WinSeriesRewardList::Describe(Fields& fields) { fields("images", images); }

void WinSeriesRewardElement::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("hasBackground", hasBackground);
  fields("activeImage", activeImage);
  fields("emptyImage", emptyImage);
  fields("frontImage", frontImage);
  fields("frontSprites", frontSprites);
  fields("rewardImages", rewardImages);
}

void WinSeriesRewardElement::SetState(const ProductData* product, bool active) {
  // Without a background both pictures stay off, whether the step is lit or not.
  if (activeImage) activeImage->SetActive(active && hasBackground);
  if (emptyImage) emptyImage->SetActive(!active && hasBackground);
  // Every layout is cleared first, or pictures from an earlier call with another number of rewards
  // would stay beside the new ones.
  for (const WinSeriesRewardList& list : rewardImages) {
    for (const Ref<UiImage>& image : list.images) {
      if (image) image->GetNode().SetActive(false);
    }
  }
  if (!product) return;

  const std::size_t lines = product->rewards.size();
  const WinSeriesRewardList* places = PlacesFor(lines);
  if (!places) return;
  // The fallback layout has fewer places than there are rewards; the smaller number keeps both
  // indices in range.
  const std::size_t shown = std::min(lines, places->images.size());
  for (std::size_t line = 0; line < shown; ++line) {
    if (!places->images[line]) continue;
    UiImage& image = *places->images[line];
    image.sprite = Contexts::sharedInstance().SpriteManager().ById("reward" + EnumName(product->rewards[line].type));
    image.GetNode().SetActive(true);
  }
}

const WinSeriesRewardList* WinSeriesRewardElement::PlacesFor(std::size_t lines) const {
  const auto exact = std::ranges::find(rewardImages, lines, [](const auto& list) { return list.images.size(); });
  if (exact != rewardImages.end()) return &*exact;
  Log::MessageError("WinSeriesRewardElement: rewardObjects size error 1");
  // A step with more rewards than any plate has places shows as many as the largest plate holds.
  const WinSeriesRewardList* largest = nullptr;
  // Layouts of 1, 2 and 3 places and 5 rewards give the one with 3. Layouts larger than needed are
  // passed over, so the result is null when no smaller one exists.
  for (const WinSeriesRewardList& list : rewardImages) {
    if (list.images.size() < lines && (!largest || list.images.size() > largest->images.size())) largest = &list;
  }
  return largest;
}

void WinSeriesRewardElement::SetFront(int index) {
  // A negative index takes the first picture; one beyond the last leaves the picture as it is.
  const auto step = static_cast<std::size_t>(std::max(index, 0));
  if (step < frontSprites.size() && frontImage) frontImage->sprite = frontSprites[step];
}

}  // namespace ember
