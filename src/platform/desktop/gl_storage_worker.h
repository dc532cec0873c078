#pragma once

// Gives textures their memory on a thread of its own, and takes back that of large ones that go. Without a GPU the
// driver clears a texture's memory as it takes it, about a millisecond for each megabyte, and a page that is made ahead
// of its first sight would otherwise take that from the picture in which it is made; giving a page's memory back takes
// a millisecond or more as well. The thread has a context of its own that shares textures with the drawing one;
// a context is never current on two threads.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <GLES3/gl31.h>

#include "platform/renderer.h"

namespace ember {

class GlStorageWorker final {
 public:
  /// Run on the worker's thread: the first makes its context current there, and answers whether it could; the second
  /// leaves the thread with none.
  struct Context {
    std::function<bool()> makeCurrent;
    std::function<void()> release;
  };

  /// What a texture named on the drawing thread is given: its size, with the copies if it has them, and the clear
  /// around them.
  struct Job {
    GLuint name = 0;
    TextureLayout layout;
    /// Deletes the texture instead, which the drawing thread no longer uses: without a GPU the driver takes a
    /// millisecond or more to give a page's memory back. Jobs are done in the order posted, so that memory given back
    /// before a texture takes its own is given back first.
    bool deletes = false;
    /// Of a deletion: a fence of the drawing context that comes after the last picture to draw from the texture, which
    /// may still be under way. The worker waits for it, and deletes it.
    GLsync after = nullptr;
  };

  /// Returns once the thread's context is current, or has failed to be.
  explicit GlStorageWorker(Context context);
  GlStorageWorker(const GlStorageWorker&) = delete;
  GlStorageWorker& operator=(const GlStorageWorker&) = delete;
  /// Finishes the job under way and drops the others.
  ~GlStorageWorker();

  /// False when its context could not be made current: it then takes no jobs.
  bool IsWorking() const { return _isWorking; }
  void Post(const Job& job);
  /// Whether the texture's job has been done, and its texture may be used without waiting.
  bool IsDone(GLuint name);
  /// On the drawing thread, before the texture is written, drawn or deleted. A job that has not begun is taken back,
  /// and false is returned: the caller then does it itself. Otherwise waits for the job to end, has the current context
  /// wait for what the worker's context did, and returns true.
  bool Finish(GLuint name);
  /// On the drawing thread, as it goes: takes back the deletions that have not begun, for the caller to do, and waits
  /// for one under way.
  std::vector<GLuint> TakeBackDeletions();

  /// Returns once the commands before the fence are done. The context that made it must have flushed it.
  static void Await(GLsync fence);

 private:
  void Work(const Context& context);

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Job> _waiting;
  GLuint _underWay = 0;
  bool _isDeleting = false;
  /// Done, with what the drawing context waits on before using them.
  std::map<GLuint, GLsync> _done;
  bool _isStopping = false;
  bool _isWorking = false;
  bool _hasStarted = false;
  std::thread _thread;
};

}  // namespace ember
