/// The registry of the story's steps: for each class of step, the factory that plays it. A step is looked up by its
/// own class, never by a base class.
///
/// An asynchronous factory turns a step into a stream that completes when the step is over; a synchronous one does
/// the step's work in one call. Factories keep no state of a play: whatever a play needs is taken when `Create` runs
/// or when the stream is subscribed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/streams/stream.h"
#include "town/quests/actions/quest_post_action_description.h"

namespace ember {

class QuestsEntity;

[[noreturn]] void ThrowWrongDescription(const std::string& expected);

/// Waits some seconds of game time; none at all for a time that is not positive.
inline Stream Delay(float seconds) { return seconds > 0 ? Stream::Timer(seconds) : Stream(); }

/// The step as the class that a factory serves. Throws `EngineError` for another class or none, as a factory does
/// with a step that was given to it by mistake.
template <class T>
const T& DescriptionAs(const QuestPostActionDescription* description) {
  const auto* typed = dynamic_cast<const T*>(description);
  if (!typed) ThrowWrongDescription(TypeName<T>());
  return *typed;
}

class IAsyncDirectorFactory {
 public:
  virtual ~IAsyncDirectorFactory() = default;

  /// Runs while the director builds a task's chain, so it may check the step and throw. `questsEntity` is the task
  /// being played. Nothing that the step shows may happen before the stream is subscribed.
  virtual Stream Create(QuestsEntity& questsEntity,
                        const QuestPostActionDescription* questPostActionDescription) const = 0;
  /// What brings in ahead the pictures that the step shows first, called in each tick of the step before it, or
  /// nothing, as for most steps. It must not change what plays.
  virtual std::function<void()> Foreseer(const QuestPostActionDescription& /*questPostActionDescription*/) const {
    return {};
  }
};

/// A factory that serves the steps of class `T`.
template <class T>
class AsyncDirectorFactory : public IAsyncDirectorFactory {
 public:
  using Description = T;
};

class ISyncDirectoryFactory {
 public:
  virtual ~ISyncDirectoryFactory() = default;

  virtual void Apply(const QuestPostActionDescription* questPostActionDescription) const = 0;
};

template <class T>
class SyncDirectoryFactory : public ISyncDirectoryFactory {
 public:
  using Description = T;
};

class QuestActionFactory final : public std::enable_shared_from_this<QuestActionFactory> {
 public:
  /// A second factory for the same class replaces the first.
  template <class T>
  void RegisterAsyncAction(std::shared_ptr<const AsyncDirectorFactory<T>> action) {
    Add(typeid(T), std::shared_ptr<const IAsyncDirectorFactory>(std::move(action)));
  }
  template <class T>
  void RegisterSyncAction(std::shared_ptr<const SyncDirectoryFactory<T>> action) {
    Add(typeid(T), std::shared_ptr<const ISyncDirectoryFactory>(std::move(action)));
  }

  /// The step's stream, made at once by its factory, which may throw. Without a factory the stream completes at once.
  Stream ReconstuctAsync(QuestsEntity& questsEntity, const QuestPostActionDescription& postActionDescription) const;
  /// Does the step now. Without a factory it does nothing.
  void ApplySync(const QuestPostActionDescription& postActionDescription) const;
  /// A stream that applies the step when it is subscribed; it keeps the registry alive. A step of the task itself is
  /// announced as it plays; one inside a composite is not.
  Stream SyncStep(std::shared_ptr<const QuestPostActionDescription> postActionDescription, bool announces = true) const;

  /// The step's `IAsyncDirectorFactory::Foreseer`, or nothing.
  std::function<void()> ForeseerOf(const QuestPostActionDescription& postActionDescription) const;

  /// Whether a factory of that kind serves the class.
  bool IsRegistered(const std::type_info& type, QuestActionType kind) const;

  /// The streams that play one step: its asynchronous part first, then its synchronous part, or neither.
  void AppendSteps(QuestsEntity& questsEntity, const std::shared_ptr<const QuestPostActionDescription>& description,
                   std::vector<Stream>& steps, bool announces = true) const;

 private:
  template <class Factory>
  using Factories = std::map<std::type_index, std::shared_ptr<const Factory>>;

  void Add(const std::type_info& type, std::shared_ptr<const IAsyncDirectorFactory> action);
  void Add(const std::type_info& type, std::shared_ptr<const ISyncDirectoryFactory> action);

  Factories<IAsyncDirectorFactory> _actions;
  Factories<ISyncDirectoryFactory> _syncActions;
};

}  // namespace ember
