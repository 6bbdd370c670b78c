/* Composition and layout of front-end message texts. The markers of a catalogue text become
   segments; fill-ins replace them; the writer wraps the result at blanks, never breaking a
   quoted part that fits on a continuation line. */
#include "compiler_core/parser/tqf/error.h"

#include "compiler_core/diag/MsConsole.h"

#include <cstdlib>
#include <cstring>

int front_end_error_count = 0;

namespace {

constexpr uint16_t continuation_extra_indent = 10;
constexpr uint16_t unwrapped_width = 1001;

[[noreturn]] void composer_internal_error(const char* text) {
  MsConsole::Instance().InternalError("Front end", text);
  std::abort();  // the console's internal error stops the run
}

bool is_slot_digit(char c) { return c >= '1' && c <= '3'; }

/* Reads the options and the slot digit that may follow a marker letter. */
message_segment parse_marker(char letter, const char*& p) {
  message_segment segment{};
  segment.slot = 1;
  int option = 0;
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
  if (is_slot_digit(*p)) segment.slot = uint8_t(*p++ - '0');
  return segment;
}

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
  text_layout(uint16_t column, uint16_t width, uint16_t indent) : column_(column), width_(width), indent_(indent) {
    blanks(indent);
  }

  /* A text is laid out piece by piece between its newlines. */
  void add(const std::string& text, bool quoted_part) {
    size_t start = 0;
    for (size_t newline; (newline = text.find('\n', start)) != std::string::npos; start = newline + 1) {
      piece(text.substr(start, newline - start), quoted_part);
      buffer_ += '\n';
      column_ = 0;
      held_ = 0;
    }
    piece(text.substr(start), quoted_part);
  }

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

  bool overflows(size_t length) const { return width_ != 0 && column_ + held_ + length > width_; }

  void piece(std::string text, bool quoted_part) {
    const size_t continuation = size_t(indent_) + continuation_extra_indent;
    while (overflows(text.size())) {
      size_t room = width_ > column_ + held_ ? width_ - column_ - held_ : 0;
      size_t take = 0;
      bool fits_continuation = quoted_part && text.size() + continuation <= width_;
      if (!fits_continuation) {
        size_t blank = text.find_last_of(' ', room == 0 ? std::string::npos : room - 1);
        if (room > 0 && blank != std::string::npos && blank < room) {
          take = blank;
          while (take > 0 && text[take - 1] == ' ') --take;
        }
      }
      if (take == 0 && column_ <= continuation) {
        // Nothing fits at a break, and moving to a new line would not give more room.
        if (room == 0) break;
        take = room;
      }
      if (take > 0) {
        blanks(held_);
        write(text.substr(0, take));
      }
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
    if (i + 1 >= text.size() || text[i + 1] != '<') composer_internal_error("write_message_text: bad reference mark-up");
    size_t close = text.find("\x01>", i + 2);
    if (close == std::string::npos) composer_internal_error("write_message_text: unterminated reference mark-up");
    i = close + 1;
  }
  return result;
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
    if (letter == '\0') --p;
    segments.push_back(parse_marker(letter, p));
  }
}

message_text* diag_message(const char* format, const source_position* /*position*/, const type_entry* type1,
                           const type_entry* type2, const symbol_entry* symbol1, const symbol_entry* symbol2,
                           const char* string1, const char* string2, const source_position* fill_position,
                           int32_t /*number*/) {
  auto record = new message_text;
  construct_message_segments(format, record->segments);
  for (message_segment& segment : record->segments) {
    switch (segment.kind) {
      case msk_literal: break;
      case msk_string: {
        const char* value = fill_in_of_slot(segment.slot, string1, string2);
        if (!value) composer_internal_error("diag_message: missing string substitution");
        if (segment.options[0] == 'q') {
          segment.text = quoted(value);
          segment.quote_start = 0;
          segment.quote_end = segment.text.size();
        } else {
          segment.text = value;
        }
        break;
      }
      case msk_type:
        if (!fill_in_of_slot(segment.slot, type1, type2))
          composer_internal_error("diag_message: missing type substitution");
        composer_internal_error("IL-to-text of types: not built yet");
      case msk_symbol:
        if (!fill_in_of_slot(segment.slot, symbol1, symbol2))
          composer_internal_error("diag_message: missing symbol substitution");
        composer_internal_error("form_symbol_summary: not built yet");
      case msk_position:
        if (segment.slot != 1 || !has_position(fill_position))
          composer_internal_error("diag_message: missing position substitution");
        composer_internal_error("form_source_position: not built yet");
      case msk_end: composer_internal_error("diag_message: bad message kind");
    }
  }
  return record;
}

void append_message_text(const char* text, message_text* record) {
  message_segment literal{};
  literal.kind = msk_literal;
  literal.text = text;
  record->segments.push_back(std::move(literal));
}

void release_message_text(message_text* record) { delete record; }

void write_message_text(const message_text* record, uint16_t* column, uint16_t width, uint16_t indent,
                        write_bytes_routine write_bytes, bool keep_markup) {
  const std::vector<message_segment>& segments = record->segments;
  if (segments.size() == 1 && segments[0].kind == msk_string && segments[0].quote_end == 0 &&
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
    bool plain = segment.kind == msk_literal || segment.quote_end == 0;
    if (plain) {
      layout.add(segment.text, false);
      continue;
    }
    std::string text = segment.kind == msk_string || keep_markup ? segment.text : without_reference_markup(segment.text);
    size_t quote_start = segment.quote_start;
    size_t quote_end = segment.quote_end <= text.size() ? segment.quote_end : text.size();
    layout.add(text.substr(0, quote_start), false);
    layout.add(text.substr(quote_start, quote_end - quote_start), true);
    layout.add(text.substr(quote_end), false);
  }
  std::string text = layout.finish();
  write_bytes(text.data(), text.size());
  *column = 0;
}

void write_source_line_echo(const source_position*, write_bytes_routine) {
  composer_internal_error("write_source_line_echo: not built yet");
}
