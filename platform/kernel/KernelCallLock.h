// The kernel's slots run one at a time: drivers call them from their worker threads
// (a trace's filing, a keeper's merge) while the host's thread calls them too, and
// the kernel's contexts, loans and tables are plain containers. The lock is let go
// whenever the kernel calls out to a driver or a plug-in, which may wait for another
// thread that is itself inside a slot (a driver's memory entry takes the target lock
// that its run thread holds while it reports an access).
#pragma once

namespace platform::kernel {

// Held for the duration of a slot (and of the host's own changes to the kernel's
// tables); recursive on one thread.
class KernelSerialized {
public:
  KernelSerialized();
  ~KernelSerialized();
  KernelSerialized(const KernelSerialized&) = delete;
  KernelSerialized& operator=(const KernelSerialized&) = delete;
};

// Lets go of every level this thread holds until the scope ends; nothing when the
// thread holds none.
class KernelCallout {
public:
  KernelCallout();
  ~KernelCallout();
  KernelCallout(const KernelCallout&) = delete;
  KernelCallout& operator=(const KernelCallout&) = delete;

private:
  int held_;
};

}  // namespace platform::kernel
