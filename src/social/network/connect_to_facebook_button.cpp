/*
 * Passes a click on its button to the Facebook manager's login, naming the main menu as the
 * source.
 */
#include "social/network/connect_to_facebook_button.h"

#include "ecs/contexts.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/scene/scene_fields.h"
#include "social/network/facebook_manager.h"
#include "ui/buttons/base_button.h"

namespace ember {

void ConnectToFacebookButton::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Button", Button);
  fields("Permissions", Permissions);
}

void ConnectToFacebookButton::OnCreate() {
  if (Button) Button->Clicked.Add(this, &ConnectToFacebookButton::OnClick);
}

void ConnectToFacebookButton::OnClick() {
  PluginsContext& plugins = Contexts::sharedInstance().plugins;
  // The manager is made a frame after its system starts, so an early click can find none and does
  // nothing.
  if (plugins.hasFacebook() && plugins.facebook().value) plugins.facebook().value->LogIn("Main_menu");
}

}  // namespace ember
