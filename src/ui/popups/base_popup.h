/// The base of every popup's view. docs/content.md shows how to add one.
///
/// A popup is an entity, whose `Open` and `Close` flags are requests that the popup systems serve in their next pass.
/// Its view is built on first use, rests inactive between showings, and lasts until it is killed or its scene goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/run_local.h"
#include "engine/streams/disposable.h"

namespace ember {

class Contexts;
class GameUIEntity;
class InjectableBehavour;
class InputEntity;
class TimelineAsset;
class TimelineDirector;

class BasePopup : public Behaviour {
 public:
  /// Raised for every popup: while it is not yet active, and while it still is.
  static inline RunLocal<Event<BasePopup&>> Opened;
  static inline RunLocal<Event<BasePopup&>> Closed;

  Event<> OnKill;
  Event<BasePopup&> DestroyStarted;

  /// That of its own node, unless the template names another. Without one it comes and goes at once.
  Ref<TimelineDirector> Director;
  AssetRef<TimelineAsset> HideAnimation{"timelines/kit/popup_hide"};
  AssetRef<TimelineAsset> ShowAnimation{"timelines/kit/popup_show"};
  /// All that are at or below its node, unless the template lists some.
  std::vector<Ref<InjectableBehavour>> Injectables;
  /// For logs.
  std::string PopupName;
  /// Keeps touches from the town while it is enabled.
  bool isInputBlocker = false;
  bool hideHUD = false;

  Ref<GameUIEntity> Entity;
  /// The `CommonPopupButton` that opened it.
  Ref<GameUIEntity> ButtonEntity;

  /// Requests.
  void Open();
  void Close();
  /// Has the view destroyed in a moment. The next lookup builds a new one.
  virtual void Kill();

  bool IsKilled() const { return _killed; }
  bool isMatch3() const;
  bool IsHidingHood() const { return hideHUD; }
  /// A popup gives way to the one opened above it when both agree.
  virtual bool IsHidingPopupsUnder() const { return true; }
  virtual bool CanBeHidedByPopupsAbove() const { return true; }

  void LoadAutoImages();
  void UnLoadAutoImages() {}

  // The steps that the registry and the popup systems take.

  /// Called on a built-in template itself, before a view is made of it.
  virtual void InjectPrefab(GameUIEntity& /*entity*/) {}
  void InjectInstance(Contexts& contexts, GameUIEntity& entity);
  void Show();
  /// Plays the way out, then calls `OnClose` and deactivates it, unless it was opened again or killed meanwhile.
  void PlayOutAndClose();
  /// Comes back from under another popup.
  void Uncover();
  void OnClose();

  /// Also lists the actions "Open", "Close" and "Kill".
  void Describe(Fields& fields) override;

 protected:
  virtual std::string_view openSoundName() const;
  virtual std::string_view closeSoundName() const;

  /// Fills in what the template leaves out. An override calls its base.
  virtual void OnValidate();
  /// `_contexts` and `Entity` are set; the view has not woken yet.
  virtual void OnInjectEntity() {}
  virtual void DoAwake() {}
  /// These two also run once when the view is built, and whenever another popup covers or uncovers it.
  virtual void DoEnable() {}
  virtual void OnDisableAction() {}
  /// Once for each showing. The base plays the sound and raises the event, so an override calls it.
  virtual void OnOpenAction();
  virtual void OnCloseAction();
  virtual void DoDestroy() {}

  /// Overriding these does away with the input blocker, the placement and the hooks above that they call.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Null until injected.
  Contexts* _contexts = nullptr;
  bool _isNeedKill = true;

 private:
  void OnBuilt() final { OnValidate(); }
  void OnCreate() final;

  void FinishClosing();
  void KillInjectables();

  /// Its horizontal position in the puzzle scene.
  float _offsetLeftForM3 = 0;
  Vec2 _originalPos{0, 0};
  Ref<InputEntity> _inputBlocker;
  Disposable _closing;
  bool _killed = false;
};

}  // namespace ember
