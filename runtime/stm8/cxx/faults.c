/* Faults of a program that end it: a call through the table entry of a pure or a deleted
   virtual function (a pure function called while its class's constructor or destructor runs)
   and std::terminate. */
#include "cxxrt.h"

void __cxa_pure_virtual(void) { abort(); }

void __cxa_deleted_virtual(void) { abort(); }

/* std::terminate() */
void _ZSt9terminatev(void) { abort(); }
