// The temporary constant pool: the records the front end builds an initializer's integer
// elements in before it packs them. Records come from blocks that live until the last record
// in use is given back.
#pragma once

#include <cstdint>

struct constant_entry;

// A cleared record carrying the pooled mark.
constant_entry* PaNewPooledConstant();
// Gives a pooled record back; a record without the pooled mark stops the compilation.
void PaReleasePooledConstant(constant_entry* constant);
uint64_t PaPooledConstantsInUse();
