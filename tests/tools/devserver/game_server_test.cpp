/*
 * Plays a gRPC client against a GameServer on loopback, and in the last test against the devserver
 * program itself. Client keeps the session it was last given and puts it into its requests, so the
 * order of calls counts: a login first, then the calls that need an account. Pushed commands
 * travel over a separate stream, which ReadStream drains into one string with the final status at
 * its end. The tests wait with Eventually until the server counts a stream before they push to it,
 * close it or drop it.
 */
#include "devserver/game_server.h"

#include <gmock/gmock.h>
#include <grpcpp/create_channel.h>

#include "engine/data/json.h"
#include "platform/host/curl_http_client.h"
#include "platform/host/disk.h"
#include "platform/host/disk_files.h"
#include "platform/host/locations.h"
#include "platform/host/temporary_folder.h"
#include "protocol/pellandor.grpc.pb.h"
#include "support/child_process.h"
#include "support/eventually.h"

namespace ember::devserver {
namespace {

using protowire::ErrorMessage;
using protowire::WireMessage;
using testing::ElementsAre;
using testing::Optional;
using testing::StartsWith;

class Client final {
 public:
  /// `session` is one that the client brings from an earlier login.
  explicit Client(std::int64_t port, std::string session = {}) : _stub(Open(port)), _session(std::move(session)) {}

  /// `body` is the accessor that adds the request's body.
  WireMessage Ask(auto body) {
    WireMessage request;
    (request.*body)();
    return Send(std::move(request));
  }

  WireMessage Send(WireMessage request) {
    request.set_session_id(_session);
    grpc::ClientContext context;
    WireMessage reply;
    EXPECT_TRUE(_stub.GetAnswer(&context, request, &reply).ok());
    // A reply without a session leaves the old one in place, so the client stays logged in across
    // such calls.
    if (!reply.session_id().empty()) _session = reply.session_id();
    return reply;
  }

  const std::string& Session() const { return _session; }

  std::int64_t Register() { return Ask(&WireMessage::mutable_auth_new_request).auth_new_response().uid(); }

  /// How many devices besides this one hold the account, as the server says.
  int OtherDevices(std::int64_t uid) {
    WireMessage request;
    request.set_session_id(_session);
    request.mutable_check_active_device_request()->set_uid(uid);
    grpc::ClientContext context;
    WireMessage reply;
    EXPECT_TRUE(_stub.GetAnswer(&context, request, &reply).ok());
    return reply.check_active_device_response().devices();
  }

  void OpenStream() {
    WireMessage opening;
    opening.set_session_id(_session);
    // The old reader still refers to the old context, so it has to go before emplace destroys that
    // context. A ClientContext serves a single call, hence a fresh one for each stream.
    _reader.reset();
    _reader = _stub.GetAnswerStream(&_streamContext.emplace(), opening);
  }

  /// The commands up to the end of the stream, and then its status code.
  std::string ReadStream() {
    // Read returns false once the stream has ended, and Finish then gives its status. Two pushes
    // and a normal close read as "one two 0"; a stream that fails at once reads as the bare code.
    std::string heard;
    for (WireMessage message; _reader->Read(&message);) heard += message.rpc_message().command() + " ";
    return heard + std::to_string(_reader->Finish().error_code());
  }

 private:
  static std::shared_ptr<grpc::Channel> Open(std::int64_t port) {
    grpc::ChannelArguments arguments;
    // Without this, a proxy named in the environment could be asked to reach 127.0.0.1.
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    return grpc::CreateCustomChannel(fmt::format("127.0.0.1:{}", port), grpc::InsecureChannelCredentials(), arguments);
  }

