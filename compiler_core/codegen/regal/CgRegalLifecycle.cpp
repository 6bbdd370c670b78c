// The allocator's life per function and per iteration: setup with the target's answers, the
// fresh register file and pools of each iteration, vertex creation into the queue, the code
// pass's walk of the queue, and the checks at the function's end.
#include "compiler_core/codegen/regal/CgRegalState.h"

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgInterface.h"

#include <array>
#include <cstring>

using namespace C01;

namespace {

// Runs the allocator's cycle for a function. init_regal_C01 prepares empty lists and a fresh
// register file, after which every new vertex is numbered and appended to one queue. The code pass
// takes registers from that queue in creation order, so it must ask for them in the order in which
// the vertices were made. exit_regal_C01 insists that the queue is used up and then frees the
// pools' blocks, whereas a repeated init keeps them for reuse.
constexpr int64_t kMaxFrequency = int64_t(1) << 24;

// The six pools of the allocator's records.
std::array<CgRegalMemoryPool*, 6> Pools() {
  return {&reg_node::Pool(),   &pref_node::Pool(),   &inf_node::Pool(),
          &hard_chunk::Pool(), &ValueNumber::Pool(), &spill_node_C01::Pool()};
}

void ReleasePools() {
  for (CgRegalMemoryPool* pool : Pools()) pool->ReleaseAll();
}

void ClearPools() {
  for (CgRegalMemoryPool* pool : Pools()) pool->Clear();
}

// `expected` sizes the pair tables: about as many words of hard partners and soft entries as
// there are vertices.
void ResetLists(State& s, size_t expected) {
  InitHead(s.active);
  s.queueHead = s.queueTail = nullptr;
  s.nextNumber = 0;
  s.vertices.clear();
  s.constraining.clear();
  s.hardWords.Clear(expected);
  s.softEntries.Clear(expected);
}

}  // namespace

namespace C01 {

reg_node* NewStructureNode(int32_t kind) {
  auto* n = static_cast<reg_node*>(reg_node::Pool().Allocate());
  // The pool hands out uninitialised memory, so all links, counts and flags are zeroed here. The
  // register is set to -1 because 0 is a valid register index.
  std::memset(static_cast<void*>(n), 0, sizeof(reg_node));
  n->kind = kind;
  n->reg = -1;
  return n;
}

reg_node* NewNode(int32_t style, int32_t cls, bool activate) {
  State& s = S();
  if (!M().file) Fail("new_node_C01", "The allocator is not initialised");
  if (cls < 0 || cls >= M().file->ClassCount()) Fail("new_node_C01", "Illegal register class " + std::to_string(cls));
  reg_node* v = NewStructureNode(kVertex);
  v->style = style;
  v->owner = s.currentNode;
  v->cls = cls;
  v->k = M().file->Count(cls);
  // The number is also the vertex's index in `vertices`, as both restart together in ResetLists.
  v->number = s.nextNumber++;
  s.vertices.push_back(v);
  // A new vertex has degree 0, so it counts as constraining at once only if its class has no
  // registers (k = 0).
  UpdateConstraining(v);
  if (activate) IntoActiveList(v);
  if (s.queueTail)
    s.queueTail->queue = v;
  else
    s.queueHead = v;
  s.queueTail = v;
  return v;
}

}  // namespace C01

reg_node* new_regvar_C01(int32_t cls, bool activate) { return NewNode(kTemporary, cls, activate); }

reg_node* new_regvar_value_C01(int32_t cls, bool activate, int64_t benefit) {
  reg_node* v = NewNode(kOptionalTemporary, cls, false);
  v->cost = benefit;
  if (activate) IntoActiveList(v);
  return v;
}

reg_node* new_regvar_variable_C01(int32_t cls, bool activate, int64_t threshold, uintptr_t key) {
  reg_node* v = NewNode(kRegisterVariable, cls, false);
  v->cost = -threshold;
  // The key replaces the owner set by NewNode before activation, because IntoActiveList enters the
  // owner into liveVariables.
  v->owner = key;
  if (activate) IntoActiveList(v);
  return v;
}

C01NodeList dynamic_regs_list_C01(const BeCvm& node) {
  std::vector<int32_t> numbers;
  M().target->GetDynamicRegisters(numbers, node);
  C01NodeList list = nullptr;
  // Each vertex is put in front, so the list runs backwards while the queue keeps the target's
  // order.
  for (int32_t cls : numbers) list = cons_C01(new_regvar_C01(cls, false), list);
  return list;
}

int32_t get_dynamic_register_class_C01(const BeCvm& node, int32_t n) {
  return M().target->GetDynamicRegisterClass(node, n);
}

