// Allocation that retries through the operator-new failure handler while the new mode is on;
// the handler either frees memory or throws, so a failure never goes unnoticed.
#include "platform/win32/CrtNewMode.h"

#include <cstdlib>
#include <new>

namespace win32 {
namespace {

int new_mode = 0;

// Calls the failure handler; answers false when there is none to call.
bool CallNewHandler() {
  std::new_handler handler = std::get_new_handler();
  if (!handler) return false;
  handler();
  return true;
}

}  // namespace

int _set_new_mode(int mode) {
  int previous = new_mode;
  new_mode = mode;
  return previous;
}

int _query_new_mode() { return new_mode; }

void* crt_malloc(size_t size) {
  for (;;) {
    if (void* block = std::malloc(size)) return block;
    if (!new_mode || !CallNewHandler()) return nullptr;
  }
}

void* crt_realloc(void* block, size_t size) {
  for (;;) {
    void* grown = std::realloc(block, size);
    if (grown || size == 0) return grown;
    if (!new_mode || !CallNewHandler()) return nullptr;
  }
}

void crt_free(void* block) { std::free(block); }

}  // namespace win32
