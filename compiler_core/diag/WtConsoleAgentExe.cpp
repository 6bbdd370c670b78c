// Building the protocol records: tokens and values each followed by one blank, numbers and
// strings in double quotes with C-style escapes, one record per line written in one piece.
#include "compiler_core/diag/WtConsoleAgentExe.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Turns each agent call into one text record on standard output. A Record writes the opening
// tokens and the version when it is constructed, chained calls append the fields in protocol
// order, and Write closes the line and sends it. Until then the text exists only in memory. The
// version that FromOption picks is kept in the agent, goes into each record and decides whether
// output and include notifications are sent at all.
class Record {
public:
  explicit Record(unsigned version) {
    Token("$$TOOL_BEGIN");
    Token("$$VERSION");
    Number(version);
  }

  Record& Token(const char* token) {
    text_ += token;
    text_ += ' ';
    return *this;
  }

  Record& Number(uint32_t value) {
    text_ += '"';
    text_ += std::to_string(value);
    text_ += "\" ";
    return *this;
  }

  Record& String(const std::string& value) {
    text_ += '"';
    // Works byte by byte; bytes outside these six cases, such as a tab or the parts of a UTF-8
    // character, pass unchanged. A line feed becomes a backslash and an n, which keeps the record
    // on one line.
    for (char c : value) {
      switch (c) {
        case '\b': text_ += "\\b"; break;
        case '\n': text_ += "\\n"; break;
        case '\f': text_ += "\\f"; break;
        case '\r': text_ += "\\r"; break;
        case '"': text_ += "\\\""; break;
        case '\\': text_ += "\\\\"; break;
        default: text_ += c;
      }
    }
    text_ += "\" ";
    return *this;
  }

  Record& Optional(const char* token, const std::string& value) {
    if (!value.empty()) Token(token).String(value);
    return *this;
  }

  // Ends the record and writes it whole, so that records never interleave.
  void Write() {
    text_ += "$$TOOL_END \n";
    // The length is passed explicitly, so a NUL inside a text does not cut the record short.
    std::fwrite(text_.data(), 1, text_.size(), stdout);
    // Standard output may be fully buffered when it is a pipe; the flush hands the record over now
    // instead of when the buffer fills.
    std::fflush(stdout);
  }

private:
  std::string text_;
};

}  // namespace

std::unique_ptr<WtConsoleAgentExe> WtConsoleAgentExe::FromOption(const char* argument) {
  // The position gives the version: "--IDE2" stands at index 1 and yields version 2. The argument
  // must not be null, because strcmp reads it.
  static constexpr const char* kSwitches[] = {"--IDE", "--IDE2", "--IDE3"};
  for (unsigned i = 0; i < 3; ++i) {
    if (std::strcmp(argument, kSwitches[i]) == 0) return std::make_unique<WtConsoleAgentExe>(i + 1);
  }
  return nullptr;
}

void WtConsoleAgentExe::Message(uint32_t type, const std::string& text, const std::string& tag,
                                const std::string& path, uint32_t line1, uint32_t column1, uint32_t line2,
                                uint32_t column2) {
  Record record(version_);
  record.Token("$$MSG_BEGIN").Token("$$MSG_POS").Number(line1).Number(column1).Number(line2).Number(column2);
  record.Token("$$TYPE").Number(type);
  record.Optional("$$TAG", tag).Optional("$$FILEPATH", path).Optional("$$TXT_BEGIN", text);
  record.Write();
}

void WtConsoleAgentExe::Comment(uint32_t type, const std::string& text, const std::string& tag,
                                const std::string& path, uint32_t line, uint32_t column) {
  Record record(version_);
  record.Token("$$COM_BEGIN").Token("$$COM_POS").Number(line).Number(column);
  record.Token("$$TYPE").Number(type);
  record.Optional("$$TAG", tag).Optional("$$FILEPATH", path).Optional("$$TXT_BEGIN", text);
  record.Write();
}

void WtConsoleAgentExe::FileRecord(const char* kindToken, const std::string& path) {
  Record record(version_);
  record.Token(kindToken).Optional("$$FILEPATH", path);
  record.Write();
}

void WtConsoleAgentExe::Dependency(const std::string& path) { FileRecord("$$DEP_BEGIN", path); }

void WtConsoleAgentExe::Output(const std::string& path) {
  // Under version 1 the notification is dropped silently.
  if (version_ >= 2) FileRecord("$$OUT_BEGIN", path);
}

void WtConsoleAgentExe::Include(const std::string& path) {
  if (version_ >= 3) FileRecord("$$INC_BEGIN", path);
}
