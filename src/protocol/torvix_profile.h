/// The client's copy of the player's profile on the game server. A login fills it; each save writes its nodes and then
/// flushes the whole of it. While the session forbids flushes, both are silently refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/torvix_profile_save_data.h"
#include "protocol/wire_types.h"

namespace ember {

class TorvixProfile final {
 public:
  static constexpr char FB_ID_PREFS_KEY[] = "fb_last_id";

  static TorvixProfile& GetInstance();

  /// Takes over a fetched profile; null changes nothing.
  void Init(const protowire::ProfileMessage* profile);
  /// Whether the copy is of the profile that is logged in. Saves leave it alone while it is not.
  bool IsInitialized() const { return _isInitialized; }
  /// The nodes stay until the next `Init`.
  void ReinitNeed() { _isInitialized = false; }

  /// At start-up: recalls the social id and creates the progress markers that are missing.
  void CheckExistItems();

  /// The social id in the preferences, which outlasts a run. Setting and clearing it changes `fbID` too.
  std::string GetFBID() const;
  void SetFBID(const std::string& fb);
  void ClearFBID();

  TorvixProfileSaveData& GetProfileData() { return _saveData; }

  template <class T>
  void SetProfileDataNode(std::string_view key, const T& data) {
    if (MayChange()) _saveData.SetValue(key, data);
  }

  /// A confirmed flush records the progress markers. A failed one is not repeated: the next save flushes again.
  void FlushProfile();

  std::int64_t UID = 0;
  /// The linked social account; empty when there is none.
  std::string fbID;
  /// The account number that the player may see.
  std::int64_t humanID = 0;

 private:
  static bool MayChange();

  TorvixProfileSaveData _saveData;
  bool _isInitialized = false;
};

}  // namespace ember