void get_dynamic_regs_C01(const BeCvm& node) {
  std::vector<int32_t> numbers;
  M().target->GetDynamicRegisters(numbers, node);
  // Takes one queue entry for each dynamic register, which keeps the queue in step with the
  // vertices dynamic_regs_list_C01 made for the same node.
  for (size_t i = 0; i < numbers.size(); ++i)
    if (get_next_reg_C01() == -1) Fail("get_dynamic_regs_C01", "Failed to allocate dynamic registers");
}

int32_t get_regvar_C01(const reg_node* v) {
  if (!v || v->kind != kVertex) Fail("get_regvar_C01", "Not a register variable");
  return resolve_C01(const_cast<reg_node*>(v))->reg;
}

// Answers -1 for null or a non-vertex, where get_regvar_C01 fails.
int32_t register_of_C01(const reg_node* n) {
  if (!n || n->kind != kVertex) return -1;
  return resolve_C01(const_cast<reg_node*>(n))->reg;
}

bool register_used_C01(int32_t reg) { return M().file->Used(reg); }

const SmallBitSet& live_variables_C01() { return S().liveVariables; }

void set_frequency_C01(int64_t frequency) {
  // Clamped to 1..16777216. The lower bound keeps a weight from vanishing or changing its sign
  // when it is multiplied by the frequency.
  S().frequency = frequency < 1 ? 1 : frequency > kMaxFrequency ? kMaxFrequency : frequency;
}

int64_t frequency_C01() { return S().frequency; }

void set_current_node_C01(uintptr_t node) { S().currentNode = node; }

void init_regal_C01(int32_t estimate, CgInterface& target, const CgFunctionInfo& function) {
  State& s = S();
  M().target = &target;
  M().description = target.SelectionTable()->Descriptor();
  M().file = std::make_unique<CgRegisterFile>(*M().description, target.AllowEmptyRegisterClasses());
  std::vector<int32_t> reserved;
  for (int32_t reg : target.ReservedRegistersFor(reserved, function)) M().file->Reserve(reg);
  // The chooser comes from setup_regal_C01 and may be absent. exit_regal_C01 discards it, so setup
  // has to run again before the next function can have one.
  if (M().chooser) M().chooser->StartFunction(function.OptimisationLevel(), function.OptimisationWord(),
                                          function.FunctionKind());
  ResetLists(s, size_t(estimate < 0 ? 0 : estimate));
  ReleasePools();
  s.liveVariables.Clear();
}

int32_t get_next_reg_C01() {
  State& s = S();
  reg_node* v = s.queueHead;
  if (!v) Fail("get_next_reg_C01", "Queue empty");
  if (v->kind != kVertex) Fail("get_next_reg_C01", "Illegal node type " + std::to_string(v->kind));
  s.queueHead = v->queue;
  // The tail is cleared with the last entry; otherwise NewNode would append to a vertex already
  // taken and leave the head null.
  if (!s.queueHead) s.queueTail = nullptr;
  return resolve_C01(v)->reg;
}

void exit_regal_C01() {
  State& s = S();
  int32_t left = 0;
  // Any vertex still queued means that the code pass asked for fewer registers than the allocation
  // pass created.
  for (reg_node* v = s.queueHead; v; v = v->queue) ++left;
  if (left > 0) Fail("exit_regal_C01", "Registers left in queue" + std::to_string(left));
  ResetLists(s, 0);
  ClearPools();
  M().chooser.reset();
  s.currentNode = 0;
}

// Unlike exit_regal_C01, this accepts a queue with entries left and keeps the chooser, but empties
// liveVariables as well.
void release_regal_memory_C01() {
  State& s = S();
  ResetLists(s, 0);
  ClearPools();
  s.liveVariables.Clear();
}

std::string node_name_C01(const reg_node* node) { return node ? std::to_string(node->kind) : std::string("0"); }

const CgRegisterFile& regal_register_file_C01() { return *M().file; }

reg_node* regal_queue_C01() { return S().queueHead; }

int32_t regal_vertices_made_C01() { return S().nextNumber; }

// Numbers follow queue order, so the head's number is the count already taken: with 5 made and
// vertex 3 at the head, 0, 1 and 2 are gone. An empty queue means all were taken.
int32_t regal_vertices_taken_C01() { return S().queueHead ? S().queueHead->number : S().nextNumber; }

int32_t sub_register_C01(int32_t reg, int32_t path) {
  const CgTableDescriptor& d = *M().description;
  const CgRegisterEntry* entry = &d.registers[reg];
  // Reads the path from its lowest two bits, as part_path_C01 packs it: 9 goes to the low part,
  // then to that part's high one. A missing part or a digit other than 1 or 2 ends in -1, and path
  // 0 gives the register itself.
  for (; path > 0 && entry; path >>= 2) entry = (path & 3) == 1 ? entry->low : (path & 3) == 2 ? entry->high : nullptr;
  if (!entry || path != 0) return -1;
  return int32_t(entry - d.registers);
}
