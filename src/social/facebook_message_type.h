/// What the popup of lives between friends is open for.
#pragma once

namespace ember {

enum class FacebookMessageType { AskLives, SendLives, AcceptLives };

}  // namespace ember
