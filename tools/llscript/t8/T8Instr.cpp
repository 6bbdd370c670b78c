// Reading T8 assembler lines into instructions, and the plain forms.
#include "tools/llscript/t8/T8InstrClasses.h"

#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/setup/OgOutput.h"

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

bool IsName(const std::string& text) {
  if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_' || text[0] == '?'))
    return false;
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '?'; });
}

bool IsByteNumber(const std::string& text) {
  if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
  return std::stoi(text) < 256;
}

// A static: a name, with a constant byte offset after "+" or "-".
bool IsStatic(const std::string& operand) {
  const size_t sign = operand.find_first_of("+-");
  if (sign == std::string::npos) return IsName(operand);
  return IsName(operand.substr(0, sign)) && IsByteNumber(operand.substr(sign + 1));
}

// The kind of an operand as the form table names it; empty for one T8 does not have.
std::string ShapeOf(const std::string& operand) {
  for (const char* reg : {"A", "X", "Y", "XL", "XH", "YL", "YH", "SP", "CC", "(X)", "(Y)"})
    if (operand == reg) return operand;
  if (operand.size() > 1 && operand[0] == '#') return "#";
  if (IsVirtual(operand, 'b', '7')) return "b";
  if (IsVirtual(operand, 'w', '3')) return "w";
  if (operand.size() > 5 && operand.front() == '(' && operand.substr(operand.size() - 4) == ",SP)") return "s";
  if (operand.size() > 4 && operand.front() == '(' && operand.substr(operand.size() - 3) == ",X)" &&
      IsByteNumber(operand.substr(1, operand.size() - 4)))
    return "x";
  if (IsStatic(operand)) return "m";
  return "";
}

// Whether an operand of the kind fits the form's shape letter: a virtual register fits its
// long-address letter too.
bool Fits(const std::string& kind, const std::string& letter) {
  return kind == letter || (kind == "b" && letter == "B") || (kind == "w" && letter == "W");
}

std::vector<std::string> ShapeLetters(const std::string& shape) {
  std::vector<std::string> letters;
  if (shape.empty()) return letters;
  for (size_t start = 0;;) {
    const size_t comma = shape.find(',', start);
    letters.push_back(shape.substr(start, comma - start));
    if (comma == std::string::npos) return letters;
    start = comma + 1;
  }
}

// The operand as the assembler is given it: a virtual register at its short address is
// written with "S:", since the object refers to it by name and a name alone is a long address.
std::string AssemblerOperand(const std::string& operand, const std::string& letter) {
  return letter == "b" || letter == "w" ? "S:" + operand : operand;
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
  std::vector<std::string> kinds;
  std::string shape;
  for (const std::string& operand : operands) {
    kinds.push_back(ShapeOf(operand));
    if (kinds.back().empty()) {
      error = "T8 has no operand " + operand;
      return nullptr;
    }
    shape += (shape.empty() ? "" : ",") + kinds.back();
  }
  for (const Form& form : kForms) {
    const std::vector<std::string> letters = ShapeLetters(form.shape);
    if (mnemonic != form.mnemonic || letters.size() != kinds.size()) continue;
    bool fits = true;
    for (size_t i = 0; i < kinds.size() && fits; ++i) fits = Fits(kinds[i], letters[i]);
    if (!fits) continue;
    std::string joined, assembly;
    std::vector<std::string> externals;
    for (size_t i = 0; i < operands.size(); ++i) {
      joined += (i ? ", " : "") + operands[i];
      assembly += (i ? ", " : "") + AssemblerOperand(operands[i], letters[i]);
      if (kinds[i] == "b" || kinds[i] == "w" || kinds[i] == "m")
        externals.push_back(operands[i].substr(0, operands[i].find_first_of("+-")));
    }
    return new T8Plain(mnemonic, joined, form.size, form.flags, assembly, externals);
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

bool T8Plain::HasSideEffect() const {
  return std::any_of(externals_.begin(), externals_.end(),
                     [](const std::string& name) { return name.rfind("io_", 0) == 0; });
}

bool T8Plain::Equals(const EbkInstruction& other) const {
  const auto* plain = dynamic_cast<const T8Plain*>(&other);
  return plain && plain->mnemonic_ == mnemonic_ && plain->operands_ == operands_;
}

std::string T8Plain::Text() const { return T8Line(mnemonic_, operands_); }

std::vector<T8Instr::Line> T8Plain::LinesAt(uint32_t, const EbkGraph*) const {
  return {{T8Line(mnemonic_, assembly_), size_}};
}

// A name the assembler does not know as a label of the module would assemble to no symbol.
void T8Plain::Generate(OgSegmentPart& output, EbkGraph* graph, EbkCodeNode& node) const {
  for (const std::string& name : externals_) GetOutputGenerator().ExternLabel(name, false);
  T8Instr::Generate(output, graph, node);
}

void T8Instr::Generate(OgSegmentPart& output, EbkGraph* graph, EbkCodeNode& node) const {
  for (const Line& line : LinesAt(node.Size(), graph)) output.AddText(line.text, line.size);
}
