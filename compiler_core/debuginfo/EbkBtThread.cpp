// The module's registry of bt threads.
#include "compiler_core/debuginfo/EbkBtThread.h"

EbkBtThread* EbkBtThreadRegistry::Make(EbkBtThread::Kind kind, const EbkBtThread* parent) {
  // The serial is the size before the push, so it equals the thread's index, which Edit looks up
  // by.
  threads_.push_back(std::make_unique<EbkBtThread>(kind, static_cast<uint32_t>(threads_.size()), parent));
  return threads_.back().get();
}

EbkBtThread* EbkBtThreadRegistry::Edit(const EbkBtThread* thread) {
  if (!thread || thread->Serial() >= threads_.size()) return nullptr;
  EbkBtThread* own = threads_[thread->Serial()].get();
  // Registries number alike from 0, so only the address tells a foreign thread.
  return own == thread ? own : nullptr;
}
