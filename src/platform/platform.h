/// Everything the engine asks of a machine. The desktop and the headless platform each give their own answers.
#pragma once

namespace ember {

class AudioDevice;
class Clocks;
class Device;
class Display;
class FileSystem;
class HttpClient;
class InputSource;

class Platform {
 public:
  virtual ~Platform() = default;

  virtual FileSystem& GetFiles() = 0;
  virtual Clocks& GetClocks() = 0;
  virtual HttpClient& GetHttp() = 0;
  virtual Device& GetDevice() = 0;
  virtual Display& GetDisplay() = 0;
  virtual InputSource& GetInput() = 0;
  virtual AudioDevice& GetAudio() = 0;
};

}  // namespace ember
