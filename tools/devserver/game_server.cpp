/*
 * Answers the game's calls from a set of accounts and spoils the answers where a fault says so.
 * Both kinds of call pass through Admit first, which records the request and looks up its fault. A
 * plain request then goes to the accounts, while a stream stays in Feed and sends what PushWhere
 * queues for it. One mutex guards this state and one condition variable wakes the handlers, which
 * give up the lock while they wait or write to a stream. The other devices have no thread: plain
 * requests and open streams move them along.
 */
#include "devserver/game_server.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <grpcpp/server_builder.h>

#include "devserver/accounts.h"
#include "devserver/loopback.h"
#include "protocol/pellandor.grpc.pb.h"

namespace ember::devserver {
namespace {

using protowire::WireMessage;
using Lock = std::unique_lock<std::mutex>;

/// What a device hears when another one logs in to its account.
constexpr char kAuthOtherDevices[] = "AuthOtherDevices";

/// A handler hears of a cancelled call only by asking.
constexpr std::chrono::milliseconds kCancelPoll{10};

grpc::Status Unavailable() { return {grpc::StatusCode::UNAVAILABLE, "Dropped on purpose"}; }

/// Unknown fields are written as they are, which is the one way to put arbitrary bytes where a message belongs.
void PutRawBody(WireMessage& reply, std::string_view bytes) {
  reply.GetReflection()->MutableUnknownFields(&reply)->AddLengthDelimited(WireMessage::kProfileFieldNumber,
                                                                          std::string(bytes));
}

/// Fills in the spoilt reply, which counts only if the status is a success.
grpc::Status Spoil(const Fault& fault, WireMessage& reply) {
  using protowire::ErrorMessage;
  switch (fault.kind) {
    case FaultKind::Garbage:
      PutRawBody(reply, kGarbage);
      return grpc::Status::OK;
    case FaultKind::Truncated:
      // A save node that announces sixteen bytes and brings two.
      PutRawBody(reply, {"\x22\x10\x0A\x00", 4});
      return grpc::Status::OK;
    case FaultKind::Refusal:
      reply.mutable_error()->set_type(fault.code != 0 ? static_cast<ErrorMessage::ErrorResponse_ErrorCode>(fault.code)
                                                      : ErrorMessage::server_inactive);
      return grpc::Status::OK;
    case FaultKind::Hollow:
      // Touching the error is enough to make it present, with its type left at the default.
      reply.mutable_error();
      return grpc::Status::OK;
    case FaultKind::ErrorStatus:
      return {fault.code != 0 ? static_cast<grpc::StatusCode>(fault.code) : grpc::StatusCode::INTERNAL,
              "Failed on purpose"};
    // Dropped ends here. Silence does not get this far, since Admit turns it into a drop or into
    // no fault at all.
    default:
      return Unavailable();
  }
}

using Clock = std::chrono::steady_clock;

/// A device that logs in to the accounts in use, for a while, as `GameServer::AddOtherDevice` asks.
struct OtherDevice {
  Clock::duration after;
  Clock::duration holdFor;
  // Empty until a stream opens. Then it holds the moment of the login, with `after` already added,
  // and `holdFor` counts from there.
  std::optional<Clock::time_point> start;
  std::vector<std::string> sessions;
  bool hasLoggedIn = false;
  bool hasLetGo = false;
};

// One open push stream. Commands wait in the outbox until the stream's own handler sends them, and
// an ending takes effect only once the outbox is empty.
struct PushStream {
  std::int64_t uid = 0;
  std::string session;
  std::deque<WireMessage> outbox;
  std::optional<grpc::Status> ending;
};

}  // namespace

std::string NameOf(const WireMessage& request) {
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  // ListFields goes by field number, so the name comes from the set field with the highest number.
  // If that field is no message, or nothing is set, the request counts as the opening of a stream.
  request.GetReflection()->ListFields(request, &fields);
  return !fields.empty() && fields.back()->message_type() ? fields.back()->name() : "stream";
}

class GameServer::Responder final : public protowire::CommonStream::Service {
 public:
  explicit Responder(const std::optional<std::string>& dataFolder) : accounts(dataFolder) {}

  grpc::Status GetAnswer(grpc::ServerContext* context, const WireMessage* request, WireMessage* reply) override {
    Lock lock(mutex);
    if (const std::optional<Fault> fault = Admit(*context, *request, lock)) {
      reply->set_collerationid(request->collerationid());
      return Spoil(*fault, *reply);
    }
    // Logins that are due come first, so that the answer is given with them already in place.
    MoveOtherDevices();
    *reply = accounts.Answer(*request);
    // Sessions that this very request has pushed out are told before the lock is given up.
    TellPushedOut();
    return grpc::Status::OK;
  }

