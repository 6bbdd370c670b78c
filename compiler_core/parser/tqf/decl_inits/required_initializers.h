/* Objects that need an initializer. */
#pragma once

struct type_entry;

/* A field whose type (the element type of an array) is const, or a struct or union field that
   has one in turn. */
bool has_const_field(type_entry* class_type);
