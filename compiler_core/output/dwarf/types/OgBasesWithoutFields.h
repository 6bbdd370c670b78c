// The direct base classes of a class that the lowering laid out as no field of it (an empty
// base, for one): the debug type records describe them apart from the fields.
#pragma once

#include <vector>

class PaType;

// In declaration order; a base is told from the bases of the fields by the type comparison,
// strict or not as the caller's registry compares types.
std::vector<PaType*> OgBasesWithoutFields(PaType& type, bool strict);
