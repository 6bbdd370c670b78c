// What the adapter reads of typedef records beyond the typedef chain itself.
#pragma once

struct type_entry;

// The attached type of a typedef record (a second type reference some typedef records carry),
// or null.
type_entry* pa_typedef_attached_type(type_entry* typedef_record);
