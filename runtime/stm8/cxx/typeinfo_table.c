/* The table of one kind of run-time type information, compiled once per kind under its name
   NAME. The objects only point into it, to tell their kind: nothing calls its entries, which
   abort should anything try (the type information objects are never destroyed). */
#include "cxxrt.h"
#include "typeinfo.h"

const kvrt_table_entry NAME[4] = {0, 0, abort, abort};
