/// Class-wide state that belongs to one run of the game. It is made on first use and destroyed with the engine, latest
/// first, so a second engine in the same process starts as clean as a new process. Main thread only.
///
///     static inline RunLocal<Event<BasePopup&>> Opened;  // Opened->Raise(popup);
///     static inline RunLocal<int> Countdown{3};          // --*Countdown;
///     Service<SceneManager>().Load("Start");
#pragma once

#include <functional>
#include <utility>

namespace ember {

/// Has `cleanUp` called when the run ends.
void AtEndOfRun(std::function<void()> cleanUp);

/// Destroys every run-local value, also those that are made while doing so. Called by the engine.
void EndRun();

template <class T>
class RunLocal final {
 public:
  RunLocal() : _make([] { return new T(); }) {}
  explicit RunLocal(T initial) : _make([initial = std::move(initial)] { return new T(initial); }) {}
  RunLocal(const RunLocal&) = delete;
  RunLocal& operator=(const RunLocal&) = delete;

  T& operator*() {
    if (!_value) [[unlikely]]
      Make();
    return *_value;
  }
  T* operator->() { return &**this; }

 private:
  void Make() {
    _value = _make();
    AtEndOfRun([this] { delete std::exchange(_value, nullptr); });
  }

  std::function<T*()> _make;
  T* _value = nullptr;
};

/// The run's one instance of `T`.
template <class T>
T& Service() {
  static RunLocal<T> instance;
  return *instance;
}

}  // namespace ember
