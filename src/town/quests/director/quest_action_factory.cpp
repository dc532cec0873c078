/*
 * Finds the factory for a step by the class of the object itself and either wraps its stream in
 * log messages or runs it in one call. Asynchronous and synchronous factories live in two separate
 * maps, so one class may have an entry in each. `AppendSteps` is where both meet: it builds
 * asynchronous streams at once but puts synchronous work off until the subscription.
 */
#include "town/quests/director/quest_action_factory.h"

#include "engine/core/error.h"
#include "engine/core/type_name.h"
#include "foundation/log.h"
#include "town/quests/quest_helper.h"

namespace ember {

void ThrowWrongDescription(const std::string& expected) {
  throw EngineError("Description is null (questPostActionDescription): a " + expected + " was expected");
}

void QuestActionFactory::Add(const std::type_info& type, std::shared_ptr<const IAsyncDirectorFactory> action) {
  if (_actions.contains(type)) {
    Log::MessageWarningFormat("Async Type has already registered: {0} but we will override it", TypeName(type));
  }
  // Assigning through the index replaces an earlier factory, where `emplace` would keep it.
  _actions[type] = std::move(action);
}

void QuestActionFactory::Add(const std::type_info& type, std::shared_ptr<const ISyncDirectoryFactory> action) {
  if (_syncActions.contains(type)) {
    Log::MessageWarningFormat("Sync Type has already registered: {0} but we will override it", TypeName(type));
  }
  _syncActions[type] = std::move(action);
}

bool QuestActionFactory::IsRegistered(const std::type_info& type, QuestActionType kind) const {
  if (kind == QuestActionType::Async) return _actions.contains(type);
  // A kind that is neither of the two gives false.
  return kind == QuestActionType::Sync && _syncActions.contains(type);
}

Stream QuestActionFactory::ReconstuctAsync(QuestsEntity& questsEntity,
                                           const QuestPostActionDescription& postActionDescription) const {
  // `typeid` on a reference gives the object's real class, so a subclass of a registered step is
  // not found.
  const auto found = _actions.find(typeid(postActionDescription));
  if (found == _actions.end()) {
    Log::MessageErrorFormat("Action for type: {0} is not registered", TypeName(typeid(postActionDescription)));
    return {};
  }
  // The factory runs now, so what it throws leaves this method before anything is logged as
  // started. The name is taken now too, so the log steps need not hold the description.
  const Stream action = found->second->Create(questsEntity, &postActionDescription);
  const std::string name = postActionDescription.ToString();
  return Stream::Do([name] { Log::MessageFormat("Start: {0}", name); }).Then(action).Then(Stream::Do([name] {
    Log::MessageFormat("Finish: {0}", name);
  }));
}

std::function<void()> QuestActionFactory::ForeseerOf(const QuestPostActionDescription& postActionDescription) const {
  const auto found = _actions.find(typeid(postActionDescription));
  // A step with no asynchronous factory gives an empty function, so test the result before calling
  // it.
  return found == _actions.end() ? nullptr : found->second->Foreseer(postActionDescription);
}

void QuestActionFactory::ApplySync(const QuestPostActionDescription& postActionDescription) const {
  const auto found = _syncActions.find(typeid(postActionDescription));
  if (found == _syncActions.end()) {
    Log::MessageErrorFormat("No registered type for: {0}", TypeName(typeid(postActionDescription)));
    return;
  }
  found->second->Apply(&postActionDescription);
  Log::MessageFormat("Finish: {0}", postActionDescription.ToString());
}

Stream QuestActionFactory::SyncStep(std::shared_ptr<const QuestPostActionDescription> postActionDescription,
                                    bool announces) const {
  // The stream shares ownership of the registry and the description, so both live until it plays.
  // `shared_from_this` needs the registry to be held by a `shared_ptr`; on a plain object it
  // throws.
  return Stream::Do([registry = shared_from_this(), description = std::move(postActionDescription), announces] {
    if (announces) Log::Message("Play: " + description->ToString());
    registry->ApplySync(*description);
  });
}

void QuestActionFactory::AppendSteps(QuestsEntity& questsEntity,
                                     const std::shared_ptr<const QuestPostActionDescription>& description,
                                     std::vector<Stream>& steps, bool announces) const {
  if (!description) throw EngineError("A step of the task is empty");
  // The order of these two lines is the order of play when the streams are concatenated. A step
  // that is neither kind leaves the list as it was.
  if (QuestHelper::IsAsync(*description)) steps.push_back(ReconstuctAsync(questsEntity, *description));
  if (QuestHelper::IsSync(*description)) steps.push_back(SyncStep(description, announces));
}

}  // namespace ember
