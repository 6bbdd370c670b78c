// The probe layout: addresses of lines and labels, relative branches as bytes.
#include "tools/stm8/emitprobe/TaProbeLayout.h"

#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/stm8/model/TaCondition.h"

#include <sstream>

namespace ta_probe_layout {

// The opcode bytes of "JR<condition>" by mnemonic: 0x20 to 0x2F, then six behind the 0x90
// prefix.
const std::map<std::string, std::vector<int>>& BranchOpcodes() {
  static const std::map<std::string, std::vector<int>> opcodes = [] {
    std::map<std::string, std::vector<int>> made;
    static const int kPrefixed[] = {0x28, 0x29, 0x2C, 0x2D, 0x2E, 0x2F};
    for (int32_t code = 0; code <= TaCondition::kIh; ++code) {
      const std::string name = std::string("JR") + TaCondition::Name(code);
      made[name] = code < 16 ? std::vector<int>{0x20 + code} : std::vector<int>{0x90, kPrefixed[code - 16]};
    }
    return made;
  }();
  return opcodes;
}

}  // namespace ta_probe_layout

void TaProbeLayout::EmitLine(const std::string& text, uint32_t bytes) {
  lines_.push_back({text, address_});
  address_ += bytes;
}

void TaProbeLayout::DefineLabel(OgAsmLabelConcrete& label) { Label(label.OutputName()); }

std::string TaProbeLayout::Text() const {
  std::string text;
  for (const auto& [line, address] : lines_) {
    std::istringstream words(line);
    std::string mnemonic, target;
    words >> mnemonic >> target;
    const auto opcode = ta_probe_layout::BranchOpcodes().find(mnemonic);
    if (opcode == ta_probe_layout::BranchOpcodes().end()) {
      text += "\t" + line + "\n";
      continue;
    }
    if (target.rfind("L:", 0) == 0) target = target.substr(2);
    const auto label = addresses_.find(target);
    const int64_t after = address + int64_t(opcode->second.size()) + 1;
    const int64_t distance = label == addresses_.end() ? 1000 : label->second - after;
    if (distance < -128 || distance > 127) {
      text += "\tbranch out of reach: " + line + "\n";
      continue;
    }
    text += "\tDC8 ";
    for (int byte : opcode->second) text += std::to_string(byte) + ", ";
    text += std::to_string(distance & 0xFF) + "\n";
  }
  return text;
}
