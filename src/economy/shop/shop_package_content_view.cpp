/*
 * Writes a content's amount and picture into its two widgets, which the template must supply,
 * since `SetContentInfo` uses both without a check.
 */
#include "economy/shop/shop_package_content_view.h"

#include <fmt/format.h>

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void ShopPackageContentView::SetContentInfo(SpriteRef sprite, int amount) {
  _amount->text = fmt::format("x{}", amount);
  _image->sprite = sprite;
}

void ShopPackageContentView::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_amount", _amount);
  fields("_image", _image);
}

}  // namespace ember
