#include "protocol/transport/rpc_channel.h"

#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <grpcpp/alarm.h>
#include <grpcpp/create_channel.h>
#include <pthread.h>

#include "protocol/pellandor.grpc.pb.h"

namespace ember {
namespace {

using CommonStreamClient = protowire::CommonStream::Stub;
using protowire::WireMessage;

std::string Describe(const grpc::Status& status) {
  return fmt::format("status {}: {}", static_cast<int>(status.error_code()), status.error_message());
}

/// A call of any kind. It has at least one step under way in the completion queue, each tagged with a `Step` of its
/// own.
class Operation {
 public:
  struct Step {
    Operation* operation;
    int kind;
  };

  virtual ~Operation() = default;

  virtual void Start(CommonStreamClient& client, grpc::CompletionQueue& completions) = 0;
  /// A step has ended. Returns whether any is still under way.
  virtual bool Continue(int kind, bool hasSucceeded) = 0;
  /// Only streams that go both ways write.
  virtual void Write(std::shared_ptr<const WireMessage> /*message*/) {}
  void Cancel() { _context.TryCancel(); }

  RpcChannel::StreamId id = 0;

 protected:
  grpc::ClientContext _context;
};

class UnaryCall final : public Operation {
 public:
  UnaryCall(std::shared_ptr<const WireMessage> request, RpcChannel::CallHandlers handlers)
      : _request(std::move(request)), _handlers(std::move(handlers)) {}

  void Start(CommonStreamClient& client, grpc::CompletionQueue& completions) override {
    _reader = client.AsyncGetAnswer(&_context, *_request, &completions);
    _reader->Finish(&_reply, &_status, &_finish);
  }

  bool Continue(int /*kind*/, bool hasSucceeded) override {
    if (!_status.ok()) {
      _handlers.onFailure(Describe(_status));
    } else if (!hasSucceeded) {
      _handlers.onFailure("simple answer is null");
    } else {
      _handlers.onReply(std::move(_reply));
    }
    return false;
  }

 private:
  std::shared_ptr<const WireMessage> _request;
  RpcChannel::CallHandlers _handlers;
  std::unique_ptr<grpc::ClientAsyncResponseReader<WireMessage>> _reader;
  WireMessage _reply;
  grpc::Status _status;
  Step _finish{this, 0};
};

/// The steps of a stream, as the kinds of its tags.
enum StreamStep { kOpened, kRead, kWritten, kFinished };

/// What both kinds of stream share: their handlers, the message being read, and how the end is told.
class StreamCall : public Operation {
 protected:
  explicit StreamCall(RpcChannel::StreamHandlers handlers) : _handlers(std::move(handlers)) {}

  /// Hands the message just read to the handlers.
  void Deliver() { _handlers.onMessage(std::exchange(_message, {})); }

  /// The last step: tells the handlers how the stream ended. Nothing is under way after it.
  bool ReportEnd() {
    if (_status.ok()) {
      _handlers.onClosed();
    } else {
      _handlers.onFailure(Describe(_status));
    }
    return false;
  }

  RpcChannel::StreamHandlers _handlers;
  WireMessage _message;
  grpc::Status _status;
  Step _opened{this, kOpened};
  Step _read{this, kRead};
  Step _finished{this, kFinished};
};

/// What the server pushes: opened, read message by message, finished.
class PushStreamCall final : public StreamCall {
 public:
  PushStreamCall(std::shared_ptr<const WireMessage> request, RpcChannel::StreamHandlers handlers)
      : StreamCall(std::move(handlers)), _request(std::move(request)) {}

  void Start(CommonStreamClient& client, grpc::CompletionQueue& completions) override {
    _reader = client.AsyncGetAnswerStream(&_context, *_request, &completions, &_opened);
  }

