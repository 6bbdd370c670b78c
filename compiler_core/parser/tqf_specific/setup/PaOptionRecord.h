// What the front-end adapter's options hand to the front end after the parse: the option
// record and the requests for preprocessed text, predefined macros and keywords.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compiler_core/diag/DiSourcePosition.h"

struct PaOptionRecord {
  std::string mainSourcePath;
  std::vector<std::string> furtherSourcePaths;
  // A name, or a name, "=" and a value.
  std::vector<std::string> macroDefinitions;
  std::vector<std::string> includeDirectories;
  int32_t plainChar = 0;  // 0 target default, 1 signed, 2 unsigned
  bool languageExtensions = false;
  bool strict = false;
  bool migrationPreprocessorExtensions = false;
  int32_t cplusplusLevel = 0;  // 0 C, 1 EC++, 2 EEC++, 3 C++
  bool requirePrototypes = false;
  bool restrictKeyword = false;
  bool multibyteSupport = false;
  std::string multibyteLocale;
  bool noPathInFileMacros = false;
  bool headerContext = false;
  bool preincludeGiven = false;
  std::string preincludeFile;
  bool lvalueCasts = false;
  bool ignoreAllExceptionSpecifications = false;
  bool exceptions = false;
  bool runTimeTypeInformation = false;
  bool checkNothrow = false;
  bool macroPositionsInDiagnostics = false;
  bool staticDestruction = false;
  std::string originalFileName;
  bool guardCalls = false;
  bool listIncludedFiles = false;
  // A list file prints the source lines as written.
  bool sourceLinesListed = false;
};

struct PaPreprocessRequest {
  std::string path;
  DiSourceRange range;
  bool keepComments = false;
  bool preprocessOnly = false;
  bool emitLineDirectives = false;
};

struct PaOutputRequest {
  std::string path;
  DiSourceRange range;
};

struct PaOutputRequests {
  std::optional<PaPreprocessRequest> preprocess;
  std::optional<PaOutputRequest> predefinedMacros;
  std::optional<PaOutputRequest> keywords;
};
