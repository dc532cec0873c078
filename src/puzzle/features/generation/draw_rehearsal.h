/// Draws from the board's generators that leave the level's course as it was. While one lives, the generators may be
/// asked for their next chips as often as one likes; when it goes, the random generator, the shuffle bags of the draw
/// tables and the forcing of the spawn limiters stand where they stood, and no draw was announced, so a recorded level
/// replays as if nothing had been drawn.
#pragma once

#include <optional>
#include <vector>

#include "puzzle/features/generation/probability/equable_pool.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/spawn/generation_limiter.h"

namespace ember {

class BaseGenerator;
class FieldAssistant;
class ProbabilityRuntime;

class DrawRehearsal final {
 public:
  /// `generators` are those that will be drawn from; they and the field must outlive the rehearsal.
  DrawRehearsal(FieldAssistant& field, const std::vector<BaseGenerator*>& generators);
  ~DrawRehearsal();
  DrawRehearsal(const DrawRehearsal&) = delete;
  DrawRehearsal& operator=(const DrawRehearsal&) = delete;

 private:
  void SaveTable(ProbabilityRuntime* table);

  M3Random::Rehearsal _random;
  std::vector<std::pair<ProbabilityRuntime*, std::optional<EquablePool>>> _pools;
  std::vector<std::pair<GenerationLimiter*, GenerationLimiter::Forcing>> _forcing;
};

}  // namespace ember