  bool Continue(int kind, bool hasSucceeded) override {
    if (kind == kFinished) return ReportEnd();
    if (kind == kRead && hasSucceeded) Deliver();
    if (hasSucceeded) {
      _reader->Read(&_message, &_read);
    } else {
      _reader->Finish(&_status, &_finished);
    }
    return true;
  }

 private:
  std::shared_ptr<const WireMessage> _request;
  std::unique_ptr<grpc::ClientAsyncReader<WireMessage>> _reader;
};

/// A stream both ways. It reads while it writes, and finishes once neither is under way.
class TwoWayStreamCall final : public StreamCall {
 public:
  explicit TwoWayStreamCall(RpcChannel::StreamHandlers handlers) : StreamCall(std::move(handlers)) {}

  void Start(CommonStreamClient& client, grpc::CompletionQueue& completions) override {
    _stream = client.AsyncStartDoubleSideStream(&_context, &completions, &_opened);
  }

  void Write(std::shared_ptr<const WireMessage> message) override {
    if (_isReadingDone) return;
    _outbox.push_back(std::move(message));
    WriteNext();
  }

  bool Continue(int kind, bool hasSucceeded) override {
    switch (kind) {
      case kOpened:
        _isOpen = hasSucceeded;
        if (hasSucceeded) {
          _stream->Read(&_message, &_read);
          WriteNext();
        } else {
          EndReading();
        }
        return true;
      case kRead:
        if (!hasSucceeded) {
          EndReading();
          return true;
        }
        Deliver();
        _stream->Read(&_message, &_read);
        return true;
      case kWritten:
        _isWriting = false;
        if (!hasSucceeded) _outbox.clear();
        if (_isReadingDone) {
          FinishCall();
        } else {
          WriteNext();
        }
        return true;
      default:
        return ReportEnd();
    }
  }

 private:
  void WriteNext() {
    if (!_isOpen || _isWriting || _outbox.empty()) return;
    _isWriting = true;
    _current = std::move(_outbox.front());
    _outbox.pop_front();
    _stream->Write(*_current, &_written);
  }

  void EndReading() {
    _isReadingDone = true;
    _outbox.clear();
    if (!_isWriting) FinishCall();
  }

  void FinishCall() { _stream->Finish(&_status, &_finished); }

  std::unique_ptr<grpc::ClientAsyncReaderWriter<WireMessage, WireMessage>> _stream;
  std::deque<std::shared_ptr<const WireMessage>> _outbox;
  /// Kept until its write has ended.
  std::shared_ptr<const WireMessage> _current;
  bool _isOpen = false;
  bool _isWriting = false;
  bool _isReadingDone = false;
  Step _written{this, kWritten};
};

std::shared_ptr<grpc::Channel> OpenChannel(const std::string& address) {
  grpc::ChannelArguments arguments;
  // A proxy would take these for its own machine.
  if (address.starts_with("127.0.0.1:") || address.starts_with("localhost:")) {
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
  }
  // The address comes from a download, and must not pick a scheme of its own, such as the path of a local socket.
  return grpc::CreateCustomChannel("dns:///" + address, grpc::InsecureChannelCredentials(), arguments);
}

}  // namespace

class RpcChannel::Worker final {
 public:
  explicit Worker(const std::string& address) : _thread([this, address] { Serve(address); }) {}

  ~Worker() {
    {
      const std::lock_guard lock(_mutex);
      _isCloseRequested = true;
      RingBell();
    }
    _thread.join();
  }

  StreamId Submit(std::unique_ptr<Operation> operation) {
    const std::lock_guard lock(_mutex);
    operation->id = ++_lastId;
    _submitted.push_back(std::move(operation));
    RingBell();
    return _lastId;
  }

  void Write(StreamId stream, std::shared_ptr<const WireMessage> message) {
    const std::lock_guard lock(_mutex);
    _writes.emplace_back(stream, std::move(message));
    RingBell();
  }

  void Cancel(StreamId stream) {
    const std::lock_guard lock(_mutex);
    _cancels.push_back(stream);
    RingBell();
  }

