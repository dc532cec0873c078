#include "town/quests/window/new_task_popup.h"

#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "ui/popups/quiet_moment.h"

namespace ember {
namespace {

constexpr float kShownSeconds = 3.0f;

}  // namespace

void NewTaskPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("newTaskPrefab", newTaskPrefab);
  fields("_image", _image);
  fields("_shortDescription", _shortDescription);
  fields("_baseMoveTime", _baseMoveTime);
}

void NewTaskPopup::SetInfoInView(SpriteRef sprite, const std::string& shortDescription, int offset) {
  LoadAutoImages();
  if (_image) _image->sprite = sprite;
  if (_shortDescription) _shortDescription->text = shortDescription;

  // Each later toast stands below the one before, slides further in and as much more slowly; they leave the same way.
  Node& toast = GetNode();
  toast.SetLocalPosition(toast.LocalPosition() - Vec3(0, BaseMoveOffset * static_cast<float>(offset - 1), 0));
  _offset = offset;
  _edge = toast.AnchoredPosition();
  SetWantsPhase(TickPhase::Update, true);
  if (IsTownShown()) {
    Arrive();
  } else {
    _isWaiting = true;
  }
}

bool NewTaskPopup::IsTownShown() const { return _contexts && QuietMoment::IsTownShown(*_contexts); }

void NewTaskPopup::Arrive() {
  _isWaiting = false;
  // It comes in from beyond the screen's edge, where its picture is not painted: that picture's page is brought in as
  // it sets out.
  if (_image) _image->sprite.Foresee();
  Node& toast = GetNode();
  toast.SetAnchoredPosition(_edge);
  const float share = static_cast<float>(_offset);
  const float seconds = share * _baseMoveTime;
  _sequence = TweenSequence(*this)
                  .Append(Tweens::MoveAnchored(toast, {-BaseMoveOffset * share, _edge.y}, seconds))
                  .AppendPause(kShownSeconds)
                  .Append(Tweens::MoveAnchored(toast, {BaseMoveOffset, _edge.y}, seconds))
                  .AppendCall(this, [this] {
                    _isLeaving = true;
                    try {
                      GetNode().Destroy();
                    } catch (const std::exception& error) {
                      EngineLog::Error(std::string("Don`t worry. possible reset exception: ") + error.what());
                    }
                  });
}

void NewTaskPopup::HoldBack() {
  if (_isLeaving || _isWaiting) return;
  _sequence.Kill();
  GetNode().SetAnchoredPosition(_edge);
  _isWaiting = true;
}

void NewTaskPopup::OnUpdate() {
  if (_isLeaving) return SetWantsPhase(TickPhase::Update, false);
  if (!_isWaiting) {
    if (!IsTownShown()) HoldBack();
  } else if (IsTownShown() && QuietMoment::IsQuiet(*_contexts)) {
    // Back in the town, it comes in as it would have after the story's scene: once the windows that the return
    // brings are closed, where the player sees it.
    Arrive();
  }
}

// The town's interface put away in mid-slide: the tweens would go on unseen.
void NewTaskPopup::OnDisableAction() { HoldBack(); }

}  // namespace ember
