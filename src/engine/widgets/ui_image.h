/// Shows a sprite in its node's rectangle, or without one a plain colour.
#pragma once

#include "engine/graphics/painter.h"
#include "engine/widgets/layout/layout_source.h"
#include "engine/widgets/ui_graphic.h"

namespace ember {

enum class ImageFit {
  /// Stretched, apart from the sprite's borders if it has any. The ends of a sprite that has borders only at its sides
  /// grow with its height, and so stay round.
  Sliced,
  Stretched,
  /// As large as fits without distortion, placed by the node's pivot.
  KeepAspect,
  /// As small as covers the rectangle without distortion, placed by the pivot. What juts out is drawn too.
  Cover,
};

/// How an image appears as `fillAmount` grows. The round ones start at the top and do not slice.
enum class ImageFill { Whole, FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise };

class UiImage final : public UiGraphic, public LayoutSource {
 public:
  SpriteRef sprite;
  ImageFit fit = ImageFit::Sliced;
  float borderScale = 1;
  ImageFill fill = ImageFill::Whole;
  float fillAmount = 1;
  BlendMode blend = BlendMode::Normal;

  SizeWish Wish(Axis axis) const override;
  void AddInputs(LayoutDigest& digest) const override;
  void Describe(Fields& fields) override;

 private:
  float PreferredSize(const SpriteFacts& facts, Axis axis) const;
  void PaintGraphic(Painter& painter, const Ink& ink) const override;
  Rect DrawnArea() const;
  void PaintSliced(Painter& painter, const Brush& brush, const Rect& area, Rgba tint) const;
};

/// Has the pages of the images that would show under `root` once it is active brought in after the picture, for a part
/// of the interface that the game sets out to show, such as a display that slides in: at their size, or from their
/// smaller copies where they are drawn small (as `SpriteRef::Foresee` with `Foresight::OnTheWay`, so that a page that
/// some sprite about to show has been asked for in vain comes in all the same). `root` itself may be inactive; what is
/// inactive or disabled under it is passed over.
void ForeseeImagesUnder(const Node& root, bool needsItsSize = true);

}  // namespace ember
