/// What happens on the start screen: the terms, the content update and the town's scenes behind one progress bar, and
/// then the buttons. The intro timeline calls `Pause` and `ShowButtons`.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/behaviour.h"

namespace ember {

class ContentUpdater;
class ScenesLoaderMain;
class TimelineDirector;
class UiImage;
class UiText;

class MenuButtonsController final : public Behaviour {
 public:
  /// Holds the intro and begins the loading, unless the app must be updated first.
  void Pause();
  void LoadingProgress(const std::string& module, float progress);
  void StepLoading(int index, const std::string& debug);
  void ShowButtons();
  void OpenStore();

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;

  void LoadScenes();
  static Routine WaitTerms(Ref<MenuButtonsController> self);
  void UpdateContent();
  void NeedDownLoad() { StartLoadingProcess(); }
  void StartLoadingProcess();
  void OnCompleteLoading();
  void LeaveProgressBar();

  void AskForTerms();
  void ShowProgress(float progress, const std::string& prefix = {});

  Ref<TimelineDirector> _playableDirector;
  Ref<Node> _progressBar;
  Ref<UiImage> _progressFill;
  Ref<Node> _playButton;
  Ref<Node> _facebookButtons;
  /// Advertises the reward for a social login.
  Ref<Node> _gift;
  Ref<UiText> _percentText;
  Ref<ScenesLoaderMain> _scenesLoader;
  Ref<ContentUpdater> _contentUpdater;
  Ref<Node> terms;
  /// Goes on to the town without waiting for a tap.
  bool skipMenuButtons = false;
};

/// The panel of the terms, which its button accepts.
class TermsPopup final : public Behaviour {
 public:
  void OnClickAccept();

  void Describe(Fields& fields) override;
};

}  // namespace ember
