// A code sink for the switch tests: the lines of the emitted instructions, the labels placed
// between them and the switch nodes with their tables.
#pragma once

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkSwitchTable.h"
#include "compiler_core/lowlevel/EbkTransceiver.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/setup/OgOutput.h"

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class TaSwitchSink final : public EbkTransceiver {
public:
  // Labels placed in the code get symbols from the output: N0, N1, ...
  explicit TaSwitchSink(OgOutput& output) : output_(output) {}

  EbkCodeNode* EmitInstruction(EbkInstruction* instruction) override {
    nodes.push_back(std::make_unique<EbkCodeNode>(instruction));
    entries_.push_back(nodes.back().get());
    return nodes.back().get();
  }
  EbkLabelNode* EmitLabel(EbkLabel* label) override {
    label->EnsureSymbol("N" + std::to_string(placed.size()), output_);
    placed.emplace_back(label);
    entries_.push_back(nullptr);
    return nullptr;
  }
  EbkSwitchNode* EmitSwitch(const EbkSwitchDescription& description, const EbkSwitchPlacement& placement,
                            EbkLabel* tableLabel) override {
    switches.push_back(
        std::make_unique<EbkSwitchNode>(std::make_unique<EbkSwitchTable>(description, placement, tableLabel)));
    entries_.push_back(switches.back().get());
    return switches.back().get();
  }

  // Each instruction's text with its columns closed up, "label N0" and "table" in their places.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    size_t label = 0;
    for (const EbkNode* entry : entries_) {
      if (!entry) {
        lines.push_back("label " + placed[label++]->Symbol()->Name());
        continue;
      }
      const EbkCodeNode* code = entry->AsCodeNode();
      if (!code) {
        lines.push_back("table");
        continue;
      }
      std::istringstream words(static_cast<const TaInstr*>(code->Instruction())->Text());
      std::string line, word;
      while (words >> word) line += (line.empty() ? "" : " ") + word;
      lines.push_back(line);
    }
    return lines;
  }

  // The bytes of the instructions, branches and jumps in their short forms.
  uint32_t Bytes() const {
    uint32_t bytes = 0;
    for (const auto& node : nodes) bytes += node->Instruction()->ShortestSpan();
    return bytes;
  }

  // The code nodes, null for a placed label and the switch nodes, in emission order.
  const std::vector<const EbkNode*>& Entries() const { return entries_; }

  std::vector<std::unique_ptr<EbkCodeNode>> nodes;
  std::vector<std::unique_ptr<EbkLabel>> placed;
  std::vector<std::unique_ptr<EbkSwitchNode>> switches;

private:
  OgOutput& output_;
  std::vector<const EbkNode*> entries_;
};

// Table lines as a sink receives them; "mode 9" for a mode change.
class TaSwitchLines final : public TaLineSink {
public:
  void EmitLine(const std::string& text, uint32_t bytes) override {
    lines.push_back(text);
    this->bytes += bytes;
  }
  void SetMode(int32_t mode) override { lines.push_back("mode " + std::to_string(mode)); }
  void DefineLabel(OgAsmLabelConcrete&) override {}
  void EmitInlineAsm(const BeSourceMappedText&) override {}
  std::vector<std::string> lines;
  uint32_t bytes = 0;
};
