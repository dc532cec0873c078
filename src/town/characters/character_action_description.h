/// The base of everything that a character can be asked to do. The class of a description chooses its processor.
#pragma once

#include "engine/data/record.h"

namespace ember {

class ICharacterActionDescription : public Record {};

}  // namespace ember
