/// What would have been sent to outside services, one JSON object a line, in "services.jsonl" of the data folder:
///
///     {"time":1767225600,"service":"analytics","name":"bank_open","values":{"entry_source":1}}
///
/// Lines are gathered and appended a batch at a time, the last when the run ends. A full file becomes the one older
/// file that is kept. Lines that cannot be written are dropped.
#pragma once

#include <optional>
#include <string>

#include "engine/data/json.h"

namespace ember {

class FileSystem;

class ServiceJournal final {
 public:
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;

  ServiceJournal();
  ~ServiceJournal() { Flush(); }

  void Record(const char* service, const std::string& name, Json::Members values);
  void Flush();

  const std::string& Path() const { return _path; }

 private:
  FileSystem& _files;
  std::string _path;
  std::string _unwritten;
  /// Unknown until the first write.
  std::optional<std::size_t> _fileBytes;
};

}  // namespace ember
