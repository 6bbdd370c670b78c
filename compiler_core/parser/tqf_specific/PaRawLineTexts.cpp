// Physical source lines rebuilt from the line buffer and the records the source input keeps of
// what it changed: a trigraph stands for its three characters again, a splice ends a physical
// line behind its backslash, a string continuation ends one where the line ended.
#include "compiler_core/parser/tqf_specific/PaRawLineTexts.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/lexical/raw_listing.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"

#include <cstring>
#include <vector>

namespace {

constexpr uint8_t ordinary_file_kind = 1;

std::vector<std::string> rawTexts;
std::vector<bool> rawTextKept;

void Keep(uint32_t seq, std::string&& text) {
  if (seq >= rawTexts.size()) {
    rawTexts.resize(seq + 1);
    rawTextKept.resize(seq + 1);
  }
  rawTexts[seq] = std::move(text);
  rawTextKept[seq] = true;
}

char TrigraphThirdChar(char replacement) {
  return trigraph_third_chars[std::strchr(trigraph_replacements, replacement) - trigraph_replacements];
}

class PhysicalLines {
public:
  PhysicalLines(size_t start, uint32_t seq) : at_(start), seq_(seq) {}

  // Buffer text up to `end`, then on behind `resume`.
  void CopyTo(size_t end, size_t resume) {
    text_.append(line_buffer + at_, end - at_);
    at_ = resume;
  }
  void Append(const char* text, size_t length) { text_.append(text, length); }
  // The physical line ends; the next one is `nextSeq`.
  void EndLine(uint32_t nextSeq) {
    Keep(seq_, std::move(text_));
    text_.clear();
    seq_ = nextSeq;
  }

private:
  size_t at_;
  uint32_t seq_;
  std::string text_;
};

}  // namespace

void pa_install_raw_line_texts() {
  gen_raw_listing_output_for_curr_line = pa_raw_line_texts_of_curr_line;
  reset_raw_listing_outputs = pa_reset_raw_line_texts;
}

void pa_raw_line_texts_of_curr_line(bool flag) {
  if (!flag) return;
  const raw_lines_read_record& read = raw_lines_read;
  PhysicalLines lines(read.start, read.first_seq);
  for (size_t i = read.first_record; i < orig_line_modifs.size(); ++i) {
    const orig_line_modif& record = orig_line_modifs[i];
    switch (record.kind) {
      case olm_trigraph: {
        // The record stands just behind the character the trigraph became.
        lines.CopyTo(record.offset - 1, record.offset);
        const char written[] = {'?', '?', TrigraphThirdChar(line_buffer[record.offset - 1])};
        lines.Append(written, sizeof written);
        break;
      }
      case olm_splice:
        lines.CopyTo(record.offset, record.offset);
        lines.Append(record.trigraph_backslash ? "\?\?/" : "\\", record.trigraph_backslash ? 3 : 1);
        lines.EndLine(record.seq);
        break;
      case olm_string_continuation:
        lines.CopyTo(record.offset, record.offset + 2);
        lines.EndLine(record.seq);
        break;
      case olm_source_nul:
        // Behind the escape that stands for the source's NUL byte.
        lines.CopyTo(record.offset - 2, record.offset);
        lines.Append("", 1);
        break;
      default: assertion_failed("gen_raw_listing_output_for_curr_line:", "bad orig_modif_list entry kind");
    }
  }
  lines.CopyTo(read.end, read.end);
  lines.EndLine(0);
}

const std::string* pa_raw_line_text(uint32_t seq) {
  return seq < rawTexts.size() && rawTextKept[seq] ? &rawTexts[seq] : nullptr;
}

void pa_reset_raw_line_texts() {
  rawTexts.clear();
  rawTextKept.clear();
}

std::string pa_source_line_text(const DiSourcePosition& position) {
  source_position line = pa_front_end_position(position);
  line.column = line.orig_column = 1;
  source_file_info info;
  bool found = source_file_name_for_seq(line.seq, &info);
  if (found && !info.at_end && info.file_kind == ordinary_file_kind) {
    const std::string* kept = pa_raw_line_text(line.seq);
    return kept ? *kept : std::string();
  }
  std::string text;
  source_line_text(&line, text);
  return text;
}
