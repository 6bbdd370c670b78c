// Body collection, argument splitting, parameter rewriting and substitution, and expansion.
#include "compiler_core/assembler/AcMacroProcessor.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AsMessages.h"

#include <cctype>
#include <string_view>

namespace {

bool IsSpace(int c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool IsSymbolChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '?' || c == '_';
}

// Only the first occurrence counts: white space (or the line's ends) on both sides, and in
// the first column only when keywords may stand there.
bool HoldsWord(const std::string& line, const std::string& word) {
  size_t at = line.find(word);
  if (at == std::string::npos) return false;
  size_t after = at + word.size();
  if (at > 0 && !IsSpace(line[at - 1])) return false;
  if (after < line.size() && !IsSpace(line[after])) return false;
  return at > 0 || AcCore::Instance().Settings().directivesInColumnOne;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

DiSourceRange ColumnOf(const DiSourceRange& line, size_t offset) {
  DiSourcePosition start = line.Start();
  return DiSourceRange(DiSourcePosition(start.Line(), start.Column() + uint32_t(offset), start.Sequence()));
}

std::string PositionalName(size_t index) {
  if (index < 9) return std::string(1, char('1' + index));
  return std::string(1, char('A' + (index - 9)));
}

// The argument forms, by the register of their group.
enum ArgumentForm { kMacroQuoted = 1, kSingleQuoted = 3, kDoubleQuoted = 5, kPlain = 7 };

std::string ArgumentPattern(char open, char close) {
  std::string pattern = R"((^\<([^\>\\]|\\.)*\>)|(^'([^'\\]|\\.)*')|(^"([^"\\]|\\.)*")|(^[^,;]*))";
  for (char& c : pattern) {
    if (c == '<') c = open;
    else if (c == '>') c = close;
  }
  return pattern;
}

}  // namespace

const AcMacroDefinition* AcMacroProcessor::Find(const std::string& name) const {
  const AcInputReader& reader = AcCore::Instance().InputReader();
  const std::string wanted = reader.NormaliseName(name);
  for (const AcMacroDefinition& definition : table_)
    if (reader.NormaliseName(definition.name) == wanted) return &definition;
  return nullptr;
}

DiSourceRange AcMacroProcessor::CollectBlockBody(const std::string& terminator, bool repeatNesting,
                                                 const DiSourceRange& start, AcSourceLines& lines) const {
  AcInputReader& reader = AcCore::Instance().InputReader();
  int32_t depth = 0;
  AcSourceLine line;
  while (reader.ReadNextLine(line.text, line.position)) {
    lines.push_back(line);
    std::string copy = line.text.substr(0, line.text.find(';'));
    ToLower(copy);
    if (repeatNesting && (HoldsWord(copy, "rept") || HoldsWord(copy, "reptc") || HoldsWord(copy, "repti"))) ++depth;
    if (!HoldsWord(copy, terminator)) continue;
    if (depth == 0) return line.position;
    --depth;
  }
  AsReportError(repeatNesting ? 29 : 28, start);
  throw ScanFailure();
}

std::vector<std::string> AcMacroProcessor::GetActualArguments(const std::string& text,
                                                              const DiSourceRange& argumentsAt) {
  if (!argumentPattern_.compiled) {
    const AsSettingsConcrete& settings = AcCore::Instance().Settings();
    std::string pattern = ArgumentPattern(settings.macroQuoteOpen, settings.macroQuoteClose);
    int32_t previous = AcRegexSetSyntax(kRegexPlainParens | kRegexPlainBar | kRegexContextFree | kRegexNoWordOperators);
    const char* refusal = AcRegexCompile(pattern.data(), pattern.size(), argumentPattern_);
    AcRegexSetSyntax(previous);
    if (refusal) AsInternalError("AdMacro::GetActualArguments", std::string("Pattern failed: ") + refusal);
  }
  std::vector<std::string> actuals;
  std::string_view rest = Trim(text);
  if (rest.empty()) return actuals;
  for (;;) {
    AcRegexRegisters registers{};
    int32_t length = AcRegexMatch(argumentPattern_, rest.data(), rest.size(), 0, &registers);
    const DiSourceRange here = ColumnOf(argumentsAt, size_t(rest.data() - text.data()));
    if (length < 0) {
      // Only a quoted argument too long to backtrack through fails to match.
      AsReportError(50, here);
      return actuals;
    }
    int32_t form = kPlain;
    for (int32_t candidate : {kMacroQuoted, kSingleQuoted, kDoubleQuoted})
      if (registers.start[candidate] >= 0) form = candidate;
    std::string_view matched = rest.substr(0, size_t(length));
    actuals.emplace_back(form == kMacroQuoted ? matched.substr(1, matched.size() - 2) : Trim(matched));
    rest = Trim(rest.substr(size_t(length)));
    if (rest.empty() || rest.front() == ';') return actuals;
    if (rest.front() == ',') {
      rest = Trim(rest.substr(1));
      continue;
    }
    const DiSourceRange stray = ColumnOf(argumentsAt, size_t(rest.data() - text.data()));
    if (form == kPlain) AsInternalError("AdMacro::GetActualArguments", "Argument failed to terminate at comma");
    AsReportError(form == kMacroQuoted ? 49 : 50, stray);
    return actuals;
  }
}

AcSourceLines AcMacroProcessor::RewriteNamedParameters(const std::vector<std::string>& formals,
                                                       const AcSourceLines& lines) {
  const AsSettingsConcrete& settings = AcCore::Instance().Settings();
  AcSourceLines body;
  for (AcSourceLine line : lines) {
    std::string& text = line.text;
    for (size_t i = 0; i < formals.size(); ++i) {
      const std::string& name = formals[i];
      if (name.empty()) continue;
      for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
        size_t after = at + name.size();
        if ((at > 0 && IsSymbolChar(text[at - 1])) || (after < text.size() && IsSymbolChar(text[after]))) {
          ++at;
          continue;
        }
        size_t first = at, last = after;
        if (at > 0 && after < text.size() && text[at - 1] == settings.macroQuoteOpen &&
            text[after] == settings.macroQuoteClose) {
          --first;
          ++last;
        }
        std::string replacement = "\\";
        if (i >= 35) {
          AsReportError(76, line.position);
          replacement += "1";
        } else {
          replacement += PositionalName(i);
        }
        text.replace(first, last - first, replacement);
        at = first + 1;
      }
    }
    body.push_back(std::move(line));
  }
  return body;
}

