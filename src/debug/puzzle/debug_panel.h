/// The developers' overlay of the puzzle scene: buttons for actions that other parts of the level register while it
/// runs, grouped under categories that can be shown and hidden, a lock that leaves the overlay half transparent and
/// lets touches through to the game, and a button that opens the error-report form.
///
/// The live panel is the one created last in the scene; the actions registered while none lives are dropped. It
/// starts locked, with nothing of it shown until `ShowUnlock` (the scene's hidden gesture) brings up its unlock button.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

class CanvasGroup;
class CustomLogView;
class RunTimeData;
class UiButton;

class DebugPanel final : public Behaviour {
 public:
  /// The category of every action button.
  static constexpr const char* delegatesCategory = "Delegates";

  struct Category {
    std::string name;
    /// Its items are shown.
    bool state = false;
    Ref<UiButton> button;
  };

  bool lockOnStart = true;
  bool ignoreDefLogOnStart = true;
  /// A new category starts hidden.
  bool hideNewCategories = true;
  /// Kept for the scenes that set it; the panel is only ever reached by its hidden gesture.
  bool onlyInDebugMode = true;
  /// Shown by the colour of the default-log button.
  bool ignoreDefLog = false;
  bool locked = false;

  TemplateRef<> textItemPrefab;
  TemplateRef<UiButton> buttonItemPrefab;
  TemplateRef<UiButton> categoryItemPrefab;
  Ref<Node> logContent;
  Ref<Node> categoryContent;
  Ref<Node> controlPanel;
  Ref<UiButton> lockButton;
  Ref<UiButton> unlockButton;
  Ref<UiButton> clearButton;
  Ref<UiButton> deflogButton;
  Ref<UiButton> showAllButton;
  Ref<UiButton> hideAllButton;
  Ref<UiButton> closeButton;
  Ref<CanvasGroup> group;
  Ref<Node> unlockPanel;
  Ref<RunTimeData> runTimeData;
  Ref<CustomLogView> CustomLogs;

  /// The live panel, or null.
  static DebugPanel* Main() { return main->Get(); }
  /// A live panel exists and its node is active.
  static bool IsActive();

  /// Adds `action` to the click of the action button `name`, made on first use; each call adds one more. The action is
  /// called only while `owner` lives. Nothing happens while no panel lives.
  static void AddDelegate(const Object& owner, const std::string& name, std::function<void()> action);
  /// The panel keeps no messages; this is here for the parts that report them.
  static void Log(const std::string& name, const std::string& category, const std::string& message);

  /// The button's node and its first label take the name.
  UiButton& RegisterNewDelegate(const std::string& name);
  /// The toggle's node and its first label take the category's name.
  void RegisterNewCategory(const std::string& category);
  const Category* FindCategory(const std::string& name) const;
  /// The action button of that name, or null.
  UiButton* FindButton(const std::string& name) const;

  /// Bound to the report button: opens the error-report form, or says why it cannot.
  void SendCustomLog();
  /// Bound to the hidden gesture: shows the panel with its unlock button.
  void ShowUnlock();

  void Lock();
  void Unlock();
  void Clear();
  void ToggleDefaultLog();
  void ShowAll();
  void HideAll();
  void Close();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  Category* EditCategory(const std::string& name);
  void ClickCategory(const std::string& name);
  void SetCategoryState(Category& category, bool state);
  /// Shows or hides every action button.
  void ShowDelegates(bool isShown);
  /// Shows the action buttons as the "Delegates" category says, if it exists.
  void ApplyDelegatesState();
  void PaintDefaultLogButton();

  std::vector<Category> categories;
  /// Nothing fills it; the clear button empties it.
  std::vector<std::pair<std::string, std::string>> messages;
  std::vector<std::pair<std::string, Ref<UiButton>>> buttons;

  static inline RunLocal<Ref<DebugPanel>> main;
};

}  // namespace ember
