/* The type named in a conversion function name ("operator const char *"): declaration
   specifiers and pointer operators only, read after "operator" for the name scanner. */
#pragma once

struct type_entry;

/* Reads the type at the current token in the scope of `qualifier` when it is a class (the name
   is `C::operator T`); null, nothing read, when the current token starts no type. The token
   after the type is current afterwards. */
type_entry* scan_conversion_type_id(void* qualifier, bool qualifier_is_class);
