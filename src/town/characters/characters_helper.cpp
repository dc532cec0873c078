#include "town/characters/characters_helper.h"

namespace ember {

// TODO(#6): keep the states and load them from their file. Until then no character has one.

std::vector<std::string> CharactersHelper::ActiveCharactersNames() { return {}; }

std::string CharactersHelper::GetCharacterStates() { return "[]"; }

void CharactersHelper::SaveCharacterPosition(const CharactersEntity& /*characterEntity*/) {}

void CharactersHelper::SaveDirectionVector(const CharactersEntity& /*entity*/, Vec3 /*newDirectionVector*/) {}

void CharactersHelper::ChangeCharacterActiveState(const std::string& /*characterName*/, bool /*stateValue*/) {}

}  // namespace ember
