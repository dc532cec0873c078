/// The two sound switches of the puzzle's pause menu. A switch that is on silences its group, music or sounds, and the
/// choice is kept in the preferences that the town's settings read too.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class UiToggle;

class AudioButtons final : public Behaviour {
 public:
  Ref<UiToggle> Music;
  Ref<UiToggle> Sound;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;

  void OnMusicChanged(bool isMuted);
  void OnSoundChanged(bool isMuted);
};

}  // namespace ember
