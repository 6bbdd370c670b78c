// Argument-variable expanders of the framework stand-in.
#include "platform/orvikcore/IfArgVarExpander.h"

#include "platform/win32/CallJournal.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {
// Turns variables into folders and paths into spellings that start from a variable. Expanders
// enter a shared list when constructed and leave it when destroyed. Both path functions go through
// RelativeToVariable, which expands the variable and compares the paths by their text alone,
// without looking at the disk, so symbolic links are not followed.
std::vector<IfArgVarExpander*>& Expanders() {
  static std::vector<IfArgVarExpander*> expanders;
  return expanders;
}

// The variable's folder, when an expander knows it as an absolute path.
bool VariableFolder(const std::string& variable, std::filesystem::path& folder) {
  std::string text = variable;
  if (!IfExpandSingleArgVars(text) || text.empty()) return false;
  folder = std::filesystem::path(text).lexically_normal();
  // "/proj/" has an empty last component and becomes "/proj"; left in, it could count as a level
  // of its own in the relative path.
  if (!folder.has_filename()) folder = folder.parent_path();  // a trailing separator
  return folder.is_absolute();
}

// path relative to the variable's folder; empty when the two share no root.
std::filesystem::path RelativeToVariable(const std::string& path, const std::string& variable) {
  std::filesystem::path folder;
  const std::filesystem::path file = std::filesystem::path(path).lexically_normal();
  if (!file.is_absolute() || !VariableFolder(variable, folder)) return {};
  return file.lexically_relative(folder);
}

std::string SpelledFrom(const std::string& variable, const std::filesystem::path& relative) {
  // The relative path is "." when the path is the folder itself; the variable then stands alone,
  // without "/." after it.
  return relative == "." ? variable : variable + "/" + relative.generic_string();
}

}  // namespace

IfArgVarExpander::IfArgVarExpander() { Expanders().push_back(this); }

IfArgVarExpander::~IfArgVarExpander() { std::erase(Expanders(), this); }

bool IfExpandSingleArgVars(std::string& text) {
  // Walks a copy, so an expander registered during Expand cannot invalidate the iterators.
  std::vector<IfArgVarExpander*> expanders = Expanders();
  for (auto expander = expanders.rbegin(); expander != expanders.rend(); ++expander)
    if ((*expander)->Expand(text)) return true;
  platform::JournalRecord("IfExpandSingleArgVars " + text + ": unknown");
  return false;
}

bool IfReverseExpandSingleArgVars(std::string& path, const std::string& variable) {
  const std::filesystem::path relative = RelativeToVariable(path, variable);
  // Compares the whole first component: "../lib/x.c" lies outside the folder, while a folder
  // called "..lib" still counts as inside.
  if (relative.empty() || *relative.begin() == "..") return false;
  path = SpelledFrom(variable, relative);
  return true;
}

std::string IfMakeRelativePath(const std::string& path, const std::string& variable, bool insideOnly, int& score) {
  // Set first, so that both early returns below report the path as not reached.
  score = kIfUnreachablePathScore;
  const std::filesystem::path relative = RelativeToVariable(path, variable);
  if (relative.empty()) return path;
  // From /a/b, the file /a/c/x.c is "../c/x.c": one climb, score 1. A file inside the folder
  // scores 0.
  const auto climbs = static_cast<int>(std::count(relative.begin(), relative.end(), std::filesystem::path("..")));
  if (insideOnly && climbs > 0) return path;
  score = climbs;
  return SpelledFrom(variable, relative);
}
