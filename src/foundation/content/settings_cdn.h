/// The settings file "settings_grpc.dat": where the game server is. An empty host names none.
#pragma once

#include <optional>
#include <string>

#include "engine/core/run_local.h"
#include "engine/data/field_types.h"

namespace ember {

struct SettingsCDN {
  /// The one that was last received.
  static RunLocal<std::optional<SettingsCDN>> instance;

  std::string host_tcp;
  int port_tcp = 0;

  void Describe(Fields& fields) {
    fields("host_tcp", host_tcp);
    fields("port_tcp", port_tcp);
  }
};

inline RunLocal<std::optional<SettingsCDN>> SettingsCDN::instance;

}  // namespace ember
