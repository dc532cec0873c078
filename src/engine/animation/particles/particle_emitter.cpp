#include "engine/animation/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/run_local.h"
#include "engine/data/field_types.h"
#include "engine/scene/behaviour_loop.h"

namespace ember {
namespace {

// The margin covers the rounding of the sums: whenever the test in `DropEnded` would drop a particle, it runs.
constexpr double kRoundingMargin = 1e-9;

double TickDelta(bool unscaled) { return unscaled ? GameTime::RealDelta() : GameTime::Delta(); }

}  // namespace

/// Gives the resting emitters their turns in the ticks in which a particle of theirs ends, after the clips' turns.
class ParticleEmitter::Rests final : public Object {
 public:
  Rests() : _delta(GameTime::Delta()) { GameTime::During(TickPhase::Clips).Add(this, &Rests::Tick); }

  void Add(ParticleEmitter& emitter, std::int64_t due) {
    const Alarm alarm{due, emitter._rests, &emitter};
    _alarms.insert(std::ranges::upper_bound(_alarms, due, {}, &Alarm::due), alarm);
  }

 private:
  struct Alarm {
    std::int64_t due;
    std::uint32_t rest;
    Ref<ParticleEmitter> emitter;
  };

  void Tick() {
    // A new time scale makes every scaled rest count again from this tick, while it can still tell the old pace
    // from the new.
    const bool isRescaled = GameTime::Delta() != _delta;
    _delta = GameTime::Delta();
    // In the order in which they fall due: with the same time scale, the alarms after the last one due now are not
    // looked at. One that went stale in the meantime is dropped in its own tick, since a new rest has a new number.
    const auto looked =
        isRescaled ? _alarms.end() : std::ranges::upper_bound(_alarms, GameTime::Frame(), {}, &Alarm::due);
    std::vector<Ref<ParticleEmitter>> due = std::move(_dueBuffer);
    const auto kept = std::remove_if(_alarms.begin(), looked, [&](const Alarm& alarm) {
      ParticleEmitter* emitter = alarm.emitter.Get();
      if (!emitter || emitter->_rests != alarm.rest || !emitter->_isResting) return true;
      if (alarm.due > GameTime::Frame() && !(isRescaled && !emitter->unscaled)) return false;
      due.push_back(alarm.emitter);
      return true;
    });
    _alarms.erase(kept, looked);
    for (const Ref<ParticleEmitter>& ref : due) {
      ParticleEmitter* emitter = ref.Get();
      if (!emitter) continue;
      emitter->Wake();
      if (emitter->IsPlaying() && !emitter->RestUntilNextEnd()) emitter->SetWantsPhase(TickPhase::Clips, true);
    }
    due.clear();
    _dueBuffer = std::move(due);
  }

