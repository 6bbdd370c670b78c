// The members of classes in the module writer's debug information: a member something refers
// to (a static data member's definition, a typedef met outside its class) is declared among
// its class's children, at an entry reference handed out before the class is written.
#include "compiler_core/output/elf/writer/OgElfModuleDebug.h"

#include "compiler_core/output/elf/writer/OgElfDebugCodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

OgElfModuleDebug::EntryRef OgElfModuleDebug::MemberDeclaration(PaStructureType& type, const PaSymbol& member) {
  if (member.AsFunctionSymbol()) FatalGeneralError("OgElfModule: member functions: not built yet");
  ClassMembers& members = members_[&type];
  if (const auto known = members.entries.find(&member); known != members.entries.end()) return known->second;
  const EntryRef entry = UnitForType(type).NewEntryReference();
  members.order.push_back(&member);
  members.entries.emplace(&member, entry);
  types_.EntryFor(&type, nullptr);
  types_.EntryFor(member.Type(), nullptr);
  return entry;
}

void OgElfModuleDebug::ClassTypedef(PaStructureType& type, PaTypedefSymbol& symbol) { MemberDeclaration(type, symbol); }

void OgElfModuleDebug::ClassBegins(PaStructureType& type) {
  const auto recorded = members_.find(&type);
  if (recorded == members_.end()) return;
  for (const PaSymbol* member : recorded->second.order) types_.EntryFor(member->Type(), this);
}

// A static data member is declared with its type, linkage, accessibility and the static
// storage mark, and no location; a typedef's own entry is written here, among the children.
void OgElfModuleDebug::AddClassMembers(PaStructureType& type, Unit& unit) {
  const auto recorded = members_.find(&type);
  if (recorded == members_.end()) return;
  for (const PaSymbol* member : recorded->second.order) {
    if (const PaTypedefSymbol* typedefSymbol = member->AsTypedefSymbol()) {
      types_.EnsureEmitted(typedefSymbol->Type(), this);
      continue;
    }
    if (!member->AsVariableSymbol() || member->AsDataSymbol()->IsParameter()) continue;
    ElfDebugInfoWriter::Entry entry(recorded->second.entries.at(member), dw::kTagMember, false);
    entry.AddString(dw::kAtName, member->Name());
    entry.AddReference(dw::kAtType, types_.EntryFor(member->Type(), this));
    unit.AddDeclPosition(entry, member->Position().Start());
    if (member->IsArtificial()) entry.AddData1(dw::kAtArtificial, 1);
    entry.AddData1(dw::kAtExternal, member->HasExternalLinkage() ? 1 : 0);
    entry.AddData1(dw::kAtDeclaration, 1);
    OgElfTypeHandler::AddAccessibility(entry, member->Access());
    entry.AddData1(dw::kAtStaticStorage, 1);
    unit.Insert(entry);
  }
}
