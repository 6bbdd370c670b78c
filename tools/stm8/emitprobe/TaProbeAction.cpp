// The action mode of the probe: the allocator it runs under hands out the registers given and
// otherwise only counts, so that a routine that takes more or fewer than given is reported.
#include "tools/stm8/emitprobe/TaProbeAction.h"

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"

#include <deque>
#include <iostream>
#include <memory>

namespace {

class GivenRegisters final : public TaRuleRegal {
public:
  explicit GivenRegisters(std::deque<int32_t> registers) : registers_(std::move(registers)) { Install(this); }
  ~GivenRegisters() override { Install(nullptr); }
  GivenRegisters(const GivenRegisters&) = delete;
  GivenRegisters& operator=(const GivenRegisters&) = delete;

  C01::reg_node* NewRegvar(int32_t, bool) override { return nullptr; }
  C01::reg_node* NewRegvarValue(int32_t, bool, int64_t) override { return nullptr; }
  void Defines(C01::reg_node*, C01::reg_node*, int64_t) override {}
  void Activate(C01::reg_node*) override {}
  void Release(C01::reg_node*) override {}
  void Interferes(C01::reg_node*, C01::reg_node*) override {}
  void AddPref(C01::reg_node*, int32_t, int64_t) override {}
  void AddCost(C01::reg_node*, int64_t) override {}
  C01::reg_node* Ref(C01::reg_node*) override { return nullptr; }
  int32_t GetNextReg() override {
    ++asked_;
    if (registers_.empty()) return -1;
    const int32_t reg = registers_.front();
    registers_.pop_front();
    return reg;
  }
  int32_t GetRegvar(const C01::reg_node*) override { return -1; }
  C01::reg_node* Cons(C01::reg_node*, C01::reg_node*) override { return nullptr; }
  C01::reg_node* DynamicRegsList(const BeCvm&) override { return nullptr; }
  void Dynamic(C01::reg_node*) override {}
  void GetDynamicRegs(const BeCvm&) override {}
  int32_t GetDynamicRegisterClass(const BeCvm&, int32_t) override { return -1; }

  size_t Left() const { return registers_.size(); }
  size_t Asked() const { return asked_; }

private:
  std::deque<int32_t> registers_;
  size_t asked_ = 0;
};

// The tree node an action may ask: a plain, non-volatile access with a label, which lives as
// long as the probe since the listing names it after the action.
class ProbeNode final : public BeCvm {
public:
  explicit ProbeNode(OgOutput& output) : label_(Target()) { label_->EnsureSymbol("target", output); }
  int32_t Kind() const override { return 0; }
  uint16_t Parst() const override { return 0; }
  BeCvm* Op1() const override { return nullptr; }
  BeCvm* Op2() const override { return nullptr; }
  BeCvm* Parent() const override { return nullptr; }
  BeCvm* AncestorOfKind(int32_t) const override { return nullptr; }
  EbkLabel* Label() const override { return label_; }
  void PrimaryAttributes(BeCvmAttributes& attributes, bool) const override { attributes.isVolatile = 0; }

private:
  static EbkLabel* Target() {
    static const std::unique_ptr<EbkLabel> label = std::make_unique<EbkLabel>(0);
    return label.get();
  }
  EbkLabel* label_;
};

bool Register(const std::string& name, uint32_t& number) {
  for (uint32_t n = 0; n < TaReg::kCount; ++n)
    if (TaReg(n).Name() == name) return number = n, true;
  return false;
}

bool Operand(const std::string& text, TaOp& operand) {
  uint32_t reg = 0;
  if (Register(text, reg)) return operand = TaOp::FromRegisterIndex(reg), true;
  try {
    size_t used = 0;
    if (text.rfind("fp+", 0) == 0) {
      const int64_t offset = std::stoll(text.substr(3), &used, 0);
      operand = TaOp::MakePlus(16, 16, TaOp::MakeImm(16, offset), TaOp::MakeFp());
      return used == text.size() - 3;
    }
    const size_t colon = text.find(':');
    if (text.empty() || text[0] != '#' || colon == std::string::npos) return false;
    const uint32_t bits = uint32_t(std::stoul(text.substr(1, colon - 1), nullptr, 0));
    const int64_t value = std::stoll(text.substr(colon + 1), &used, 0);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    operand = TaOp::MakeImm(bits, value);
    return used == text.size() - colon - 1;
  } catch (const std::exception&) {
    return false;
  }
}

// A chain step (one goal from another) is handed the record of what it starts from: its operand
// is that record's value, not a child's.
bool IsChainAction(int32_t action) {
  for (int32_t i = 0; i < kStm8Listing.ruleCount; ++i)
    if (kStm8Listing.rules[i].action == action) return kStm8Listing.rules[i].terminal < 0;
  return false;
}

}  // namespace

bool TaProbeAction(const TaProbeActionRequest& request, OgOutput& output) {
  const TCgTable_P01& table = TCgTable_P01::Instance();
  if (request.action < 0 || request.action > 741 || !table.Descriptor()->codeActions[request.action]) {
    std::cerr << "emitprobe: --action " << request.action << ": no emission routine\n";
    return false;
  }
  if (request.operands.size() > 2) {
    std::cerr << "emitprobe: --action takes at most two operands\n";
    return false;
  }
  TaOp operands[2];
  for (size_t i = 0; i < request.operands.size(); ++i) {
    if (!Operand(request.operands[i], operands[i])) {
      std::cerr << "emitprobe: --operand \"" << request.operands[i] << "\" is no register, #BITS:VALUE or fp+N\n";
      return false;
    }
  }
  std::deque<int32_t> registers;
  for (const std::string& name : request.registers) {
    uint32_t reg = 0;
    if (name != "-" && !Register(name, reg)) {
      std::cerr << "emitprobe: --give: no register " << name << "\n";
      return false;
    }
    registers.push_back(name == "-" ? -1 : TaReg(reg).RegalNumber());
  }
  GivenRegisters regal(std::move(registers));
  ProbeNode node(output);
  CgSelectionRecord first{nullptr, nullptr, &operands[0]}, second{nullptr, nullptr, &operands[1]};
  CgSelectionRecord in{request.operands.empty() ? nullptr : &first, request.operands.size() < 2 ? nullptr : &second,
                       &node};
  if (IsChainAction(request.action)) in = first;
  CgSelectionRecord out{nullptr, nullptr, nullptr};
  table.RunCodeAction(request.action, &in, &out);
  if (regal.Left() != 0) {
    std::cerr << "emitprobe: --action " << request.action << " took " << regal.Asked() << " registers of "
              << regal.Asked() + regal.Left() << " given\n";
    return false;
  }
  if (out.value) std::cout << "result " << static_cast<const TaOp*>(out.value)->ToText() << "\n";
  TaOp::ReleaseHeapHandles();
  return true;
}
