// The C runtime's new mode: when set, the C allocation functions call the operator-new
// failure handler instead of answering null, as operator new does.
#pragma once

#include <cstddef>

namespace win32 {

int _set_new_mode(int mode);  // answers the previous mode
int _query_new_mode();

// malloc and realloc honouring the new mode.
void* crt_malloc(size_t size);
void* crt_realloc(void* block, size_t size);
void crt_free(void* block);

}  // namespace win32
