/*
 * Counts changes to the disk and makes a chosen one fail. An overridden call takes a step, which
 * may throw, before `Disk` carries it out in full; `Sync` takes the step and does nothing else.
 * `Arm` sets the countdown, `Repair` clears it, and one mutex guards the count and both flags.
 */
#include "platform/headless/faulty_disk.h"

#include <utility>

#include "platform/file_system.h"

namespace ember {

bool FaultyDisk::Repair() {
  const std::scoped_lock lock(_mutex);
  _stepsToFault = 0;
  return std::exchange(_hasStruck, false);
}

void FaultyDisk::MakeFolder(const std::string& path) {
  TakeStep(path);
  Disk::MakeFolder(path);
}

OpenFile FaultyDisk::Open(const std::string& path, int flags) {
  TakeStep(path);
  return Disk::Open(path, flags);
}

void FaultyDisk::Write(const OpenFile& file, std::string_view bytes) {
  bool isFaultComing = false;
  {
    const std::scoped_lock lock(_mutex);
    isFaultComing = _stepsToFault == 1;
  }
  // With one step left, this write is the one to fail. Half of its bytes, 5 of 10, go out first,
  // because `TakeStep` then throws before the full write.
  if (isFaultComing) Disk::Write(file, bytes.substr(0, bytes.size() / 2));
  TakeStep(file.Path());
  Disk::Write(file, bytes);
}

void FaultyDisk::Sync(const OpenFile& file) { TakeStep(file.Path()); }

void FaultyDisk::Rename(const std::string& from, const std::string& to) {
  TakeStep(from);
  Disk::Rename(from, to);
}

void FaultyDisk::Remove(const std::string& path) {
  TakeStep(path);
  Disk::Remove(path);
}

void FaultyDisk::Arm(int step, bool isLasting) {
  const std::scoped_lock lock(_mutex);
  _stepsToFault = step;
  _isLasting = isLasting;
  _hasStruck = false;
}

void FaultyDisk::TakeStep(const std::string& path) {
  const std::scoped_lock lock(_mutex);
  // Armed with 2, the first step leaves 1 and passes; the second reaches 0 and strikes. The count
  // then rests at 0, so only a lasting fault goes on throwing.
  const bool strikesNow = _stepsToFault > 0 && --_stepsToFault == 0;
  _hasStruck = _hasStruck || strikesNow;
  if (strikesNow || (_hasStruck && _isLasting)) throw FileError("cannot change " + path + ": the disk failed");
}

}  // namespace ember
