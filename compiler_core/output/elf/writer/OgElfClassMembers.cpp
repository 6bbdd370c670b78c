// The members of classes in the module writer's debug information: a member something refers
// to (a static data member's definition, a member function and its parameters, a typedef met
// outside its class) is declared among its class's children, at an entry reference handed out
// before the class is written.
#include "compiler_core/output/elf/writer/OgElfModuleDebug.h"

#include "compiler_core/output/elf/writer/OgElfDebugCodes.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// The `this` parameter first, then the parameters that are not artificial.
std::vector<const PaSymbol*> DeclaredParameters(const DiFunctionBlock& record) {
  std::vector<const PaSymbol*> declared;
  if (const PaSymbol* self = OgElfThisParameter(record)) declared.push_back(self);
  for (const PaSymbol* parameter : record.Parameters())
    if (!parameter->IsThisParameter() && !parameter->IsArtificial()) declared.push_back(parameter);
  return declared;
}

}  // namespace

const DiFunctionBlock* OgElfModuleDebug::FunctionRecord(const PaSymbol& function) const {
  if (!debugStuff_) return nullptr;
  const auto& blocks = debugStuff_->BlockMaps().functionBlocks;
  const auto found = blocks.find(&function);
  return found == blocks.end() ? nullptr : found->second;
}

// The types a member uses are registered with its declaration, before any entry that refers
// to them opens its children.
OgElfModuleDebug::EntryRef OgElfModuleDebug::MemberDeclaration(PaStructureType& type, const PaSymbol& member) {
  ClassMembers& members = members_[&type];
  if (const auto known = members.entries.find(&member); known != members.entries.end()) return known->second;
  const EntryRef entry = UnitForType(type).NewEntryReference();
  members.order.push_back(&member);
  members.entries.emplace(&member, entry);
  types_.EntryFor(&type, nullptr);
  PaType* memberType = member.Type();
  if (!member.AsFunctionSymbol()) {
    types_.EntryFor(memberType, nullptr);
    return entry;
  }
  if (PaType* result = memberType->ReturnType(); result && !result->AsVoid()) types_.EntryFor(result, nullptr);
  for (uint32_t i = 0, count = memberType->ParameterCount(); i < count; ++i)
    types_.EntryFor(memberType->ParameterType(i), nullptr);
  return entry;
}

void OgElfModuleDebug::MemberFunctionDeclaration(PaStructureType& type, const PaSymbol& function) {
  MemberDeclaration(type, function);
  if (const DiFunctionBlock* record = FunctionRecord(function))
    for (const PaSymbol* parameter : DeclaredParameters(*record)) MemberDeclaration(type, *parameter);
}

void OgElfModuleDebug::ClassTypedef(PaStructureType& type, PaTypedefSymbol& symbol) { MemberDeclaration(type, symbol); }

void OgElfModuleDebug::ClassBegins(PaStructureType& type) {
  const auto recorded = members_.find(&type);
  if (recorded == members_.end()) return;
  for (const PaSymbol* member : recorded->second.order) {
    if (!member->AsFunctionSymbol()) {
      types_.EntryFor(member->Type(), this);
      continue;
    }
    if (PaType* result = member->Type()->ReturnType(); result && !result->AsVoid()) types_.EntryFor(result, this);
    if (const DiFunctionBlock* record = FunctionRecord(*member))
      for (const PaSymbol* parameter : DeclaredParameters(*record)) types_.EntryFor(parameter->Type(), this);
  }
}

// A static data member is declared with its type, linkage, accessibility and the static
// storage mark, and no location; a member function with its parameters; a typedef's own entry
// is written here, among the children. Parameters are written with their functions.
void OgElfModuleDebug::AddClassMembers(PaStructureType& type, Unit& unit) {
  const auto recorded = members_.find(&type);
  if (recorded == members_.end()) return;
  const ClassMembers& members = recorded->second;
  for (const PaSymbol* member : members.order) {
    if (const PaTypedefSymbol* typedefSymbol = member->AsTypedefSymbol()) {
      types_.EnsureEmitted(typedefSymbol->Type(), this);
      continue;
    }
    if (member->AsFunctionSymbol()) {
      WriteMemberFunction(unit, *member, members.entries.at(member), members);
      continue;
    }
    if (!member->AsVariableSymbol() || member->AsDataSymbol()->IsParameter() || member->IsThisParameter()) continue;
    ElfDebugInfoWriter::Entry entry(members.entries.at(member), dw::kTagMember, false);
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

// Without debug records of the function its parameters are the function type's, unnamed.
void OgElfModuleDebug::WriteMemberFunction(Unit& unit, const PaSymbol& function, EntryRef reference,
                                           const ClassMembers& members) {
  ElfDebugInfoWriter::Entry entry(reference, dw::kTagSubprogram, true);
  entry.AddSibling();
  Describe(entry, unit, function);
  OgElfTypeHandler::AddAccessibility(entry, function.Access());
  entry.AddData1(dw::kAtDeclaration, 1);
  unit.Insert(entry);
  PaType& type = *function.Type();
  if (const DiFunctionBlock* record = FunctionRecord(function)) {
    for (const PaSymbol* parameter : DeclaredParameters(*record)) {
      const auto known = members.entries.find(parameter);
      ElfDebugInfoWriter::Entry declared(known != members.entries.end() ? known->second : unit.NewEntryReference(),
                                         dw::kTagParameter, false);
      Describe(declared, unit, *parameter);
      unit.Insert(declared);
    }
  } else {
    for (uint32_t i = 0, count = type.ParameterCount(); i < count; ++i) {
      ElfDebugInfoWriter::Entry declared(unit.NewEntryReference(), dw::kTagParameter, false);
      declared.AddReference(dw::kAtType, types_.EntryFor(type.ParameterType(i), this));
      unit.Insert(declared);
    }
  }
  if (type.IsVariadic()) OgElfTypeHandler::AddUnspecifiedParameters(unit);
  unit.EndChildren();
}
