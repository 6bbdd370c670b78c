// What the adapter reads of typedef records beyond the typedef chain itself.
#pragma once

class PaSymbol;
struct type_entry;

// The attached type of a typedef record (a second type reference some typedef records carry),
// or null.
type_entry* pa_typedef_attached_type(type_entry* typedef_record);
// The typedef symbol names a typedef that "#pragma important_typedef" marked: its name is the
// one to show for the type. A symbol that is no typedef symbol is an internal error.
bool IsSpecialTypedef(const PaSymbol* symbol);
