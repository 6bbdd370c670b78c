// The end of a KOBIN module: the debug entries, the name and type records, the groups in their
// order with the checksum, the end record and, after the last module of a file, its closing
// byte.
#include "compiler_core/diag/DiDebugRecords.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/kobin/OgKobinModuleImpl.h"
#include "compiler_core/output/kobin/OgKobinNames.h"
#include "compiler_core/output/kobin/OgKobinRecords.h"
#include "compiler_core/output/kobin/OgKobinTypes.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// The macro definitions a debugger can show, and the typedefs that get symbols of their own.
class KobinDebugEntries final : public DiDebugStuffEnumerator {
public:
  KobinDebugEntries(ByteVector& out, OgKobinModule::Impl& impl) : out_(out), impl_(impl) {}

  void Typedef(PaType* type) override {
    PaTypedefSymbol* symbol = type ? type->TypedefSymbol() : nullptr;
    if (!symbol) return;
    impl_.TypeIndex(type);
    impl_.typedefs.push_back(symbol);
  }
  void DefineMacro(const std::string& name, const std::string& parameters, const std::string& body,
                   const DiSourceRange&) override {
    if (!parameters.empty() || name.size() > 255 || body.size() > 0xFFFF) return;
    out_.Push(kKobinDebugEntry);
    OgKobinPutString8(name, out_);
    OgKobinPutString16(body, out_);
  }
  void UndefineMacro(const std::string&, const DiSourceRange&) override {}

private:
  ByteVector& out_;
  OgKobinModule::Impl& impl_;
};

}  // namespace

void OgKobinModule::EndModule(bool lastInFile, bool hasEntry, OgAsmLabelConcrete* entryLabel, uint32_t entryOffset) {
  Impl& impl = *impl_;
  if (impl.Debug() && impl.debugStuff) {
    KobinDebugEntries entries(impl.debugEntries, impl);
    impl.debugStuff->Enumerate(entries);
  }
  impl.WriteModuleEndSymbols();
  // The types go first: describing them may name what no earlier record named.
  OgKobinTypes::Options options;
  options.sized = impl.sized;
  options.inlineNames = !impl.Level(1);
  options.virtualBases = impl.Level(2);
  for (uint16_t n : impl.settings.FunctionAttributeMask())
    if (n < options.functionAttributeMask.size()) options.functionAttributeMask.set(n);
  for (uint16_t n : impl.settings.DataTypeAttributeMask())
    if (n < options.dataTypeAttributeMask.size()) options.dataTypeAttributeMask.set(n);
  OgKobinTypes records(options, impl.typeHandler, impl.nameHandler);
  impl.typeHandler.Replay(records);
  ByteVector types;
  if (impl.extras) impl.WriteDefaultMemoryAttributes(types);
  records.WriteTo(types);
  if (impl.extras) impl.WriteMemoryAttributes();
  ByteVector names;
  if (impl.nameHandler) {
    OgKobinNames writer(impl.sized, names);
    impl.nameHandler->Accept(writer);
  }
  OgKobinPutHeaderTrailer(impl.header);

  ByteVector end;
  if (!hasEntry) {
    OgKobinPutEnd(end);
  } else if (!entryLabel) {
    OgKobinPutEndAbsolute(entryOffset, end);
  } else {
    const OgModuleLabels::Def* def = impl.labels.FindDefinition(*entryLabel);
    if (!def || !(def->flags & OgModuleLabels::Def::kDefined))
      FatalGeneralError("OgKobinModule::EndModule - the entry label is not defined");
    if (def->part) {
      const auto* part = dynamic_cast<const OgSegmentPartConcrete*>(def->part);
      OgKobinPutEndInSegment(Impl::SegmentIndex(def->part), (part ? part->Origin() : 0) + def->offset + entryOffset,
                             impl.sized, end);
    } else {
      OgKobinPutEndAbsolute(def->offset + entryOffset, end);
    }
  }
  std::vector<const ByteVector*> groups{&impl.header, &impl.attributes, &impl.files, &impl.debugEntries};
  if (impl.extras) groups.push_back(&impl.memoryAttributes);
  groups.insert(groups.end(), {&names, &types});
  if (impl.extras) groups.push_back(&impl.typeSizes);
  groups.insert(groups.end(), {&impl.segments, &impl.callFrames, &impl.registerLocations, &impl.symbols, &impl.code});
  impl.checksum = OgKobinWriteModule(groups, end, lastInFile, impl.stream);
}
