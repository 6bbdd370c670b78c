// The registry of message groups, their installation into the console and their reports.
#include "compiler_core/diag/target/MsMessageGroups.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <map>
#include <vector>

namespace {

struct Group {
  std::string name;
  MsgId next;
  std::vector<MsConsole::Level> levels;
  // The console keeps a pointer to the texts, so they stay here, ended by a null pointer
  // once the group is installed.
  std::vector<const char*> texts;
  bool installed = false;
};

// Created on first use, which is a static initialiser of the first group defined.
std::map<uint16_t, Group>& Registry() {
  static std::map<uint16_t, Group> registry;
  return registry;
}

const Group& GroupOf(MsgId id) {
  auto found = Registry().find(id.PrefixKey());
  if (found == Registry().end()) FatalGeneralError("Unknown sub-system");
  if (id.Number() >= found->second.levels.size()) FatalGeneralError("Illegal message tag");
  return found->second;
}

MsConsole& Console() { return MsConsole::Instance(); }

}  // namespace

MsgId DefineGroupMessage(const char* prefix, MsConsole::Level level, const char* text) {
  MsgId first(prefix[0], prefix[1], 0);
  auto [entry, added] = Registry().try_emplace(first.PrefixKey());
  Group& group = entry->second;
  if (added) {
    group.name.assign(prefix, 2);
    group.next = first;
  }
  if (group.installed) FatalGeneralError("Group already installed");
  MsgId id = group.next;
  group.next = MsgId(id.FirstLetter(), id.SecondLetter(), uint16_t(id.Number() + 1));
  group.levels.push_back(level);
  group.texts.push_back(text);
  return id;
}

void InstallMessageGroups() {
  for (auto& [key, group] : Registry()) {
    if (group.installed) continue;
    uint16_t count = uint16_t(group.texts.size());
    group.texts.push_back(nullptr);
    Console().AddSubSystemWithoutFlags(key, group.texts.data(), 0, count, group.name.c_str(), nullptr);
    group.installed = true;
  }
}

MsConsole::Level GroupMessageLevel(MsgId id) { return GroupOf(id).levels[id.Number()]; }

void ReportGroupMessage(MsgId id, const DiSourceRange& range, const PaSymbol* symbol, const PaType* type) {
  Console().ReportSymbolType(GroupMessageLevel(id), id, range, symbol, type);
}

void ReportGroupMessage(MsgId id, const PaSymbol* symbol, const PaType* type) {
  ReportGroupMessage(id, DiSourceRange(), symbol, type);
}

void ReportGroupMessage(MsgId id, const DiSourceRange& range, const std::string& text, const PaSymbol* symbol) {
  Console().ReportStringSymbol(GroupMessageLevel(id), id, range, text, symbol);
}

void ReportGroupMessage(MsgId id, const std::string& text, const PaSymbol* symbol) {
  ReportGroupMessage(id, DiSourceRange(), text, symbol);
}

void ReportGroupMessage(MsgId id, const DiSourceRange& range, const PaType* type1, const PaType* type2) {
  Console().ReportTypes(GroupMessageLevel(id), id, range, type1, type2);
}

void ReportGroupMessage(MsgId id, const PaType* type1, const PaType* type2) {
  ReportGroupMessage(id, DiSourceRange(), type1, type2);
}

void ReportGroupMessage(MsgId id, const DiSourceRange& range, const PaSymbol* symbol1, const PaSymbol* symbol2) {
  Console().ReportSymbols(GroupMessageLevel(id), id, range, symbol1, symbol2);
}

void ReportGroupMessage(MsgId id, const PaSymbol* symbol1, const PaSymbol* symbol2) {
  ReportGroupMessage(id, DiSourceRange(), symbol1, symbol2);
}

void ReportGroupMessage(MsgId id, const DiSourceRange& range, const std::string& text1, const std::string& text2) {
  Console().ReportStrings(GroupMessageLevel(id), id, range, text1, text2);
}

void ReportGroupMessage(MsgId id, const std::string& text1, const std::string& text2) {
  ReportGroupMessage(id, DiSourceRange(), text1, text2);
}
