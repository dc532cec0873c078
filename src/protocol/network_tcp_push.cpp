// The half of `NetworkTcpManager` that hears what the server pushes, and changes whom the device is logged in as.

#include <fmt/core.h>

#include "engine/assets/preferences.h"
#include "engine/routines/waits.h"
#include "engine/scene/scene_manager.h"
#include "foundation/text/localization_wrapper.h"
#include "protocol/message_text.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/pellandor.pb.h"
#include "protocol/server_log.h"
#include "protocol/server_requests.h"
#include "protocol/torvix_call.h"
#include "protocol/torvix_profile.h"
#include "protocol/transport/client_network.h"
#include "protocol/transport/grpc_client_network.h"
#include "social/ab_tests/ab_testing_custom.h"
#include "ui/popups/message_box_popup.h"

namespace ember {
namespace {

using protowire::WireMessage;

constexpr char kAuthOtherDevices[] = "AuthOtherDevices";
constexpr char kCheckProfile[] = "check_profile";
/// The notice waits for the town, where the player can read it.
constexpr char kNoticeScene[] = "main";
constexpr float kSceneWaitSeconds = 1;
constexpr float kMessageBoxWaitSeconds = 0.5F;
constexpr float kTwoWayTestPeriodSeconds = 1;

// Falls back to the key itself when the scene holds no `LocalizationWrapper`, so a notice still
// has some text to show.
std::string NoticeText(const std::string& key) {
  const LocalizationWrapper* texts = Scenes().FindFirst<LocalizationWrapper>();
  return texts ? texts->GetText(key, "GUI") : key;
}

void IgnoreError(const std::string&, ErrorResponse_ErrorCode) {}

}  // namespace

// The command runs before the acknowledgement goes out, so one that throws is logged and stays
// unacknowledged. The `ReceiveServerRPC` listener comes last, and an exception from it ends here
// too, after the acknowledgement was sent.
void NetworkTcpManager::RpcCheckResponse(const WireMessage& response) {
  if (!response.has_rpc_message()) return;
  const protowire::RPCMessage& msg = response.rpc_message();
  try {
    ServerLog::SetMessage(
        fmt::format("Receive RPC Message with Colleration ID: {}; {}", response.collerationid(), MaskedText(msg)));
    RpcRunCommand(msg);
    WireMessage acknowledgement;
    acknowledgement.mutable_rpc_read_request()->set_id(msg.id());
    TorvixCall::Send(std::move(acknowledgement), {}, IgnoreError);
    if (ReceiveServerRPC) ReceiveServerRPC(msg);
  } catch (const std::exception& error) {
    ServerLog::SetMessage(fmt::format("RpcCheckResponse failed: {}", error.what()));
  }
}

// A command that matches neither name changes nothing here, yet the caller still acknowledges it
// and passes it to the listener.
void NetworkTcpManager::RpcRunCommand(const protowire::RPCMessage& msg) {
  if (msg.command() == kAuthOtherDevices) {
    LogOutWhithoutWaiting();
    // Raised only after `LogOutWhithoutWaiting`, which without a channel reads the old value to
    // decide whether to drop the login. Set earlier, the flag would make it skip `NeedAuthorize`.
    _checkDevices = true;
    if (!_warningCoroutineStarted) StartRoutine(WarningPushOut());
  } else if (msg.command() == kCheckProfile) {
    GetProfile();
  }
}

// With a channel, the login is dropped only when the server answers the logout. An error goes
// through `RetryLater`, because the handler may run before `LogOut` has returned.
void NetworkTcpManager::LogOutWhithoutWaiting() {
  if (!ClientIsValid()) {
    // `std::exchange` yields the previous value, so with no channel only the call that raises the
    // flag drops the login; a repeat does nothing.
    if (!std::exchange(_checkDevices, true)) NeedAuthorize();
    return;
  }
  const Ref<NetworkTcpManager> self = this;
  ServerRequests::LogOut(
      [self] {
        if (!self) return;
        self->_checkDevices = true;
        self->NeedAuthorize();
      },
      [self](const std::string&, ErrorResponse_ErrorCode) {
        if (self) self->RetryLater([self] { self->LogOutWhithoutWaiting(); });
      });
}

// `_warningCoroutineStarted` stays up from here until the player closes the notice, which keeps
// further pushes from queueing a second one.
Routine NetworkTcpManager::WarningPushOut() {
  _warningCoroutineStarted = true;
  while (Scenes().Active().Name() != kNoticeScene) co_await Seconds{kSceneWaitSeconds};
  // The town may be a long time coming, and a device check may have cleared `_checkDevices`
  // meanwhile. The notice would then be out of date, so the flag is lowered for a later push and
  // the routine ends.
  if (!_checkDevices) {
    _warningCoroutineStarted = false;
    co_return;
  }
  while (MessageBoxPopup::IsActive()) co_await Seconds{kMessageBoxWaitSeconds};
  const Ref<NetworkTcpManager> self = this;
  const auto onClose = [self] {
    if (self) self->_warningCoroutineStarted = false;
  };
  // False means that the box was not shown, so the routine tries again after a pause instead of
  // losing the notice.
  while (!MessageBoxPopup::ShowMessage(NoticeText("auth_other_device_title"), NoticeText("auth_other_device_body"),
                                       NoticeText("auth_other_device_btn"), onClose, true)) {
    co_await Seconds{kSceneWaitSeconds};
  }
}

// Asks whether another device still holds the account. With 1 device in the reply, `_checkDevices`
// stays up and `NeedAuthorize` makes another check due; with 0 the login follows at once. An error
// counts as still held.
void NetworkTcpManager::CheckDevices() {
  WireMessage request;
  request.mutable_check_active_device_request()->set_uid(ParsedUid(GetUID()).value_or(0));
  const Ref<NetworkTcpManager> self = this;
  TorvixCall::Send(
      std::move(request),
      [self](const WireMessage& reply) {
        if (!self || !reply.has_check_active_device_response()) return;
        if (reply.check_active_device_response().devices() != 0) {
          self->NeedAuthorize();
          return;
        }
        // Must come before `AuthRequest`, which would otherwise make another device check instead
        // of a login.
        self->_checkDevices = false;
        self->AuthRequest();
      },
      [self](const std::string&, ErrorResponse_ErrorCode) {
        if (self) self->NeedAuthorize();
      });
}

// The stored id changes before the logout is sent, so the login that the reply makes due already
// finds the new one.
void NetworkTcpManager::ReAuthWithOtherUID(std::int64_t uid) {
  if (uid != -1) {
    SetUID(std::to_string(uid));
  } else if (Prefs().HasKey(KeySecret)) {
    // Both preferences change as one step, so the id is not removed without its "-1" mark being
    // written.
    Prefs().ChangeTogether([] {
      Prefs().SetString(KeySecretLast, "-1");
      Prefs().DeleteKey(KeySecret);
    });
  }
  TorvixProfile::GetInstance().ReinitNeed();
  const Ref<NetworkTcpManager> self = this;
  ServerRequests::LogOut(
      [self] {
        if (!self) return;
        self->NeedAuthorize();
        // Written after `NeedAuthorize`, so zero stands whatever that call leaves in the timer.
        self->_timeAuth = 0;
      },
      IgnoreError);
}

void NetworkTcpManager::FBWasLinked(const std::string& /*fbID*/, std::int64_t uid, bool /*isNewProfile*/) {
  // Only a readable stored id that differs counts as a change of account: from 12 to 15 the test
  // and the last metrics are dropped, while from 12 to 12, or with no id, they stay. The new login
  // follows in either case.
  if (const std::optional<std::int64_t> stored = ParsedUid(GetUID()); stored && *stored != uid) {
    ABTestingCustom::GetInstance().DeActivateTest();
    _lastMetrics.reset();
  }
  FBWasChanged = true;
  ReAuthWithOtherUID(uid);
}

void NetworkTcpManager::FBUnlink() {
  TorvixProfile::GetInstance().ClearFBID();
  ReAuthWithOtherUID(-1);
}

void NetworkTcpManager::SocketCloseForce() {
  if (!ClientIsValid()) return;
  if (client) client->ResetSocket();
  NeedAuthorize();
}

void NetworkTcpManager::StreamResponse(const WireMessage& /*response*/) {}

void NetworkTcpManager::ActionStreamResponse(const WireMessage& /*response*/) {}

// Runs until it is stopped from outside, pushing two numbered messages a second: 1 and 2, then 3
// and 4. The client is tested each time because the channel may close between rounds, and the
// numbers go on while there is none.
Routine NetworkTcpManager::test_stream() {
  co_await Seconds{kTwoWayTestPeriodSeconds};
  for (int count = 0;;) {
    for (int index = 0; index < 2; ++index) {
      WireMessage message;
      message.mutable_send_log_request()->set_common(std::to_string(++count));
      if (_grpcClient) _grpcClient->PushRequestStream(&message);
    }
    co_await Seconds{kTwoWayTestPeriodSeconds};
  }
}

}  // namespace ember
