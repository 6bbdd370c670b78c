/* The definition of a class template instance, made the first time it is needed: the kept
   definition of its template, edited by the prototype's parse, is parsed again with the
   template's parameters bound to the instance's arguments. */
#pragma once

struct type_entry;

/* Defines `class_type` when it is an instance of a defined class template that is not defined
   yet; otherwise, and while the instance's own definition is being parsed, nothing changes. */
void f_instantiate_template_class(type_entry* class_type);
