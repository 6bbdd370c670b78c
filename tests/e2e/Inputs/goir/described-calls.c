/* One call per function: of a routine described as touching no state (but errno), one
   described as touching neither, and one nobody describes. */
int total, other, errno;

#pragma function_effects = no_state
int scale(int *p);
#pragma function_effects = no_state, no_errno
int peek(int *p);
int anything(int *p);

int described(void) { scale(&total); return other + errno; }
int without_errno(void) { peek(&total); return other + errno; }
int undescribed(void) { anything(&total); return other + errno; }
