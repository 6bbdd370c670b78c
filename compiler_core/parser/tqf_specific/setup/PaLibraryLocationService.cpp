// The library location service of a compiler without installed system headers.
#include "compiler_core/parser/tqf_specific/setup/PaLibraryLocationService.h"

// Answers where headers and library configurations are found through one function-local static
// object. Only the system directory is computed, from the parent of the program's directory; the
// other two queries return empty results for every argument.
LibraryLocationService& LibraryLocationService::Instance() {
  static LibraryLocationService service;
  return service;
}

GePath LibraryLocationService::SystemDirectory(const GePath& programDirectory, PaLibrary) const {
  return GePath::Join(programDirectory.ParentPath(), GePath::FromString("inc"));
}

GePath LibraryLocationService::NlibConfigurationHeader(const std::string&) const { return {}; }

std::vector<GePath> LibraryLocationService::SystemIncludeDirectories(PaLibrary) const { return {}; }
