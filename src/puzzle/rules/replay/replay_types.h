/// Replays and their records, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterReplayTypes(TypeRegistry& types);

}  // namespace ember