  protowire::CommonStream::Stub _stub;
  std::string _session;
  // Declared before _reader so as to outlive it, since members are destroyed in reverse order.
  std::optional<grpc::ClientContext> _streamContext;
  std::unique_ptr<grpc::ClientReader<WireMessage>> _reader;
};

TEST(GameServing, AnswersOnlyBetweenLoginAndLogout) {
  GameServer server;
  // The server above holds the port, so a second one cannot start on it.
  EXPECT_THROW(GameServer{server.Port()}, std::runtime_error);
  Client client(server.Port());

  client.OpenStream();
  // 16 is gRPC's UNAUTHENTICATED: the client has not logged in yet and sends an empty session.
  EXPECT_EQ(client.ReadStream(), "16");
  client.Register();
  EXPECT_TRUE(client.Ask(&WireMessage::mutable_ping).has_pong());
  client.Ask(&WireMessage::mutable_logout_request);
  EXPECT_EQ(client.Ask(&WireMessage::mutable_ping).error().type(), ErrorMessage::not_authorized);
}

TEST(GameServing, PushesToOneAccountUntilTheStreamIsClosedOrDropped) {
  GameServer server;
  Client ann(server.Port());
  Client bob(server.Port());
  const std::int64_t annsUid = ann.Register();
  bob.Register();

  ann.OpenStream();
  bob.OpenStream();
  ASSERT_TRUE(Eventually([&] { return server.OpenStreams() == 2; }));
  server.Push(annsUid, "one");
  server.Push(annsUid, "two");
  // Closing delivers what was pushed and ends with status 0, while the drop further down ends the
  // stream with 14, gRPC's UNAVAILABLE.
  server.CloseStreams();
  EXPECT_EQ(ann.ReadStream(), "one two 0");
  EXPECT_EQ(bob.ReadStream(), "0");

  ann.OpenStream();
  ASSERT_TRUE(Eventually([&] { return server.OpenStreams() == 1; }));
  server.DropStreams();
  EXPECT_EQ(ann.ReadStream(), "14");

  server.SetFault("stream", {FaultKind::ErrorStatus, 8});
  ann.OpenStream();
  EXPECT_EQ(ann.ReadStream(), "8");
}

TEST(GameServing, KeepsAccountsAndErrorReportsInItsDataFolderAcrossRestarts) {
  TemporaryFolder data;
  WireMessage flush;
  (*flush.mutable_flush_progress_request()->mutable_profile()->mutable_save_data())["data"] = "coins 500";
  WireMessage report;
  report.mutable_send_log_request()->set_error("first error");
  report.mutable_send_log_request()->set_replay(R"({"Seed":4})");
  std::int64_t uid = 0;
  std::string oldSession;
  {
    GameServer server(0, data.Path());
    Client client(server.Port());
    uid = client.Register();
    // Send takes its message by value, so the session is written into a copy, and report can be
    // sent again after the restart.
    client.Send(flush);
    client.Send(report);
    oldSession = client.Session();
  }

  GameServer server(0, data.Path());
  // Another device is the first to log in after the restart; the session of the earlier run stands for nobody.
  Client newcomer(server.Port());
  const std::int64_t newcomerUid = newcomer.Register();
  Client client(server.Port(), oldSession);
  EXPECT_EQ(client.Ask(&WireMessage::mutable_get_profile_request).error().type(), ErrorMessage::not_authorized);
  WireMessage login;
  login.mutable_auth_request()->set_uid(uid);
  // Send picks up the session in the reply, which takes the place of the dead one.
  client.Send(login);
  EXPECT_EQ(
      client.Ask(&WireMessage::mutable_get_profile_request).get_profile_response().profile().save_data().at("data"),
      "coins 500");
  EXPECT_NE(newcomerUid, uid);

  // Only the error text changes. The replay is still in the message, so the second report leaves a
  // .replay file too.
  report.mutable_send_log_request()->set_error("second error");
  client.Send(report);
  Disk disk;
  const DiskFiles files(disk);
  // Numbering carries on over the restart: 0001 comes from the first server and 0002 from the
  // second, which would otherwise overwrite it.
  EXPECT_THAT(files.List(data.Path() + "/reports"), ElementsAre("0001.replay", "0001.txt", "0002.replay", "0002.txt"));
  EXPECT_EQ(files.Read(data.Path() + "/reports/0001.replay"), R"({"Seed":4})");
  EXPECT_THAT(files.Read(data.Path() + "/reports/0002.txt"), Optional(StartsWith("second error")));
}

TEST(GameServing, ALoginElsewherePushesOutTheDevicesThatStreamAndHoldsTheAccountForAWhile) {
  GameServer server;
  server.AddOtherDevice(0.2, 0.5);
  Client ann(server.Port());
  const std::int64_t uid = ann.Register();
  Client idle(server.Port());
  const std::int64_t idleUid = idle.Register();
  EXPECT_EQ(ann.OtherDevices(uid), 0);

  ann.OpenStream();
  // The other device shows up once ann streams. The idle client has no stream, and its count is
  // still 0 after that.
  ASSERT_TRUE(Eventually([&] { return ann.OtherDevices(uid) == 1; }));
  EXPECT_EQ(idle.OtherDevices(idleUid), 0);
  ASSERT_TRUE(Eventually([&] { return ann.OtherDevices(uid) == 0; }));
  server.CloseStreams();
  EXPECT_EQ(ann.ReadStream(), "AuthOtherDevices 0");
}

TEST(GameServing, TheProgramNamesItsGameServerInTheContentAndTakesFaultSwitches) {
  const std::string program = ProgramFolder() + "/devserver";
  // Neither "sulking" nor "soon" is a value that the switches take, and the program ends with 1
  // rather than run without them.
  EXPECT_EQ(ChildProcess({program, "--game-fault", "ping=sulking"}).Wait(), 1);
  EXPECT_EQ(ChildProcess({program, "--other-device", "soon"}).Wait(), 1);

  TemporaryFolder data;
  ChildProcess server({program, "--game-fault", "ping=refusal:2", "--data", data.Path()});
  // The line break marks the JSON as complete; parsing it earlier could meet half a line.
  ASSERT_TRUE(Eventually([&] { return server.Output().ends_with('\n'); }));
  CurlHttpClient http;
  const auto settings = http.Send({Json::Parse(server.Output()).At("content_url").AsString() + "a/settings_grpc.dat"});
  ASSERT_TRUE(Eventually([&] { return settings->IsDone(); }));

  Client client(Json::Parse(settings->Response().body).At("port_tcp").AsInteger());
  // This answer comes from the refusal set on the command line; a ping outside a login otherwise
  // gets not_authorized, as after the logout in the first test.
  EXPECT_EQ(client.Ask(&WireMessage::mutable_ping).error().type(), ErrorMessage::session_expired);
  const std::int64_t uid = client.Register();
  EXPECT_EQ(server.Terminate(), 0);
  Disk disk;
  EXPECT_TRUE(DiskFiles(disk).Exists(fmt::format("{}/accounts/{}.json", data.Path(), uid)));
}

}  // namespace
}  // namespace ember::devserver
