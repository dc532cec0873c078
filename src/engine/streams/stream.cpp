/*
 * Builds streams from functions that run anew for each Subscribe; until then nothing happens. An
 * operator wraps its source in another stream and subscribes to it with the outer observer's
 * Owner, so ending the outer subscription ends the inner ones. Its handlers come from Relay, with
 * those replaced that it treats differently. State made inside the source function belongs to one
 * subscription, so a stream can be subscribed to many times.
 */
#include "engine/streams/stream.h"

#include <optional>
#include <utility>

namespace ember {
namespace {

/// Subscribes one stream after another. It loops rather than recurses over those that complete at once.
class Chain final : public std::enable_shared_from_this<Chain> {
 public:
  /// Gives the stream at an index, or nothing after the last.
  using Links = std::function<std::optional<Stream>(int index)>;

  static Stream Of(Links links) {
    // Nobody else holds the Chain: after this call it lives through the completion handler of the
    // stream that is running. The links are copied with it, so state inside them starts fresh for
    // each subscription.
    return Stream::Create([links](const Observer& observer) { std::make_shared<Chain>(observer, links)->Advance(); });
  }

  Chain(Observer observer, Links links) : _observer(std::move(observer)), _links(std::move(links)) {}

 private:
  void Advance() {
    _isDue = true;
    // A stream that completes while it is being subscribed comes back here from inside the loop
    // below. It leaves `_isDue` set and returns, and the loop takes the next one. A thousand such
    // streams thus need no deeper stack than one.
    if (_isAdvancing) return;
    _isAdvancing = true;
    while (std::exchange(_isDue, false) && !_observer.IsClosed()) SubscribeNext();
    _isAdvancing = false;
  }

  void SubscribeNext() {
    const std::optional<Stream> next = _links(_index++);
    if (!next) return _observer.Complete();
    StreamHandlers handlers = _observer.Relay();
    // The completion of one link moves the chain on instead of ending it. Errors are still relayed
    // and end the whole chain.
    handlers.onComplete = [self = shared_from_this()] { self->Advance(); };
    next->Subscribe(_observer.Owner(), std::move(handlers));
  }

  Observer _observer;
  Links _links;
  int _index = 0;
  bool _isDue = false;
  bool _isAdvancing = false;
};

/// Knows who is in a race and who has won it.
class Racers final {
 public:
  void Enter(Disposable racer) {
    _racers.push_back(std::move(racer));
    // An earlier racer may have won while this one was subscribing, before its handle was known
    // here.
    if (_winner) DropLosers();
  }

  bool IsDecided() const { return _winner.has_value(); }

  /// Whether `racer` is, or hereby becomes, the winner.
  bool Claim(std::size_t racer) {
    // The first signal of any kind decides, a completion or an error too. The losers are ended
    // before the winner's handler runs.
    if (!_winner) {
      _winner = racer;
      DropLosers();
    }
    return _winner == racer;
  }

 private:
  void DropLosers() const {
    for (std::size_t racer = 0; racer < _racers.size(); ++racer) {
      if (racer != _winner) _racers[racer].Dispose();
    }
  }

