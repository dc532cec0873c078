/*
 * Pins the wire schema to fixed bytes and the service to a fixed list of methods, without a
 * connection. Messages are written as protobuf text, parsed, serialized and compared as hex, so a
 * renumbered or retyped field fails even when client code still compiles. The service is read from
 * the descriptors that are linked in with the generated messages.
 */
#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

#include "protocol/pellandor.pb.h"

namespace ember {
namespace {

using protowire::WireMessage;

// Going through unsigned char keeps bytes from 0x80 up as 80 to FF, whether or not plain char is
// signed. Two digits and a space per byte give texts such as "0A 01 73".
std::string Hex(std::string_view bytes) {
  std::vector<unsigned char> numbers(bytes.begin(), bytes.end());
  return fmt::format("{:02X}", fmt::join(numbers, " "));
}

// The bytes are worked out by hand, so that a changed number or type in the schema shows.
TEST(WireFormat, EveryFieldHasTheNumberAndTypeThatTheServerExpects) {
  // Each tag is the field number times 8 plus the wire type, as a varint. In the rpc_message row,
  // CA 01 is 0x4A + 128 = 202 = 25 * 8 + 2: field 25, length-delimited, followed by 0D for its 13
  // bytes. An empty submessage still appears, as a tag and length 00, which is how requests
  // without content are told apart. The last_uid of -1 takes ten varint bytes, and the double 1.5
  // takes eight, lowest byte first.
  const std::pair<const char*, const char*> cases[] = {
      {"session_id: ''", ""},
      {"session_id: 's' CollerationID: 201 ping {}", "0A 01 73 10 C9 01 5A 00"},
      {"error {type: not_authorized server_error_text: 'a'}", "1A 05 08 01 12 01 61"},
      {"error {type: session_expired}", "1A 02 08 02"},
      {"error {type: connection_error}", "1A 02 08 03"},
      {"error {type: server_inactive}", "1A 02 08 04"},
      {"error {type: already_authorized}", "1A 02 08 05"},
      {"profile {fb_id: 'a' uid: 5 human_id: 6 save_data {key: 'b' value: 'c'}}",
       "22 0F 0A 01 61 10 05 18 06 22 06 0A 01 62 12 01 63"},
      {"auth_new_request {app_ver: 'a' last_uid: -1}", "2A 0E 0A 01 61 10 FF FF FF FF FF FF FF FF FF 01"},
      {"auth_new_response {uid: 4294967296 user_metrics {}}", "32 08 08 80 80 80 80 10 12 00"},
      {"auth_request {app_ver: '1.0' uid: 5}", "3A 07 0A 03 31 2E 30 10 05"},
      {"auth_response {user_metrics {is_payer: true purchases: ['a', 'b'] active_ab_test_id: 'c'}}",
       "42 0D 12 0B 08 01 1A 01 61 1A 01 62 22 01 63"},
      {"logout_request {}", "4A 00"},
      {"logout_response {}", "52 00"},
      {"pong {key_value {key: 'a' value: 'b'}}", "62 08 0A 06 0A 01 61 12 01 62"},
      {"players_request {}", "6A 00"},
      {"players_response {players {nickname: 'a' human_id: 6 level: 7}}", "72 09 0A 07 0A 01 61 10 06 18 07"},
      {"flush_progress_request {profile {} save_unix_time_seconds: 1.5}", "7A 0B 0A 00 11 00 00 00 00 00 00 F8 3F"},
      {"flush_progress_response {}", "82 01 00"},
      {"get_profile_request {}", "8A 01 00"},
      {"get_profile_response {profile {} last_save_date: 'a'}", "92 01 05 0A 00 12 01 61"},
      {"fb_link_request {fb_id: 'a'}", "9A 01 03 0A 01 61"},
      {"fb_link_response {uid: 5 is_new_profile: true}", "A2 01 04 08 05 10 01"},
      {"rpc_message {id: 5 command: 'a' key_value {key: 'b' value: 'c'}}",
       "CA 01 0D 08 05 12 01 61 1A 06 0A 01 62 12 01 63"},
      {"rpc_read_request {id: 5}", "D2 01 02 08 05"},
      {"fb_unlink_request {}", "DA 01 00"},
      {"fb_unlink_response {}", "E2 01 00"},
      {"check_active_device_request {uid: 5}", "EA 01 02 08 05"},
      {"check_active_device_response {devices: 2}", "F2 01 02 08 02"},
      {"user_metrics_request {user_metrics {is_new_player: true}}", "FA 01 04 0A 02 10 01"},
      {"user_info_response {user_metrics {} ab_test {test_id: 'a'}}", "82 02 07 0A 00 12 03 0A 01 61"},
      {"send_log_request {error: 'a' stack_trace: 'b' replay: 'c' common: 'd'}",
       "8A 02 0C 0A 01 61 12 01 62 1A 01 63 22 01 64"},
      {"send_log_response {}", "92 02 00"},
  };
  for (const auto& [text, bytes] : cases) {
    WireMessage message;
    // A renamed field or enum value already fails here, as the text no longer parses. That ends
    // the test, while a mismatch of bytes below lets the remaining rows run.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    EXPECT_EQ(Hex(message.SerializeAsString()), bytes) << text;
  }
}

TEST(WireFormat, TheServiceHasTheMethodsThatTheServerOffers) {
  // Takes the first service declared in the schema file, so another one declared before it would
  // be checked in its place.
  const auto& service = *WireMessage::descriptor()->file()->service(0);
  std::vector<std::tuple<std::string, bool, bool>> methods;
  for (int index = 0; index < service.method_count(); ++index) {
    const auto& method = *service.method(index);
    methods.emplace_back(method.full_name(), method.client_streaming(), method.server_streaming());
  }
  // The flags are client streaming, then server streaming. Methods come in order of declaration,
  // so reordering them in the schema fails too.
  EXPECT_THAT(methods, testing::ElementsAre(std::tuple("protowire.CommonStream.GetAnswer", false, false),
                                            std::tuple("protowire.CommonStream.GetAnswerStream", false, true),
                                            std::tuple("protowire.CommonStream.StartDoubleSideStream", true, true)));
}

}  // namespace
}  // namespace ember
