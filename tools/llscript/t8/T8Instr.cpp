// Reading T8 assembler lines into instructions, and the plain forms.
#include "tools/llscript/t8/T8InstrClasses.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgSegmentPart.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <vector>

namespace {

struct Form {
  const char* mnemonic;
  const char* shape;
  uint32_t size;
  bool flags;
};

constexpr Form kForms[] = {
#define T8_FORM(mnemonic, shape, size, flags) {mnemonic, shape, size, flags != 0},
#include "tools/llscript/t8/T8Forms.def"
#undef T8_FORM
};

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Operands split at the commas outside parentheses.
std::vector<std::string> SplitOperands(const std::string& text) {
  std::vector<std::string> operands;
  std::string current;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      operands.push_back(Trim(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!Trim(current).empty() || !operands.empty()) operands.push_back(Trim(current));
  return operands;
}

bool IsVirtual(const std::string& operand, char kind, char highest) {
  return operand.size() == 3 && operand[0] == '?' && operand[1] == kind && operand[2] >= '0' && operand[2] <= highest;
}

// The kind of an operand as the form table names it; empty for one T8 does not have.
std::string ShapeOf(const std::string& operand) {
  for (const char* reg : {"A", "X", "XL", "XH"})
    if (operand == reg) return operand;
  if (operand.size() > 1 && operand[0] == '#') return "#";
  if (IsVirtual(operand, 'b', '7')) return "b";
  if (IsVirtual(operand, 'w', '3')) return "w";
  if (operand.size() > 5 && operand.front() == '(' && operand.substr(operand.size() - 4) == ",SP)") return "s";
  return "";
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

T8Instr* ParseBranch(const std::string& mnemonic, const std::vector<std::string>& operands,
                     const T8Instr::LabelLookup& labels, std::string& error) {
  if (operands.size() != 1) {
    error = mnemonic + " takes one label";
    return nullptr;
  }
  EbkLabel* label = labels(operands[0]);
  if (!label) {
    error = "no label " + operands[0];
    return nullptr;
  }
  // The long forms are made long, as for a destination whose distance is not known.
  const bool long_ = mnemonic == "JP" || mnemonic == "CALL";
  if (mnemonic == "JRA" || mnemonic == "JP") return new T8Branch(T8Branch::kJump, "", label, long_);
  if (mnemonic == "CALLR" || mnemonic == "CALL") return new T8Branch(T8Branch::kCall, "", label, long_);
  const std::string condition = mnemonic.substr(2);
  if (T8InvertedCondition(condition).empty()) {
    error = "no condition " + condition;
    return nullptr;
  }
  return new T8Branch(T8Branch::kConditional, condition, label);
}

}  // namespace

T8Instr* T8Instr::Parse(const std::string& text, const LabelLookup& labels, std::string& error) {
  const std::string line = Trim(text);
  const size_t space = line.find_first_of(" \t");
  const std::string mnemonic = Upper(line.substr(0, space));
  const std::vector<std::string> operands = SplitOperands(space == std::string::npos ? "" : line.substr(space));
  if (mnemonic.rfind("JR", 0) == 0 || mnemonic == "JP" || mnemonic == "CALL" || mnemonic == "CALLR")
    return ParseBranch(mnemonic, operands, labels, error);
  std::string shape;
  for (const std::string& operand : operands) {
    const std::string kind = ShapeOf(operand);
    if (kind.empty()) {
      error = "T8 has no operand " + operand;
      return nullptr;
    }
    shape += (shape.empty() ? "" : ",") + kind;
  }
  for (const Form& form : kForms) {
    if (mnemonic != form.mnemonic || shape != form.shape) continue;
    std::string joined;
    for (const std::string& operand : operands) joined += (joined.empty() ? "" : ", ") + operand;
    return new T8Plain(mnemonic, joined, form.size, form.flags);
  }
  error = "T8 has no form " + mnemonic + (shape.empty() ? "" : " " + shape);
  return nullptr;
}

bool T8Instr::LessThan(const EbkInstruction& other) const {
  const auto* instruction = dynamic_cast<const T8Instr*>(&other);
  if (!instruction) return true;
  if (Rank() != instruction->Rank()) return Rank() < instruction->Rank();
  return Text() < instruction->Text();
}

void T8Instr::Print(std::ostream& out) const { out << Text(); }

std::string T8LabelText(const EbkLabel* label) {
  if (!label) return "?";
  return label->Symbol() ? label->Symbol()->Name() : "?L" + std::to_string(label->Number());
}

std::string T8Line(const std::string& mnemonic, const std::string& operands) {
  if (operands.empty()) return mnemonic;
  std::string line = mnemonic + " ";
  if (line.size() < 10) line.resize(10, ' ');
  return line + operands;
}

bool T8Plain::Equals(const EbkInstruction& other) const {
  const auto* plain = dynamic_cast<const T8Plain*>(&other);
  return plain && plain->mnemonic_ == mnemonic_ && plain->operands_ == operands_;
}

std::string T8Plain::Text() const { return T8Line(mnemonic_, operands_); }

void T8Instr::Generate(OgSegmentPart& output, EbkGraph* graph, EbkCodeNode& node) const {
  for (const Line& line : LinesAt(node.Size(), graph)) output.AddText(line.text, line.size);
}
