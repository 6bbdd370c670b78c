/* Composition and layout of front-end message texts. The markers of a catalogue text become
   segments; fill-ins replace them; the writer wraps the result at blanks, never breaking a
   quoted part that fits on a continuation line. */
#include "compiler_core/parser/tqf/error/error.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/error/fill_in_texts.h"

#include <cstdio>
#include <cstring>
#include <utility>

// Builds message texts in two stages that meet in a heap record of segments. Composition parses a
// catalogue text at its percent markers and puts the rendered fill-ins into the segments; more
// literal text may be appended afterwards. Writing feeds the segments in order through a layout
// object that tracks the column, then hands the finished bytes to the caller's routine in one
// call. The record must outlive the writing and is deleted by the release routine. A missing
// fill-in or a malformed marker ends in an internal error.
int front_end_error_count = 0;

namespace {

// Added to the message's indentation for wrapped lines: an indent of 2 gives continuation lines
// that start at column 12.
constexpr uint16_t continuation_extra_indent = 10;
// From this width on, a message that is one unquoted string bypasses the layout in
// write_message_text.
constexpr uint16_t unwrapped_width = 1001;

/* The catalogue's phrases of a position fill-in. */
constexpr int32_t at_line_phrase = 1458;
constexpr int32_t of_file_phrase = 1459;
constexpr int32_t at_end_of_source_phrase = 1489;

[[noreturn]] void composer_internal_error(const char* text) { diag_internal_error(text); }

/* A file name in the reference mark-up: control characters as a backslash and three octal
   digits, so that the mark-up stays on one line. */
std::string escaped_for_markup(const char* name) {
  // The cast to unsigned char lets bytes from 0x80 up pass unchanged; as negative chars they would
  // fail the range test. A newline in a name becomes \012.
  std::string escaped;
  for (const char* p = name; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c >= 0x20 && c != 0x7F) {
      escaped += char(c);
      continue;
    }
    char octal[8];
    std::snprintf(octal, sizeof octal, "\\%03o", unsigned(c));
    escaped += octal;
  }
  return escaped;
}

/* Whether the message's own position lies in the file of that name. */
bool same_file(const source_position* message_position, const char* file_name) {
  // Without a position of its own the message shares no file with the fill-in, so the caller
  // spells the file name out.
  if (!has_position(message_position)) return false;
  const char* message_file;
  const char* full_name;
  uint32_t line;
  bool at_end;
  seq_to_file_name_and_line(message_position->seq, &message_file, &full_name, &line, &at_end);
  return std::strcmp(message_file, file_name) == 0;
}

bool is_slot_digit(char c) { return c >= '1' && c <= '3'; }

/* Reads the options and the slot digit that may follow a marker letter. */
message_segment parse_marker(char letter, const char*& p) {
  // The slot starts at 1, so a marker without a digit means the same as one ending in 1.
  message_segment segment{};
  segment.slot = 1;
  int option = 0;
  // The test of *p comes first because strchr also finds the terminating null, which would carry p
  // past the end of the text. Options are packed without gaps: "%nd" leaves 'd' in options[0],
  // while "%nfd2" gives 'f', 'd' and slot 2.
  auto take_option = [&](const char* allowed) {
    if (*p && std::strchr(allowed, *p)) segment.options[option++] = *p++;
  };
  switch (letter) {
    case 's':
      segment.kind = msk_string;
      take_option("q");
      break;
    case 't': segment.kind = msk_type; break;
    case 'n':
      segment.kind = msk_symbol;
      take_option("ofpta");
      take_option("d");
      take_option("T");
      break;
    case 'p':
      segment.kind = msk_position;
      take_option("v");
      break;
    default: composer_internal_error("construct_message_segments: unknown message substitution parameter");
  }
  // Takes a single digit; in "%s12" the slot is 1 and the 2 becomes literal text.
  if (is_slot_digit(*p)) segment.slot = uint8_t(*p++ - '0');
  return segment;
}

// Neighbouring characters share one segment, so a doubled percent sign does not split the literal
// around it.
void append_literal(std::vector<message_segment>& segments, char c) {
  if (segments.empty() || segments.back().kind != msk_literal) {
    message_segment literal{};
    literal.kind = msk_literal;
    segments.push_back(literal);
  }
  segments.back().text += c;
}

