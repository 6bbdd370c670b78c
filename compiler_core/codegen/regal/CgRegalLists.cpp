// The allocator's module state, its checks, the register description's tables and the
// intrusive lists of vertices (the active list and the colouring work lists).
#include "compiler_core/codegen/regal/CgRegalState.h"

#include "compiler_core/codegen/base/BeMessages.h"

namespace C01 {

// Holds the allocator's single state, created at the first call, and the list operations that work
// on it. Lists are circular with the head as sentinel, so InitHead must run before any insertion.
// The links sit in the vertex itself, which can therefore be in only one list at a time.
State& S() {
  static State state;
  return state;
}

void Fail(const char* place, const std::string& text) { BeInternalError(place, text); }

void CheckVertex(const reg_node* node, const char* place) {
  if (!node) Fail(place, "Node is NULL");
  if (node->kind != kVertex) Fail(place, "Illegal node type");
}

// The description's rows are the classes whose registers a value of the column's class takes.
BlockingTable Blockings() {
  const CgTableDescriptor& d = *M().description;
  return {d.blocking, d.classCount};
}

int16_t Blocking(int32_t valueClass, int32_t registerClass) { return Blockings()(valueClass, registerClass); }

int16_t Meet(int32_t a, int32_t b) {
  const CgTableDescriptor& d = *M().description;
  // Row-major table: with 8 classes, the entry for 2 and 3 is at 2 * 8 + 3 = 19.
  return d.meet[a * d.classCount + b];
}

int32_t DescriptionCount(int32_t cls) { return M().description->classCounts[cls]; }

int32_t DescriptionRegister(int32_t cls, int32_t i) {
  const CgTableDescriptor& d = *M().description;
  // The list holds pointers into the register table; the distance from its start is the register's
  // number.
  return int32_t(d.classLists[cls][i] - d.registers);
}

bool RegistersOverlap(int32_t a, int32_t b) {
  const CgTableDescriptor& d = *M().description;
  return CgMasksOverlap(d.registers[a].mask, d.registers[b].mask, d.maskWords);
}

void InitHead(reg_node& head) {
  head.kind = kListHead;
  head.next = head.prev = &head;
}

bool Empty(const reg_node& head) {
  if (head.kind != kListHead) Fail("empty (C01)", "Illegal list head");
  return head.next == &head;
}

void IntoList(reg_node& head, reg_node* v) {
  if (!v || v->kind != kVertex) Fail("into_list (C01)", "Illegal node type");
  v->prev = head.prev;
  v->next = &head;
  head.prev->next = v;
  head.prev = v;
}

void IntoFirst(reg_node& head, reg_node* v) {
  if (!v || v->kind != kVertex) Fail("into_first (C01)", "Illegal node type");
  v->next = head.next;
  v->prev = &head;
  head.next->prev = v;
  head.next = v;
}

void OutOfList(reg_node* v) {
  if (!v || v->kind != kVertex || !v->next) Fail("out_of_list (C01)", "Illegal node type");
  v->prev->next = v->next;
  v->next->prev = v->prev;
  // Cleared links mark the vertex as unlinked, so a second removal fails. A walk must fetch the
  // successor before removing the current vertex.
  v->next = v->prev = nullptr;
}

// Passing the head itself gives the first vertex; null marks the end.
reg_node* Succ(const reg_node& head, const reg_node* v) {
  if (!v || (v->kind != kVertex && v != &head)) Fail("succ (C01)", "Illegal node type");
  return v->next == &head ? nullptr : v->next;
}

}  // namespace C01
