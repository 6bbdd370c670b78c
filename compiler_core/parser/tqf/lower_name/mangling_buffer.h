/* The text of one external name while it is built: a stack of buffers (a name may be needed
   while another is being built), the per-name state with its substitution candidates, and the
   character-level output every encoder writes through. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>
#include <vector>

/* An entity that later components of the same name may refer to by "S<seq-id>_". */
struct substitution_candidate {
  uint8_t entry_kind; /* iek_type, iek_namespace */
  const void* entity;
};

struct mangling_state {
  uint32_t length = 0;
  std::vector<substitution_candidate> candidates;
  /* The nesting level of the template whose parameters "T_" and the like name. */
  int32_t own_template_level = 1;
};

void start_mangling(mangling_state& state);
void add_mangled_char(mangling_state& state, char c);
void add_mangled_text(mangling_state& state, const char* text);
void add_mangled_number(mangling_state& state, uint64_t number);
/* The decimal length of the text, then the text. */
void add_mangled_source_name(mangling_state& state, const char* text);
/* A 1-based ordinal among like-named entities: nothing for the first, "_<n-2>" for the next
   ten, "__<n-2>_" beyond. 0 is an internal error: the ordinal must exist. */
void add_discriminator(mangling_state& state, uint32_t ordinal);
/* "S_" for the first candidate, "S<seq-id>_" (base 36) for later ones. */
void add_substitution_reference(mangling_state& state, uint32_t index);
/* Ends the name: with an entity, a copy in file-scope IL memory becomes its name (the source
   name moves to `second_name`). The text returned stays valid until the next name starts. */
const char* end_mangling_full(source_corresp* entity, mangling_state& state);

/* Gives an entity an external name: a copy in file-scope IL memory (the source name moves to
   `second_name` the first time). */
void set_external_name(source_corresp* entity, const char* text);
/* Gives an entity a made-up external name. */
void set_generated_external_name(source_corresp* entity, const char* text);
