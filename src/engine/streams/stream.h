/// Work that happens over time, as a value that can be chained: it ticks any number of times and then completes or
/// fails. Ticks carry nothing; data travels by `Event`.
///
/// A stream is cold: nothing happens before `Subscribe`, and everything happens anew for each subscriber. It may
/// complete inside `Subscribe`, and may be disposed from inside its own handlers. What a source or a condition throws
/// becomes the stream's error.
///
///     Stream::Timer(0.5f).Then(Stream::Do([this] { Open(); })).Subscribe(this, {.onComplete = [this] { Done(); }});
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/game_time.h"
#include "engine/streams/observer.h"

namespace ember {

class [[nodiscard]] Stream final {
 public:
  /// Completes at once.
  Stream();

  /// `source` runs for each subscriber.
  static Stream Create(std::function<void(const Observer&)> source);
  static Stream Never();
  /// Runs `action` and completes.
  static Stream Do(std::function<void()> action);
  /// Makes the stream only when it is subscribed.
  static Stream Defer(std::function<Stream()> make);

  /// Ticks in that phase of every tick, beginning with the next time it comes.
  static Stream EveryTick(TickPhase phase);
  /// Ticks once after some game time, rounded up to whole ticks, and completes.
  static Stream Timer(float seconds);
  /// Ticks after each period of game time, for ever.
  static Stream Interval(float seconds);

  /// One after the other.
  static Stream Concat(std::vector<Stream> streams);
  /// All at once; completes with the last.
  static Stream Merge(std::vector<Stream> streams);
  /// All at once; the first that ticks or ends goes on, and the others are disposed.
  static Stream Race(std::vector<Stream> streams);

  Stream Then(Stream next) const { return Concat({*this, std::move(next)}); }
  Stream Repeat(int times) const;
  /// A round that takes no time is followed by the next one a tick later.
  Stream RepeatForever() const;
  /// Completes at the first tick for which the condition does not hold.
  Stream TakeWhile(std::function<bool()> condition) const;
  /// Completes after its first tick.
  Stream First() const;
  /// Runs `cleanUp` when the subscription has ended in any way, after the subscriber was told.
  Stream Finally(std::function<void()> cleanUp) const;

  /// The subscription ends with `owner` at the latest.
  Disposable Subscribe(Object* owner, StreamHandlers handlers = {}) const;

 private:
  using Source = std::function<void(const Observer&)>;

  explicit Stream(Source source) : _source(std::make_shared<const Source>(std::move(source))) {}

  std::shared_ptr<const Source> _source;
};

}  // namespace ember
