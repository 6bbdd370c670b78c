// One recursive lock for the whole kernel, with the depth this thread holds kept
// beside it so that a call-out can let go of all of it.
#include "platform/kernel/KernelCallLock.h"

#include <mutex>

namespace platform::kernel {

namespace {

std::recursive_mutex& CallLock() {
  static std::recursive_mutex lock;
  return lock;
}

int& HeldByThisThread() {
  thread_local int depth = 0;
  return depth;
}

}  // namespace

KernelSerialized::KernelSerialized() {
  CallLock().lock();
  ++HeldByThisThread();
}

KernelSerialized::~KernelSerialized() {
  --HeldByThisThread();
  CallLock().unlock();
}

KernelCallout::KernelCallout() : held_(HeldByThisThread()) {
  HeldByThisThread() = 0;
  for (int i = 0; i < held_; ++i) CallLock().unlock();
}

KernelCallout::~KernelCallout() {
  for (int i = 0; i < held_; ++i) CallLock().lock();
  HeldByThisThread() = held_;
}

}  // namespace platform::kernel
