/*
 * Puts a name on the dialog and turns its two outcomes into one yes-or-no callback.
 */
#include "social/network/social_login_popup.h"

#include <memory>

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void SocialLoginPopup::Describe(Fields& fields) {
  SceneDialog::Describe(fields);
  fields("_name", _name);
}

void SocialLoginPopup::Ask(const std::string& name, std::function<void(bool)> answer) {
  // Both handlers need the callback, so they share one instead of holding a copy each.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
  Await([shared] { (*shared)(true); }, [shared] { (*shared)(false); }, true);
  if (_name) _name->text = name;
  Show();
}

}  // namespace ember
