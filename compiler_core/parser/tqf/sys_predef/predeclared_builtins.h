/* The GNU built-in functions that GNU C and GNU C++ programs call without declaring them,
   entered as functions of the file scope with their prototypes and built-in kinds. */
#pragma once

/* Enters them in the current (file) scope; in other modes nothing is entered. */
void enter_gnu_predeclared_builtins();
