// The line layouts of an assembler list file. A source line without code is written with
// its line number and blank address and code columns; an item's line (address, code and
// text already formatted by the item) with its line number; a line of a macro expansion with
// the line number and the expansion's line counter. Each filter is also the sink through
// which the source follower and the items write.
#pragma once

#include "compiler_core/assembler/AcSourceFollower.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class AsListFile;

class OgListingFilter {
public:
  virtual ~OgListingFilter() = default;
  // `file` is empty when the line's file has no name to show.
  virtual void WriteLine(std::ostream& stream, const std::string& text, std::string_view file, uint32_t line) = 0;
  virtual void WriteText(std::ostream& stream, const std::string& text) = 0;
};

class AcListingFilter : public OgListingFilter, public AcListSink {
public:
  AcListingFilter(std::ostream& stream, AsListFile& listFile, int32_t codeWidth)
      : stream_(stream), listFile_(listFile), codeWidth_(codeWidth) {}

  // Tabs become blanks up to the next stop; stops lie where the position plus `origin` is a
  // multiple of `width`.
  static std::string ExpandTabs(std::string_view text, int32_t width, int32_t origin);

  // The prefix in 7 columns, then blank line-number and address/code columns (the code
  // column `codeWidth` wide, 12 when 0), then the text with its tabs expanded.
  void WriteCodeLine(std::ostream& stream, const std::string& prefix, const std::string& text) const;
  void WriteText(std::ostream& stream, const std::string& text) override { WriteCodeLine(stream, "", text); }

  std::string LineText(const DiSourcePosition& line) override;
  void WriteSourceLine(const DiSourcePosition& line, const std::string& text) override;
  void WriteCaretLine(const std::string& caret) override { WriteText(stream_, caret); }
  void WriteDiagnostic(const MsMessage& message, bool underCaret) override;

protected:
  // The file's name goes on a line of its own before its first line.
  static void WriteFileName(std::ostream& stream, std::string_view file, uint32_t line);

private:
  std::ostream& stream_;
  AsListFile& listFile_;
  int32_t codeWidth_;
};

class AcSimpleListingFilter final : public AcListingFilter {
public:
  using AcListingFilter::AcListingFilter;
  void WriteLine(std::ostream& stream, const std::string& text, std::string_view file, uint32_t line) override;
};

class AcPlainListingFilter final : public AcListingFilter {
public:
  using AcListingFilter::AcListingFilter;
  void WriteLine(std::ostream& stream, const std::string& text, std::string_view file, uint32_t line) override;
  void WriteText(std::ostream& stream, const std::string& text) override;
};

class AcMacroListingFilter final : public AcListingFilter {
public:
  using AcListingFilter::AcListingFilter;
  // The expansion line the next written line shows; every written line resets it to -1.
  void SetCounter(int32_t counter) { counter_ = counter; }
  void WriteLine(std::ostream& stream, const std::string& text, std::string_view file, uint32_t line) override;

private:
  int32_t counter_ = -1;
};
