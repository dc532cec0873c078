/*
 * Runs a panel of buttons that other code fills with named actions, with category toggles beside
 * them. `OnCreate` publishes the panel through `main`, wires the fixed buttons and may lock the
 * panel at once; after that `AddDelegate` finds or makes a button and hooks the action to its
 * click. `Lock` hides the action buttons without touching the categories' states, and `Unlock`
 * uses those states to decide whether to show them again. Scene references are tested before use
 * in most places, but the two button templates and their parents must be set before anything is
 * registered.
 */
#include "debug/puzzle/debug_panel.h"

#include <algorithm>

#include "debug/report/custom_log_view.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/rules/replay/replay_manager.h"
#include "ui/popups/message_box_popup.h"

namespace ember {
namespace {

constexpr float kShownAlpha = 1;
constexpr float kHiddenAlpha = 0.5f;
constexpr float kLockedAlpha = 0.5f;
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kGreen{0.35f, 0.85f, 0.35f, 1};

void SetFirstText(Node& node, const std::string& text) {
  if (UiText* label = node.GetInChildren<UiText>(Among::All)) label->text = text;
}

// Changes only the alpha and keeps the colour. A null button, or one without an image on its own
// node, is left as it is.
void SetImageAlpha(UiButton* button, float alpha) {
  if (!button) return;
  if (UiImage* image = button->GetNode().Get<UiImage>()) image->color = image->color.WithAlpha(alpha);
}

void SetShown(const Ref<Node>& node, bool isShown) {
  if (node) node->SetActive(isShown);
}

}  // namespace

bool DebugPanel::IsActive() {
  const DebugPanel* panel = Main();
  return panel && panel->GetNode().IsActive();
}

void DebugPanel::AddDelegate(const Object& owner, const std::string& name, std::function<void()> action) {
  DebugPanel* panel = Main();
  if (!panel) return;
  UiButton* button = panel->FindButton(name);
  if (!button) button = &panel->RegisterNewDelegate(name);
  button->clicked.Add(&owner, std::move(action));
}

void DebugPanel::Log(const std::string& /*name*/, const std::string& /*category*/, const std::string& /*message*/) {}

UiButton& DebugPanel::RegisterNewDelegate(const std::string& name) {
  // The templates and their parent nodes are used without a test, so the scene has to supply them.
  UiButton& button = buttonItemPrefab.Instantiate(logContent.Get());
  button.GetNode().name = name;
  button.GetNode().SetLocalScale(1);
  SetFirstText(button.GetNode(), name);
  // Has to come before the state is read below, because the first action button also creates its
  // category. With `hideNewCategories` set, that category starts with state false, so the new
  // button starts hidden.
  RegisterNewCategory(delegatesCategory);
  buttons.emplace_back(name, &button);
  const Category* delegates = FindCategory(delegatesCategory);
  button.GetNode().SetActive(!locked && delegates && delegates->state);
  return button;
}

void DebugPanel::RegisterNewCategory(const std::string& category) {
  // Makes repeated calls harmless to the list: a name has one toggle, and `RegisterNewDelegate`
  // can call this for every button.
  if (FindCategory(category)) return;
  UiButton& toggle = categoryItemPrefab.Instantiate(categoryContent.Get());
  toggle.GetNode().name = category;
  toggle.GetNode().SetLocalScale(1);
  SetFirstText(toggle.GetNode(), category);
  Category& added = categories.emplace_back(Category{category, !hideNewCategories, &toggle});
  if (UiImage* image = toggle.GetNode().Get<UiImage>()) {
    image->color = kWhite.WithAlpha(added.state ? kShownAlpha : kHiddenAlpha);
  }
  // Captures the name and not `added`, since that reference dangles once `categories` grows and
  // moves its elements. The click looks the category up again.
  toggle.clicked.Add(this, [this, category] { ClickCategory(category); });
}

// The pointer returned points into `categories`, so it must not be kept across a call that may
// register a category.
const DebugPanel::Category* DebugPanel::FindCategory(const std::string& name) const {
  const auto found = std::ranges::find(categories, name, &Category::name);
  return found != categories.end() ? &*found : nullptr;
}

DebugPanel::Category* DebugPanel::EditCategory(const std::string& name) {
  // The cast only takes back the const that `FindCategory` added; this method is not const, so the
  // vector itself may be changed.
  return const_cast<Category*>(FindCategory(name));
}

UiButton* DebugPanel::FindButton(const std::string& name) const {
  const auto found = std::ranges::find(buttons, name, &std::pair<std::string, Ref<UiButton>>::first);
  return found != buttons.end() ? found->second.Get() : nullptr;
}

void DebugPanel::ClickCategory(const std::string& name) {
  Category* category = EditCategory(name);
  if (!category) return;
  SetCategoryState(*category, !category->state);
  // Action buttons are the only items tied to a category here. For any other category a click
  // changes just its state and the alpha of its toggle.
  if (category->name == delegatesCategory) ShowDelegates(category->state);
}

void DebugPanel::SetCategoryState(Category& category, bool state) {
  category.state = state;
  SetImageAlpha(category.button.Get(), state ? kShownAlpha : kHiddenAlpha);
}

void DebugPanel::ShowDelegates(bool isShown) {
  for (const auto& [name, button] : buttons) {
    // The list does not own the buttons, and a `Ref` in it may be empty.
    if (button) button->GetNode().SetActive(isShown);
  }
}

void DebugPanel::ApplyDelegatesState() {
  if (const Category* delegates = FindCategory(delegatesCategory)) ShowDelegates(delegates->state);
}

void DebugPanel::SendCustomLog() {
  if (!CustomLogs) return;
  const ReplayManager* replays = runTimeData ? runTimeData->ReplayManager.Get() : nullptr;
  // Missing run data, a missing replay manager and an empty record all end in the error message
  // below; a missing form ends the call earlier without one.
  if (replays && !replays->GetCurrentRecord().empty()) {
    CustomLogs->ShowMe();
    return;
  }
  MessageBoxPopup::ShowMessage("Error", "Record is Null :(", "ok", nullptr, true);
}

void DebugPanel::ShowUnlock() {
  GetNode().SetActive(true);
  // A panel closed while unlocked comes back as it was, without the unlock button, because `Close`
  // only switches the node off.
  SetShown(unlockPanel, locked);
}

void DebugPanel::Lock() {
  locked = true;
  SetShown(controlPanel, false);
  SetShown(categoryContent, false);
  SetShown(unlockPanel, true);
  if (group) {
    group->alpha = kLockedAlpha;
    // Without this the faded panel would still catch touches meant for the game underneath.
    group->blocksPointer = false;
  }
  // Hides the buttons directly and leaves the category's state alone, so that `Unlock` can bring
  // back what was shown before.
  ShowDelegates(false);
}

void DebugPanel::Unlock() {
  locked = false;
  SetShown(controlPanel, true);
  SetShown(categoryContent, true);
  SetShown(unlockPanel, false);
  if (group) {
    group->alpha = 1;
    group->blocksPointer = true;
  }
  ApplyDelegatesState();
}

void DebugPanel::Clear() { messages.clear(); }

void DebugPanel::ToggleDefaultLog() {
  ignoreDefLog = !ignoreDefLog;
  PaintDefaultLogButton();
}

void DebugPanel::PaintDefaultLogButton() {
  UiImage* image = deflogButton ? deflogButton->GetNode().Get<UiImage>() : nullptr;
  // Green means that the default log is being ignored, white that it is not.
  if (image) image->color = ignoreDefLog ? kGreen : kWhite;
}

void DebugPanel::ShowAll() {
  for (Category& category : categories) SetCategoryState(category, true);
}

void DebugPanel::HideAll() {
  for (Category& category : categories) SetCategoryState(category, false);
}

void DebugPanel::Close() { GetNode().SetActive(false); }

void DebugPanel::OnCreate() {
  *main = this;
  // Each pair refers to the field itself and is used only during this call; a button that the
  // scene leaves empty is skipped.
  const std::pair<Ref<UiButton>&, void (DebugPanel::*)()> wiring[] = {
      {lockButton, &DebugPanel::Lock},       {unlockButton, &DebugPanel::Unlock},
      {clearButton, &DebugPanel::Clear},     {deflogButton, &DebugPanel::ToggleDefaultLog},
      {showAllButton, &DebugPanel::ShowAll}, {hideAllButton, &DebugPanel::HideAll},
      {closeButton, &DebugPanel::Close}};
  for (const auto& [button, method] : wiring) {
    if (button) button->clicked.Add(this, method);
  }
  PaintDefaultLogButton();
  // Locks through the button's own click, so it must follow the wiring above. Without a lock
  // button the panel starts unlocked even when `lockOnStart` is set.
  if (lockOnStart && lockButton) lockButton->Click();
  // The default log is only ever switched off on start inside the engine's editor, which this game does not have.
  if (group) group->GetNode().SetActive(true);
  // Must come after the click, since `Lock` has just shown this node. Hidden again, it leaves a
  // locked panel with no way to unlock it until `ShowUnlock` runs.
  SetShown(unlockPanel, false);
}

void DebugPanel::OnDestroy() {
  // A newer panel may already have taken over `main`; clearing it without this test would cut that
  // one off when the older panel goes.
  if (main->Get() == this) *main = nullptr;
}

void DebugPanel::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("lockOnStart", lockOnStart);
  fields("ignoreDefLogOnStart", ignoreDefLogOnStart);
  fields("hideNewCategories", hideNewCategories);
  fields("onlyInDebugMode", onlyInDebugMode);
  fields("ignoreDefLog", ignoreDefLog);
  fields("locked", locked);
  fields("textItemPrefab", textItemPrefab);
  fields("buttonItemPrefab", buttonItemPrefab);
  fields("categoryItemPrefab", categoryItemPrefab);
  fields("logContent", logContent);
  fields("categoryContent", categoryContent);
  fields("controlPanel", controlPanel);
  fields("lockButton", lockButton);
  fields("unlockButton", unlockButton);
  fields("clearButton", clearButton);
  fields("deflogButton", deflogButton);
  fields("showAllButton", showAllButton);
  fields("hideAllButton", hideAllButton);
  fields("closeButton", closeButton);
  fields("group", group);
  fields("unlockPanel", unlockPanel);
  fields("runTimeData", runTimeData);
  fields("CustomLogs", CustomLogs);
  // Only these two are offered as actions by name; the panel's other fixed buttons are wired in
  // `OnCreate`.
  fields.Action("SendCustomLog", this, &DebugPanel::SendCustomLog);
  fields.Action("ShowUnlock", this, &DebugPanel::ShowUnlock);
}

}  // namespace ember
