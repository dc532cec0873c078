/// Maps a content's sound names ("Awake", "Press", "LayerDown", ...) to the sounds of the puzzle's audio service.
/// Unmapped names play nothing, and with `OnlyDuringSession` nothing plays while no level is being played (so the
/// building of a board is silent).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class RunTimeData;

class ContentSound final : public Behaviour {
 public:
  struct Sound {
    /// What a content asks for.
    std::string Name;
    /// The sound's name in the audio service.
    std::string Clip;

    friend bool operator==(const Sound&, const Sound&) = default;
    void Describe(Fields& fields);
  };

  std::vector<Sound> Clips;
  bool OnlyDuringSession = true;
  Ref<ember::RunTimeData> RunTimeData;

  /// Binds `runTimeData` when it is given.
  void Inject(ember::RunTimeData* runTimeData);
  void Play(std::string_view name);
  /// Adds the names that the `ISounded` behaviours of this node declare and `cache` lacks, then sorts it.
  std::vector<std::string>& GetClipNamesNoAlloc(std::vector<std::string>& cache) const;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;

  std::map<std::string, std::string, std::less<>> _clips;
};

}  // namespace ember
