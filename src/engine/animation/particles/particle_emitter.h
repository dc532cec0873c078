/// Gives off particles, in bursts and at a steady rate, from the tick after it was told to play. Disabling it stops and
/// clears it. `Play`, `Stop` and `Clear` reach the emitters on the active nodes below it too.
///
/// Once it has stopped giving off particles, its ticks only count time until the next particle ends, so it rests
/// between those ends: it is left out of the clips' turns and counts the ticks that it missed when it is next looked
/// at, adding each tick's time as its turn would have, so that every particle ends in the same tick as before.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/animation/particles/particle_recipe.h"
#include "engine/core/random.h"
#include "engine/graphics/drawable.h"
#include "engine/scene/skipped_ticks.h"
#include "engine/widgets/widget.h"

namespace ember {

enum class ParticleSpace {
  /// Particles move with the node.
  Local,
  /// Particles stay behind when the node moves.
  World,
};

class ParticleEmitter final : public Drawable {
 public:
  static constexpr std::size_t kMostParticles = 1000;

  /// Its fields are stored among the emitter's own.
  ParticleRecipe recipe;
  /// For how long it emits, or the length of a loop.
  float duration = 1;
  bool loop = false;
  /// Plays whenever it is enabled.
  bool autoplay = true;
  bool unscaled = false;
  /// Particles a second.
  float rate = 0;
  /// Each is [time, count], within the duration.
  std::vector<Vec2> bursts;
  ParticleSpace space = ParticleSpace::Local;
  /// Without one, every playing differs.
  std::optional<int> seed;

  /// Begins to emit anew, unless it is looping already. Earlier particles live on.
  void Play();
  /// Ends the emission; the particles live on.
  void Stop();
  void Clear();
  /// Back to how a new copy begins: no particles, nothing owed and its clock at zero. For a copy that is kept to be
  /// played again, while it is not running.
  void Rewind();

  /// Whether it emits or has particles.
  bool IsPlaying() const { return _isEmitting || !_births.empty(); }
  int ParticleCount() const { return static_cast<int>(_births.size()); }
  /// The longest that one playing can last, if it does not loop.
  float LongestRun() const { return duration + recipe.lifetime.max; }

  void Draw(Painter& painter) const override;
  /// Also lists the actions "Play" and "Stop".
  void Describe(Fields& fields) override;

 private:
  friend class UiParticles;

  void OnEnable() override;
  void OnDisable() override;
  void OnAnimate() override;

  class Rests;

  void Begin();
  /// Counts the time of the ticks that it rested through, up to the last clips' turns, and ends its rest.
  void Wake();
  /// The clock as its turns would have moved it by now.
  double ClockNow() const;
  /// Leaves the turns of the clips until the tick in which its next particle ends, if that is not the next one.
  bool RestUntilNextEnd();
  /// In how many ticks of `pace` its next particle ends, at most `SkippedTicks::kLongestSkip`; `clock` comes forward by
  /// as many.
  int TicksUntilNextEnd(double pace, double& clock) const;
  /// Gives birth to what is due up to now.
  void Emit(double delta);
  void EmitBursts(double lapStart, double since, double delta);
  /// `age` is how long ago, within this tick of `delta` seconds, the particle was due.
  void GiveBirth(double age, double delta);
  /// Drops the particles whose lifetime is over, and works out when the next one ends.
  void DropEnded();
  void Paint(Painter& painter, float alpha) const;

  std::vector<ParticleBirth> _births;
  RandomGenerator _random;
  double _clock = 0;
  /// Since it was told to play; negative until it has first advanced.
  double _elapsed = -1;
  /// The part of a particle that the rate has not yet given off.
  double _owed = 0;
  Vec2 _lastOrigin{0, 0};
  std::int64_t _startFrame = 0;
  /// On `_clock`, no particle ends before this: a tick in which none can end leaves the particles unread, each of which
  /// takes a cache line of its own. Never later than the true end, so that it only ever asks for a look too many.
  double _firstEnd = std::numeric_limits<double>::infinity();
  /// While it rests, the ticks that `_clock` has not counted yet.
  SkippedTicks _rest;
  /// The tick in which the rest is to end, the pace it counts, and `_clock` as that tick's turn would leave it.
  std::int64_t _restEnd = 0;
  double _restPace = 0;
  double _clockAtRestEnd = 0;
  /// Tells a rest from the ones before it.
  std::uint32_t _rests = 0;
  bool _isResting = false;
  bool _isEmitting = false;
};

/// Next to an emitter inside a canvas, this has its particles painted in the order of the widgets, and faded and cut
/// with them.
class UiParticles final : public Widget {
 public:
  void Paint(Painter& painter, const UiLook& look) const override;
};

}  // namespace ember
