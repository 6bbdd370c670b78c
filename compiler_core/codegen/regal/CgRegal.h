// The graph-colouring register allocator of one function at a time. The selection rules call
// it twice over the same trees: in the allocation pass they make vertices and tell it, step by
// step, which are defined, which die, which must not share a register and which would like
// to; it keeps the set of live vertices and builds the interference graph as it goes. After
// `assign_colors_C01`, the code-generation pass takes the registers back in creation order
// with `get_next_reg_C01`. All state is module-wide and reset per function; `setup_regal_C01`
// and `shutdown_regal_C01` (CgRegalModule.h) bracket the functions of one target.
#pragma once

#include "compiler_core/codegen/regal/CgRegalModule.h"
#include "compiler_core/codegen/regal/CgRegalNodes.h"

#include <cstdint>
#include <string>

class BeCvm;
class CgFunctionInfo;
class CgInterface;
class CgRegisterFile;
class PaSymbol;
class SmallBitSet;

// Told every vertex that may be left without a register (flag 0x80) and got none.
class CgRegalFailureRecord {
 public:
  virtual ~CgRegalFailureRecord() = default;
  virtual void NoRegister(C01::reg_node* vertex) = 0;
};

// A node list: a vertex, a list cell or null.
using C01NodeList = C01::reg_node*;

C01::reg_node* new_regvar_C01(int32_t cls, bool activate);
C01::reg_node* new_regvar_value_C01(int32_t cls, bool activate, int64_t benefit);
C01::reg_node* new_regvar_variable_C01(int32_t cls, bool activate, int64_t threshold, uintptr_t key);
C01NodeList dynamic_regs_list_C01(const BeCvm& node);
int32_t get_dynamic_register_class_C01(const BeCvm& node, int32_t n);

C01::reg_node* ref_node_C01(C01::reg_node* node);
C01::reg_node* ref_node_right_C01(C01::reg_node* node);
C01::reg_node* pair_node_C01(C01::reg_node* right, C01::reg_node* left);
C01NodeList cons_C01(C01NodeList a, C01NodeList b);

void defines_C01(C01::reg_node* destination, C01::reg_node* source, int64_t weight);
void defines_pair_C01(C01::reg_node* destination, C01::reg_node* pair, int64_t weight);
void activate_C01(C01::reg_node* vertex);
void release_C01(C01NodeList list);
void interferes_C01(C01NodeList a, C01NodeList b);
void dynamic_C01(C01NodeList list);
void get_dynamic_regs_C01(const BeCvm& node);

void add_pref_C01(C01::reg_node* vertex, int32_t cls, int64_t weight);
void pref_C01(C01::reg_node* p, C01::reg_node* q, int64_t weight);
void add_cost_C01(C01::reg_node* vertex, int64_t weight);

void increment_count_C01(C01::reg_node* vertex);
void delayed_kill_C01(C01::reg_node* vertex);
void kill_regvar_C01(C01::reg_node* vertex);
void unkill_regvar_C01(C01::reg_node* vertex);
int32_t make_mandatory_C01(C01::reg_node* vertex);
void make_spillable_C01(C01::reg_node* vertex);
bool is_regvar_C01(const C01::reg_node* node);
int32_t get_regvar_C01(const C01::reg_node* vertex);
int32_t register_of_C01(const C01::reg_node* node);
bool register_used_C01(int32_t reg);
const SmallBitSet& live_variables_C01();
void forget_values_C01();

spill_node_C01* spill_C01(C01::reg_node** word, int32_t path, spill_node_C01* chain);
void unspill_C01(spill_node_C01* record, int64_t weight);

void set_frequency_C01(int64_t frequency);
int64_t frequency_C01();
void set_current_node_C01(uintptr_t node);

void init_regal_C01(int32_t estimate, CgInterface& target, const CgFunctionInfo& function);
// 0: every vertex that needs a register got one; 1: a register variable stays in memory;
// 2: a vertex that may be left without register got none.
int32_t assign_colors_C01(CgRegalFailureRecord* failures);
int32_t get_next_reg_C01();
void exit_regal_C01();
void release_regal_memory_C01();
std::string node_name_C01(const C01::reg_node* node);

// The colouring's steps, for the phases and their tests.
int32_t pick_register_C01(C01::reg_node* vertex, uint32_t* scratch);
bool may_coalesce(C01::reg_node* p, C01::reg_node* q);
void coalesce(C01::reg_node* p, C01::reg_node* q, int64_t weight);
void normalize_prefs_C01(C01::reg_node* vertex);
C01::reg_node* choose_simplify_C01(C01::reg_node* colourable);
C01::reg_node* choose_spill_C01(C01::reg_node* spill);
void out_of_graph(C01::reg_node* colourable, C01::reg_node* vertex);

// Read access for the phases, the printers and the tests.
const CgRegisterFile& regal_register_file_C01();
// The first vertex of the creation queue not yet taken by `get_next_reg_C01`.
C01::reg_node* regal_queue_C01();
// How many vertices the iteration has made, and how many of them the code pass has taken.
int32_t regal_vertices_made_C01();
int32_t regal_vertices_taken_C01();
// The vertex a coalesced one was merged into, or itself (asked for every partner a vertex has).
inline C01::reg_node* resolve_C01(C01::reg_node* vertex) {
  while (vertex && vertex->representative) vertex = vertex->representative;
  return vertex;
}
// The path of a chain of part references, and the vertex they end at.
int32_t part_path_C01(C01::reg_node* node, C01::reg_node** vertex);
bool interfere_hard_C01(C01::reg_node* a, C01::reg_node* b);
// The soft entry of `a` toward `b`, or null.
C01::inf_node* soft_interference_C01(C01::reg_node* a, C01::reg_node* b);
// The register at `path` below `reg`, or -1 when the walk fails.
int32_t sub_register_C01(int32_t reg, int32_t path);