/* The fill-in of slot 1 or 2; the composer has no third slot. */
template <class T>
const T* fill_in_of_slot(uint8_t slot, const T* first, const T* second) {
  if (slot == 1) return first;
  if (slot == 2) return second;
  return nullptr;
}

std::string quoted(const char* text) { return std::string("\"") + text + "\""; }

/* Lays text out in a buffer, tracking the column, the blanks held back at the end of the
   last piece, and the indentation of continuation lines. */
class text_layout {
public:
  // `column` is where the output already stands; the indentation is written from there and counts
  // towards the width.
  text_layout(uint16_t column, uint16_t width, uint16_t indent) : column_(column), width_(width), indent_(indent) {
    blanks(indent);
  }

  /* A text is laid out piece by piece between its newlines. */
  void add(const std::string& text, bool quoted_part) {
    // Blanks held back before a newline are dropped, and the text after it starts at column 0
    // without indentation.
    size_t start = 0;
    for (size_t newline; (newline = text.find('\n', start)) != std::string::npos; start = newline + 1) {
      piece(text.substr(start, newline - start), quoted_part);
      buffer_ += '\n';
      column_ = 0;
      held_ = 0;
    }
    piece(text.substr(start), quoted_part);
  }

  // Moves the buffer out, so this is the last call on a layout. Blanks still held back are not
  // written.
  std::string finish() {
    buffer_ += '\n';
    return std::move(buffer_);
  }

private:
  void blanks(size_t count) {
    buffer_.append(count, ' ');
    column_ += count;
  }

  void write(const std::string& text) {
    buffer_ += text;
    column_ += text.size();
  }

  // A width of 0 turns wrapping off. Held blanks count because they would be written ahead of the
  // text.
  bool overflows(size_t length) const { return width_ != 0 && column_ + held_ + length > width_; }

  void piece(std::string text, bool quoted_part) {
    const size_t continuation = size_t(indent_) + continuation_extra_indent;
    while (overflows(text.size())) {
      // The comparison comes before the subtraction because these are unsigned values, which would
      // wrap to a huge room once the column is past the width.
      size_t room = width_ > column_ + held_ ? width_ - column_ - held_ : 0;
      size_t take = 0;
      // With width 80 and indent 2, continuation lines start at 12, so a quoted part of up to 68
      // characters is not broken at its blanks; take stays 0 and it moves to the next line.
      bool fits_continuation = quoted_part && text.size() + continuation <= width_;
      if (!fits_continuation) {
        size_t blank = text.find_last_of(' ', room == 0 ? std::string::npos : room - 1);
        if (room > 0 && blank != std::string::npos && blank < room) {
          take = blank;
          while (take > 0 && text[take - 1] == ' ') --take;
        }
      }
      // Past the continuation column, a take of 0 just starts a new line and tries again. At or
      // before it, the text is cut at the room left; with no room at all the loop ends and the
      // text overruns the width, since otherwise it would never finish.
      if (take == 0 && column_ <= continuation) {
        // Nothing fits at a break, and moving to a new line would not give more room.
        if (room == 0) break;
        take = room;
      }
      if (take > 0) {
        blanks(held_);
        write(text.substr(0, take));
      }
      // Blanks at the break are skipped so that the new line begins exactly at the continuation
      // column.
      size_t rest = text.find_first_not_of(' ', take);
      text = rest == std::string::npos ? std::string() : text.substr(rest);
      buffer_ += '\n';
      column_ = 0;
      held_ = 0;
      blanks(continuation > 0 ? continuation : 1);
      if (text.empty()) return;
    }
    if (text.empty()) return;
    blanks(held_);
    size_t last = text.find_last_not_of(' ');
    // Trailing blanks wait for the next piece: "in  " writes "in" and holds 2. They appear if more
    // text follows on this line and vanish if a break comes first.
    held_ = last == std::string::npos ? text.size() : text.size() - last - 1;
    write(text.substr(0, text.size() - held_));
  }

  std::string buffer_;
  size_t column_;
  size_t held_ = 0;
  uint16_t width_;
  uint16_t indent_;
};

