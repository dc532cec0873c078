/// The systems that serve the requests on popup and button entities, in the order in which a loop runs them. A request
/// made early in a pass is served in that pass; `Click` and `Close` last for one.
#pragma once

#include "ecs/contexts/game_ui_context.h"
#include "engine/entities/reactive_system.h"
#include "engine/entities/system.h"

namespace ember {

class Contexts;

/// What they have in common.
class PopupSystem : public ReactiveSystem<GameUIEntity> {
 protected:
  using Entities = EntityList<GameUIEntity>;

  PopupSystem(Contexts& contexts, const Matcher<GameUIEntity>& matcher, When when = When::Entered);

  Entities OpenPopups() const;

  Contexts& _contexts;
};

/// Takes the click off blocked buttons, and at the end of the pass off all.
class DropClicksSystem final : public PopupSystem {
 public:
  explicit DropClicksSystem(Contexts& contexts);
  void Cleanup() override;

 private:
  void React(const Entities& buttons) override;

  EntityGroup<GameUIEntity>& _clicked;
};

/// Hands a clicked button's request to its popup: one button in a pass, so that two popups never open at once.
class ClickOnPopupButtonSystem final : public PopupSystem {
 public:
  explicit ClickOnPopupButtonSystem(Contexts& contexts);

 private:
  void React(const Entities& buttons) override;
};

/// Makes the view of a popup that was opened with only its template loaded.
class CreatePopupSystem final : public PopupSystem {
 public:
  explicit CreatePopupSystem(Contexts& contexts);

 private:
  bool Accepts(const GameUIEntity& popup) const override { return popup.hasPopupPrefab() && !popup.hasInstance(); }
  void React(const Entities& popups) override;
};

class OpenPopupSystem final : public PopupSystem {
 public:
  explicit OpenPopupSystem(Contexts& contexts);

 private:
  bool Accepts(const GameUIEntity& popup) const override { return popup.isOpen() && popup.hasInstance(); }
  void React(const Entities& popups) override;
};

class ClosePopupSystem final : public PopupSystem {
 public:
  explicit ClosePopupSystem(Contexts& contexts);
  void Cleanup() override;

 private:
  bool Accepts(const GameUIEntity& popup) const override {
    return popup.isOpen() && popup.isClose() && popup.hasInstance();
  }
  void React(const Entities& popups) override;

  EntityGroup<GameUIEntity>& _closing;
};

/// Fades the background in while any popup is open.
class PopupBackgroundSystem final : public PopupSystem {
 public:
  explicit PopupBackgroundSystem(Contexts& contexts);

 private:
  void React(const Entities& popups) override;
};

/// Keeps the shadow under the topmost open popup that wants one.
class OpenClosePopupSystem final : public PopupSystem {
 public:
  explicit OpenClosePopupSystem(Contexts& contexts);

 private:
  bool Accepts(const GameUIEntity& popup) const override { return popup.hasPath() && !popup.isNoShadow(); }
  void React(const Entities& popups) override;
};

/// The back key (Escape on a desktop) presses the cross of the topmost popup, as a finger would: only while that cross
/// shows, can be pressed and lies under nothing else. A popup without a cross, or a lesson that covers it, keeps the
/// key from doing anything.
class BackKeyClosesPopupSystem final : public System {
 public:
  explicit BackKeyClosesPopupSystem(Contexts& contexts) : _contexts(contexts) {}
  void Execute() override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
