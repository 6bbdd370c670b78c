// Whether a type is one of the target's fixed-point types: a class whose name the target
// registered as one, while fixed-point support is on.
#pragma once

struct type_entry;

bool PaIsFixedPointType(type_entry* type);
