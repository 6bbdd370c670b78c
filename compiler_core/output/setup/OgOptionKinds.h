// The option kinds only the output generator uses: a string with a maximum length, a public
// symbol definition "symbol[=value]", and the list-file request "-l[flags] file".
#pragma once

#include <utility>

#include "compiler_core/diag/cmdline/ClStringArg.h"

class OgMaxStringArg final : public ClStringArg {
 public:
  OgMaxStringArg(const char* longName, const char* parameterName, const char* help, size_t maximum)
      : ClStringArg(longName, 0, true, parameterName, help), maximum_(maximum) {}
  void SetValue(const std::string& text) override;

 private:
  size_t maximum_;
};

class OgSymDefArg final : public ClStringArg {
 public:
  using MultiValue = std::pair<std::string, int32_t>;

  OgSymDefArg(const char* longName, const char* parameterName, const char* help)
      : ClStringArg(longName, 0, true, parameterName, help) {}
  // The name before the first "=", and the 32-bit integer after it (0 without "=").
  void SetValue(const std::string& text) override;
  void CollectValue(std::vector<MultiValue>& values) const { values.push_back(definition_); }

 private:
  MultiValue definition_;
};

// The record of one compiler list request.
struct OgCompilerListRequest {
  // 0 assembler file, 1 basic assembler file, 2 C source listing, 3 with pure assembly code,
  // 4 with non-sequential assembly code.
  int32_t kind = 2;
  uint8_t combined = 1;
  uint8_t diagnostics = 1;
  uint8_t headerLines = 0;
  std::string path;
  DiSourceRange range;
};

// The record of one assembler list request, with its defaults.
struct OgAssemblerListFlags {
  std::string path;
  DiSourceRange range;
  uint8_t assembledPartOnly = 0;
  uint8_t listingEnabled = 1;
  uint8_t macroExpansion = 1;
  uint8_t macroDefinitions = 0;
  uint8_t severalLinesOfCode = 0;
  uint8_t crossReference = 0;
  uint8_t diagnostics = 1;
  uint8_t headerLines = 0;
};

class OgListFileArg : public ClArgTwoParas, public ClSimpleHelp {
 public:
  OgListFileArg(char alias, const char* parameterName, const char* help)
      : ClArgTwoParas(nullptr, alias), ClSimpleHelp(parameterName, help) {}
};

class OgCompilerListFileArg final : public OgListFileArg {
 public:
  using MultiValue = OgCompilerListRequest;

  OgCompilerListFileArg();
  // The flag string selects the kind and its flags; the file is the text of the request.
  void SetValues(const ClItem& attached, const ClItem& separate) override;
  void CollectValue(std::vector<MultiValue>& values) const { values.push_back(request_); }
  const OgCompilerListRequest& Request() const { return request_; }

 private:
  OgCompilerListRequest request_;
};