 private:
  /// Wakes the thread. The caller holds the lock.
  void RingBell() {
    if (!std::exchange(_isRinging, true)) _bell.Set(&_completions, gpr_inf_past(GPR_CLOCK_MONOTONIC), &_bell);
  }

  void Serve(const std::string& address) {
    pthread_setname_np(pthread_self(), "rpc channel");
    CommonStreamClient client(OpenChannel(address));
    void* tag = nullptr;
    bool hasSucceeded = false;
    for (bool isClosing = false; !isClosing || !_running.empty();) {
      _completions.Next(&tag, &hasSucceeded);
      if (tag == &_bell) {
        isClosing = AnswerBell(client);
        continue;
      }
      // Copied: the step lives in its operation, which may be destroyed below.
      const Operation::Step step = *static_cast<Operation::Step*>(tag);
      if (!step.operation->Continue(step.kind, hasSucceeded)) {
        std::erase_if(_running, [&step](const auto& operation) { return operation.get() == step.operation; });
      }
    }
    _completions.Shutdown();
    while (_completions.Next(&tag, &hasSucceeded)) continue;
  }

  Operation* Find(StreamId id) const {
    for (const auto& operation : _running) {
      if (operation->id == id) return operation.get();
    }
    return nullptr;
  }

  /// Returns whether the channel is closing.
  bool AnswerBell(CommonStreamClient& client) {
    std::unique_lock lock(_mutex);
    _isRinging = false;
    auto submitted = std::exchange(_submitted, {});
    auto writes = std::exchange(_writes, {});
    auto cancels = std::exchange(_cancels, {});
    const bool isClosing = _isCloseRequested;
    lock.unlock();

    for (auto& operation : submitted) {
      operation->Start(client, _completions);
      _running.push_back(std::move(operation));
    }
    for (auto& [id, message] : writes) {
      if (Operation* stream = Find(id)) stream->Write(std::move(message));
    }
    for (const StreamId id : cancels) {
      if (Operation* stream = Find(id)) stream->Cancel();
    }
    if (isClosing) {
      for (const auto& operation : _running) operation->Cancel();
    }
    return isClosing;
  }

  grpc::CompletionQueue _completions;
  /// Belongs to the thread.
  std::vector<std::unique_ptr<Operation>> _running;

  /// Guards the seven below.
  std::mutex _mutex;
  grpc::Alarm _bell;
  bool _isRinging = false;
  bool _isCloseRequested = false;
  StreamId _lastId = 0;
  std::vector<std::unique_ptr<Operation>> _submitted;
  std::vector<std::pair<StreamId, std::shared_ptr<const WireMessage>>> _writes;
  std::vector<StreamId> _cancels;

  /// Last, because it starts at once.
  std::thread _thread;
};

RpcChannel::RpcChannel(const std::string& address) : _worker(std::make_unique<Worker>(address)) {}

RpcChannel::~RpcChannel() = default;

void RpcChannel::GetAnswer(std::shared_ptr<const WireMessage> request, CallHandlers handlers) {
  _worker->Submit(std::make_unique<UnaryCall>(std::move(request), std::move(handlers)));
}

RpcChannel::StreamId RpcChannel::OpenPushStream(std::shared_ptr<const WireMessage> request, StreamHandlers handlers) {
  return _worker->Submit(std::make_unique<PushStreamCall>(std::move(request), std::move(handlers)));
}

RpcChannel::StreamId RpcChannel::OpenTwoWayStream(StreamHandlers handlers) {
  return _worker->Submit(std::make_unique<TwoWayStreamCall>(std::move(handlers)));
}

void RpcChannel::Write(StreamId stream, std::shared_ptr<const WireMessage> message) {
  _worker->Write(stream, std::move(message));
}

void RpcChannel::Cancel(StreamId stream) { _worker->Cancel(stream); }

}  // namespace ember
