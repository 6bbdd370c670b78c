// The module's outlines, numbered from 0 in the order made.
#include "compiler_core/lowlevel/EbkOutline.h"

#include <memory>
#include <vector>

namespace {

struct OutlineStore {
  std::vector<std::unique_ptr<EbkOutline>> outlines;
  int32_t next = 0;
};

OutlineStore& Store() {
  static OutlineStore store;
  return store;
}

}  // namespace

EbkOutline* EbkOutline::Make(EbkNodeContainer* container) {
  OutlineStore& store = Store();
  store.outlines.push_back(std::unique_ptr<EbkOutline>(new EbkOutline(container, store.next++)));
  return store.outlines.back().get();
}

// The numbers go on: outline numbers are never reused in a run.
void EbkOutline::FreeModuleOutlines() { Store().outlines.clear(); }
