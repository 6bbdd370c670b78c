// A code sink for the emission tests, standing where a function's graph stands: each
// instruction gets a code node that owns it, labels are kept in order, and the call-frame
// records the factory hands over for a node are kept with the node's index.
#pragma once

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/debuginfo/BtTransferList.h"
#include "compiler_core/stm8/emit/TaPseudo.h"
#include "compiler_core/lowlevel/EbkTransceiver.h"
#include "compiler_core/stm8/model/TaInstr.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

class TaRecordingTransceiver final : public EbkTransceiver {
public:
  struct Attached {
    size_t node;
    uint32_t index;
    BtTransferList list;
    std::string Text() const {
      std::ostringstream out;
      list.Print(out);
      return out.str();
    }
  };

  EbkCodeNode* EmitInstruction(EbkInstruction* instruction) override {
    nodes.push_back(std::make_unique<EbkCodeNode>(instruction));
    return nodes.back().get();
  }
  EbkLabelNode* EmitLabel(EbkLabel* label) override {
    labels.push_back(label);
    labelPositions.push_back(nodes.size());
    return nullptr;
  }
  EbkNode* Current() override { return nodes.empty() ? nullptr : nodes.back().get(); }

  void AttachTransfer(const BtTransferList& list, uint32_t index) override {
    if (nodes.empty()) return ADD_FAILURE() << "a record before any code";
    transfers.push_back({nodes.size() - 1, index, list});
  }

  const TaInstr& At(size_t index) const { return static_cast<const TaInstr&>(*nodes.at(index)->Instruction()); }
  // The frame change recorded on a node; 0 when none.
  int32_t FrameChangeAt(size_t node, OgCfiFrameRef frame) const {
    for (const Attached& attached : transfers)
      if (attached.node == node) return attached.list.FrameSizeChange(frame);
    return 0;
  }

  std::vector<std::unique_ptr<EbkCodeNode>> nodes;
  std::vector<EbkLabel*> labels;
  // How many nodes came before each label.
  std::vector<size_t> labelPositions;
  std::vector<Attached> transfers;
};

// An instruction's text with its columns closed up: "LD A, S:?b0".
inline std::string Line(const TaInstr& instruction) {
  std::istringstream words(instruction.Text());
  std::string line, word;
  while (words >> word) line += (line.empty() ? "" : " ") + word;
  return line;
}

// The real instructions the instruction stands for, pseudo instructions expanded until none is left.
inline std::vector<std::string> ExpandedLines(const TaInstr& instruction) {
  TaRecordingTransceiver sink;
  if (!TaPseudo::ExpandPseudo(instruction, sink, ~0u)) return {Line(instruction)};
  std::vector<std::string> lines;
  for (size_t i = 0; i < sink.nodes.size(); ++i)
    for (const std::string& line : ExpandedLines(sink.At(i))) lines.push_back(line);
  return lines;
}

inline std::vector<std::string> ExpandedLines(const TaRecordingTransceiver& sink) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < sink.nodes.size(); ++i)
    for (const std::string& line : ExpandedLines(sink.At(i))) lines.push_back(line);
  return lines;
}
