// The interpreter's statements and calls: a function's statements run from its entry (in the
// root list, or block by block once the control flow is built) until a leave; jumps and
// switches go to their labels; each call gets a frame of its own.
#include "tools/goir/GoIrInterpreter.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tools/goir/GoIrKinds.h"
#include "tools/goir/GoIrText.h"

#include <algorithm>
#include <utility>

namespace {

// Calls nest no deeper than this; a deeper run is taken for runaway recursion.
constexpr int32_t kDepthLimit = 2000;
// Function addresses lie above the data space, apart from any object.
constexpr uint32_t kFunctionBase = 0xE800;

// Stop throws this to unwind from any depth of nested statements and expressions. The constructor
// and Run catch it and copy its fields into a GoIrRunResult.
struct StopSignal {
  GoIrRunResult::Status status;
  std::string message;
  bool outsideTheUnit;
};

std::string FunctionName(const GoFunctionImpl& function) {
  return function.Symbol() ? function.Symbol()->UniqueName() : "_";
}

// The statement after `root`: the next in its block (or in the chain that `head` starts), the
// first of the next block when the block ends; null when nothing follows.
GoRootCvm* Following(const GoRootCvm* root, const GoRootCvm* head) {
  GoBasicBlock* block = root->Block();
  // Without blocks the chain is circular: coming back to `head` means the last statement is done.
  if (!block) return root->Next() == head ? nullptr : root->Next();
  // A block's roots are circular as well, so a Next that is the block's first root marks the end
  // of the block.
  if (root->Next() != block->Roots().First()) return root->Next();
  // Blocks without roots are passed over, so falling through an empty block reaches the next
  // statement.
  for (GoBasicBlock* next = block->NextBlock(); next; next = next->NextBlock())
    if (GoRootCvm* first = next->Roots().First()) return first;
  return nullptr;
}

// Whether the shorter of the two is the start of the other.
template <typename Sequence>
bool OneBegins(const Sequence& a, const Sequence& b) {
  // With lengths 3 and 5 the first three elements are compared; an empty sequence begins every
  // other.
  const size_t shorter = std::min(a.size(), b.size());
  return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(shorter), b.begin());
}

}  // namespace

bool GoIrRunResult::SameBehaviour(const GoIrRunResult& other) const {
  // Both runs must have used up their budget for the looser comparison. If only one did, the
  // statuses differ and the strict test below answers false.
  if (status == Status::budget && other.status == Status::budget)
    return OneBegins(output, other.output) && OneBegins(trace, other.trace);
  // The message takes no part: it can carry node numbers and expression text, which may differ
  // between two forms of the same program.
  return status == other.status && exitValue == other.exitValue && output == other.output && trace == other.trace;
}

GoIrInterpreter::GoIrInterpreter(const std::vector<GoFunctionImpl*>& functions, const std::vector<PaSymbol*>& data,
                                 bool littleEndian, bool packedData, const std::vector<GoIrCluster>& clusters)
    : memory_(littleEndian, packedData) {
  for (GoFunctionImpl* function : functions) {
    // Addresses are given out here in delivery order, before the static data is placed, so a
    // function's address does not depend on which one is asked for first.
    functions_[function->Symbol()] = function;
    FunctionAddress(function->Symbol());
  }
  try {
    PlaceStatics(data, clusters);
  } catch (const StopSignal& stop) {
    // A failure is kept instead of leaving the constructor; Run hands it back before it starts
    // anything.
    unplaced_.status = stop.status;
    unplaced_.message = stop.message;
    unplaced_.outsideTheUnit = stop.outsideTheUnit;
  }
}

const GoIrType& GoIrInterpreter::TypeOf(PaType* type) {
  // The reference stays valid while more types are added, because an unordered_map does not move
  // its elements when it grows. Run relies on this: it holds one across the whole call of the
  // entry function.
  auto found = types_.find(type);
  if (found != types_.end()) return found->second;
  return types_[type] = GoIrTypeOf(type);
}

uint32_t GoIrInterpreter::FunctionAddress(PaSymbol* function) {
  auto [slot, fresh] = functionAddresses_.try_emplace(function, 0);
  if (fresh) {
    // Addresses are four apart: the first function gets 0xE800, the third 0xE808. The two maps
    // must be filled together, since the size of one numbers the entries of the other.
    slot->second = kFunctionBase + 4 * static_cast<uint32_t>(functionsByAddress_.size());
    functionsByAddress_[slot->second] = function;
  }
  return slot->second;
}

PaSymbol* GoIrInterpreter::FunctionAt(uint64_t address) const {
  // Only a function's exact start matches: 0xE802 gives null even when a function sits at 0xE800.
  auto found = functionsByAddress_.find(static_cast<uint32_t>(address));
  return found == functionsByAddress_.end() ? nullptr : found->second;
}

