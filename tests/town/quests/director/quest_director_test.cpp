/*
 * Checks how the director turns a task into a stream and plays it, using small steps that write
 * into a shared journal. Play asks the async factories for their streams while the chain is being
 * built, and sync steps are applied only when the subscribed chain reaches them. The order of the
 * journal entries therefore shows both phases. The fixture registers its own factories, so the
 * results do not depend on the steps of the game. Start subscribes to a task and records how it
 * ended, while tests of building alone call Play directly.
 */
#include "town/quests/director/quest_director.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ecs/contexts/quests_context.h"
#include "engine/core/error.h"
#include "support/game/game_test.h"
#include "town/quests/actions/comment_action.h"
#include "town/quests/actions/quest_composite_action.h"
#include "town/quests/actions/timer_action.h"
#include "town/quests/director/composite_director_factory.h"
#include "town/quests/director/quest_action_factory.h"
#include "town/quests/quest_description.h"

namespace ember {
namespace {

/// A step that writes its name into the journal when it is done.
class Note final : public QuestPostActionDescription {
 public:
  // The kind belongs to the instance and not to the class, so the same step can be sent to the
  // sync factory, the async one, both or neither.
  explicit Note(std::string name, QuestActionType type = QuestActionType::Sync) : name(std::move(name)), type(type) {}

  std::string name;
  QuestActionType type;

  QuestActionType Type() const override { return type; }
};

using Journal = std::vector<std::string>;

class NoteApplier final : public SyncDirectoryFactory<Note> {
 public:
  explicit NoteApplier(Journal& journal) : _journal(journal) {}
  void Apply(const QuestPostActionDescription* description) const override {
    // The cast is to a reference, so a description of another class would throw instead of being
    // read as a Note.
    _journal.push_back(dynamic_cast<const Note&>(*description).name);
  }

 private:
  Journal& _journal;
};

/// Writes "+name" when its stream is made and "name" when it is subscribed, and lasts a second.
class NotePlayer final : public AsyncDirectorFactory<Note> {
 public:
  explicit NotePlayer(Journal& journal, std::string mark = "") : _journal(journal), _mark(std::move(mark)) {}
  Stream Create(QuestsEntity& /*task*/, const QuestPostActionDescription* description) const override {
    const std::string name = _mark + dynamic_cast<const Note&>(*description).name;
    _journal.push_back("+" + name);
    // The callback captures the journal itself and not this factory, so the stream does not depend
    // on the factory staying alive. The journal must outlive the stream.
    return Stream::Do([&journal = _journal, name] { journal.push_back(name); }).Then(Stream::Timer(1));
  }

 private:
  Journal& _journal;
  std::string _mark;
};

class Failing final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Async; }
};

class FailingPlayer final : public AsyncDirectorFactory<Failing> {
 public:
  Stream Create(QuestsEntity& /*task*/, const QuestPostActionDescription* /*description*/) const override {
    // The error is thrown inside the stream, so building the task succeeds and the failure arrives
    // at the subscriber when the step is reached.
    return Stream::Do([] { throw EngineError("the step broke"); });
  }
};

class Broken final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Async; }
};

class BrokenPlayer final : public AsyncDirectorFactory<Broken> {
 public:
  Stream Create(QuestsEntity& /*task*/, const QuestPostActionDescription* /*description*/) const override {
    // The error is thrown while the stream is being made, so it comes out of Play itself and no
    // chain exists to subscribe to.
    throw EngineError("Description is null (questPostActionDescription)");
  }
};

/// A step whose first pictures are brought in ahead: the ticks in which that was asked for are kept.
class Picture final : public QuestPostActionDescription {
 public:
  QuestActionType Type() const override { return QuestActionType::Async; }
};

class PicturePlayer final : public AsyncDirectorFactory<Picture> {
 public:
  PicturePlayer(Journal& journal, std::vector<std::int64_t>& foreseen) : _journal(journal), _foreseen(foreseen) {}
  Stream Create(QuestsEntity& /*task*/, const QuestPostActionDescription* /*description*/) const override {
    return Stream::Do([&journal = _journal] { journal.push_back("picture"); });
  }
  // Returns the work to be done ahead of the step. The director calls it again on each tick while
  // the preceding step plays, and the frame numbers kept here show exactly when.
  std::function<void()> Foreseer(const QuestPostActionDescription& /*description*/) const override {
    return [&foreseen = _foreseen] { foreseen.push_back(GameTime::Frame()); };
  }

 private:
  Journal& _journal;
  std::vector<std::int64_t>& _foreseen;
};

