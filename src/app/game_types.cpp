#include "app/game_types.h"

#include "foundation/foundation_types.h"
#include "protocol/protocol_types.h"

namespace ember {

void RegisterGameTypes(TypeRegistry& types) {
  // One line for each folder.
  RegisterFoundationTypes(types);
  RegisterProtocolTypes(types);
}

}  // namespace ember
