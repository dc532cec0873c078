/*
 * Trims the shared map of waiting crypts: Forget drops one crypt together with entries whose
 * reference has gone, and OnKill and OnDestroy both empty the map before the base class runs.
 */
#include "puzzle/features/blockers/crypt_extension.h"

#include "puzzle/features/blockers/crypt_cover.h"

namespace ember {

void CryptExtension::Forget(const CryptCover& crypt) {
  std::erase_if(*Crypts, [&crypt](const auto& entry) { return !entry.second || entry.second.Get() == &crypt; });
}

bool CryptExtension::IsCompatibleWith(const ASlotContent& content) const {
  return dynamic_cast<const CryptCover*>(&content) != nullptr;
}

void CryptExtension::OnKill() {
  Crypts->clear();
  ALevelExtension::OnKill();
}

void CryptExtension::OnDestroy() {
  Crypts->clear();
  ALevelExtension::OnDestroy();
}

}  // namespace ember
