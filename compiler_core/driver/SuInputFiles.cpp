// Source-name resolution and the refusal of output paths that name an input of the run.
#include "compiler_core/driver/SuInputFiles.h"

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/driver/SuMessages.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/util/GePath.h"
#include "compiler_core/util/outfile/GeRunFiles.h"
#include "compiler_core/util/outfile/GeOutputFile.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace {

bool IsExistingFile(const GePath& path) {
  try {
    return path.Exists() && !path.IsDirectory();
  } catch (const std::exception&) {
    return false;
  }
}

// Absolute, with "." and ".." resolved and symbolic links followed as far as the path exists.
std::filesystem::path Normalised(const std::string& name) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(name, error);
  if (error) return std::filesystem::path(name).lexically_normal();
  std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : canonical;
}

// Every name under which the run reads a file: each source as given and as resolved, and
// each command file.
std::vector<std::string> InputNames(const SuSetup& setup) {
  std::vector<std::string> sources(setup.SourceFiles());
  if (*setup.SourceFileName()) sources.push_back(setup.SourceFileName());
  for (size_t i = 0; std::optional<std::string> name = setup.ExtraSourceFileName(i); ++i) sources.push_back(*name);

  std::vector<std::string> names;
  for (const std::string& source : sources) {
    if (source == "-") continue;
    names.push_back(source);
    std::string resolved = SuResolveSourceFile(source);
    if (resolved != source) names.push_back(resolved);
  }
  const std::vector<std::string>& commandFiles = setup.CommandLine().CommandFiles();
  names.insert(names.end(), commandFiles.begin(), commandFiles.end());
  return names;
}

void RefuseOutputThatIsInput(const std::string& output, const std::string& input) {
  MsConsole::Instance().ReportStrings(MsConsole::kError, kSuOutputIsInput, {}, output, input);
}

}  // namespace

std::string SuResolveSourceFile(const std::string& name) {
  GePath path = GePath::FromString(name);
  if (IsExistingFile(path) || !path.Extension().empty()) return name;
  if (IsExistingFile(GePath::FromString(name + ".c"))) return name + ".c";
  return name;
}

bool SuSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  bool aExists = std::filesystem::exists(a, error);
  bool bExists = std::filesystem::exists(b, error);
  if (aExists && bExists) return std::filesystem::equivalent(a, b, error);
  if (aExists || bExists) return false;
  return Normalised(a) == Normalised(b);
}

void SuCheckOutputPath(const SuSetup& setup, const GePath& output, const DiSourceRange& range) {
  std::string outputName = output.ToString();
  if (outputName.empty() || outputName == "-") return;
  for (const std::string& input : InputNames(setup)) {
    if (SuSameFile(outputName, input))
      MsConsole::Instance().ReportStrings(MsConsole::kFatalError, kSuOutputIsInput, range, outputName, input);
  }
}

void SuGuardOutputsAgainstInputs() {
  GeForgetRunFiles();
  GeOutputFile::SetInputRefusal(RefuseOutputThatIsInput);
}
