// The order of front-end types that every registry keyed by type uses: structural where the
// front end's types are structural, by record where they have identity (classes, enums).
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaType.h"

// Negative, zero or positive. Without `strict`, identical types and unqualified typedefs of a
// type compare equal to it.
int PaTypeCompare(type_entry* a, type_entry* b, bool strict);

struct PaTypeLess {
  // Null objects order by address.
  bool operator()(const PaType* a, const PaType* b) const;

  // The comparison's mode: strict keeps typedefs apart from the types they name.
  bool strict = false;
};
