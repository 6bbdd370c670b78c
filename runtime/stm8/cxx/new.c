/* operator new[](size): its block from operator new, as the default one does; a member of
   its own, so that a program replacing new keeps this one (new itself is in new.s). */
#include "cxxrt.h"

void *_Znwt(size_t size);

void *_Znat(size_t size) { return _Znwt(size); }
