// The framed block at the top of every list file: the tool's identification lines with the
// time stamp, then labelled settings (the command line, the MISRA C rule sets), inside a box
// 79 columns wide whose left side is the file's comment prefix.
#pragma once

#include <string>
#include <vector>

#include "compiler_core/diag/cmdline/ClItem.h"

class ListingHeaderStyle {
 public:
  ListingHeaderStyle() = default;
  ListingHeaderStyle(std::string prefix, char border) : prefix_(std::move(prefix)), border_(border) {}

  // Replaces everything but the prefix and the border.
  void CopyContents(const ListingHeaderStyle& other);
  // The tool's identification lines (the setup's ToolLines), before the lines already here.
  void AddToolLines(const std::vector<std::string>& lines);
  void AddToolLine(const std::string& line) { toolLines_.push_back(line); }
  // The row "Command line": the arguments quoted where needed, with parentheses around the
  // ones that came from command files.
  void AddCommandLine(const std::vector<ClItem>& arguments);
  void AddRow(const std::string& label, const std::string& value);
  void SetTrailer(const std::string& trailer) { trailer_ = trailer; }

  std::string FirstToolLine() const;
  // The value of the first row with exactly this label; empty when there is none.
  std::string ValueOf(const std::string& label) const;

  const std::string& Prefix() const { return prefix_; }
  char Border() const { return border_; }
  const std::vector<std::string>& ToolLines() const { return toolLines_; }
  const std::vector<std::string>& Labels() const { return labels_; }
  const std::vector<std::string>& Values() const { return values_; }
  const std::string& Trailer() const { return trailer_; }

 private:
  std::string prefix_ = "#";
  char border_ = '#';
  std::vector<std::string> toolLines_;
  std::vector<std::string> labels_;
  std::vector<std::string> values_;
  std::string trailer_;
};

class ListingHeader {
 public:
  static constexpr size_t kWidth = 79;
  // The whole block, every line kWidth wide, ending with an empty line.
  static std::string Format(const ListingHeaderStyle& style);
};

// The text between double quotes, with tab, newline, carriage return and double quote
// escaped, when it holds any of them, a blank or a parenthesis; else unchanged.
std::string QuoteArgument(const std::string& text);
