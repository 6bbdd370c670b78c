// The factory of type objects: exactly one PaType per front-end type record, made on first
// request and kept for the whole compilation. The front end reaches it through pa_type_for.
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaType.h"

class PaAllTypesTQF {
public:
  // The C++ ABI mode the type objects were built for; the front end runs only with its own.
  static constexpr int32_t kIa64AbiMode = 1;

  static PaAllTypesTQF& Instance();
  // The object of a record; null for null.
  PaType* Create(type_entry* record);
  // After the front end copied `source` over `primary`: the object that came with the copy
  // now stands for `primary`.
  void Rebind(type_entry* primary, type_entry* source);
  // Frees every object; the records they belong to must be gone (the end of a compilation,
  // or a test).
  void Clear();
};

PaType* pa_type_for(type_entry* record);

// Whether class names can make fixed-point types (switched on by the language set-up).
void pa_enable_fixed_point();
bool pa_fixed_point_enabled();
