/// One step of a win series: a plate, lit for the step that is reached, with the pictures of the step's rewards and a
/// front picture that numbers it. The event's button shows one as well.
#pragma once

#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

struct ProductData;
class UiImage;

/// The places for the pictures of a step with this many rewards.
struct WinSeriesRewardList {
  std::vector<Ref<UiImage>> images;

  void Describe(Fields& fields);
};

class WinSeriesRewardElement final : public Behaviour {
 public:
  bool hasBackground = false;
  Ref<Node> activeImage;
  Ref<Node> emptyImage;
  Ref<UiImage> frontImage;
  std::vector<SpriteRef> frontSprites;
  /// One for each number of rewards that a step may have.
  std::vector<WinSeriesRewardList> rewardImages;

  /// Lights the plate when `active`, and shows the pictures of the step's rewards, if there is a step; those beyond
  /// the places that the plate has are left out.
  void SetState(const ProductData* product, bool active);
  /// The front picture of that step; below 1 it is the first.
  void SetFront(int index);

  void Describe(Fields& fields) override;

 private:
  /// The list made for that many rewards; for more than any list holds, the largest.
  const WinSeriesRewardList* PlacesFor(std::size_t lines) const;
};

}  // namespace ember
