// The script's call frame information, over the STM8 registers:
//
//   common NAME [code-align=N] [data-align=N] [return=RESOURCE] [return-type=N] [no-abi]
//          [extends=COMMON] [rest=same|undefined]
//   cell NAME OFFSET BITS                 a frame cell of an extending common
//   ...rules...
//   common-end                            rest= gives every resource no rule names
//   cfi COMMON SIZE [function=NAME] [picker] [condition=LABEL]...
//   ...rules and advances...
//   cfi-end                               hands the function's information to the active part
//
// Rules: cfa RESOURCE OFFSET (the CFA is RESOURCE + OFFSET), saved RESOURCE OFFSET (saved at
// CFA + OFFSET), same RESOURCE, undefined RESOURCE, remember, restore; in a function also
// advance OFFSET.
#include "compiler_core/stm8/function/TaCfiRegisterTable.h"
#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "tools/elfscript/ElfScriptRunner.h"

using namespace elfscript;

namespace {

int32_t Signed(const std::string& text) { return static_cast<int32_t>(Number32(text)); }

}  // namespace

const OgCfiNamesRef& ElfScriptRunner::Names() const {
  if (common_) return common_->names;
  if (frame_) return frame_->Names();
  throw ElfScriptError("no 'common' or 'cfi' open");
}

OgCfiResourceRef ElfScriptRunner::Resource(const std::string& name) const {
  const OgCfiNamesRef& names = Names();
  if (common_) {
    auto cell = common_->cells.find(name);
    if (cell != common_->cells.end()) return cell->second;
  }
  for (uint32_t i = 0; i < names.ResourceCount(); ++i)
    if (names.Resource(i).Name() == name) return names.Resource(i);
  throw ElfScriptError("unknown resource '" + name + "'");
}

OgCallFrameInfoBuilder& ElfScriptRunner::Rules() {
  if (frame_) return *frame_;
  if (!common_) throw ElfScriptError("no 'common' or 'cfi' open");
  if (!common_->rules) common_->rules.emplace(common_->names);
  return *common_->rules;
}

void ElfScriptRunner::Common(Arguments& a) {
  if (common_ || frame_) throw ElfScriptError("a 'common' or 'cfi' is still open");
  if (commons_.count(a.At(0))) throw ElfScriptError("common '" + a.At(0) + "' given twice");
  CommonBlock block;
  block.name = a.At(0);
  if (std::optional<std::string> base = a.Take("extends")) {
    auto found = commons_.find(*base);
    if (found == commons_.end()) throw ElfScriptError("unknown common '" + *base + "'");
    block.base = found->second;
    block.names = OgCfiNames::CreateExtension(block.base->Names());
  } else {
    block.names = TaCfiRootNames();
  }
  block.codeAlign = a.Number("code-align", 1);
  block.dataAlign = Signed(a.Take("data-align").value_or("1"));
  block.returnAddress = a.Take("return").value_or("PC");
  block.returnAddressType = Signed(a.Take("return-type").value_or("1"));
  block.noAbi = a.Flag("no-abi");
  const std::string rest = a.Take("rest").value_or("undefined");
  if (rest != "same" && rest != "undefined") throw ElfScriptError("rest= is same or undefined");
  block.restSame = rest == "same";
  common_ = std::move(block);
}

void ElfScriptRunner::Cell(Arguments& a) {
  if (!common_ || !common_->base) throw ElfScriptError("cells belong to an extending common");
  if (common_->rules) throw ElfScriptError("cells come before the rules");
  const uint32_t bits = Number32(a.At(2));
  if (bits == 0 || bits > 255) throw ElfScriptError("a cell has 1 to 255 bits");
  common_->cells[a.At(0)] = common_->names.AddFrameCell(common_->names.Frame(0), Signed(a.At(1)), uint8_t(bits));
}

void ElfScriptRunner::Cfa(Arguments& a) {
  const OgCfiResourceRef resource = Resource(a.At(0));
  Rules().CfaOffset(Names().Frame(0), resource, Signed(a.At(1)));
}

void ElfScriptRunner::Saved(Arguments& a) {
  const OgCfiResourceRef resource = Resource(a.At(0));
  Rules().SavedInFrame(resource, Names().Frame(0), Signed(a.At(1)));
  if (common_) common_->mentioned.insert(resource.Index());
}

void ElfScriptRunner::Same(Arguments& a) {
  const OgCfiResourceRef resource = Resource(a.At(0));
  Rules().SameValue(resource);
  if (common_) common_->mentioned.insert(resource.Index());
}

void ElfScriptRunner::Undefined(Arguments& a) {
  const OgCfiResourceRef resource = Resource(a.At(0));
  Rules().Undefined(resource);
  if (common_) common_->mentioned.insert(resource.Index());
}

void ElfScriptRunner::Remember(Arguments&) { Rules().RememberState(); }
void ElfScriptRunner::Restore(Arguments&) { Rules().RestoreState(); }

void ElfScriptRunner::Advance(Arguments& a) {
  if (!frame_) throw ElfScriptError("advances belong to a function's 'cfi'");
  const uint32_t offset = Number32(a.At(0));
  if (offset < frame_->LastAdvance()) throw ElfScriptError("advances go forward");
  frame_->Advance(offset);
}

void ElfScriptRunner::CommonEnd(Arguments&) {
  if (!common_) throw ElfScriptError("no 'common' open");
  CommonBlock& block = *common_;
  OgCallFrameInfoBuilder& rules = Rules();
  // The rows of DWARF name every register: what the block leaves out gets the rest rule.
  const uint32_t first = block.base ? block.base->Names().ResourceCount() : 0;
  for (uint32_t i = first; i < block.names.ResourceCount(); ++i) {
    if (block.mentioned.count(i)) continue;
    if (block.restSame) {
      rules.SameValue(block.names.Resource(i));
    } else {
      rules.Undefined(block.names.Resource(i));
    }
  }
  OgCallFrameInfo::CommonRef common =
      block.base ? OgCallFrameInfo::Common::CreateExtended(block.base, block.names, *block.rules)
                 : OgCallFrameInfo::Common::CreateBase(block.names, &TaCfiResourceNames(), block.codeAlign,
                                                      block.dataAlign, Resource(block.returnAddress),
                                                      block.returnAddressType, *block.rules, block.noAbi);
  commons_.emplace(block.name, std::move(common));
  common_.reset();
}

void ElfScriptRunner::Cfi(Arguments& a) {
  if (common_ || frame_) throw ElfScriptError("a 'common' or 'cfi' is still open");
  auto common = commons_.find(a.At(0));
  if (common == commons_.end()) throw ElfScriptError("unknown common '" + a.At(0) + "'");
  frame_.emplace(common->second, Number32(a.At(1)), OgCallFrameInfo::Function{nullptr, a.Take("function").value_or("")});
  if (a.Flag("picker")) frame_->SetPicker();
  for (const std::string& condition : a.TakeAll("condition")) {
    const KbLabel label = elfscript::Label(condition);
    frame_->AddCondition({label.Selector(), label.Offset()});
  }
}

void ElfScriptRunner::CfiEnd(Arguments&) {
  if (!frame_) throw ElfScriptError("no 'cfi' open");
  const OgCallFrameInfo info = *frame_;
  frame_.reset();
  Output().DoCallFrameInfo(info);
}