  float _delta;
  /// By the tick in which they are due.
  std::vector<Alarm> _alarms;
  /// Empty between ticks: the storage of the list of those due, for the next tick's.
  std::vector<Ref<ParticleEmitter>> _dueBuffer;
};

void ParticleEmitter::Describe(Fields& fields) {
  Drawable::Describe(fields);
  fields("duration", duration);
  fields("loop", loop);
  fields("autoplay", autoplay);
  fields("unscaled", unscaled);
  fields("rate", rate);
  fields("bursts", bursts);
  fields("space", space);
  fields("seed", seed);
  recipe.Describe(fields);
  fields.Action("Play", this, &ParticleEmitter::Play);
  fields.Action("Stop", this, &ParticleEmitter::Stop);
}

void ParticleEmitter::Play() {
  for (ParticleEmitter* emitter : GetNode().GetAllInChildren<ParticleEmitter>()) emitter->Begin();
}

void ParticleEmitter::Stop() {
  for (ParticleEmitter* emitter : GetNode().GetAllInChildren<ParticleEmitter>()) emitter->_isEmitting = false;
}

void ParticleEmitter::Clear() {
  for (ParticleEmitter* emitter : GetNode().GetAllInChildren<ParticleEmitter>()) {
    emitter->Wake();
    emitter->_births.clear();
  }
}

void ParticleEmitter::Rewind() {
  // Ends a rest first: its alarm then finds it awake and drops itself, since a rest's number is never used again.
  Wake();
  _births.clear();
  _isEmitting = false;
  _clock = 0;
  _elapsed = -1;
  _owed = 0;
  _firstEnd = std::numeric_limits<double>::infinity();
  _rest = {};
}

void ParticleEmitter::Begin() {
  if (_isEmitting && loop) return;
  Wake();
  _isEmitting = true;
  SetWantsPhase(TickPhase::Clips, true);
  _elapsed = -1;
  _owed = 0;
  _startFrame = GameTime::Frame();
}

void ParticleEmitter::OnEnable() {
  _startFrame = GameTime::Frame();
  if (autoplay) Begin();
}

void ParticleEmitter::OnDisable() {
  Wake();
  _isEmitting = false;
  _births.clear();
}

void ParticleEmitter::OnAnimate() {
  if (!IsPlaying()) {
    // Nothing moves until it begins again, which puts it back on the turns of the clips.
    SetWantsPhase(TickPhase::Clips, false);
    return;
  }
  const double delta = unscaled ? GameTime::RealDelta() : GameTime::Delta();
  if (delta == 0) return;
  _clock += delta;
  if (_isEmitting && _startFrame != GameTime::Frame()) Emit(delta);
  if (HasElapsed(_clock + kRoundingMargin, _firstEnd)) DropEnded();
  RestUntilNextEnd();
}

bool ParticleEmitter::RestUntilNextEnd() {
  if (_isEmitting || _births.empty()) return false;
  const double delta = TickDelta(unscaled);
  // A frozen clock ends nothing, however long it waits.
  if (delta == 0) return false;
  double clockAtEnd = _clock;
  const int ticks = TicksUntilNextEnd(delta, clockAtEnd);
  if (ticks == 1) return false;
  const std::int64_t counted = Service<BehaviourLoop>().LastRunOf(TickPhase::Clips);
  _rest.CountFrom(counted, delta);
  _restEnd = counted + ticks;
  _restPace = delta;
  _clockAtRestEnd = clockAtEnd;
  _isResting = true;
  ++_rests;
  Service<Rests>().Add(*this, counted + ticks);
  SetWantsPhase(TickPhase::Clips, false);
  return true;
}

int ParticleEmitter::TicksUntilNextEnd(double pace, double& clock) const {
  // As `SkippedTicks::TicksUntil`, keeping the sum at the tick that it finds.
  int ticks = 1;
  for (clock += pace; ticks < SkippedTicks::kLongestSkip && !HasElapsed(clock + kRoundingMargin, _firstEnd); ++ticks) {
    clock += pace;
  }
  return ticks;
}

void ParticleEmitter::Wake() {
  if (!_isResting) return;
  _isResting = false;
  const std::int64_t through = Service<BehaviourLoop>().LastRunOf(TickPhase::Clips);
  // Only the running tick can have a new time scale: the rests look again in the tick that brings one.
  const double running = TickDelta(unscaled);
  if (through == _restEnd && (through != GameTime::Frame() || running == _restPace)) {
    // Woken when its rest was to end, at the pace it began with: the ticks that it missed add up to the sum that found
    // that tick, and only in the last of them could a particle end.
    _clock = _clockAtRestEnd;
    if (HasElapsed(_clock + kRoundingMargin, _firstEnd)) DropEnded();
    return;
  }
  _rest.CountThrough(through, running, [this](double delta) {
    if (delta == 0) return;
    _clock += delta;
    if (HasElapsed(_clock + kRoundingMargin, _firstEnd)) DropEnded();
  });
}

double ParticleEmitter::ClockNow() const {
  // Between the ends of its particles only the clock moves, and drawing comes after the tick's rests are seen to.
  if (!_isResting) return _clock;
  return _rest.SumThrough(_clock, Service<BehaviourLoop>().LastRunOf(TickPhase::Clips));
}

void ParticleEmitter::DropEnded() {
  std::erase_if(_births,
                [this](const ParticleBirth& birth) { return HasElapsed(_clock - birth.time, birth.lifetime); });
  _firstEnd = std::numeric_limits<double>::infinity();
  for (const ParticleBirth& birth : _births) _firstEnd = std::min(_firstEnd, birth.time + birth.lifetime);
}

void ParticleEmitter::Emit(double delta) {
  const double since = _elapsed;
  if (since < 0) {
    // Only now, so that whoever set it going has had the rest of that tick to seed and place it.
    _random = RandomGenerator(seed ? static_cast<std::uint64_t>(*seed) : Random().NextBits());
    _lastOrigin = GetNode().Position();
  }
  _elapsed = std::max(since, 0.0) + delta;

  const double lap = std::max<double>(duration, kTickSeconds);
  double lapStart = loop ? std::floor(std::max(since, 0.0) / lap) * lap : 0;
  do {
    EmitBursts(lapStart, since, delta);
    lapStart += lap;
  } while (loop && HasElapsed(_elapsed, lapStart));

  const double overrun = loop ? 0 : std::clamp(_elapsed - duration, 0.0, delta);
  _owed = std::min<double>(_owed + std::max(rate, 0.0f) * (delta - overrun), kMostParticles);
  for (; rate > 0 && HasElapsed(_owed, 1); --_owed) GiveBirth(std::max(_owed - 1, 0.0) / rate + overrun, delta);

  if (space == ParticleSpace::World) _lastOrigin = GetNode().Position();
  _isEmitting = loop || !HasElapsed(_elapsed, duration);
}

void ParticleEmitter::EmitBursts(double lapStart, double since, double delta) {
  for (const Vec2& burst : bursts) {
    const double due = lapStart + burst.x;
    if (HasElapsed(since, due) || !HasElapsed(_elapsed, due)) continue;
    const int count = std::min<int>(RoundToInt(burst.y), kMostParticles);
    for (int i = 0; i < count; ++i) GiveBirth(std::max(_elapsed - due, 0.0), delta);
  }
}

void ParticleEmitter::GiveBirth(double age, double delta) {
  if (_births.size() >= kMostParticles) return;
  ParticleBirth birth{.time = _clock - age};
  birth.lifetime = recipe.lifetime.Draw(_random);
  birth.seed = _random.NextBits();
  birth.color = recipe.startColor.At(_random.Value());
  if (space == ParticleSpace::World) {
    birth.origin = Lerp(Vec2(GetNode().Position()), _lastOrigin, static_cast<float>(age / delta));
    birth.axes = glm::mat2(GetNode().WorldMatrix());
  }
  _births.push_back(birth);
  _firstEnd = std::min(_firstEnd, birth.time + birth.lifetime);
}

void ParticleEmitter::Draw(Painter& painter) const {
  if (!_births.empty() && !GetNode().Get<UiParticles>()) Paint(painter, 1);
}

void ParticleEmitter::Paint(Painter& painter, float alpha) const {
  if (space == ParticleSpace::World) painter.SetTransform(Mat4(1));
  recipe.Paint(painter, _births, ClockNow(), alpha);
}

void UiParticles::Paint(Painter& painter, const UiLook& look) const {
  const ParticleEmitter* emitter = GetNode().Get<ParticleEmitter>();
  if (!emitter) return;
  emitter->Paint(painter, look.alpha);
  painter.SetTransform(look.distortion * GetNode().WorldMatrix());
}

}  // namespace ember
