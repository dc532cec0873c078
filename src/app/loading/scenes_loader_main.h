/// Brings in the town's scenes behind the start screen's progress bar. Give it a node of its own: that outlives its
/// scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/scene/behaviour.h"

namespace ember {

class ScenesLoaderMain final : public Behaviour {
 public:
  using Completion = std::function<void()>;
  /// Hears how many scenes of the list have been dealt with, and a line about the last of them.
  using StepReport = std::function<void(int index, const std::string& text)>;

  int GetScenesCount() const { return static_cast<int>(_scenes.size()); }

  /// One scene in each frame; those that are loaded already are passed over. `callbackCompleted` may be empty.
  void LoadScenesNoAsync(Completion callbackCompleted, StepReport callbackStep);
  /// As a chain; the steps count the loads from 1.
  void LoadScenes(Completion callbackCompleted, std::function<void(int)> callbackStep);
  /// Once in a run: loads the second list while game time stands still, and then unloads the proxy scene.
  void LoadOtherScenes();

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;

  Routine LoadOneByOne(Completion callbackCompleted, StepReport callbackStep);
  static Routine UnloadProxy();
  void Report(const StepReport& callbackStep, int index) const;

  std::vector<std::string> _scenes;
  std::vector<std::string> _Otherscenes;
  bool _wasLoaded = false;
  /// The real time of the latest load.
  double _last = 0;
};

}  // namespace ember
