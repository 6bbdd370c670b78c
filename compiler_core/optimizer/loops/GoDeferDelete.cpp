// The deferred-deletion queue of the loop optimizer.
#include "compiler_core/optimizer/loops/GoDeferDelete.h"

#include "compiler_core/optimizer/ir/GoCvm.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<GoCvm>>& Queue() {
  static std::vector<std::unique_ptr<GoCvm>> queue;
  return queue;
}

}  // namespace

void GoDeferDelete(GoCvm* node) {
  if (node) Queue().emplace_back(node);
}

void GoDeleteDeferred() {
  // A destructor never queues more, but take the queue first so that one could.
  std::vector<std::unique_ptr<GoCvm>> queued;
  queued.swap(Queue());
  for (auto& node : queued) node.reset();
}

int GoDeferredCount() { return static_cast<int>(Queue().size()); }
