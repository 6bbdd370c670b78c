// The assembler interface of a module: the factory, name quoting and the entry points of
// inline assembly.
#include "compiler_core/assembler/AsFactory.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AsTextLanguage.h"
#include "compiler_core/assembler/InlineAsmEntry.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AoElf.h"
#include "compiler_core/assembler/AoKobin.h"
#include "compiler_core/assembler/AsBackendInterface.h"
#include "compiler_core/assembler/AsMessages.h"

#include <cctype>
#include <climits>
#include <optional>

namespace {

// Made by the first interface of each format and kept for the run.
std::unique_ptr<AoElf>& ElfWriter() {
  static std::unique_ptr<AoElf> writer;
  return writer;
}

std::unique_ptr<AoKobin>& KobinWriter() {
  static std::unique_ptr<AoKobin> writer;
  return writer;
}

AcSegmentHandlerBuiltin& BuiltinSegments() {
  static AcSegmentHandlerBuiltin handler;
  return handler;
}

std::shared_ptr<AsBackendHook>& Hook() {
  static std::shared_ptr<AsBackendHook> hook;
  return hook;
}

// A statement is read with a symbol table of its own over the caller's resolver, in the
// segment the caller names; the core's earlier state comes back afterwards.
class StatementScope {
public:
  StatementScope(AssemblerSymbolResolver& resolver, int32_t segment, bool sizePass)
      : core_(AcCore::Instance()), table_(resolver), savedTable_(core_.SymbolTable()),
        savedResolver_(core_.SegmentHandler().Resolver()), savedSegment_(core_.CurrentSegment()) {
    // A statement is sized before it has its place and its source position; its faults are
    // reported once, when it is assembled at its place.
    table_.suppressMessages = sizePass;
    core_.SetSymbolTable(&table_);
    core_.SegmentHandler().SetResolver(&resolver);
    core_.SetCurrentSegment(segment);
  }
  ~StatementScope() {
    // The items name the statement's symbols; they go before the table.
    core_.AsmList().Clear();
    core_.SetCurrentSegment(savedSegment_);
    core_.SegmentHandler().SetResolver(savedResolver_);
    core_.SetSymbolTable(savedTable_);
  }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

  const AcSymbolTableBuiltin& Table() const { return table_; }

private:
  AcCore& core_;
  AcSymbolTableBuiltin table_;
  AcSymbolTableInterface* savedTable_;
  AssemblerSymbolResolver* savedResolver_;
  int32_t savedSegment_;
};

// A line of a segment part is far below 2 GB; anything else is an inconsistency.
int32_t Checked(int64_t size) {
  if (size < 0 || size > INT32_MAX) AsInternalError("AsInterfaceConcrete", "line size out of range");
  return static_cast<int32_t>(size);
}

// An item's code as the object writers take it: KOBIN code records, or the ELF data with its
// relocations; and its listing line unless the item is hidden.
void AttachAssembled(InlineAsmEntry& entry, AcInstruction& instruction, bool elf) {
  if (instruction.Skip()) return;
  const std::string listing = instruction.Hidden() ? std::string() : instruction.ListLine();
  if (elf) {
    if (instruction.Stream().ElfData()) entry.AttachElfData(instruction.Stream().ElfData());
    entry.AttachBytes(0, nullptr, listing.c_str());
  } else {
    const ByteVector& code = instruction.Stream().Buffer();
    entry.AttachBytes(static_cast<uint32_t>(code.Size()), code.Data(), listing.c_str());
  }
}

// The output pass the core is in while one entry point runs.
class OutputPassScope {
public:
  explicit OutputPassScope(int32_t pass) { AcCore::Instance().SetOutputPass(pass); }
  ~OutputPassScope() { AcCore::Instance().SetOutputPass(0); }
  OutputPassScope(const OutputPassScope&) = delete;
  OutputPassScope& operator=(const OutputPassScope&) = delete;
};

bool IsNameCharacter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u == '?' || u == '_' || (u < 0x80 && std::isalnum(u));
}

}  // namespace

void SetAssemblerHook(std::shared_ptr<AsBackendHook> hook) {
  if (Hook() && hook && Hook() != hook)
    AsInternalError("SetAssemblerHook", "expected assembler backend hook not to have been set");
  if (hook) Hook() = std::move(hook);
}

AsBackendHook* CurrentAssemblerHook() { return Hook().get(); }

