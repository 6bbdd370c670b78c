// Whether two types hold their values in the same bits, so that a conversion between them
// changes nothing: the same type, or two integer or pointer types of one size.
#pragma once

class PaType;

bool GoSameRepresentation(const PaType* a, const PaType* b);
// The same for the types two pointer types point to.
bool GoSamePointedToRepresentation(const PaType* a, const PaType* b);
