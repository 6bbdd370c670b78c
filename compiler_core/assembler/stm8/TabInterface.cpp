// The reserved words of the STM8 assembler syntax and the process's assembler interface.
#include "compiler_core/assembler/stm8/TabInterface.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace {

constexpr const char* kReservedWords[] = {
    "DATE", "SFB",  "NOT", "XOR",    "SIZEOF", "BYTE3",  "BINXOR", "NE",  "BYTE1", "HWRD", "AND", "OR",
    "SHR",  "PRM",  "LWRD", "GE",    "SHL",    "LOC",    "SFE",    "ULT", "BINAND", "BYTE4", "UGT", "GT",
    "EQ",   "BYTE2", "BINNOT", "MOD", "LT",    "BINOR",  "LOW",    "LE",  "HIGH",  "A",    "X",   "Y",
    "XL",   "XH",   "YL",  "YH",     "SP",     "CC",     ".w",     ".e",  "s:",    "l:"};

std::string UpperCopy(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Upper-cased and sorted by bytes, built on the first question.
const std::vector<std::string>& ReservedWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list;
    for (const char* word : kReservedWords) list.push_back(UpperCopy(word));
    std::stable_sort(list.begin(), list.end());
    return list;
  }();
  return words;
}

// R0 to R15: the virtual registers.
bool IsRegisterName(const std::string& lower) {
  if (lower.empty() || lower[0] != 'r') return false;
  if (lower.size() == 2) return lower[1] >= '0' && lower[1] <= '9';
  if (lower.size() == 3) return lower[1] == '1' && lower[2] >= '0' && lower[2] <= '5';
  return false;
}

std::unique_ptr<AsBackendInterface>& Current() {
  static std::unique_ptr<AsBackendInterface> current;
  return current;
}

}  // namespace

std::string ToLowerCopy(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool TabInterface::IsReservedName(const std::string& name) const {
  const std::vector<std::string>& words = ReservedWords();
  std::string upper = UpperCopy(name);
  auto found = std::lower_bound(words.begin(), words.end(), upper);
  if (found != words.end() && *found == upper) return true;
  return IsRegisterName(ToLowerCopy(name));
}

AsBackendInterface* CreateAsBackend() {
  Current() = std::make_unique<TabInterface>();
  return Current().get();
}

AsBackendInterface& AsBackend() {
  if (!Current()) FatalGeneralError("No assembler backend has been created");
  return *Current();
}
