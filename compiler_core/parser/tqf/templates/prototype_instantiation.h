/* The prototype of a class template: the class that stands for the template itself, defined
   once by parsing the kept definition in the template's own parameter scope. The ranges that
   parse records (member bodies, nested class bodies, default arguments) are cut out of the
   kept tokens afterwards, so that instances rescan the declarations alone. */
#pragma once

struct symbol_entry;

/* Parses the kept definition of `templ` into its prototype class and edits the kept tokens. */
void instantiate_class_template(symbol_entry* templ);
