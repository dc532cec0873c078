/*
 * A background thread looks once per `patience` and ends the process when no feed came since its
 * last look.
 */
#include "playtest/watchdog.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace ember::playtest {
namespace {

[[noreturn]] void Strike() {
  std::fputs("playtest: the game has stopped moving\n", stderr);
  std::puts(R"({"stuck":1,"errors":1})");
  // `_Exit` need not flush stdio, so the JSON line could be lost without this.
  std::fflush(stdout);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

Watchdog::Watchdog(std::chrono::milliseconds patience)
    : _thread([this, patience](std::stop_token stop) {
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any nap;
        while (!nap.wait_for(lock, stop, patience, [&stop] { return stop.stop_requested(); })) {
          // The look also clears the flag, so with a patience of 10 s a hang is struck 10 to 20 s
          // after the last feed.
          if (!_wasFed.exchange(false)) Strike();
        }
      }) {}

}  // namespace ember::playtest
