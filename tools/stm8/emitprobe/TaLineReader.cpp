// The line reader: a mnemonic, then operands in the forms the model prints them; pseudo
// instructions are made through the instruction factory's checked makers.
#include "tools/stm8/emitprobe/TaLineReader.h"

#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <cctype>
#include <map>
#include <stdexcept>

namespace {

struct ReadError {
  std::string text;
  size_t at;
};

// Which immediate width an instruction's operands take.
bool IsWordMnemonic(const std::string& mnemonic) {
  return mnemonic == "LDW" || mnemonic == "ADDW" || mnemonic == "SUBW" || mnemonic == "CPW";
}

class Cursor {
public:
  Cursor(const std::string& text, TaLineReader& reader) : text_(text), reader_(reader) {}

  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool AtEnd() {
    Skip();
    return at_ >= text_.size();
  }
  bool Accept(const std::string& token) {
    Skip();
    if (text_.compare(at_, token.size(), token) != 0) return false;
    at_ += token.size();
    return true;
  }
  void Expect(const std::string& token) {
    if (!Accept(token)) Fail("expected \"" + token + "\"");
  }
  [[noreturn]] void Fail(const std::string& why) const { throw ReadError{why, at_ + 1}; }
  size_t At() const { return at_; }

  std::string Word() {
    Skip();
    const size_t start = at_;
    while (at_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_' || text_[at_] == '?'))
      ++at_;
    return text_.substr(start, at_ - start);
  }

  // A number or a label name as an immediate of `bits`.
  TaOp Value(uint32_t bits) {
    Skip();
    const size_t start = at_;
    const bool negative = Accept("-");
    const std::string word = Word();
    if (word.empty()) {
      at_ = start;
      Fail("expected a number or a name");
    }
    if (std::isdigit(static_cast<unsigned char>(word[0]))) {
      size_t used = 0;
      int64_t value = 0;
      try {
        value = std::stoll(word, &used, 0);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != word.size()) {
        at_ = start;
        Fail("bad number \"" + word + "\"");
      }
      return TaOp::MakeImm(bits, negative ? -value : value);
    }
    if (negative) Fail("a label cannot be negated");
    EbkLabel* label = reader_.Label(word);
    if (!label) {
      at_ = start;
      Fail("label \"" + word + "\" is placed in another function");
    }
    return TaOp::LabelImm(bits, label, 0);
  }

  // "#k", "#BYTE2(x)"...
  TaOp Immediate(uint32_t bits) {
    static const char* const kOperators[] = {"BYTE1", "BYTE2", "BYTE3", "BYTE4", "LWRD", "HWRD"};
    for (int op = 0; op < 6; ++op) {
      if (!Accept(std::string(kOperators[op]) + "(")) continue;
      TaOp value = Value(24);
      Expect(")");
      return value.SetOperator(op + 1);
    }
    return Value(bits);
  }

  // An address with its size prefix: "S:" 8 bits, "L:" 16, none 24.
  TaOp Address(bool shortWithoutPrefix = false) {
    if (Accept("S:")) return Value(8);
    if (Accept("L:")) return Value(16);
    return Value(shortWithoutPrefix ? 8 : 24);
  }

  // A virtual register "S:?w0" (the prefix may go), or an address.
  TaOp Place() {
    Skip();
    const size_t start = at_;
    Accept("S:");
    if (text_.compare(at_, 1, "?") == 0) {
      const size_t name_at = at_;
      const std::string name = Word();
      for (uint32_t n = TaReg::kB0; n < TaReg::kCount; ++n)
        if (TaReg(n).IsVirtual() && TaReg(n).Name() == name) return TaOp::MakeVirtualRegister(n);
      at_ = name_at;
      Fail("no virtual register \"" + name + "\"");
    }
    at_ = start;
    return Address();
  }

  TaOp IndexRegister(bool allowSp) {
    Skip();
    const size_t start = at_;
    const std::string name = Word();
    if (name == "X") return TaOp::MakeRealRegister(TaReg::kX);
    if (name == "Y") return TaOp::MakeRealRegister(TaReg::kY);
    if (allowSp && name == "SP") return TaOp::MakeRealRegister(TaReg::kSP);
    at_ = start;
    Fail("expected an index register");
  }

  // "[place.w]" or "[place.e]": the pointer's place and width. An indexed pointer takes its
  // width from the sum, so a register of either width serves.
  std::pair<TaOp, uint32_t> Pointer(bool indexed) {
    Expect("[");
    TaOp place = Place();
    uint32_t bits = 0;
    if (Accept(".w]")) bits = 16;
    else if (Accept(".e]")) bits = 24;
    else Fail("expected \".w]\" or \".e]\"");
    if (place.IsVReg()) {
      if (!indexed && place.SizeInBits() != bits) Fail("the register is not a pointer of that width");
      return {place, bits};
    }
    return {TaOp::MakeInd(bits, place, false), bits};
  }

  TaOp Operand(uint32_t immediateBits) {
    Skip();
    if (Accept("#")) return Immediate(immediateBits);
    if (text_.compare(at_, 1, "[") == 0) return TaOp::MakeInd(0, Pointer(false).first, false);
    if (Accept("(")) {
      if (text_.compare(at_, 1, "[") == 0) {
        auto [place, bits] = Pointer(true);
        Expect(",");
        TaOp index = IndexRegister(false);
        Expect(")");
        return TaOp::MakeInd(0, TaOp::MakePlus(bits, 24, place, index), false);
      }
      const size_t start = at_;
      const std::string word = Word();
      if ((word == "X" || word == "Y") && Accept(")"))
        return TaOp::MakeInd(0, TaOp::MakeRealRegister(word == "X" ? TaReg::kX : TaReg::kY), false);
      at_ = start;
      // An offset from SP is written without a size prefix and is one byte.
      const size_t close = text_.find(')', at_);
      const bool fromSp = close != std::string::npos && close >= 3 && text_.compare(close - 3, 3, ",SP") == 0;
      TaOp offset = Address(fromSp);
      Expect(",");
      TaOp index = IndexRegister(true);
      Expect(")");
      if (index.IsRegister(TaReg::kSP) && offset.SizeInBits() != 8) Fail("an offset from SP is one byte");
      return TaOp::MakeInd(0, TaOp::MakePlus(offset.SizeInBits() == 24 ? 24 : 16, 24, offset, index), false);
    }
    const size_t start = at_;
    const std::string word = Word();
    for (uint32_t n : {TaReg::kA, TaReg::kXL, TaReg::kXH, TaReg::kYL, TaReg::kYH, TaReg::kSP, TaReg::kX, TaReg::kY,
                       TaReg::kCC})
      if (word == TaReg(n).Name()) return TaOp::MakeRealRegister(n);
    at_ = start;
    TaOp place = Place();
    return place.IsVReg() ? place : TaOp::MakeInd(0, place, false);
  }

private:
  const std::string& text_;
  TaLineReader& reader_;
  size_t at_ = 0;
};

using PseudoMaker = TaInstr* (*)(const TaOp&, const TaOp&);

// The pseudo instructions by name; all but the division workaround take a register and a
// second operand.
const std::map<std::string, PseudoMaker>& PseudoMakers() {
  using F = TaInstrFactory;
  static const std::map<std::string, PseudoMaker> makers = {
      {"P_TFR", &F::P_TFR},
      {"P_TFRF", &F::P_TFRF},
      {"P_TFR_SPEED", &F::P_TFR_SPEED},
      {"P_TFRF_SPEED", &F::P_TFRF_SPEED},
      {"P_LDC", [](const TaOp& dst, const TaOp& src) { return F::P_LDC(dst, src); }},
      {"P_LDC_A", &F::P_LDC_A},
      {"P_LDC_X", &F::P_LDC_X},
      {"P_LDC_AX", &F::P_LDC_AX},
      {"P_ADJUST_SP", [](const TaOp& dst, const TaOp& src) { return F::P_ADJUST_SP(dst, src); }},
      {"P_DIV_WORKAROUND", [](const TaOp&, const TaOp&) { return F::P_DIV_WORKAROUND(); }},
  };
  return makers;
}

int32_t OpcodeOf(const std::string& mnemonic) {
  for (int32_t opcode = 0; opcode <= kXor; ++opcode)
    if (opcode != kJrcc && mnemonic == TaInstr::Mnemonic(opcode)) return opcode;
  return -1;
}

int32_t ConditionOf(const std::string& mnemonic) {
  if (mnemonic.rfind("JR", 0) != 0) return -1;
  for (int32_t code = 0; code <= TaCondition::kIh; ++code)
    if (mnemonic.substr(2) == TaCondition::Name(code)) return code;
  return -1;
}

// The operands after the name; an immediate is as wide as the register before it.
std::unique_ptr<TaInstr> ReadPseudo(Cursor& cursor, const std::string& name, PseudoMaker maker) {
  std::vector<TaOp> operands;
  if (!cursor.AtEnd()) {
    operands.push_back(cursor.Operand(8));
    const uint32_t bits = operands[0].IsReg() || operands[0].IsVReg() ? operands[0].SizeInBits() : 16;
    while (cursor.Accept(",")) operands.push_back(cursor.Operand(bits));
  }
  if (!cursor.AtEnd()) cursor.Fail("expected \",\" or the end of the line");
  const size_t wanted = name == "P_DIV_WORKAROUND" ? 0 : 2;
  if (operands.size() != wanted) cursor.Fail("\"" + name + "\" takes " + std::to_string(wanted) + " operands");
  operands.resize(2);
  TaTransceiver::Leaking leaking;
  const TaTransceiver::Scope scope(&leaking);
  return std::unique_ptr<TaInstr>(maker(operands[0], operands[1]));
}

}  // namespace

EbkLabel* TaLineReader::Place(const std::string& name, std::string& why) {
  if (auto placed = placed_.find(name); placed != placed_.end()) {
    why = "label \"" + name + "\" is placed twice";
    return nullptr;
  }
  const std::set<size_t>& namers = namedIn_[name];
  if (namers.size() > 1 || (namers.size() == 1 && *namers.begin() != function_)) {
    why = "label \"" + name + "\" is named in another function";
    return nullptr;
  }
  EbkLabel* label = Label(name);
  placed_[name] = {labels_[name].release(), function_};
  namedIn_.erase(name);
  return label;
}

EbkLabel* TaLineReader::Label(const std::string& name) {
  if (auto placed = placed_.find(name); placed != placed_.end())
    return placed->second.function == function_ ? placed->second.label : nullptr;
  namedIn_[name].insert(function_);
  auto& label = labels_[name];
  if (!label) {
    label = std::make_unique<EbkLabel>(0);
    label->EnsureSymbol(name, output_);
  }
  return label.get();
}

TaLineReader::Line TaLineReader::Read(const std::string& text) {
  Line line;
  Cursor cursor(text, *this);
  try {
    if (cursor.AtEnd()) cursor.Fail("expected a mnemonic");
    const size_t start = cursor.At();
    const std::string mnemonic = cursor.Word();
    if (mnemonic.empty()) cursor.Fail("expected a mnemonic");
    if (cursor.Accept(":")) {
      if (!cursor.AtEnd()) cursor.Fail("expected the end of the line");
      Label(mnemonic);
      line.label = mnemonic;
      return line;
    }
    if (auto pseudo = PseudoMakers().find(mnemonic); pseudo != PseudoMakers().end()) {
      line.instruction = ReadPseudo(cursor, mnemonic, pseudo->second);
      return line;
    }
    const int32_t opcode = OpcodeOf(mnemonic), condition = ConditionOf(mnemonic);
    if (opcode < 0 && condition < 0) throw ReadError{"unknown mnemonic \"" + mnemonic + "\"", start + 1};
    const uint32_t bits = IsWordMnemonic(mnemonic) ? 16 : 8;
    std::vector<TaOp> operands;
    if (!cursor.AtEnd()) {
      do operands.push_back(cursor.Operand(bits));
      while (cursor.Accept(","));
    }
    if (!cursor.AtEnd()) cursor.Fail("expected \",\" or the end of the line");
    if (operands.size() > 3) cursor.Fail("too many operands");
    operands.resize(3);
    TaInstr* made = nullptr;
    if (condition >= 0)
      made = TaInstr::CreateBranch(kJrcc, condition, operands[0]);
    else if (opcode == kCall || opcode == kCallf)
      made = TaInstr::CreateCall(opcode, operands[0], {}, {});
    else
      made = TaInstr::Create(opcode, operands[0], operands[1], operands[2]);
    if (!made) throw ReadError{"\"" + mnemonic + "\" has no maker", start + 1};
    line.instruction.reset(made);
  } catch (const ReadError& error) {
    line.error = error.text;
    line.column = error.at;
  }
  return line;
}
