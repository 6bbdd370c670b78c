// Virtual function elimination records: per class with a virtual table, its slots and the
// functions each may hold, and the virtual calls made through classes, as data lines in
// parts that are never allocated; the linker reads them back from the object.
#include "compiler_core/output/generator/OgOutputConcrete.h"

#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <map>
#include <tuple>

namespace {

// The data directive, a tab and the value.
class ValueLines {
public:
  ValueLines(OgSegmentPart& part, const OgSettingsConcrete::VfeOptions& options) : part_(part), options_(options) {}
  void Line(const std::string& value) { part_.AddText(options_.dataDirective + "\t" + value, options_.directiveSize); }
  template <class Value>
  void Number(Value value) {
    Line(std::to_string(value));
  }

private:
  OgSegmentPart& part_;
  const OgSettingsConcrete::VfeOptions& options_;
};

}  // namespace

OgNormalSegmentPart& OgOutputConcrete::VfeRecordPart(const std::string& name) {
  const OgSettingsConcrete::VfeOptions options = settings_.Vfe();
  OgNormalSegmentPart& part =
      *CreateNormalSegmentPart(options.segmentPrefix + name, options.alignment, 3, 0, 2, 0);
  part.SuppressSourcePosition();
  part.SetNotAllocated();
  part.SetMode(9);
  return part;
}

void OgOutputConcrete::VfeHeader() {
  const OgSettingsConcrete::VfeOptions options = settings_.Vfe();
  if (options.dataDirective.empty()) return;
  VfeRecordPart("_vfe_header").AddText(options.dataDirective + " 0", options.directiveSize);
}

void OgOutputConcrete::VfeClassInfo(const PaSymbol& classSymbol) {
  const OgSettingsConcrete::VfeOptions options = settings_.Vfe();
  const OgVfeClassTables* tables = description_ ? description_->VfeTables() : nullptr;
  if (options.dataDirective.empty() || !tables) return;
  const OgVfeTable* table = tables->TableOf(classSymbol);
  if (!table) {
    if (const std::vector<OgVfeCall>* calls = tables->CallsOf(classSymbol)) VfeCallInfo(classSymbol, *calls);
    return;
  }
  OgAsmLabelConcrete* classLabel = LabelForSymbol(classSymbol);
  OgNormalSegmentPart& part = VfeRecordPart("_vfe_vtableinfo" + classSymbol.LabelName(""));
  part.SetSectionGroup(classLabel);
  ValueLines lines(part, options);
  lines.Line(classLabel->OutputName());
  lines.Number(table->elementSize ? table->tableSize / table->elementSize : 0);
  lines.Number(table->slots.size());
  for (const OgVfeSlot& slot : table->slots) {
    for (size_t i = 0; i < slot.functions.size(); ++i) {
      // Two functions of one slot are set apart by the pair 0, 1.
      if (i != 0) {
        lines.Number(0);
        lines.Number(1);
      }
      lines.Line(LabelForSymbol(*slot.functions[i])->OutputName());
    }
    lines.Number(1);
    lines.Number(slot.value);
    lines.Number(0);
  }
}

void OgOutputConcrete::VfeCallInfo(const PaSymbol& classSymbol, const std::vector<OgVfeCall>& calls) {
  const OgSettingsConcrete::VfeOptions options = settings_.Vfe();
  if (options.dataDirective.empty() || calls.empty()) return;
  // Classes by their label names, equal names in the order their labels were made.
  struct Offsets {
    OgAsmLabelConcrete* label;
    std::vector<uint32_t> positive, negative;
  };
  std::map<std::pair<std::string, uint32_t>, Offsets> classes;
  for (const OgVfeCall& call : calls) {
    OgAsmLabelConcrete* label = LabelForSymbol(*call.throughClass);
    Offsets& offsets = classes.try_emplace({call.throughClass->LabelName(""), label->CreationNumber()},
                                           Offsets{label, {}, {}})
                           .first->second;
    std::vector<uint32_t>& bits = call.offset < 0 ? offsets.negative : offsets.positive;
    const uint64_t magnitude = call.offset < 0 ? 0 - static_cast<uint64_t>(call.offset) : static_cast<uint64_t>(call.offset);
    const size_t word = static_cast<size_t>(magnitude / 32);
    if (bits.size() <= word) bits.resize(word + 1, 0);
    bits[word] |= uint32_t{1} << (magnitude % 32);
  }
  OgAsmLabelConcrete* classLabel = LabelForSymbol(classSymbol);
  OgNormalSegmentPart& part = VfeRecordPart("_vfe_vcallinfo" + classSymbol.LabelName(""));
  part.SetSectionGroup(classLabel);
  ValueLines lines(part, options);
  lines.Line(classLabel->OutputName());
  lines.Number(0);
  lines.Number(0);
  lines.Number(classes.size());
  for (const auto& [name, offsets] : classes) {
    lines.Line(offsets.label->OutputName());
    for (const std::vector<uint32_t>* bits : {&offsets.positive, &offsets.negative}) {
      lines.Number(bits->size());
      for (uint32_t word : *bits) lines.Number(word);
    }
    lines.Number(0);
  }
}
