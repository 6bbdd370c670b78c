// Worker threads over Boost.Thread. A body starts only once its launch has
// stored the thread object, and a second launch waits until the first body has
// ended: the start lock guards a running flag that the body clears at its end.
// (Holding the lock itself through the body would let a second launch slip in
// before a new thread has taken it.)
#include "driver/framework/util/GeThread.h"

#include "driver/framework/util/GeClock.h"

#include <boost/chrono/duration.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>

namespace {

// Shared between a thread object and the body it runs, so that a body detached by
// the destruction of its thread object still has a start lock to release.
struct RunBlock {
  boost::mutex startLock;
  boost::condition_variable ended;
  bool running = false;            // under the start lock
  std::atomic<pid_t> systemId{0};  // of the running body, for priorities

  void End() {
    {
      boost::lock_guard<boost::mutex> hold(startLock);
      running = false;
    }
    ended.notify_all();
  }
};

struct CallWrapper {
  GeThread::Start* worker;
  std::shared_ptr<RunBlock> run;
  std::string name;

  void operator()() const {
    // Passes once the launch has stored the thread object.
    { boost::lock_guard<boost::mutex> stored(run->startLock); }
    run->systemId = gettid();
    try {
      worker->Run();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "Worker thread \"%s\" ended by an exception: %s\n", name.c_str(), error.what());
    } catch (...) {
      // The driver's error exception: reported before it was thrown.
    }
    run->systemId = 0;
    run->End();
  }
};

}  // namespace

GeThreadId::GeThreadId() : id_(std::make_unique<boost::thread::id>()) {}
GeThreadId::GeThreadId(const boost::thread::id& id) : id_(std::make_unique<boost::thread::id>(id)) {}
GeThreadId::GeThreadId(const GeThreadId& other) : id_(std::make_unique<boost::thread::id>(*other.id_)) {}
GeThreadId& GeThreadId::operator=(const GeThreadId& other) {
  *id_ = *other.id_;
  return *this;
}
GeThreadId::~GeThreadId() = default;
bool GeThreadId::operator==(const GeThreadId& other) const { return *id_ == *other.id_; }

struct GeThread::State {
  std::unique_ptr<boost::thread> thread;
  std::shared_ptr<RunBlock> run = std::make_shared<RunBlock>();
  std::string name;
};

GeThread::GeThread() : state_(std::make_unique<State>()) {}

GeThread::GeThread(Start& worker) : GeThread() { Launch(worker); }

GeThread::GeThread(Start& worker, const std::string& name) : GeThread() {
  SetName(name);
  Launch(worker);
}

GeThread::~GeThread() {
  if (state_->thread && state_->thread->joinable()) state_->thread->detach();
}

void GeThread::SetName(const std::string& name) { state_->name = name; }
const std::string& GeThread::GetName() const { return state_->name; }

void GeThread::Launch(Start& worker) {
  RunBlock& run = *state_->run;
  boost::unique_lock<boost::mutex> hold(run.startLock);
  while (run.running) run.ended.wait(hold);
  // The earlier body has ended; its thread may still be on its way out.
  if (state_->thread && state_->thread->joinable()) state_->thread->detach();
  run.running = true;
  try {
    state_->thread = std::make_unique<boost::thread>(CallWrapper{&worker, state_->run, state_->name});
  } catch (...) {
    run.running = false;
    throw;
  }
}

void GeThread::Join() {
  if (state_->thread && state_->thread->joinable()) state_->thread->join();
}

bool GeThread::SetPriority(int level) {
  const pid_t id = state_->run->systemId;
  if (id == 0) return false;
  // Windows priorities are relative to the process; so are these nice values.
  const int delta = level == 0 ? 1 : level == 2 ? -1 : 0;
  errno = 0;
  const int base = getpriority(PRIO_PROCESS, 0);
  if (base == -1 && errno != 0) return false;
  return setpriority(PRIO_PROCESS, static_cast<id_t>(id), base + delta) == 0;
}

bool GeThread::IsCurrentThread() const {
  return state_->thread && state_->thread->get_id() == boost::this_thread::get_id();
}

GeThreadId GeThread::GetId() const {
  return state_->thread ? GeThreadId(state_->thread->get_id()) : GeThreadId();
}

GeThreadId GeThread::GetCurrentId() { return GeThreadId(boost::this_thread::get_id()); }

void GeSleep(unsigned int milliseconds) {
  if (GeTimeSource* source = GeCurrentTimeSource()) {
    source->Sleep(milliseconds);
    return;
  }
  boost::this_thread::sleep_for(boost::chrono::microseconds(static_cast<std::uint64_t>(milliseconds) * 1000));
}