  std::vector<Disposable> _racers;
  std::optional<std::size_t> _winner;
};

}  // namespace

Stream::Stream() : Stream([](const Observer& observer) { observer.Complete(); }) {}

Stream Stream::Create(std::function<void(const Observer&)> source) { return Stream(std::move(source)); }

Stream Stream::Never() {
  return Create([](const Observer&) {});
}

// Completes without a Next. If the action throws, Subscribe turns that into a failure of the
// stream.
Stream Stream::Do(std::function<void()> action) {
  return Create([action = std::move(action)](const Observer& observer) {
    action();
    observer.Complete();
  });
}

Stream Stream::Defer(std::function<Stream()> make) {
  return Create(
      [make = std::move(make)](const Observer& observer) { make().Subscribe(observer.Owner(), observer.Relay()); });
}

Stream Stream::EveryTick(TickPhase phase) {
  return Create([phase](const Observer& observer) {
    GameTime::During(phase).Add(observer.Owner(), [observer] { observer.Next(); });
  });
}

Stream Stream::Timer(float seconds) { return Interval(seconds).First(); }

Stream Stream::Interval(float seconds) {
  return Create([seconds](const Observer& observer) {
    auto countTick = [observer, seconds, began = GameTime::Frame(), waited = 0.0]() mutable {
      // A tick in the frame of the subscription does not count, since its delta covers time before
      // the wait began.
      if (GameTime::Frame() == began) return;
      waited += GameTime::Delta();
      if (!HasElapsed(waited, seconds)) return;
      // The excess is dropped, not carried over. With 1 second and ticks of 0.4, it fires after
      // 1.2 and again after 2.4.
      waited = 0;
      observer.Next();
    };
    GameTime::During(TickPhase::Update).Add(observer.Owner(), std::move(countTick));
  });
}

Stream Stream::Concat(std::vector<Stream> streams) {
  return Chain::Of([streams = std::move(streams)](int index) {
    return index < std::ssize(streams) ? std::optional(streams[index]) : std::nullopt;
  });
}

Stream Stream::Merge(std::vector<Stream> streams) {
  if (streams.empty()) return {};
  return Create([streams = std::move(streams)](const Observer& observer) {
    StreamHandlers handlers = observer.Relay();
    // The handlers are copied for each stream, so the count is shared through a pointer. An error
    // in one stream fails the observer and so ends the others.
    handlers.onComplete = [observer, running = std::make_shared<std::size_t>(streams.size())] {
      if (--*running == 0) observer.Complete();
    };
    for (const Stream& stream : streams) stream.Subscribe(observer.Owner(), handlers);
  });
}

Stream Stream::Race(std::vector<Stream> streams) {
  if (streams.empty()) return {};
  return Create([streams = std::move(streams)](const Observer& observer) {
    const auto racers = std::make_shared<Racers>();
    // Once a stream has won while being subscribed, those after it are never started: in a race of
    // Do and Timer, in this order, the timer does not begin.
    for (std::size_t racer = 0; racer < streams.size() && !racers->IsDecided(); ++racer) {
      const auto ifWinning = [racers, racer](auto handler) {
        return [racers, racer, handler](auto... arguments) {
          if (racers->Claim(racer)) handler(arguments...);
        };
      };
      const StreamHandlers relay = observer.Relay();
      const StreamHandlers handlers{ifWinning(relay.onNext), ifWinning(relay.onError), ifWinning(relay.onComplete)};
      racers->Enter(streams[racer].Subscribe(observer.Owner(), handlers));
    }
  });
}

Stream Stream::Repeat(int times) const {
  // With 0 or fewer times, the first index already gives nothing and the stream completes at once.
  return Chain::Of([*this, times](int index) { return index < times ? std::optional(*this) : std::nullopt; });
}

Stream Stream::RepeatForever() const {
  return Chain::Of([*this, lastRound = std::int64_t{-1}](int) mutable {
    // Keeps a stream that completes at once from looping forever within one frame. Say it starts
    // in frame 10 and is done: the next call finds 10 again and gives a wait instead. In frame 11
    // the wait ends, `lastRound` is -1, and the stream starts again.
    if (std::exchange(lastRound, GameTime::Frame()) != GameTime::Frame()) return *this;
    lastRound = -1;
    // The condition is false at the timer's only Next, so the wait completes without passing a
    // signal on.
    return Timer(0).TakeWhile([] { return false; });
  });
}

Stream Stream::TakeWhile(std::function<bool()> condition) const {
  return Create([*this, condition = std::move(condition)](const Observer& observer) {
    StreamHandlers handlers = observer.Relay();
    handlers.onNext = [observer, condition] {
      // Caught here so that a throwing condition fails this stream. Left to the source's observer,
      // the error would just be logged and the stream would go on.
      try {
        condition() ? observer.Next() : observer.Complete();
      } catch (...) {
        observer.Fail(std::current_exception());
      }
    };
    Subscribe(observer.Owner(), std::move(handlers));
  });
}

Stream Stream::First() const {
  return Create([*this](const Observer& observer) {
    StreamHandlers handlers = observer.Relay();
    handlers.onNext = [observer] {
      // Next must come first, since a completed observer ignores it. A source that completes
      // without a signal completes this stream too.
      observer.Next();
      observer.Complete();
    };
    Subscribe(observer.Owner(), std::move(handlers));
  });
}

Stream Stream::Finally(std::function<void()> cleanUp) const {
  return Create([*this, cleanUp = std::move(cleanUp)](const Observer& observer) {
    // Registered on the outer observer before the source starts, so it also runs when the
    // subscription is disposed of.
    observer.Finally(cleanUp);
    Subscribe(observer.Owner(), observer.Relay());
  });
}

Disposable Stream::Subscribe(Object* owner, StreamHandlers handlers) const {
  const Observer observer(std::move(handlers));
  // Tied to the owner before the source runs. If the observer is closed by the time of the check
  // below, the source is not called.
  owner->AddDependent(observer.Subscription());
  // A copy, because the source may drop the stream that it belongs to.
  const std::shared_ptr<const Source> source = _source;
  try {
    if (!observer.IsClosed()) (*source)(observer);
  } catch (...) {
    // An error while starting goes to the subscriber, not to the caller. If the source had
    // completed before it threw, the observer is closed and ignores it.
    observer.Fail(std::current_exception());
  }
  return Disposable(observer.Subscription());
}

}  // namespace ember