  grpc::Status GetAnswerStream(grpc::ServerContext* context, const WireMessage* request,
                               grpc::ServerWriter<WireMessage>* writer) override {
    Lock lock(mutex);
    if (const std::optional<Fault> fault = Admit(*context, *request, lock)) {
      // Write can block on a slow client, and the other handlers need the lock meanwhile.
      lock.unlock();
      WireMessage spoilt;
      grpc::Status status = Spoil(*fault, spoilt);
      if (status.ok()) writer->Write(spoilt);
      return status;
    }
    const std::optional<std::int64_t> uid = accounts.UserOf(request->session_id());
    if (!uid) return {grpc::StatusCode::UNAUTHENTICATED, "Log in first"};

    for (OtherDevice& device : otherDevices) {
      if (!device.start) device.start = Clock::now() + device.after;
    }
    // A list keeps this entry where it is while other handlers add and remove theirs during the
    // waits in Feed, so the reference that Feed holds stays valid.
    const auto stream = streams.insert(streams.end(), {*uid, request->session_id()});
    accounts.StreamOpened(stream->session);
    grpc::Status status = Feed(*context, *stream, *writer, lock);
    accounts.StreamClosed(stream->session);
    streams.erase(stream);
    return status;
  }

  /// Returns the id that acknowledges the command. The caller holds the lock.
  std::int64_t PushWhere(const std::function<bool(const PushStream&)>& isAddressed, const std::string& command) {
    WireMessage message;
    // The ids begin at 1, and one is used up even when no stream is addressed.
    message.mutable_rpc_message()->set_id(++lastCommandId);
    message.mutable_rpc_message()->set_command(command);
    for (PushStream& stream : streams) {
      if (isAddressed(stream)) stream.outbox.push_back(message);
    }
    changed.notify_all();
    return message.rpc_message().id();
  }

  /// The caller holds the lock.
  void TellPushedOut() {
    for (const std::string& session : accounts.TakePushedOut()) {
      PushWhere([&session](const PushStream& stream) { return stream.session == session; }, kAuthOtherDevices);
    }
  }

  /// Lets the other devices log in and go when it is their time. The caller holds the lock.
  void MoveOtherDevices() {
    const Clock::time_point now = Clock::now();
    for (OtherDevice& device : otherDevices) {
      if (!device.start || now < *device.start) continue;
      if (!device.hasLoggedIn) {
        device.hasLoggedIn = true;
        std::set<std::int64_t> users;
        // A set, so that an account with two open streams is logged in to once.
        for (const PushStream& stream : streams) users.insert(stream.uid);
        for (const std::int64_t uid : users) device.sessions.push_back(accounts.LogInElsewhere(uid));
        TellPushedOut();
      }
      // With `after` 5 and `holdFor` 10, the login falls at 5 seconds and the release at 15. This
      // check does not depend on the pass that logged in, so one late pass can do both.
      if (!device.hasLetGo && now >= *device.start + device.holdFor) {
        device.hasLetGo = true;
        for (const std::string& session : device.sessions) accounts.LetGo(session);
      }
    }
  }

  void EndStreams(const grpc::Status& status) {
    const Lock lock(mutex);
    // Only streams that are open now get the ending; one that opens later is not affected.
    for (PushStream& stream : streams) stream.ending = status;
    changed.notify_all();
  }

  std::unique_ptr<grpc::Server> server;

  /// Guards all below.
  std::mutex mutex;
  std::condition_variable changed;
  Accounts accounts;
  FaultTable faults;
  std::deque<WireMessage> requests;
  std::list<PushStream> streams;
  std::vector<OtherDevice> otherDevices;
  std::int64_t lastCommandId = 0;

 private:
  /// Records the request, keeps silent for as long as it must, and returns the fault that is still to act.
  std::optional<Fault> Admit(grpc::ServerContext& context, const WireMessage& request, Lock& lock) {
    // Recorded before the faults are consulted, so TakeRequests reports struck requests too.
    Remember(requests, request);
    const std::optional<Fault> fault = faults.Take(NameOf(request));
    if (!fault || fault->kind != FaultKind::Silence) return fault;
    // The wait below gives up the lock, and a changed count is how it learns of a Clear. The
    // request is then answered as if no fault had struck, while a cancelled one ends as dropped.
    const int timesCleared = faults.TimesCleared();
    if (Await(context, lock, [&] { return faults.TimesCleared() != timesCleared; })) return std::nullopt;
    return Fault{FaultKind::Dropped};
  }

