#include "compiler_core/parser/tqf/macro/macro_listings.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/macro/macros.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

std::vector<const macro_parameter*> parameter_list(const macro_record& record) {
  std::vector<const macro_parameter*> parameters;
  for (const macro_parameter* parameter = record.parameters; parameter; parameter = parameter->next)
    parameters.push_back(parameter);
  return parameters;
}

/* One section of an encoded replacement: its kind, and either its text or its parameter. */
struct replacement_section {
  uint8_t kind;
  std::string_view text;
  const macro_parameter* parameter;
};

/* Calls `visit` for each section of the replacement, in order. */
template <typename Visitor>
void for_each_section(const macro_record& record, const std::vector<const macro_parameter*>& parameters,
                      Visitor visit) {
  const std::string& encoded = record.replacement;
  for (size_t at = 0; at + 4 <= encoded.size() && encoded[at] != char(msk_end);) {
    uint8_t kind = static_cast<uint8_t>(encoded[at]);
    uint32_t value = uint32_t(static_cast<uint8_t>(encoded[at + 1])) |
                     uint32_t(static_cast<uint8_t>(encoded[at + 2])) << 8 |
                     uint32_t(static_cast<uint8_t>(encoded[at + 3])) << 16;
    at += 4;
    replacement_section section{kind, {}, nullptr};
    if (kind == msk_text) {
      section.text = std::string_view(encoded).substr(at, value);
      at += value;
    } else if (kind != msk_paste && value >= 1 && value <= parameters.size()) {
      section.parameter = parameters[value - 1];
    }
    visit(section);
  }
}

/* A parameter's name, after a "#" when it is stringized; any other section is a fault. */
void append_parameter(std::string& out, const replacement_section& section, const char* fault) {
  bool parameter_kind = section.kind == msk_raw_parameter || section.kind == msk_expanded_parameter ||
                        section.kind == msk_stringize;
  if (!parameter_kind || !section.parameter) diag_internal_error(fault);
  if (section.kind == msk_stringize) out += '#';
  out += section.parameter->name;
}

bool has_replacement(const macro_record& record) {
  return !record.replacement.empty() && record.replacement[0] != char(msk_end);
}

}  // namespace

std::string macro_definition_text(const symbol_entry* symbol) {
  const macro_record& record = *macro_of(symbol);
  std::string text = "#define ";
  text += symbol->identifier->spelling;
  std::vector<const macro_parameter*> parameters = parameter_list(record);
  if (!(record.flags & mf_object_like)) {
    text += '(';
    for (size_t i = 0; i < parameters.size(); ++i) {
      if (i) text += ',';
      bool last_variadic = i + 1 == parameters.size() && (record.flags & mf_variadic);
      if (!last_variadic || parameters[i]->name != "__VA_ARGS__") text += parameters[i]->name;
      if (last_variadic) text += "...";
    }
    text += ')';
  }
  if (!has_replacement(record)) return text;
  text += ' ';
  for_each_section(record, parameters, [&](const replacement_section& section) {
    switch (section.kind) {
      case msk_text:
        for (size_t i = 0; i < section.text.size(); ++i) {
          if (section.text[i] != '\0') {
            text += section.text[i];
            continue;
          }
          uint8_t escape = i + 1 < section.text.size() ? static_cast<uint8_t>(section.text[++i]) : 0;
          if (escape == le_source_nul) text += '\0';
          else if (escape != le_no_op) diag_internal_error("make_il_macro_entry: bad lexical escape");
        }
        break;
      case msk_paste: text += "##"; break;
      default: append_parameter(text, section, "make_il_macro_entry: bad text section kind in macro def");
    }
  });
  return text;
}

void zrn_dump_macro_def(const symbol_entry* symbol, std::FILE* output) {
  const macro_record& record = *macro_of(symbol);
  std::string line = "#define ";
  line += symbol->identifier->spelling;
  std::vector<const macro_parameter*> parameters = parameter_list(record);
  if (!(record.flags & mf_object_like)) {
    line += '(';
    for (size_t i = 0; i < parameters.size(); ++i) {
      if (i) line += ", ";
      line += parameters[i]->name;
    }
    line += ')';
  }
  for_each_section(record, parameters, [&](const replacement_section& section) {
    line += ' ';
    switch (section.kind) {
      case msk_text:
        for (size_t i = 0; i < section.text.size(); ++i) {
          unsigned char c = static_cast<unsigned char>(section.text[i]);
          if (c == '\0' && i + 1 < section.text.size()) {
            uint8_t escape = static_cast<uint8_t>(section.text[++i]);
            if (escape == le_source_nul) line += '?';
            else if (escape != le_no_op) line += "**BAD LEXICAL ESCAPE**";
            continue;
          }
          line += c >= 0x20 && c < 0x7F ? char(c) : '?';
        }
        break;
      case msk_paste: line += "##"; break;
      default: append_parameter(line, section, "zrn_dump_macro_def: bad text section kind in macro def");
    }
  });
  line += '\n';
  std::fputs(line.c_str(), output);
}
