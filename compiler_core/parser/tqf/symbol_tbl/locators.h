/* Locators of the names that are not plain identifiers: conversion functions, destructors and
   constructors. (Operator function names are made with the operator table, in the lexer.) */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* "operator T" for the type, one identifier per type up to compatibility. */
identifier_entry* conversion_function_identifier(type_entry* type);
/* For the error type the locator is erroneous and has no identifier of its own. */
void make_conversion_function_locator(type_entry* type, id_locator* locator, const source_position& position);
/* The locator's class name becomes "~name" ("!name" for a finalizer), a destructor name. */
void make_destructor_locator(id_locator* locator, bool finalizer);
/* The locator of a class name becomes that of the class's constructors. */
void change_class_locator_into_constructor_locator(id_locator* locator, const source_position& position, int flag);
bool locator_is_ctor_or_dtor_name(const id_locator* locator);

void locators_one_time_init();
