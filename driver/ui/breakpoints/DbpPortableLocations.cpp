/*
 * Rewrites the file name inside a source location text, towards folder variables for saving and
 * back to real paths for loading. The three public conversions preset their result with the input
 * and hand RenameSourceFile a rename step. When the text is no source location or the step
 * refuses, that preset comes back unchanged.
 */
#include "driver/ui/breakpoints/DbpPortableLocations.h"

#include "driver/framework/DkUle.h"
#include "platform/orvikcore/IfArgVarExpander.h"

namespace Dbp {

namespace {

// The alternate text of the source location text parses to, with its file renamed
// by rename; nothing when the text is no source location or rename refuses.
template <typename Rename>
bool RenameSourceFile(const std::string& text, Rename rename, std::string& result) {
  const DkSourceUle source = MakeUle(text, false, 0).ToSourceUle();
  if (source.GetHandle() == 0)
    return false;
  const SourcePosition position = source.GetSourcePosition();
  std::string file = position.GetFileName();
  if (!rename(file))
    return false;
  // Line and column are carried over; only the file differs. The text is rebuilt even if the step
  // left the name as it was.
  result = DkSourceUle(source, SourcePosition(file, position.GetLine(), position.GetColumn())).ToStringAlt();
  return true;
}

}  // namespace

void ShorterRelativePath(const std::string& path, const std::string& first, const std::string& second,
                         std::string& result) {
  int firstScore = 0;
  int secondScore = 0;
  result = IfMakeRelativePath(path, first, false, firstScore);
  std::string secondForm = IfMakeRelativePath(path, second, true, secondScore);
  // A tie keeps the first base: scores 2 and 2 stay with first, 2 and 1 switch to second.
  if (secondScore < firstScore)
    result = std::move(secondForm);
}

std::string MakeLocationPortable(const std::string& location) {
  std::string result = location;
  RenameSourceFile(
      location,
      [](std::string& file) {
        // The path is passed as a copy because file is also the result, which ShorterRelativePath
        // overwrites before it reads the path a second time.
        ShorterRelativePath(std::string(file), "$PROJ_DIR$", "$TOOLKIT_DIR$", file);
        return true;
      },
      result);
  return result;
}

std::string MakeLocationPortableByLongerBase(const std::string& location) {
  std::string result = location;
  RenameSourceFile(
      location,
      [](std::string& file) {
        std::string project = file;
        std::string toolkit = file;
        const bool inProject = IfReverseExpandSingleArgVars(project, "$PROJ_DIR$");
        const bool inToolkit = IfReverseExpandSingleArgVars(toolkit, "$TOOLKIT_DIR$");
        if (!inProject && !inToolkit)
          return false;
        if (inProject && inToolkit) {
          std::string projectDir = "$PROJ_DIR$";
          std::string toolkitDir = "$TOOLKIT_DIR$";
          IfExpandSingleArgVars(projectDir);
          IfExpandSingleArgVars(toolkitDir);
          // Compares the expanded folders, not the variable names: a project folder of 12
          // characters and a toolkit folder of 20 select the toolkit spelling.
          file = projectDir.size() < toolkitDir.size() ? toolkit : project;
          return true;
        }
        file = inProject ? project : toolkit;
        return true;
      },
      result);
  return result;
}

std::string ExpandPortableLocation(const std::string& stored) {
  std::string result = stored;
  RenameSourceFile(stored, [](std::string& file) { return IfExpandSingleArgVars(file); }, result);
  return result;
}

}  // namespace Dbp
