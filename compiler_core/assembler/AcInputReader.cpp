// Input symbols, lines and conversions of the assembler's input reader.
#include "compiler_core/assembler/AcInputReader.h"

#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cctype>
#include <vector>

int32_t AcInputReader::InsertSymbol(const std::string& name, int32_t value) {
  auto [place, inserted] = symbols_.try_emplace(NormaliseName(name), value, nextNumber_);
  if (!inserted) AsInternalError("AcInputSymbol::InsertSymbol", "Input symbol " + name + " already inserted");
  return nextNumber_++;
}

AcInputReader::Found AcInputReader::LookupSymbol(const std::string& name) const {
  auto found = symbols_.find(NormaliseName(name));
  if (found == symbols_.end()) return {};
  return {found->second.second, found->second.first};
}

std::string AcInputReader::NormaliseName(std::string_view name) const {
  std::string normal(name);
  if (!caseSensitive_) ToUpper(normal);
  return normal;
}

size_t AcInputReader::ReadLine(std::string& text, DiSourceRange& range) {
  AcScanSource& source = AcScanSource::Instance();
  text.clear();
  for (int c; (c = source.ReadChar()) >= 0;) {
    text += char(c);
    if (c == '\n') break;
  }
  range = text.empty() ? DiSourceRange() : source.Commit(text);
  return text.size();
}

void AcInputReader::AddLine(LineList& lines, const std::string& text, const DiSourceRange& range) {
  lines.emplace_back(text, range);
}

void AcInputReader::PushLines(LineList& lines) {
  AcScanSource& source = AcScanSource::Instance();
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) source.PushText(line->first, line->second);
  lines.clear();
}

DiSourcePosition PositionAt(uint32_t line, uint32_t column) {
  return DiSourcePosition(line, column, AcScanSource::Instance().StartPosition().Sequence());
}

uint32_t TargetFloatBits(const SsValue& value, unsigned index) { return value.ToValue(index); }

void ExtendRange(DiSourceRange& a, const DiSourceRange& b) {
  a = a.IsEmpty() ? b : DiSourceRange(a.Start(), b.End());
}

int64_t AbsoluteValue(AeExpression& expression) {
  return expression.Validate(AeExpression::kAbsolute, true, false) ? expression.Value() : 0;
}

void ToLower(std::string& text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
}

void ToUpper(std::string& text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
}

std::string_view SkipBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? text : text.substr(first);
}
