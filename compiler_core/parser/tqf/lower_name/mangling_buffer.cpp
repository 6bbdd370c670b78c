/* Mangling buffers: one growable text per nesting level, reused from name to name. */
#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"

#include <string>

namespace {

std::vector<std::string> buffers;
size_t depth = 0;

std::string& current_buffer() {
  if (depth == 0) assertion_failed("mangling buffer:", "no name is being built");
  return buffers[depth - 1];
}

void check_length(const mangling_state& state) {
  if (current_buffer().size() != state.length) assertion_failed("mangling buffer:", "length out of step");
}

}  // namespace

void lower_name_init_for_compilation() { depth = 0; }

void start_mangling(mangling_state& state) {
  state.length = 0;
  state.candidates.clear();
  if (depth == buffers.size()) buffers.emplace_back();
  buffers[depth++].clear();
}

void add_mangled_char(mangling_state& state, char c) {
  current_buffer().push_back(c);
  ++state.length;
  check_length(state);
}

void add_mangled_text(mangling_state& state, const char* text) {
  while (*text) add_mangled_char(state, *text++);
}

void add_mangled_number(mangling_state& state, uint64_t number) {
  add_mangled_text(state, std::to_string(number).c_str());
}

void add_mangled_source_name(mangling_state& state, const char* text) {
  add_mangled_number(state, std::char_traits<char>::length(text));
  add_mangled_text(state, text);
}

void add_discriminator(mangling_state& state, uint32_t ordinal) {
  if (ordinal == 0) assertion_failed("add_discriminator:", "entity without ordinal");
  if (ordinal == 1) return;
  uint32_t index = ordinal - 2;
  add_mangled_char(state, '_');
  if (index > 9) add_mangled_char(state, '_');
  add_mangled_number(state, index);
  if (index > 9) add_mangled_char(state, '_');
}

void add_substitution_reference(mangling_state& state, uint32_t index) {
  add_mangled_char(state, 'S');
  if (index > 0) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string seq_id;
    for (uint32_t n = index - 1;; n /= 36) {
      seq_id.insert(seq_id.begin(), digits[n % 36]);
      if (n < 36) break;
    }
    add_mangled_text(state, seq_id.c_str());
  }
  add_mangled_char(state, '_');
}

const char* end_mangling_full(source_corresp* entity, mangling_state& state) {
  std::string& text = current_buffer();
  if (entity) set_external_name(entity, text.c_str());
  state.candidates.clear();
  --depth;
  return text.c_str();
}

void set_external_name(source_corresp* entity, const char* text) {
  char* copy = alloc_il_string(file_scope_region_number, text);
  if (!(entity->flags_b & scfb_external_name)) entity->second_name = entity->name;
  entity->name = copy;
  entity->flags_b |= scfb_external_name;
}

void set_generated_external_name(source_corresp* entity, const char* text) {
  set_external_name(entity, text);
  entity->flags_b |= scfb_generated_name;
}
