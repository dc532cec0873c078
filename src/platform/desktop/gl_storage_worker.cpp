/*
 * Runs one thread that takes jobs off a queue in order, while the drawing thread posts them and
 * later claims the results. A texture to be stored goes from `_waiting` through `_underWay` to
 * `_done`, and `Finish` takes it out of the queue or, once stored, out of `_done`. One mutex
 * guards these, and one condition variable serves all the waits, so each wait checks a condition
 * of its own. The slow driver calls run with the mutex released, so that posting or asking need
 * not wait for them.
 */
#include "platform/desktop/gl_storage_worker.h"

#include <algorithm>

#include "platform/desktop/gl_textures.h"

namespace ember {

GlStorageWorker::GlStorageWorker(Context context) {
  _thread = std::thread([this, context = std::move(context)] { Work(context); });
  std::unique_lock lock(_mutex);
  // `_isWorking` is set under the same lock as `_hasStarted` and not changed afterwards, so it can
  // be read without the mutex once this returns.
  _changed.wait(lock, [this] { return _hasStarted; });
}

GlStorageWorker::~GlStorageWorker() {
  {
    const std::lock_guard lock(_mutex);
    _isStopping = true;
    // A job posted without a fence holds null, which `glDeleteSync` ignores.
    for (const Job& job : _waiting) glDeleteSync(job.after);
    _waiting.clear();
  }
  _changed.notify_all();
  _thread.join();
  // Left here are the fences of stored textures that `Finish` never claimed.
  for (const auto& [name, fence] : _done) glDeleteSync(fence);
}

void GlStorageWorker::Post(const Job& job) {
  {
    const std::lock_guard lock(_mutex);
    _waiting.push_back(job);
  }
  _changed.notify_all();
}

bool GlStorageWorker::IsDone(GLuint name) {
  const std::lock_guard lock(_mutex);
  return _done.contains(name);
}

bool GlStorageWorker::Finish(GLuint name) {
  std::unique_lock lock(_mutex);
  const auto waiting = std::ranges::find(_waiting, name, &Job::name);
  if (waiting != _waiting.end()) {
    _waiting.erase(waiting);
    return false;
  }
  _changed.wait(lock, [&] { return _underWay != name; });
  const auto done = _done.find(name);
  // The name was never posted to be stored, or an earlier call has already claimed it.
  if (done == _done.end()) return false;
  const GLsync fence = done->second;
  _done.erase(done);
  lock.unlock();
  // Holds back the context's later commands, not this thread.
  glWaitSync(fence, 0, GL_TIMEOUT_IGNORED);
  glDeleteSync(fence);
  return true;
}

std::vector<GLuint> GlStorageWorker::TakeBackDeletions() {
  std::unique_lock lock(_mutex);
  std::vector<GLuint> names;
  for (const Job& job : _waiting) {
    if (!job.deletes) continue;
    names.push_back(job.name);
    // The caller deletes it in the drawing context, after anything that context drew from it.
    glDeleteSync(job.after);
  }
  std::erase_if(_waiting, [](const Job& job) { return job.deletes; });
  // A deletion under way has already left `_waiting`, so only this flag tells of it.
  _changed.wait(lock, [this] { return !_isDeleting; });
  return names;
}

void GlStorageWorker::Await(GLsync fence) {
  constexpr GLuint64 kSecond = 1'000'000'000;
  // Only a timeout repeats the wait: a failed one ends it as a signalled fence does.
  while (glClientWaitSync(fence, 0, kSecond) == GL_TIMEOUT_EXPIRED) {
  }
}

void GlStorageWorker::Work(const Context& context) {
  const bool isCurrent = context.makeCurrent();
  {
    const std::lock_guard lock(_mutex);
    _isWorking = isCurrent;
    _hasStarted = true;
  }
  _changed.notify_all();
  if (!isCurrent) return;
  std::unique_lock lock(_mutex);
  while (true) {
    _changed.wait(lock, [this] { return _isStopping || !_waiting.empty(); });
    if (_isStopping) break;
    const Job job = _waiting.front();
    _waiting.pop_front();
    if (job.deletes) {
      // Set under the lock that took the job off the queue, so that `TakeBackDeletions` finds the
      // job either waiting or under way.
      _isDeleting = true;
      lock.unlock();
      if (job.after) {
        Await(job.after);
        glDeleteSync(job.after);
      }
      glDeleteTextures(1, &job.name);
      lock.lock();
      _isDeleting = false;
      _changed.notify_all();
      continue;
    }
    _underWay = job.name;
    lock.unlock();
    StoreWithCopies(job.name, job.layout);
    const GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The drawing context may wait on the fence only once the worker's commands have been sent on their way.
    glFlush();
    lock.lock();
    // Entered before `_underWay` is cleared, under one lock, so that a woken `Finish` finds the
    // fence.
    _done.emplace(job.name, fence);
    _underWay = 0;
    _changed.notify_all();
  }
  lock.unlock();
  context.release();
}

}  // namespace ember
