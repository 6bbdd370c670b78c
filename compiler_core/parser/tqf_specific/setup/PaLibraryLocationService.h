// Where the system headers and the library configurations live. Until the front end reads
// headers there are none: the service names no system directories of its own and no Nlib
// configuration header.
#pragma once

#include <string>
#include <vector>

#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/util/GePath.h"

class LibraryLocationService {
 public:
  static LibraryLocationService& Instance();

  // The "inc" directory beside the program's directory.
  GePath SystemDirectory(const GePath& programDirectory, PaLibrary library) const;
  // The configuration header of an Nlib configuration text; empty when there is none.
  GePath NlibConfigurationHeader(const std::string& configuration) const;
  std::vector<GePath> SystemIncludeDirectories(PaLibrary library) const;
};
