#include "protocol/message_text.h"

#include <string_view>

#include <google/protobuf/util/json_util.h>

namespace ember {
namespace {

/// Each up to the quote that opens its value; 64-bit numbers are quoted too. No text can imitate one, because its own
/// quotes are escaped.
/// A social id is the access token of the social network, which is as good as a password.
constexpr std::string_view kSecretFields[] = {R"("sessionId":")", R"("uid":")", R"("lastUid":")", R"("fbId":")"};
constexpr std::string_view kMask = "***";

std::size_t ClosingQuote(const std::string& json, std::size_t position) {
  while (position < json.size() && json[position] != '"') position += json[position] == '\\' ? 2 : 1;
  return position;
}

}  // namespace

std::string MaskedText(const google::protobuf::Message& message) {
  std::string json;
  if (!google::protobuf::util::MessageToJsonString(message, &json).ok()) return "(no text form)";
  for (const std::string_view field : kSecretFields) {
    for (std::size_t at = json.find(field); at != std::string::npos; at = json.find(field, at)) {
      at += field.size();
      json.replace(at, ClosingQuote(json, at) - at, kMask);
    }
  }
  return json;
}

}  // namespace ember
