#pragma language=extended
#pragma language=default
#pragma nonesuch
#ifndef __ZRN_SYSTEMS_KVC__
#error the target macros are missing
#endif
#error stop here
int never_reached;
