// The assembler interface of a module: the factory, name quoting and the entry points of
// inline assembly.
#include "compiler_core/assembler/AsFactory.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AoElf.h"
#include "compiler_core/assembler/AoKobin.h"
#include "compiler_core/assembler/AsBackendInterface.h"
#include "compiler_core/assembler/AsMessages.h"

#include <cctype>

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
  return std::make_unique<AsInterfaceConcrete>(output, target_);
}

std::optional<std::string> AsInterfaceConcrete::QuoteName(const std::string& name) const {
  bool plain = !name.empty();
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

int32_t AsInterfaceConcrete::Assemble(bool, int32_t, int32_t, int32_t, InlineAsmEntry&, AssemblerSymbolResolver&,
                                      AsSourcePositionProvider*) {
  AsInternalError("AsInterfaceConcrete::Assemble", "not built yet");
}

int32_t AsInterfaceConcrete::MeasureSize(int32_t, int32_t, InlineAsmEntry&, AssemblerSymbolResolver&) {
  AsInternalError("AsInterfaceConcrete::MeasureSize", "not built yet");
}

AsHandedObject* AsInterfaceConcrete::CreateListing(AsListFile&, int32_t, const OgAssemblerListFlags&) {
  if (!AcCore::Instance().Standalone()) return nullptr;
  AsInternalError("AsInterfaceConcrete::CreateListing", "not built yet");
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
