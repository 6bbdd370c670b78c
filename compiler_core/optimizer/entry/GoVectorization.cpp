// The vectorization controller's mask helpers and the loop vectorizer's entry.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/entry/GoControllers.h"

int32_t GoVectorizationController::WidthClass(uint32_t flags) {
  for (int32_t bit = 3; bit >= 0; --bit)
    if (flags & (1u << bit)) return bit + 1;
  return 0;
}

GoLoopVectorizer* GoCreateLoopVectorizer(int64_t, int64_t, int64_t, int64_t) {
  FatalGeneralError("GoLoopVectorizer: not built yet");
}
