#include "protocol/transport/rpc_channel.h"

#include <mutex>
#include <thread>
#include <vector>

#include <fmt/core.h>
#include <grpcpp/alarm.h>
#include <grpcpp/create_channel.h>
#include <pthread.h>

#include "protocol/pellandor.grpc.pb.h"

namespace ember {
namespace {

using CommonStreamClient = protowire::CommonStream::Stub;

/// A call of any kind. It always has one step under way in the completion queue, tagged with its own address.
class Operation {
 public:
  virtual ~Operation() = default;

  virtual void Start(CommonStreamClient& client, grpc::CompletionQueue& completions) = 0;
  /// The step has ended. Returns whether another has been started.
  virtual bool Continue(bool hasSucceeded) = 0;
  void Cancel() { _context.TryCancel(); }

 protected:
  grpc::ClientContext _context;
};

class UnaryCall final : public Operation {
 public:
  UnaryCall(std::shared_ptr<const protowire::WireMessage> request, RpcChannel::CallHandlers handlers)
      : _request(std::move(request)), _handlers(std::move(handlers)) {}

  void Start(CommonStreamClient& client, grpc::CompletionQueue& completions) override {
    _reader = client.AsyncGetAnswer(&_context, *_request, &completions);
    _reader->Finish(&_reply, &_status, static_cast<Operation*>(this));
  }

  bool Continue(bool hasSucceeded) override {
    if (!_status.ok()) {
      _handlers.onFailure(
          fmt::format("status {}: {}", static_cast<int>(_status.error_code()), _status.error_message()));
    } else if (!hasSucceeded) {
      _handlers.onFailure("simple answer is null");
    } else {
      _handlers.onReply(std::move(_reply));
    }
    return false;
  }

 private:
  std::shared_ptr<const protowire::WireMessage> _request;
  RpcChannel::CallHandlers _handlers;
  std::unique_ptr<grpc::ClientAsyncResponseReader<protowire::WireMessage>> _reader;
  protowire::WireMessage _reply;
  grpc::Status _status;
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

  void Submit(std::unique_ptr<Operation> operation) {
    const std::lock_guard lock(_mutex);
    _submitted.push_back(std::move(operation));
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
      } else if (!static_cast<Operation*>(tag)->Continue(hasSucceeded)) {
        std::erase_if(_running, [tag](const auto& operation) { return operation.get() == tag; });
      }
    }
    _completions.Shutdown();
    while (_completions.Next(&tag, &hasSucceeded)) continue;
  }

  /// Returns whether the channel is closing.
  bool AnswerBell(CommonStreamClient& client) {
    std::unique_lock lock(_mutex);
    _isRinging = false;
    auto submitted = std::exchange(_submitted, {});
    const bool isClosing = _isCloseRequested;
    lock.unlock();

    for (auto& operation : submitted) {
      operation->Start(client, _completions);
      _running.push_back(std::move(operation));
    }
    if (isClosing) {
      for (const auto& operation : _running) operation->Cancel();
    }
    return isClosing;
  }

  grpc::CompletionQueue _completions;
  /// Belongs to the thread.
  std::vector<std::unique_ptr<Operation>> _running;

  /// Guards the four below.
  std::mutex _mutex;
  grpc::Alarm _bell;
  bool _isRinging = false;
  bool _isCloseRequested = false;
  std::vector<std::unique_ptr<Operation>> _submitted;

  /// Last, because it starts at once.
  std::thread _thread;
};

RpcChannel::RpcChannel(const std::string& address) : _worker(std::make_unique<Worker>(address)) {}

RpcChannel::~RpcChannel() = default;

void RpcChannel::GetAnswer(std::shared_ptr<const protowire::WireMessage> request, CallHandlers handlers) {
  _worker->Submit(std::make_unique<UnaryCall>(std::move(request), std::move(handlers)));
}

}  // namespace ember
