/// The town's tutorial arrows: named steps, each showing its own arrows and lifting chosen parts of the interface over
/// a dark veil, so that only they stand out. At most one step shows at a time.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/sorting_layer.h"
#include "ui/popups/base_popup.h"

namespace ember {

class Canvas;
class Node;
class UiImage;

/// How a lifted object's own canvas stood before the step lifted it.
struct CanvasSaveData {
  bool hasCanvas = false;
  bool overrideSorting = false;
  int sortingOrder = 0;
  SortingLayer sortingLayer;
};

struct TutorialStep {
  /// What `ShowTutorialStep` asks for, exactly.
  std::string name;
  /// The step's own arrows and pointers.
  Ref<Node> enableObject;
  bool hasDark = true;
  /// Names, or paths of names, of the interface's objects to lift, below the interface's root: the outermost canvas
  /// that holds the popup.
  std::vector<std::string> objectsNames;

  /// While the step shows: the objects found, and how each stood before.
  std::vector<Ref<Node>> objects;
  std::vector<CanvasSaveData> canvasData;

  void Describe(Fields& fields);
};

class TutorialArrows final : public BasePopup {
 public:
  /// The sorting order of what a step lifts, in the popups' own sorting layer, so that it shows above the veil.
  static constexpr int kLiftedSortingOrder = 1000;

  /// Draws a lifted object above the veil.
  static void LiftCanvas(Canvas& canvas);

  Ref<UiImage> darkObject;
  /// The veil's alpha when dark, and the seconds of its fades and of a step's scaling.
  float darkFade = 0.588f;
  float darkFadeTime = 0.3f;
  /// Switched by the choice of a building's look.
  Ref<UiImage> onArrow;
  std::vector<Ref<UiImage>> offArrow;
  /// After these steps show, the town's interface shows too.
  std::vector<std::string> showGameUISteps{"QuestPickInstance"};

  /// Hides the step that shows, then shows the one of that name, if any, with or without the veil as it says.
  void ShowTutorialStep(const std::string& id);
  /// The step that shows now, or null.
  const TutorialStep* CurrentStep() const { return _currentStep; }

  bool IsHidingPopupsUnder() const override { return false; }
  bool CanBeHidedByPopupsAbove() const override { return false; }

  void Describe(Fields& fields) override;

 private:
  void OnDisableAction() override;

  /// Objects that one step hands on to the next, lifted as they are, each with how it stood before the first lifted it.
  using HandedOn = std::vector<std::pair<Ref<Node>, CanvasSaveData>>;
  /// A step whose arrows are still shrinking, with the objects that it puts back when they are gone.
  struct ComingDown {
    int id = 0;
    TutorialStep step;
  };

  void ShowStep(TutorialStep& step, Node& parent, float time, const HandedOn& handedOn);
  void HideStep(TutorialStep& step, float time, bool fast);
  /// Takes the object from the step that shows or one that is coming down, if either holds it.
  std::optional<CanvasSaveData> Release(const Node& object);
  static void FinishHide(TutorialStep& step);
  static void Lift(TutorialStep& step, Node& object);
  Node& InterfaceRoot() const;
  void ApplyDark(bool isOn);

  std::vector<TutorialStep> _tutorialSteps;
  TutorialStep* _currentStep = nullptr;
  std::vector<ComingDown> _comingDown;
  int _lastHideId = 0;
};

}  // namespace ember