/* Removes the console's source reference mark-up (\x01<...\x01>) from a fill-in text. */
std::string without_reference_markup(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\x01') {
      result += text[i];
      continue;
    }
    // Every 0x01 byte must open a mark-up run here, so text that may hold the byte for other
    // reasons must not be passed in.
    if (i + 1 >= text.size() || text[i + 1] != '<')
      composer_internal_error("write_message_text: bad reference mark-up");
    size_t close = text.find("\x01>", i + 2);
    if (close == std::string::npos) composer_internal_error("write_message_text: unterminated reference mark-up");
    // `close` is the index of the 0x01 byte; one further is the '>', and the loop's increment
    // steps past it. Text between an opening and a closing run is kept.
    i = close + 1;
  }
  return result;
}

/* The quoted part of a fill-in text: from its first double quote to the next one, mark-up
   runs skipped; [size, size) when it has none. */
std::pair<size_t, size_t> quoted_part(const std::string& text) {
  size_t found[2];
  int count = 0;
  for (size_t i = 0; i < text.size() && count < 2; ++i) {
    // Runs are skipped because a source reference has quotes of its own around its file attribute,
    // which would be taken for the quoted part.
    if (text[i] == '\x01' && i + 1 < text.size() && text[i + 1] == '<') {
      size_t close = text.find("\x01>", i + 2);
      if (close == std::string::npos) break;
      i = close + 1;
      continue;
    }
    if (text[i] == '"') found[count++] = i;
  }
  // With this empty range at the end, the caller's first piece is the whole text and the other two
  // are empty.
  if (count < 2) return {text.size(), text.size()};
  return {found[0], found[1] + 1};
}

}  // namespace

void construct_message_segments(const char* text, std::vector<message_segment>& segments) {
  segments.clear();
  for (const char* p = text; *p;) {
    if (*p != '%') {
      append_literal(segments, *p++);
      continue;
    }
    char letter = p[1];
    p += 2;
    if (letter == '%') {
      append_literal(segments, '%');
      continue;
    }
    // For a lone percent sign at the end, steps back onto the terminator so that parse_marker
    // reports it without reading beyond the text.
    if (letter == '\0') --p;
    segments.push_back(parse_marker(letter, p));
  }
}

void check_if_fill_in_used(const char* text, const char* const strings[3], const type_entry* const types[3],
                           const symbol_entry* const symbols[3]) {
  std::vector<message_segment> segments;
  construct_message_segments(text, segments);
  // The first index relies on the string, type and symbol kinds being consecutive in that order.
  // Position fill-ins are not checked.
  bool used[3][3] = {};  // by kind (string, type, symbol) and slot
  for (const message_segment& segment : segments) {
    if (segment.kind >= msk_string && segment.kind <= msk_symbol)
      used[segment.kind - msk_string][segment.slot - 1] = true;
  }
  for (int slot = 0; slot < 3; ++slot) {
    if ((strings[slot] && !used[0][slot]) || (types[slot] && !used[1][slot]) || (symbols[slot] && !used[2][slot])) {
      std::string report = "check_if_fill_in_used: provided diagnostic fill-in was not used for message \"";
      diag_internal_error((report + text + "\"").c_str());
    }
  }
}

