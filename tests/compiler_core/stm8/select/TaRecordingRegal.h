// An allocator for the rule routines' tests: it logs every call with the nodes it made ("n1",
// "n2", ... in creation order) and answers the code-generation pass from scripted registers.
#pragma once

#include "compiler_core/stm8/select/TaRuleRegal.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

// Turns a rule routine's allocator calls into text that a test can compare, with nodes that are
// mere keys into a name table. Calls that make a node reserve a key and name it at once, and later
// calls look that name up to write their log line. The code-generation side instead consumes what
// the test put in the register queue and the map of register variables beforehand. Both sides
// share one instance, installed for as long as it lives.
class TaRecordingRegal final : public TaRuleRegal {
public:
  TaRecordingRegal() { Install(this); }
  // Clears the installed allocator rather than restoring an earlier one, so a test that nests
  // instances must install the outer one again.
  ~TaRecordingRegal() override { Install(nullptr); }

  // A node the test hands in as an operand, named like the made ones.
  C01::reg_node* Operand(const std::string& name) {
    C01::reg_node* node = Fresh();
    names_[node] = name;
    return node;
  }

  C01::reg_node* NewRegvar(int32_t cls, bool activate) override {
    C01::reg_node* node = Made();
    // The flag prints as a digit: class 3 with activation gives "new_regvar_C01(3, 1) n1" for the
    // first node.
    log.push_back("new_regvar_C01(" + std::to_string(cls) + ", " + std::to_string(activate) + ") " + Name(node));
    return node;
  }
  C01::reg_node* NewRegvarValue(int32_t cls, bool activate, int64_t benefit) override {
    C01::reg_node* node = Made();
    log.push_back("new_regvar_value_C01(" + std::to_string(cls) + ", " + std::to_string(activate) + ", " +
                  std::to_string(benefit) + ") " + Name(node));
    return node;
  }
  void Defines(C01::reg_node* destination, C01::reg_node* source, int64_t weight) override {
    log.push_back("defines_C01(" + Name(destination) + ", " + Name(source) + ", " + std::to_string(weight) + ")");
  }
  void Activate(C01::reg_node* vertex) override { log.push_back("activate_C01(" + Name(vertex) + ")"); }
  void Release(C01::reg_node* list) override { log.push_back("release_C01(" + Name(list) + ")"); }
  void Interferes(C01::reg_node* a, C01::reg_node* b) override {
    log.push_back("interferes_C01(" + Name(a) + ", " + Name(b) + ")");
  }
  void AddPref(C01::reg_node* vertex, int32_t cls, int64_t weight) override {
    log.push_back("add_pref_C01(" + Name(vertex) + ", " + std::to_string(cls) + ", " + std::to_string(weight) + ")");
  }
  void AddCost(C01::reg_node* vertex, int64_t weight) override {
    log.push_back("add_cost_C01(" + Name(vertex) + ", " + std::to_string(weight) + ")");
  }
  C01::reg_node* Ref(C01::reg_node* node) override {
    C01::reg_node* ref = Fresh();
    // Taking a reference leaves no log line; it shows only inside later entries, as in
    // "activate_C01(ref(n1))".
    names_[ref] = "ref(" + Name(node) + ")";
    return ref;
  }
  int32_t GetNextReg() override {
    // Counts requests, including one that finds the queue empty.
    ++taken;
    if (registers.empty()) {
      ADD_FAILURE() << "the queue is empty";
      return -1;
    }
    const int32_t reg = registers.front();
    registers.pop_front();
    return reg;
  }
  int32_t GetRegvar(const C01::reg_node* vertex) override {
    log.push_back("get_regvar_C01(" + Name(vertex) + ")");
    // Throws std::out_of_range if the test set no register for this node; the log line is already
    // written by then.
    return regvars.at(vertex);
  }
  C01::reg_node* Cons(C01::reg_node* a, C01::reg_node* b) override {
    C01::reg_node* node = Fresh();
    names_[node] = "(" + Name(a) + " " + Name(b) + ")";
    log.push_back("cons_C01(" + Name(a) + ", " + Name(b) + ")");
    return node;
  }
  C01::reg_node* DynamicRegsList(const BeCvm&) override {
    C01::reg_node* node = Fresh();
    names_[node] = "dyn";
    log.push_back("dynamic_regs_list_C01 dyn");
    return node;
  }
  void Dynamic(C01::reg_node* list) override { log.push_back("dynamic_C01(" + Name(list) + ")"); }
  void GetDynamicRegs(const BeCvm&) override { log.push_back("get_dynamic_regs_C01"); }
  int32_t GetDynamicRegisterClass(const BeCvm&, int32_t) override {
    log.push_back("get_dynamic_register_class_C01");
    return argumentClass;
  }

  // The name a node goes by in the log.
  std::string Name(const C01::reg_node* node) const {
    if (!node) return "null";
    auto found = names_.find(node);
    return found == names_.end() ? "?" : found->second;
  }

  std::vector<std::string> log;
  // The registers the code-generation pass gets, in queue order (allocator register numbers).
  std::deque<int32_t> registers;
  std::map<const C01::reg_node*, int32_t> regvars;
  int32_t argumentClass = 0;
  size_t made = 0;
  size_t taken = 0;

private:
  // The address is invented from the table's size (8, then 16) and must never be dereferenced.
  // Name each node before asking for the next, or both get the same address.
  C01::reg_node* Fresh() { return reinterpret_cast<C01::reg_node*>(uintptr_t(8 * (names_.size() + 1))); }
  C01::reg_node* Made() {
    C01::reg_node* node = Fresh();
    // Operands, references and list cells don't advance this count, so the first made node is "n1"
    // even after two operands.
    names_[node] = "n" + std::to_string(++made);
    return node;
  }

  // Entries must not be erased: a smaller table would hand out an address already in use.
  std::map<const C01::reg_node*, std::string> names_;
};
