/// The base of the board's short-lived effects: bursts, floating scores, one-shot animations and flights. They are
/// pooled board objects: emitted, set up by the caller, played once and killed when complete, and `OnKill` leaves each
/// as fresh as a new one.
#pragma once

#include <string>
#include <vector>

#include "puzzle/board/animation/animated.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/board/item_color.h"

namespace ember {

class ContentAnimator;
class ContentSound;

class AEffect : public ALiveContent, public ISounded, public IAnimated {
 public:
  /// Killed once complete.
  bool killAfterLifetime = true;
  Ref<ContentSound> sound;
  Ref<ContentAnimator> animator;

  bool IsStarted() const { return isStarted; }

  /// Once: shows it, launches it and starts its lifetime; an effect without a parent goes under the board's folder.
  void Play();
  virtual bool IsComplete() const = 0;
  /// Recolours every colour switcher below it, inactive ones included, keeping their alpha.
  virtual void Repaint(ItemColor color);

  std::vector<std::string> GetSoundNames() const override { return {}; }
  std::vector<std::string> GetAnimationNames() const override { return {}; }

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  virtual void Launch() = 0;
  /// What its lifetime waits for once launched: that it is complete.
  virtual AnyWait UntilComplete();
  void OnKill() override;
  /// Plays itself when nobody did.
  void OnStart() override;

  /// Leaves a copy of the named child behind in the effect's parent, where it plays out and goes.
  void LeaveBehind(std::string_view childName);

  bool isStarted = false;

 private:
  /// What the copies left behind for `child` are alike to, and kept for.
  const Node* KindOf(const Node& child, std::string_view childName) const;
  Routine LifetimeCheck();
};

}  // namespace ember