message_text* diag_message(const char* format, const source_position* position, const type_entry* type1,
                           const type_entry* type2, const symbol_entry* symbol1, const symbol_entry* symbol2,
                           const char* string1, const char* string2, const source_position* fill_position,
                           int32_t /*number*/, const char* string3) {
  // The caller owns the record and gives it back through release_message_text.
  auto record = new message_text;
  construct_message_segments(format, record->segments);
  const char* strings[3] = {string1, string2, string3};
  const type_entry* types[2] = {type1, type2};
  const symbol_entry* symbols[2] = {symbol1, symbol2};
  for (message_segment& segment : record->segments) {
    int slot = segment.slot - 1;
    switch (segment.kind) {
      case msk_literal: break;
      case msk_string: {
        if (!strings[slot]) composer_internal_error("diag_message: missing string substitution");
        segment.text = segment.options[0] == 'q' ? quoted(strings[slot]) : strings[slot];
        break;
      }
      case msk_type:
        // The slot test must come first: strings have three slots but types and symbols two, so
        // slot 3 would index past the array.
        if (slot > 1 || !types[slot]) composer_internal_error("diag_message: missing type substitution");
        segment.text = form_type_fill_in(types[slot]);
        break;
      case msk_symbol:
        if (slot > 1 || !symbols[slot]) composer_internal_error("diag_message: missing symbol substitution");
        segment.text = form_symbol_summary(symbols[slot], segment.options, position);
        break;
      case msk_position:
        if (slot != 0 || !has_position(fill_position))
          composer_internal_error("diag_message: missing position substitution");
        segment.text = form_source_position(position, *fill_position, segment.options[0] == 'v', "", "",
                                            fe_message_texts[at_end_of_source_phrase]);
        break;
      case msk_end: composer_internal_error("diag_message: bad message kind");
    }
  }
  return record;
}

// The text is taken as it stands: a percent sign in it is not read as a marker.
void append_message_text(const char* text, message_text* record) {
  message_segment literal{};
  literal.kind = msk_literal;
  literal.text = text;
  record->segments.push_back(std::move(literal));
}

void release_message_text(message_text* record) { delete record; }

std::string form_source_position(const source_position* message_position, const source_position& position,
                                 bool file_first, const char* prefix, const char* suffix, const char* end_text) {
  if (position.seq == 0) return "";
  const char* file_name;
  const char* full_name;
  uint32_t line;
  bool at_end;
  seq_to_file_name_and_line(position.seq, &file_name, &full_name, &line, &at_end);
  // The end-of-source text comes back alone, without prefix, suffix or mark-up.
  if (at_end) return end_text;
  std::string line_number = std::to_string(line);
  bool standard_input = std::strcmp(file_name, "-") == 0;
  std::string text = prefix;
  text += "\x01<SRCREF line=" + line_number;
  if (!standard_input) text += " file=\"" + escaped_for_markup(file_name) + "\"";
  text += "\x01>";
  if (file_first) {
    text += quoted(file_name) + ", line " + line_number;
  } else {
    text += fe_message_texts[at_line_phrase] + line_number;
    if (!standard_input && !same_file(message_position, file_name))
      text += fe_message_texts[of_file_phrase] + quoted(file_name);
  }
  text += "\x01</SRCREF\x01>";
  text += suffix;
  return text;
}

void write_message_text(const message_text* record, uint16_t* column, uint16_t width, uint16_t indent,
                        write_bytes_routine write_bytes, bool keep_markup) {
  const std::vector<message_segment>& segments = record->segments;
  // The string goes out as one line whatever its length, with its blanks and newlines untouched. A
  // width of 0 does not qualify and takes the layout below, which then does not wrap.
  if (segments.size() == 1 && segments[0].kind == msk_string && segments[0].options[0] != 'q' &&
      width >= unwrapped_width) {
    std::string line(indent, ' ');
    line += segments[0].text;
    line += '\n';
    write_bytes(line.data(), line.size());
    *column = 0;
    return;
  }
  text_layout layout(*column, width, indent);
  for (const message_segment& segment : segments) {
    // Double quotes inside an unquoted string fill-in do not protect it from being broken at
    // blanks.
    bool plain = segment.kind == msk_literal || (segment.kind == msk_string && segment.options[0] != 'q');
    if (plain) {
      layout.add(segment.text, false);
      continue;
    }
    // Only the composer's own fill-ins carry mark-up; a quoted string is the user's text, bytes
    // 0x01 and all.
    std::string text = keep_markup || segment.kind == msk_string ? segment.text : without_reference_markup(segment.text);
    // Only the first quoted part is kept together; later quotes in the same fill-in fall into the
    // last piece and wrap like ordinary text.
    auto [quote_start, quote_end] = quoted_part(text);
    layout.add(text.substr(0, quote_start), false);
    layout.add(text.substr(quote_start, quote_end - quote_start), true);
    layout.add(text.substr(quote_end), false);
  }
  std::string text = layout.finish();
  write_bytes(text.data(), text.size());
  *column = 0;
}
