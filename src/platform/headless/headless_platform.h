/// A machine without a window or a loudspeaker, on which time passes only when it is told to. Its files are real.
#pragma once

#include "platform/headless/faulty_disk.h"
#include "platform/headless/manual_clocks.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/scripted_devices.h"
#include "platform/headless/scripted_http.h"
#include "platform/host/disk_files.h"
#include "platform/host/write_behind_files.h"
#include "platform/platform.h"

namespace ember {

class HeadlessPlatform final : public Platform {
 public:
  FileSystem& GetFiles() override { return files; }
  Clocks& GetClocks() override { return clocks; }
  HttpClient& GetHttp() override { return http; }
  Device& GetDevice() override { return device; }
  Display& GetDisplay() override { return display; }
  InputSource& GetInput() override { return input; }
  AudioDevice& GetAudio() override { return audio; }

  FaultyDisk disk;
  DiskFiles diskFiles{disk};
  /// Written at once unless asked otherwise (`SetWritingBehind`), so that a test finds each file as soon as it is
  /// saved and each fault of the disk where it strikes.
  WriteBehindFiles files{diskFiles, false};
  ManualClocks clocks;
  ScriptedHttp http;
  ScriptedDevice device;
  ScriptedDisplay display;
  ScriptedInput input;
  RecordingAudio audio;
};

}  // namespace ember
