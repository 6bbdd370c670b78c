// The C-heap functions through which the front end obtains and returns its memory. They are
// the C runtime's, so with the run wrapper's new mode a failed request reaches the
// out-of-memory report instead of answering null.
#pragma once

#include <cstddef>

void* GeAlloc(size_t size);
void GeFree(void* block);
void* GeRealloc(void* block, size_t size);