void GoIrInterpreter::Tick() {
  // The test comes before the decrement, so a budget of 3 allows three ticks and the fourth stops
  // the run; the unsigned counter never wraps.
  if (budget_ == 0) Stop(GoIrRunResult::Status::budget, "instruction budget exhausted", nullptr);
  --budget_;
}

void GoIrInterpreter::Stop(GoIrRunResult::Status status, const std::string& what, const GoExprCvm* node,
                           bool outsideTheUnit) const {
  std::string message = what;
  // A run that is not interpretable keeps the bare message, without function or node, so the same
  // construct reads the same wherever it occurs.
  if (status != GoIrRunResult::Status::not_interpretable) {
    if (!frames_.empty()) message = FunctionName(*frames_.back()->function) + ": " + message;
    if (node) {
      std::string text = GoIrPrintExpr(node, GoIrCompilationNamer());
      // A text of 161 characters or more is cut to 157 plus the three dots, which makes 160.
      if (text.size() > 160) text = text.substr(0, 157) + "...";
      message += " at node " + std::to_string(node->CreationNumber()) + " " + text;
    }
  }
  throw StopSignal{status, message, outsideTheUnit};
}

GoIrRunResult GoIrInterpreter::Run(const std::string& entry, uint64_t budget) {
  // A status other than finished here means that placing the static data failed.
  if (unplaced_.status != GoIrRunResult::Status::finished) return unplaced_;
  result_ = GoIrRunResult{};
  budget_ = budget;
  GoFunctionImpl* start = nullptr;
  for (const auto& [symbol, function] : functions_)
    if (symbol && symbol->UniqueName() == entry) start = function;
  try {
    if (!start) Stop(GoIrRunResult::Status::error, "no function named " + entry, nullptr, true);
    const GoIrType& type = TypeOf(start->Symbol()->Type()->ReturnType());
    // Call returns raw bits, which the return type widens to the exit value. When the run stops
    // early this assignment is never reached and the exit value stays 0.
    result_.exitValue = static_cast<int64_t>(GoIrWiden(Call(*start, {}), type));
  } catch (const StopSignal& stop) {
    // Only the reason is filled in: output and trace gathered before the stop remain in the
    // result.
    result_.status = stop.status;
    result_.message = stop.message;
    result_.outsideTheUnit = stop.outsideTheUnit;
  }
  return std::move(result_);
}

uint64_t GoIrInterpreter::Call(GoFunctionImpl& function, const Arguments& arguments) {
  // The 2001st nested call stops. The check precedes the push of the new frame, so the message
  // names the caller.
  if (++depth_ > kDepthLimit) Stop(GoIrRunResult::Status::error, "calls nest too deep", nullptr);
  Frame frame{&function, {}, 0};
  frames_.push_back(&frame);
  // Taken before the parameters get their storage, so that ReleaseFrame drops them together with
  // the other locals.
  const uint32_t mark = memory_.FrameMark();
  const std::vector<GoVar*>& parameters = function.Parameters();
  // The shorter list ends the loop: surplus arguments are ignored, and parameters without an
  // argument are not written.
  for (size_t i = 0; i < parameters.size() && i < arguments.size(); ++i) {
    PaType* type = parameters[i]->Type();
    const uint32_t address = static_cast<uint32_t>(LocalAddress(parameters[i], frame));
    // The value of an aggregate argument is the address of its bytes. Copying them gives the
    // callee its own object, so changes to the parameter do not reach the caller's.
    if (TypeOf(type).isAggregate) {
      // A small structure travels as a scalar of its size: its bytes, not its address.
      if (TypeOf(arguments[i].second).isAggregate)
        CopyBytes(address, static_cast<uint32_t>(arguments[i].first), static_cast<uint32_t>(type->Size()), nullptr);
      else
        Write(address, arguments[i].second, arguments[i].first, nullptr);
      continue;
    }
    // The argument has the type the caller gave it; the store goes by the parameter's type, so the
    // value is converted first.
    const uint64_t value = GoIrConvert(arguments[i].first, TypeOf(arguments[i].second), TypeOf(type));
    Write(address, type, value, nullptr);
  }
  // The root list holds the statements until control flow is built; after that it is empty and the
  // run enters at the first block.
  GoRootCvm* first = function.RootList().First();
  if (!first && function.Blocks().First()) first = function.Blocks().First()->Roots().First();
  if (first) Execute(first, frame);
  memory_.ReleaseFrame(mark);
  frames_.pop_back();
  --depth_;
  // Stays 0 when no return value statement was executed.
  return frame.result;
}

