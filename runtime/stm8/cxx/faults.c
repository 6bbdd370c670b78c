/* Faults of a program that end it: a call through the table entry of a pure or a deleted
   virtual function (a pure function called while its class's constructor or destructor runs),
   std::terminate, and a failed dynamic_cast to a reference, whose std::bad_cast the library,
   built without exceptions, cannot throw. */
#include "cxxrt.h"

void __cxa_pure_virtual(void) { abort(); }

void __cxa_deleted_virtual(void) { abort(); }

void __cxa_bad_cast(void) { abort(); }

/* std::terminate() */
void _ZSt9terminatev(void) { abort(); }
