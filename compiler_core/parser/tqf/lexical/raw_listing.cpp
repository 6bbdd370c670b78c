/* The raw listing of the lines read: the text as read is kept when the line comes in, since
   macro expansion rewrites the buffer in place; the expanded form is taken as the line leaves. */
#include "compiler_core/parser/tqf/lexical/raw_listing.h"

#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"

bool raw_listing_switch;
void (*write_raw_listing_line)(char letter, const std::string& text);
raw_lines_read_record raw_lines_read;
void (*gen_raw_listing_output_for_curr_line)(bool flag);
void (*reset_raw_listing_outputs)();

namespace {

struct raw_listing_state {
  bool pending;
  /* Read while a conditional group was being skipped. */
  bool read_while_skipping;
  bool expanded;
  std::string text;
};

raw_listing_state line;

}  // namespace

void begin_raw_listing_line(size_t length) {
  if (!raw_listing_switch || !write_raw_listing_line) return;
  line.pending = true;
  line.read_while_skipping = lexer_state.skipping_false_group;
  line.expanded = false;
  line.text = line_text_for_pp_output(0, length);
}

void note_raw_listing_expansion() { line.expanded = true; }

void list_curr_raw_listing_line() {
  if (!raw_listing_switch || !line.pending) return;
  line.pending = false;
  // The directive that ends a skipped group is read while skipping but is itself obeyed.
  bool skipped = line.read_while_skipping && lexer_state.skipping_false_group;
  write_raw_listing_line(skipped ? 'S' : 'N', line.text);
  if (line.expanded && !skipped) write_raw_listing_line('X', expanded_text_of_curr_line());
}

void list_raw_lines_read(const raw_lines_read_record& lines) {
  if (!raw_listing_switch || !gen_raw_listing_output_for_curr_line) return;
  raw_lines_read = lines;
  gen_raw_listing_output_for_curr_line(!reading_internal_source());
}

void raw_listing_init_for_translation_unit() {
  line = {};
  if (reset_raw_listing_outputs) reset_raw_listing_outputs();
}