  grpc::Status Feed(grpc::ServerContext& context, PushStream& stream, grpc::ServerWriter<WireMessage>& writer,
                    Lock& lock) {
    // The condition runs at each wake-up and poll, so the other devices log in and let go on time
    // without any request, as long as a stream is open.
    while (Await(context, lock, [&] {
      MoveOtherDevices();
      return !stream.outbox.empty() || stream.ending;
    })) {
      // An empty outbox means that the ending woke us. Commands queued before it have been sent by
      // now.
      if (stream.outbox.empty()) return *stream.ending;
      const std::vector<WireMessage> messages = TakeAll(stream.outbox);
      // The batch has left the outbox, so others can queue new commands during the writes. The
      // next Await finds them at once.
      lock.unlock();
      for (const WireMessage& message : messages) writer.Write(message);
      lock.lock();
    }
    return grpc::Status::CANCELLED;
  }

  /// Returns false when the call is cancelled first.
  bool Await(grpc::ServerContext& context, Lock& lock, const std::function<bool()>& condition) {
    // The lock is free during the wait and held whenever the condition runs. The condition counts
    // before the cancellation: a cancelled call whose condition holds still gets true.
    while (!changed.wait_for(lock, kCancelPoll, condition)) {
      if (context.IsCancelled()) return false;
    }
    return true;
  }
};

GameServer::GameServer(int port, const std::optional<std::string>& dataFolder)
    : _responder(std::make_unique<Responder>(dataFolder)) {
  const std::string address = fmt::format("{}:{}", kLoopback, port);
  grpc::ServerBuilder builder;
  // The library's default would let a second server share a port that is taken.
  builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
  // The builder keeps this pointer, and BuildAndStart stores the port in use there, which is how a
  // wanted port of 0 becomes a real one.
  builder.AddListeningPort(address, grpc::InsecureServerCredentials(), &_port);
  builder.RegisterService(_responder.get());
  _responder->server = builder.BuildAndStart();
  if (!_responder->server) throw std::runtime_error("Cannot listen on " + address);
}

GameServer::~GameServer() {
  // A deadline in the past cancels the open calls instead of waiting for them. Handlers that sit
  // in Await notice at their next poll.
  _responder->server->Shutdown(gpr_inf_past(GPR_CLOCK_MONOTONIC));
  // The server calls into the responder, so it has to be gone before the responder's other members
  // are destroyed.
  _responder->server.reset();
  // The handlers have ended by now. Taking their lock says so in a way that ThreadSanitizer can see.
  const Lock lock(_responder->mutex);
}

std::string GameServer::SettingsFile() const {
  return fmt::format(R"({{"host_tcp":"{}","port_tcp":{}}})", kLoopback, _port);
}

void GameServer::SetFault(std::string pattern, Fault fault) {
  const Lock lock(_responder->mutex);
  _responder->faults.Add(std::move(pattern), fault);
}

void GameServer::ClearFaults() {
  const Lock lock(_responder->mutex);
  _responder->faults.Clear();
  // Wakes the silenced handlers now rather than at their next poll.
  _responder->changed.notify_all();
}

std::vector<WireMessage> GameServer::TakeRequests() {
  const Lock lock(_responder->mutex);
  return TakeAll(_responder->requests);
}

protowire::ProfileMessage GameServer::Profile(std::int64_t uid) {
  const Lock lock(_responder->mutex);
  return _responder->accounts.Stored(uid).profile();
}

void GameServer::SetProfile(const protowire::ProfileMessage& profile) {
  const Lock lock(_responder->mutex);
  _responder->accounts.SetProfile(profile);
}

int GameServer::OpenStreams() const {
  const Lock lock(_responder->mutex);
  return static_cast<int>(_responder->streams.size());
}

std::int64_t GameServer::Push(std::int64_t uid, const std::string& command) {
  const Lock lock(_responder->mutex);
  return _responder->PushWhere([uid](const PushStream& stream) { return stream.uid == uid; }, command);
}

void GameServer::AddOtherDevice(double after, double holdFor) {
  const auto seconds = [](double amount) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(amount));
  };
  const Lock lock(_responder->mutex);
  // The start stays empty here, so a device added while streams are open waits for the next one to
  // open.
  _responder->otherDevices.push_back({seconds(after), seconds(holdFor)});
}

// Ends the streams with success, where DropStreams reports them as unavailable. Either way the
// queued commands go out first.
void GameServer::CloseStreams() { _responder->EndStreams(grpc::Status::OK); }
void GameServer::DropStreams() { _responder->EndStreams(Unavailable()); }

}  // namespace ember::devserver