class Director : public GameTest {
 public:
  Director() {
    _actions = std::make_shared<QuestActionFactory>();
    auto& actions = *_actions;
    // The composite factory receives the registry itself, because it has to find the factories of
    // its children there, including those registered after it.
    actions.RegisterAsyncAction<QuestCompositeAction>(std::make_shared<CompositeDirectorFactory>(contexts(), actions));
    actions.RegisterAsyncAction<TimerAction>(std::make_shared<TimerActionFactory>(contexts()));
    actions.RegisterAsyncAction<Note>(std::make_shared<NotePlayer>(journal));
    actions.RegisterAsyncAction<Failing>(std::make_shared<FailingPlayer>());
    actions.RegisterAsyncAction<Broken>(std::make_shared<BrokenPlayer>());
    actions.RegisterAsyncAction<Picture>(std::make_shared<PicturePlayer>(journal, foreseen));
    // Note is registered under both kinds, and the two registrations stand side by side without
    // replacing each other.
    actions.RegisterSyncAction<Note>(std::make_shared<NoteApplier>(journal));
    actions.RegisterSyncAction<CommentAction>(std::make_shared<CommentActionDirectorFactory>());
    _director = std::make_unique<QuestDirector>(contexts(), _actions);
  }

  // Builds the least that the director needs: an entity with a description and a parent quest. The
  // counter gives each task its own id, so one test can play several.
  QuestsEntity& Task(QuestPostActions steps) {
    auto description = std::make_shared<QuestTaskDescription>();
    description->Id = "Ch01Task" + std::to_string(++_tasks);
    description->PostActions = std::move(steps);
    QuestsEntity& task = contexts().quests.CreateEntity();
    task.AddQuestTaskDescription(description);
    task.AddParentQuestId("Ch01Day1");
    return task;
  }

  /// Subscribes and tells how the play ended.
  struct Play {
    bool completed = false;
    bool failed = false;
    Disposable subscription;
  };
  std::shared_ptr<Play> Start(QuestsEntity& task) {
    // The callbacks share ownership of the record. A chain without waiting steps ends inside
    // Subscribe, before the handle is returned, and the flags must already have somewhere to go.
    auto play = std::make_shared<Play>();
    play->subscription =
        _director->Play(task).Subscribe(&contexts(), {.onError = [play](std::exception_ptr) { play->failed = true; },
                                                      .onComplete = [play] { play->completed = true; }});
    return play;
  }

  static std::shared_ptr<const QuestPostActionDescription> Sync(std::string name) {
    return std::make_shared<Note>(std::move(name));
  }
  static std::shared_ptr<const QuestPostActionDescription> Async(std::string name) {
    return std::make_shared<Note>(std::move(name), QuestActionType::Async);
  }
  static std::shared_ptr<const QuestPostActionDescription> Timer(int milliseconds) {
    auto timer = std::make_shared<TimerAction>();
    timer->duration = milliseconds;
    return timer;
  }
  static std::shared_ptr<const QuestPostActionDescription> Composite(QuestPostActions children, bool parallel) {
    auto composite = std::make_shared<QuestCompositeAction>();
    composite->Actions = std::move(children);
    composite->IsParallel = parallel;
    return composite;
  }

  QuestActionFactory& actions() { return *_actions; }
  const QuestDirector& director() const { return *_director; }

  // Declared before the registry and the director, and so destroyed after them, because the
  // factories keep references to both lists.
  Journal journal;
  std::vector<std::int64_t> foreseen;

 private:
  std::shared_ptr<QuestActionFactory> _actions;
  std::unique_ptr<QuestDirector> _director;
  int _tasks = 0;
};

TEST_F(Director, BuildsEveryStepAtOnceAndPlaysThemOneAfterTheOther) {
  const auto play = Start(Task({Sync("first"), Async("slow"), Sync("last")}));
  // The entry +slow comes first although the step is second: its stream is made while the task is
  // built, before first is applied. The step last is missing until the second that slow takes is
  // over.
  EXPECT_EQ(journal, (Journal{"+slow", "first", "slow"}));

  Wait(0.9);
  EXPECT_EQ(journal.size(), 3u);
  Wait(0.2);
  EXPECT_EQ(journal, (Journal{"+slow", "first", "slow", "last"}));
  EXPECT_TRUE(play->completed);
}

TEST_F(Director, BringsInWhatAStepShowsWhileTheStepBeforeItPlaysAndKeepsItsTime) {
  const std::int64_t start = GameTime::Frame();
  const auto play = Start(Task({Async("slow"), std::make_shared<Picture>(), Sync("last")}));
  // The first request falls in the very frame in which the preceding step starts.
  EXPECT_EQ(foreseen, (std::vector<std::int64_t>{start}));
  Tick(2);
  // Two ticks add two requests, one for each frame, so the work can be spread over the whole
  // length of the step before.
  EXPECT_EQ(foreseen, (std::vector<std::int64_t>{start, start + 1, start + 2}));

  // The step plays when the one before ends, as it would unforeseen, and nothing is asked for after that.
  Wait(0.9);
  // Being foreseen does not play the step. Until slow ends at 1 second, picture must not appear in
  // the journal.
  EXPECT_EQ(journal, (Journal{"+slow", "slow"}));
  Wait(0.2);
  EXPECT_EQ(journal, (Journal{"+slow", "slow", "picture", "last"}));
  EXPECT_TRUE(play->completed);
  // The count is taken after the step has played. Three more ticks must leave it unchanged, or the
  // foreseeing would run on for nothing.
  const std::size_t asked = foreseen.size();
  Tick(3);
  EXPECT_EQ(foreseen.size(), asked);

  // A first step has no step before it to be foreseen in.
  foreseen.clear();
  EXPECT_TRUE(Start(Task({std::make_shared<Picture>()}))->completed);
  EXPECT_TRUE(foreseen.empty());
}