std::unique_ptr<OgAssemblerInterface> AsFactory::CreateInterface(AsObjectOutput& output,
                                                                 const AsInterfaceRequest& request) const {
  if (request.elf) {
    if (!request.relocations)
      AsInternalError("AsFactory::CreateInterface",
                                          "expected pointer to ELF relocations object to be non-zero");
    if (!ElfWriter())
      ElfWriter() = std::make_unique<AoElf>(*request.relocations, request.elfCodeText, request.elfCodeColumnWidth);
    AoSetCurrentOutput(ElfWriter().get());
  } else {
    if (!KobinWriter()) KobinWriter() = std::make_unique<AoKobin>(request.kobinIndexInLeb128);
    AoSetCurrentOutput(KobinWriter().get());
  }
  SetAssemblerHook(request.hook);
  if (!request.coreSupplied) {
    AsSettingsConcrete settings;
    settings.littleEndian = request.littleEndian;
    AcCore::CreateBuiltin(output, settings, nullptr, BuiltinSegments());
  }
  RegisterAsMessages();
  target_.Prepare();
  return std::make_unique<AsInterfaceConcrete>(output, target_, language_, listings_);
}

std::optional<std::string> AsInterfaceConcrete::QuoteName(const std::string& name) const {
  // A leading digit would start a number.
  bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
  for (char c : name) plain = plain && IsNameCharacter(c);
  if (plain && !target_.IsReservedName(name)) return std::nullopt;
  std::string quoted = "`";
  for (char c : name) {
    if (c == '\\' || c == '`') quoted += '\\';
    quoted += c;
  }
  return quoted + "`";
}

bool AsInterfaceConcrete::IsReservedName(const char* name) const { return name && target_.IsReservedName(name); }

const AsTextLanguage& AsInterfaceConcrete::Language(const char* place) const {
  if (!language_) AsInternalError(place, "no assembler language for inline lines");
  return *language_;
}

int32_t AsInterfaceConcrete::MeasureSize(int32_t, int32_t, InlineAsmEntry& entry, AssemblerSymbolResolver& resolver) {
  if (AcInstruction* instruction = entry.Instruction()) {
    // An item of a standalone run was laid out by that run; its size stands.
    OutputPassScope pass(1);
    return Checked(instruction->Skip() ? 0 : instruction->CodeSize());
  }
  const AsTextLanguage& language = Language("AsInterfaceConcrete::MeasureSize");
  StatementScope scope(resolver, AcSegmentHandlerBuiltin::kPlaceholderSegment, true);
  return Checked(language.MeasureSize(entry.Text(), nullptr, DiSourcePosition()));
}

int32_t AsInterfaceConcrete::Assemble(bool elf, int32_t segmentPartValue, int32_t offset, int32_t, InlineAsmEntry& entry,
                                      AssemblerSymbolResolver& resolver, AsSourcePositionProvider* positions) {
  AcCore& core = AcCore::Instance();
  core.CheckElfMode(elf);
  if (AcInstruction* instruction = entry.Instruction()) {
    // Its names were bound and its address fixed by the run that made it; only its code is
    // written again.
    OutputPassScope pass(2);
    instruction->Assemble();
    entry.ClearAssembled();
    AttachAssembled(entry, *instruction, elf);
    return Checked(instruction->Skip() ? 0 : instruction->CodeSize());
  }
  const AsTextLanguage& language = Language("AsInterfaceConcrete::Assemble");
  StatementScope scope(resolver, segmentPartValue, false);
  std::optional<AsInlineLineReports> userLine;
  if (entry.IsUserLine()) userLine.emplace(entry.Text());
  const int64_t size = language.Assemble(entry.Text(), positions, DiSourcePosition(), offset);
  // Written as it stands, the line would refer to no symbol (or to 0) and the object would look
  // sound.
  if (const std::string& name = scope.Table().FirstUndeclared(); !name.empty())
    AsInternalError("AsInterfaceConcrete::Assemble",
                    "symbol '" + name + "' is not declared to the output (line \"" + entry.Text() + "\")");

  entry.ClearAssembled();
  for (AcAsmListItem* item : core.AsmList().Items())
    if (AcInstruction* instruction = item->AsInstruction()) AttachAssembled(entry, *instruction, elf);
  return Checked(size);
}

AsHandedObject* AsInterfaceConcrete::CreateListing(AsListFile& listFile, int32_t, const OgAssemblerListFlags& flags) {
  AcCore& core = AcCore::Instance();
  if (!core.Standalone() || !listings_) return nullptr;
  return listings_->Make(listFile, core, flags);
}

std::string UnquoteAsmName(const std::string& quoted) {
  std::string name;
  if (quoted.size() < 2) return name;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '\\' && i + 2 < quoted.size()) ++i;
    name += quoted[i];
  }
  return name;
}
