// C-heap wrappers over the C runtime stand-in.
#include "compiler_core/util/GeAlloc.h"

#include "platform/win32/CrtNewMode.h"

void* GeAlloc(size_t size) { return win32::crt_malloc(size); }

void GeFree(void* block) { win32::crt_free(block); }

void* GeRealloc(void* block, size_t size) { return win32::crt_realloc(block, size); }