TEST_F(Director, IsColdUntilSubscribed) {
  const Stream chain = director().Play(Task({Sync("only")}));
  Tick(3);
  // Building and ticking alone write nothing. Each subscription then plays the whole chain anew,
  // which gives two entries from one stream.
  EXPECT_TRUE(journal.empty());
  (void)chain.Subscribe(&contexts());
  (void)chain.Subscribe(&contexts());
  EXPECT_EQ(journal, (Journal{"only", "only"}));
}

TEST_F(Director, PlaysAStepOfBothKindsBothWaysAndOneOfNeitherNot) {
  // The cast value stands for both kinds at once. The async player writes +both and both, the sync
  // applier writes the other both, and the step of kind None leaves no entry.
  QuestsEntity& task = Task({std::make_shared<Note>("both", static_cast<QuestActionType>(6)),
                             std::make_shared<Note>("neither", QuestActionType::None)});
  const auto play = Start(task);
  Wait(1.1);
  EXPECT_EQ(journal, (Journal{"+both", "both", "both"}));
  EXPECT_TRUE(play->completed);
}

TEST_F(Director, PassesOverStepsThatNoFactoryServes) {
  auto comment = std::make_shared<CommentAction>();
  comment->value = "the baker waves";
  // The first step has no registration in this fixture, and the comment has a factory but leaves
  // no entry. Neither holds up or fails the chain, so after is reached at once.
  QuestsEntity& task = Task({std::make_shared<CancelFollowCameraAction>(), comment, Sync("after")});
  const auto play = Start(task);
  EXPECT_TRUE(play->completed);
  EXPECT_EQ(journal, (Journal{"after"}));

  // A task without steps completes at once too.
  EXPECT_TRUE(Start(Task({}))->completed);
}

TEST_F(Director, EndsTheChainAtTheFirstErrorAndThrowsForATaskItCannotBuild) {
  const auto play = Start(Task({Sync("before"), std::make_shared<Failing>(), Sync("after")}));
  EXPECT_TRUE(play->failed);
  EXPECT_FALSE(play->completed);
  // What ran before the error stays done, and the step behind it is never applied.
  EXPECT_EQ(journal, (Journal{"before"}));

  journal.clear();
  // This entity carries no task description, so Play throws straight away instead of returning a
  // stream that fails later.
  QuestsEntity& bare = contexts().quests.CreateEntity();
  EXPECT_THROW((void)director().Play(bare), EngineError);
  // A factory that refuses its step, even inside a composite, stops the task before anything plays.
  EXPECT_THROW((void)director().Play(Task({Sync("before"), Composite({std::make_shared<Broken>()}, true)})),
               EngineError);
  // The step before stood ahead of the broken composite, yet it left no entry: the whole task is
  // built first, and building never got as far as a chain to play.
  EXPECT_TRUE(journal.empty());
}

TEST_F(Director, RunsCompositesInParallelOrInTurnAndNested) {
  // A parallel composite lasts as long as its longest child, here 3 seconds. In turn the children
  // add up, here to 1 + 3 = 4 seconds, the nested composite counting as a single child. An empty
  // composite ends at once.
  const auto parallel = Start(Task({Composite({Timer(1000), Timer(3000)}, true)}));
  const auto inTurn = Start(Task({Composite({Timer(1000), Composite({Timer(3000)}, false)}, false)}));
  const auto empty = Start(Task({Composite({}, true)}));
  EXPECT_TRUE(empty->completed);

  // The clock stands at 2.95, 3.05, 3.95 and 4.05 at the four checks, which closes in on both ends
  // from either side.
  Wait(2.95);
  EXPECT_FALSE(parallel->completed);
  Wait(0.1);
  EXPECT_TRUE(parallel->completed);
  Wait(0.9);
  EXPECT_FALSE(inTurn->completed);
  Wait(0.1);
  EXPECT_TRUE(inTurn->completed);
}

TEST_F(Director, LetsTheLastRegistrationOfAClassWin) {
  actions().RegisterAsyncAction<Note>(std::make_shared<NotePlayer>(journal, "new "));
  const auto play = Start(Task({Async("step")}));
  // Only the marked entries appear, so the later factory replaces the earlier one and does not run
  // beside it.
  EXPECT_EQ(journal, (Journal{"+new step", "new step"}));
}

TEST_F(Director, StopsWhenTheSubscriptionIsDisposed) {
  const auto play = Start(Task({Async("slow"), Sync("never")}));
  // The entry slow was written on subscribing, before this call. Disposing cuts off the one-second
  // timer, so even after 2 seconds the next step has not run and no completion is reported.
  play->subscription.Dispose();
  Wait(2);
  EXPECT_EQ(journal, (Journal{"+slow", "slow"}));
  EXPECT_FALSE(play->completed);
}

}  // namespace
}  // namespace ember
