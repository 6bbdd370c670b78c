// Pointers to compiler-generated temporaries: a temporary whose type names no memory lives in
// the memory the target gives temporaries (PaTQF::MemoryForTemps).
#pragma once

struct routine_entry;
struct type_entry;

// The pointer type to a temporary of `type` made for `routine` (none: outside any routine).
type_entry* pa_temporary_pointer_type(type_entry* type, routine_entry* routine);
// The same for the routine whose body is being read.
type_entry* pa_temporary_pointer_type_here(type_entry* type);
