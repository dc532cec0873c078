/// The developers' switches for the connection to the game server.
#pragma once

#include <string_view>

#include "engine/assets/asset_pack.h"
#include "engine/data/field_types.h"

namespace ember {

class ServerSettings final : public DataAsset {
 public:
  static constexpr std::string_view pathToAsset = "Assets/Editor/Settings/Server.asset";

  bool DebugPanel() const { return _debugPanel; }
  void SetDebugPanel(bool isShown) { _debugPanel = isShown; }

  void Describe(Fields& fields) override {
    DataAsset::Describe(fields);
    fields("debugPanel", _debugPanel);
  }

 private:
  bool _debugPanel = false;
};

}  // namespace ember
