// Line layouts of the assembler list file.
#include "compiler_core/output/listing/AcListingFilter.h"

#include "compiler_core/assembler/AsListFile.h"
#include "compiler_core/diag/DiFile.h"
#include "compiler_core/diag/MsMessage.h"

#include <iomanip>
#include <ostream>
#include <sstream>

namespace {

// Plain and macro lines carry the 20 columns of address and code before the source text,
// whose tab stops count from where it starts.
constexpr int32_t kItemLineOrigin = -20;
constexpr int32_t kTabWidth = 8;

// Restores the stream's format flags, fill and width.
class FormatSaver {
public:
  explicit FormatSaver(std::ostream& stream) : stream_(stream), saved_(nullptr) { saved_.copyfmt(stream); }
  ~FormatSaver() { stream_.copyfmt(saved_); }
  FormatSaver(const FormatSaver&) = delete;
  FormatSaver& operator=(const FormatSaver&) = delete;

private:
  std::ostream& stream_;
  std::ios saved_;
};

}  // namespace

std::string AcListingFilter::ExpandTabs(std::string_view text, int32_t width, int32_t origin) {
  std::string expanded;
  expanded.reserve(text.size());
  for (char c : text) {
    if (c != '\t') {
      expanded += c;
      continue;
    }
    int32_t remainder = (int32_t(expanded.size()) + origin) % width;
    if (remainder < 0) remainder += width;
    expanded.append(size_t(width - remainder), ' ');
  }
  return expanded;
}

void AcListingFilter::WriteCodeLine(std::ostream& stream, const std::string& prefix, const std::string& text) const {
  const int32_t codeWidth = codeWidth_ ? codeWidth_ : 12;
  FormatSaver saver(stream);
  stream << std::right << std::setw(7) << prefix << std::setw(4) << ' ' << std::setw(codeWidth + 8) << ' '
         << ExpandTabs(text, kTabWidth, 0) << '\n';
}

std::string AcListingFilter::LineText(const DiSourcePosition& line) { return listFile_.LineText(line); }

void AcListingFilter::WriteSourceLine(const DiSourcePosition& line, const std::string& text) {
  const DiFile* file = line.File();
  WriteLine(stream_, text, file ? std::string_view(file->Name()) : std::string_view(), line.LineNumber());
}

void AcListingFilter::WriteDiagnostic(const MsMessage& message, bool underCaret) {
  // The source line itself is already in the list file.
  std::istringstream split(AcListedDiagnostic(message, underCaret));
  for (std::string line; std::getline(split, line);) WriteText(stream_, line);
}

void AcListingFilter::WriteFileName(std::ostream& stream, std::string_view file, uint32_t line) {
  if (line == 1 && !file.empty()) stream << file << '\n';
}

void AcSimpleListingFilter::WriteLine(std::ostream& stream, const std::string& text, std::string_view file,
                                      uint32_t line) {
  WriteFileName(stream, file, line);
  WriteCodeLine(stream, std::to_string(line), text);
}

void AcPlainListingFilter::WriteLine(std::ostream& stream, const std::string& text, std::string_view file,
                                     uint32_t line) {
  WriteFileName(stream, file, line);
  FormatSaver saver(stream);
  stream << std::right << std::setw(7) << line << std::setw(4) << ' ' << ExpandTabs(text, kTabWidth, kItemLineOrigin)
         << '\n';
}

void AcPlainListingFilter::WriteText(std::ostream& stream, const std::string& text) { stream << text << '\n'; }

void AcMacroListingFilter::WriteLine(std::ostream& stream, const std::string& text, std::string_view, uint32_t line) {
  {
    FormatSaver saver(stream);
    stream << std::right << std::setw(7) << line << '.' << std::left << std::setw(3) << counter_
           << ExpandTabs(text, kTabWidth, kItemLineOrigin) << '\n';
  }
  counter_ = -1;
}
