// The settings operations that check their arguments or choose the object format.
#include "compiler_core/output/setup/OgSettingsConcrete.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"

namespace {

const std::array<const char*, OgSettingsConcrete::kDirectiveCount> kDirectiveNames{
    "NAME",   "MODULE",   "END",      "ENDMOD",  "RSEG",     "ASEGN",  "COMMON",  "ORG",      "RTMODEL",
    "EXTERN", "EXTWEAK",  "PUBLIC",   "PUBWEAK", "MULTWEAK", "SYMBOL", "BLOCK",   "FUNCTION", "FUNCALL",
    "NOCALL", "ARGFRAME", "LOCFRAME", "EQU",     "CFI",      "ERROR",  "SECTION", "ANOTE"};

}  // namespace

OgSettingsConcrete::OgSettingsConcrete(ClGroupParser& hook, ClGroupParser& kobinGroup, ClGroupParser& elfGroup,
                                       ClGroupParser& bothGroup)
    : hook_(&hook), kobinGroup_(&kobinGroup), elfGroup_(&elfGroup), bothGroup_(&bothGroup) {
  for (size_t i = 0; i < kDirectiveCount; ++i) directiveNames_[i] = kDirectiveNames[i];
}

void OgSettingsConcrete::SetFileFormat(int32_t format) {
  if (formatChosen_) {
    if (elfOutput_ != (format == 1)) FatalGeneralErrorF("OgSettingsConcrete::SetFileFormat inconsistency");
    return;
  }
  formatChosen_ = true;
  if (format == 0) {
    SetElfOutput(false);
    hook_->AddGroup(kobinGroup_, false);
  } else if (format == 1) {
    SetElfOutput(true);
    hook_->AddGroup(elfGroup_, false);
  } else if (format == 2) {
    SetElfOutput(false);
    hook_->AddGroup(bothGroup_, false);
  }
}

void OgSettingsConcrete::SetElfOutput(bool flag) {
  elfOutput_ = flag;
  if (!flag) return;
  elfMode_ = true;
  if (!formatChosen_) SetFileFormat(1);
}

void OgSettingsConcrete::SetKobinVersion(int32_t level) {
  if (level < 0 || level > 3) FatalGeneralError("Unexpected KOBIN version");
  for (int32_t flag = 1; flag <= level; ++flag) kobinVersion_[size_t(flag)] = true;
}

void OgSettingsConcrete::SetDirectiveName(size_t index, const std::string& text) {
  if (index >= kDirectiveCount) FatalGeneralErrorF("SetDirectiveName: no directive %zu", index);
  directiveNames_[index] = text;
}

std::optional<uint8_t> OgSettingsConcrete::RegisterFlagByte(uint32_t reg) const {
  const auto entry = maskMap_.find(std::to_string(reg));
  if (entry == maskMap_.end()) return std::nullopt;
  return static_cast<uint8_t>(entry->second & 0xFF);
}

const DiResourceTuple* OgSettingsConcrete::NamedLocationFor(const std::string& name) const {
  auto found = namedLocations_.find(name);
  return found == namedLocations_.end() ? nullptr : &found->second;
}

std::string OgSettingsConcrete::ModeText(int32_t mode) const {
  if (mode < 0 || static_cast<size_t>(mode) >= modeNames.size() || static_cast<size_t>(mode) >= modeTexts.size())
    return {};
  return modeTexts[static_cast<size_t>(mode)];
}
