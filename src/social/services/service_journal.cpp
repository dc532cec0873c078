/*
 * Turns each record into a line of JSON, collects the lines in memory and appends them to the file
 * in batches. Flush tracks the file's size itself and sets a full file aside before appending.
 */
#include "social/services/service_journal.h"

#include "engine/core/date_time.h"
#include "engine/engine.h"
#include "foundation/paths.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace ember {
namespace {

constexpr std::size_t kBatchBytes = 8 * 1024;

}  // namespace

ServiceJournal::ServiceJournal()
    : _files(CurrentPlatform().GetFiles()), _path(Paths::InDataFolder("/services.jsonl")) {}

void ServiceJournal::Record(const char* service, const std::string& name, Json::Members values) {
  const auto time = static_cast<std::int64_t>((DateTime::UtcNow() - DateTime::UnixEpoch()).TotalSeconds());
  const Json line(Json::Members{{"time", time}, {"service", service}, {"name", name}, {"values", std::move(values)}});
  _unwritten += line.Dump() + '\n';
  if (_unwritten.size() >= kBatchBytes) Flush();
}

void ServiceJournal::Flush() {
  if (_unwritten.empty()) return;
  // Emptied before writing, so a failed batch is dropped and not tried again.
  const std::string batch = std::exchange(_unwritten, {});
  try {
    // The file is measured once, a missing one as 0; later batches just add their size.
    if (!_fileBytes) _fileBytes = _files.Read(_path).value_or("").size();
    // With 260,000 bytes on file, a batch of 8,200 would pass 262,144, so the file is renamed
    // first. An empty file takes a batch of whatever size.
    if (*_fileBytes > 0 && *_fileBytes + batch.size() > kMaxFileBytes) {
      _files.Rename(_path, _path + ".old");
      _fileBytes = 0;
    }
    _files.Append(_path, batch);
    *_fileBytes += batch.size();
  } catch (const FileError&) {
    // What reached the disk is uncertain now, so the next flush measures the file again.
    _fileBytes.reset();
  }
}

}  // namespace ember
