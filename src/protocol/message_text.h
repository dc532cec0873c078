/// Messages as they may appear in a log.
#pragma once

#include <string>

namespace google::protobuf {
class Message;
}

namespace ember {

/// The JSON form on one line, with asterisks for session ids and user ids: either is enough to take over an account.
std::string MaskedText(const google::protobuf::Message& message);

}  // namespace ember
