/* Variables in the STM8 memories: a value read and a store name the variable through the same
   pointer type as its address does, in the variable's own memory. */
__far int fv;
__near int nv;
__tiny int tv;

int __far *address(void) { return &fv; }
int far_value(void) { fv = 1; return fv; }
int tiny_value(void) { tv = nv; return tv; }
