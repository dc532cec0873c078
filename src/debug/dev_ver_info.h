/// Which build this is, as the resource "dev_version.json" tells it.
#pragma once

#include <optional>
#include <string>

namespace ember {

class Fields;

struct DevVerInfo {
  static constexpr const char* fileName = "dev_version";

  int ver = 0;
  std::string commit;

  /// Nothing when the resource is missing.
  static std::optional<DevVerInfo> Load();

  void Describe(Fields& fields);
};

}  // namespace ember
