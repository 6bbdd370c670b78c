// The completion phase's type-map steps: the target's integer, floating, fixed-point and
// pointer types, the codes of the aggregate kinds and the memories' pointer descriptions go to
// the type map once the front end has made its basic types; the integer types are paired by
// width and the memories learn their index types and the shift-count type is set.
#pragma once

class PaInit;

void PaHandOverTypeMap(const PaInit& setup);
