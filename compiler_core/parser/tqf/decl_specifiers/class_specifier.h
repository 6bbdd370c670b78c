/* The class specifier: a `struct`, `union` or `class` head with its tag, and the body of a
   definition. */
#pragma once

#include "compiler_core/parser/tqf/decl_specifiers/specifier_scan.h"

/* Reads the class key, its head and a body if one follows; answers the class type (the error
   type after an error in the head). `declared_tag` is set when the head declared or defined
   its tag rather than referring to one, `defined` when a body was read. */
type_entry* class_specifier(specifier_scan& scan, bool* declared_tag, bool* defined);