void GoIrInterpreter::Execute(GoRootCvm* first, Frame& frame) {
  for (GoRootCvm* root = first; root;) {
    Tick();
    // Worked out before the switch, so a jump or a switch only has to overwrite it.
    GoRootCvm* next = Following(root, first);
    switch (root->Kind()) {
      // These have no effect of their own but still cost a tick.
      case go_label:
      case go_enter:
      case go_sync:
      case go_phi: break;
      case go_root_expr:
      case go_call_with_exit:
        if (root->Op1()) Evaluate(root->Op1(), frame);
        break;
      case go_return_value:
        // Records the value without ending the function: statements run on until a leave, and a
        // later return value replaces this one.
        if (root->Op1()) frame.result = Evaluate(root->Op1(), frame);
        break;
      case go_leave: return;
      case go_jump: next = root->AsJump(go_jump)->Target(); break;
      case go_jump_if_false:
      case go_jump_if_true: {
        const GoExprCvm* condition = root->Op1();
        const bool holds = GoIrIsTrue(Evaluate(root->Op1(), frame), TypeOf(condition->Type()));
        // One comparison serves both kinds. For a jump-if-false with a false condition both sides
        // are false, hence equal, and the jump is taken; with a true condition they differ and the
        // run falls through.
        if (holds == (root->Kind() == go_jump_if_true)) next = root->AsJump(go_any_kind)->Target();
        break;
      }
      case go_switch: {
        const GoSwitchTable* table = root->AsSwitch()->Table();
        const GoIrType& type = TypeOf(table->CaseType());
        // Cut to the size of the case type, as the case values below are: for a one-byte type a
        // selector of 0xFFFF compares as 0xFF.
        const uint64_t selector = GoIrMask(Evaluate(root->Op1(), frame), type.size);
        // The table's own target is the default, kept when no case matches.
        next = table->Target();
        for (const auto& c : table->Cases()) {
          uint8_t bytes[8] = {};
          c->Value().ToTargetBytes(bytes);
          uint64_t value = 0;
          // The first byte becomes the most significant: 0x01, 0x2C gives 0x012C, which is 300.
          // The result does not depend on the memory's byte order.
          for (uint32_t i = 0; i < type.size; ++i) value = value << 8 | bytes[i];
          if (value == selector) next = c->Target();
        }
        break;
      }
      case go_exception_switch:
        Stop(GoIrRunResult::Status::not_interpretable, "not interpretable: C++ exceptions", nullptr);
      default:
        Stop(GoIrRunResult::Status::error, std::string("a statement of kind ") + GoIrKindName(root->Kind()), nullptr);
    }
    root = next;
  }
}

uint64_t GoIrInterpreter::StatementExpression(GoExprCvm* node, Frame& frame) {
  // The statements run in the caller's frame and before the value is computed, so the value
  // expression sees what they stored.
  Execute(node->AsStmtExpr()->Statement(), frame);
  return node->Op1() ? Evaluate(node->Op1(), frame) : 0;
}

uint64_t GoIrInterpreter::CallNode(GoCallCvm* call, Frame& frame) {
  switch (call->Kind()) {
    case go_vcall: Stop(GoIrRunResult::Status::not_interpretable, "not interpretable: virtual calls", call);
    case go_icall:
      Stop(GoIrRunResult::Status::not_interpretable, "not interpretable: intrinsic " + call->AsICall()->Name(), call);
    case go_asm: {
      const std::string& text = call->AsAsm()->Record()->text;
      // The simulator's breakpoint instruction ends a test program there.
      if (text == "break") Stop(GoIrRunResult::Status::halted, "halted at break", call);
      Stop(GoIrRunResult::Status::not_interpretable, "not interpretable: inline assembler", call);
    }
    default: break;
  }
  GoExprCvm* callee = call->Op1();
  // A direct call names its function; any other callee is evaluated to an address and looked up.
  PaSymbol* symbol = callee && callee->AsFuncAddr() ? callee->AsFuncAddr()->Function() : nullptr;
  if (!symbol) {
    // The callee is evaluated before the arguments, so a side effect in an argument cannot change
    // which function is called.
    const uint64_t address = Evaluate(callee, frame);
    symbol = FunctionAt(address);
    if (!symbol)
      Stop(GoIrRunResult::Status::error, "a call through an address that is no function", call,
           IsFixedAddress(callee));
  }
  std::vector<GoExprCvm*> argumentNodes;
  Arguments arguments;
  // The arguments are a linked chain: Op2 of a cell is the value, Op1 the next cell. They are
  // evaluated in chain order, which fixes the order of their side effects and trace entries.
  for (GoExprCvm* cell = call->Op2(); cell && cell->Kind() == go_arg; cell = cell->Op1()) {
    argumentNodes.push_back(cell->Op2());
    arguments.emplace_back(Evaluate(cell->Op2(), frame), cell->Op2()->Type());
  }
  // A function of the unit runs in a new frame; for another one CallExternal also gets the
  // argument nodes.
  auto found = functions_.find(symbol);
  if (found != functions_.end()) return Call(*found->second, arguments);
  return CallExternal(symbol, call, argumentNodes, arguments);
}
