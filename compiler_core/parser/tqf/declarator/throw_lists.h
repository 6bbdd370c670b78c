/* The throw list of a C++ function declarator: `throw ( type-ids )`, the exceptions the
   function may let out. */
#pragma once

struct type_entry;

/* At "throw": reads the list and, when exceptions are on and `allowed`, gives it to
   the routine type; otherwise it is read and dropped (552 when not allowed). 876 in Embedded
   C++, 125 without "(", 535 for a type named twice, 70 and 833 for incomplete types. */
void scan_exception_specification(type_entry* routine, bool allowed);
