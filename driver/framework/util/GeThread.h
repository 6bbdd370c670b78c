// The drivers' worker threads: a thread object that runs a worker body on a new
// thread, thread ids and a sleep. The rest of the driver never touches the thread
// library directly.
#pragma once

#include <boost/thread/thread.hpp>

#include <memory>
#include <string>

// Names a thread, or none (the default).
class GeThreadId {
public:
  GeThreadId();
  explicit GeThreadId(const boost::thread::id& id);
  GeThreadId(const GeThreadId& other);
  GeThreadId& operator=(const GeThreadId& other);
  ~GeThreadId();

  bool operator==(const GeThreadId& other) const;
  bool operator!=(const GeThreadId& other) const { return !(*this == other); }

private:
  std::unique_ptr<boost::thread::id> id_;
};

class GeThread {
public:
  // The worker interface: the body runs on the new thread. Workers keep their
  // own data and are not deleted through this interface.
  class Start {
  public:
    virtual void Run() = 0;

  protected:
    ~Start() = default;
  };

  GeThread();
  explicit GeThread(Start& worker);
  GeThread(Start& worker, const std::string& name);
  // A thread still running is detached and runs on: tell the worker to stop and
  // join it first.
  ~GeThread();
  GeThread(const GeThread&) = delete;
  GeThread& operator=(const GeThread&) = delete;

  // Takes effect at the next launch; the name is not given to the system.
  void SetName(const std::string& name);
  const std::string& GetName() const;
  // A second launch waits until the body of the first one has ended.
  void Launch(Start& worker);
  // Returns at once when nothing runs (never launched, or joined already).
  void Join();
  // 0 below normal, 2 above normal, anything else normal; false when the system
  // refuses or no thread runs.
  bool SetPriority(int level);
  bool IsCurrentThread() const;
  GeThreadId GetId() const;
  static GeThreadId GetCurrentId();

private:
  struct State;
  std::unique_ptr<State> state_;
};

// The calling thread sleeps that many milliseconds.
void GeSleep(unsigned int milliseconds);