AcSourceLines AcMacroProcessor::SubstitutePositionalParameters(const AcSourceLines& lines,
                                                               const std::vector<std::string>& actuals) {
  AcSourceLines substituted;
  for (AcSourceLine line : lines) {
    std::string& text = line.text;
    for (size_t at = 0; at < text.size();) {
      if (text[at] != '\\' || at + 1 >= text.size()) {
        ++at;
        continue;
      }
      char next = text[at + 1];
      if (next == '\\') {
        at += 2;
        continue;
      }
      int32_t index = -1;
      if (next >= '1' && next <= '9') index = next - '1';
      else if (std::isalpha(static_cast<unsigned char>(next))) index = 9 + (std::tolower(next) - 'a');
      if (index < 0) {
        AsReportError(31, ColumnOf(line.position, at), std::string("\\") + next);
        ++at;
        continue;
      }
      const std::string actual = size_t(index) < actuals.size() ? actuals[size_t(index)] : std::string();
      text.replace(at, 2, actual);
      at += actual.size();
    }
    substituted.push_back(std::move(line));
  }
  return substituted;
}

void AcMacroProcessor::Expand(AcSourceLines lines, int32_t kind, const DiSourceRange& call) {
  AcInputReader::LineList input;
  AcInputReader::AddLine(input, "\n", DiSourceRange());
  for (AcSourceLine& line : lines) {
    // The last line of a source may lack its end; the caller's next line must not join it.
    if (line.text.empty() || line.text.back() != '\n') line.text += '\n';
    AcInputReader::AddLine(input, line.text, line.position);
  }
  blocks_.push_back(kind);
  AcCore::Instance().InputReader().EnterMacroCall(call);
  AcInputReader::PushLines(input);
}

void AcMacroProcessor::CloseBlock() {
  if (!blocks_.empty()) blocks_.pop_back();
  AcCore::Instance().InputReader().LeaveMacroCall();
}

bool AcMacroProcessor::ExitFlag() const { return AcCore::Instance().InputReader().ExitingExpansion(); }
