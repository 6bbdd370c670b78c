// The IL walker on small IL: visit marks that flip between walks, shared entries processed
// once, pre-walk callbacks that decide alone, the order of the orphan lists, recorded scope
// lists, the statement of a body against other scopes, address constants, the redirection of
// one entry's fields, region walks handing file-scope entries to the orphan lists, the
// scope-tree walk of a C file scope, using-declarations and directives, and the internal errors
// of the child table.
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/orphan_lists.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Doubles as a filter: the recording callbacks ignore entries that are not in it, so the built-in
// types and scopes a test leaves unnamed do not clutter the expected lists.
std::map<const void*, std::string> names;
std::vector<std::string> seen;

// Looks up with find, since operator[] would insert the entry and make the recording callbacks
// start reporting it. This matters where a pre-walk callback asks for the name of whatever entry
// it is given.
std::string name_of(const void* entry) {
  auto found = names.find(entry);
  return found == names.end() ? "?" : found->second;
}

// Runs after the subtree of an entry is done, so children appear in seen ahead of the entry that
// leads to them.
int record_post(void* entry, uint8_t) {
  if (names.count(entry)) seen.push_back(name_of(entry));
  return 0;
}
// A pre-walk callback that answers 0, meaning go on into the entry. A nonzero answer leaves out
// the entry together with its subtree.
int walk_everything(void*, uint8_t) { return 0; }
// Writes the entry's name and the kind the walker gave for it, so "ptr:S/6" is S offered as a type
// and "ptr:x/7" is x offered as a variable. The pointer is returned unchanged, so no field is
// redirected.
void* record_pointer(void* pointer, uint8_t kind) {
  if (pointer && names.count(pointer)) seen.push_back("ptr:" + name_of(pointer) + "/" + std::to_string(kind));
  return pointer;
}
// The counterpart for list heads and next links. The separate prefix lets a test tell an entry
// reached through a list from one that a field points to.
void* record_link(void* pointer, uint8_t kind) {
  if (pointer && names.count(pointer)) seen.push_back("link:" + name_of(pointer) + "/" + std::to_string(kind));
  return pointer;
}

// The walker works on global state: the IL header, the orphan lists and the routine-local records.
// The fixture therefore empties the lists it touches before a test and clears the orphan lists
// again afterwards.
class IlWalker : public TypeSystemFixture {
protected:
  IlWalker() {
    names.clear();
    seen.clear();
    init_il_walk();
    clear_orphaned_entries();
    // Head and tail are reset together, as a tail left behind would make the next append write
    // into an old record.
    routine_local_entity_lists = routine_local_entity_lists_tail = nullptr;
  }
  ~IlWalker() override { clear_orphaned_entries(); }

  // Returns the entry it was given, with its type kept, so that naming can wrap an allocation in
  // place.
  template <class Entry>
  static Entry* Named(Entry* entry, const char* name) {
    names[entry] = name;
    return entry;
  }
  static variable_entry* Variable(const char* name, type_entry* type) {
    variable_entry* variable = Named(alloc_variable(1), name);
    variable->header.name = name;
    variable->type = type;
    return variable;
  }
  // A pointer record of its own, so that no derived-type list of the pointed-to type leads to it.
  static type_entry* PointerTo(type_entry* pointed_to, const char* name) {
    type_entry* pointer = Named(alloc_type(tk_pointer), name);
    pointer->pointer.pointed_to_type = pointed_to;
    return pointer;
  }
  static statement_entry* Statement(const char* name) {
    statement_entry* statement = Named(alloc_statement(stmk_expression), name);
    return statement;
  }
  // A file scope holding the variables in order.
  static il_scope* FileScopeWith(std::initializer_list<variable_entry*> variables) {
    // Fills the one global file scope instead of making a new one. For x and y, link first points
    // at scope->variables, which receives x, and then at x->next, which receives y. The next of
    // the last variable is not written, so it must already be null, and an empty list leaves the
    // scope as it was.
    il_scope* scope = il_header.file_scope;
    variable_entry** link = &scope->variables;
    for (variable_entry* variable : variables) {
      *link = variable;
      link = &variable->next;
    }
    return scope;
  }
  // With pre left null the walker goes by its visit marks; passing a callback hands the decision
  // to that callback.
  static void WalkFileScope(walk_entry_callback pre = nullptr) {
    walk_file_scope_il_with_callbacks(record_post, nullptr, nullptr, nullptr, pre);
  }
};

TEST_F(IlWalker, SharedEntryProcessedOnceAndMarksFlipBetweenWalks) {
  type_entry* pointer = PointerTo(Named(alloc_type(tk_struct), "S"), "S*");
  FileScopeWith({Variable("x", pointer), Variable("y", pointer)});
  WalkFileScope();
  // S and S* come first because entries are recorded after their children. By the time y is
  // reached the shared pointer carries the mark of this walk, so y adds just itself.
  EXPECT_THAT(seen, ElementsAre("S", "S*", "x", "y"));
  uint8_t first_mark = il_entry_flags(pointer) & ief_visited;
  seen.clear();
  WalkFileScope();
  EXPECT_THAT(seen, ElementsAre("S", "S*", "x", "y"));
  // The meaning of the bit alternates from walk to walk, which spares a pass to clear the marks.
  // What counted as visited in the first walk counts as unvisited in the second.
  EXPECT_NE(il_entry_flags(pointer) & ief_visited, first_mark);
  // The file scope is marked in the same walk, so it must end with the same value of the bit as
  // the entries below it.
  EXPECT_EQ(il_entry_flags(pointer) & ief_visited, il_entry_flags(il_header.file_scope) & ief_visited);
}

TEST_F(IlWalker, PreWalkCallbackAloneDecidesSoSharedEntriesAreWalkedAgain) {
  type_entry* pointer = PointerTo(Named(alloc_type(tk_struct), "S"), "S*");
  FileScopeWith({Variable("x", pointer), Variable("y", pointer)});
  WalkFileScope(walk_everything);
  // The visit marks are not consulted here, so S and S* are recorded once for each variable that
  // points to them.
  EXPECT_THAT(seen, ElementsAre("S", "S*", "x", "S", "S*", "y"));
  seen.clear();
  // Refusing S* also hides S, which can be reached here just through that pointer.
  WalkFileScope([](void* entry, uint8_t) { return name_of(entry) == "S*" ? 1 : 0; });
  EXPECT_THAT(seen, ElementsAre("x", "y"));
}

TEST_F(IlWalker, OrphanListsFollowTheirKindOrderWithParametersBeforeTheirList) {
  auto list = Named(alloc_template_parameter_list(), "list");
  auto parameter = Named(alloc_template_parameter(), "parameter");
  auto qualified = PointerTo(cached_integer_type(ik_int), "int*");
  // Added as list, parameter, type and expected back as type, parameter, list, so the result
  // cannot come from the order of adding.
  f_add_orphaned_file_scope_il_entry(list, nullptr, iek_template_param_list);
  f_add_orphaned_file_scope_il_entry(parameter, nullptr, iek_template_parameter);
  f_add_orphaned_file_scope_il_entry(qualified, nullptr, iek_type);
  WalkFileScope();
  EXPECT_THAT(seen, ElementsAre("int*", "parameter", "list"));
}

TEST_F(IlWalker, RecordedScopeListsReachOnlyTheLinkCallback) {
  il_scope* scope = FileScopeWith({Variable("x", cached_integer_type(ik_int))});
  scope->types = Named(alloc_type(tk_struct), "S");
  // A recorded scope has its list heads reported but not followed: S and x show up as links, with
  // neither a pointer callback nor a post-walk record.
  scope->recorded = 1;
  walk_entry_with_callbacks(record_post, nullptr, record_pointer, record_link, walk_everything, scope, iek_scope);
  EXPECT_THAT(seen, ElementsAre("link:S/6", "link:x/7"));
  scope->recorded = 0;
  seen.clear();
  // The pointer callback is left out this time, so the list holds just each link followed by the
  // entry walked through it.
  walk_entry_with_callbacks(record_post, nullptr, nullptr, record_link, walk_everything, scope, iek_scope);
  EXPECT_THAT(seen, ElementsAre("link:S/6", "S", "link:x/7", "x"));
}

TEST_F(IlWalker, OnlyARoutineBodyWalksItsStatement) {
  routine_entry* routine = Named(alloc_routine(), "f");
  // Both scopes hold a statement, and both report the pointer to it. What differs is whether the
  // walk goes on into the statement, which the trailing "body" shows.
  for (uint8_t kind : {sk_function_body, sk_block}) {
    il_scope* scope = alloc_il_scope(kind, 2, kind == sk_function_body ? routine : nullptr);
    scope->statement = Statement("body");
    seen.clear();
    walk_entry_with_callbacks(record_post, nullptr, record_pointer, nullptr, walk_everything, scope, iek_scope);
    if (kind == sk_function_body) EXPECT_THAT(seen, ElementsAre("ptr:f/11", "ptr:body/20", "body"));
    else EXPECT_THAT(seen, ElementsAre("ptr:body/20"));
  }
}

TEST_F(IlWalker, AddressConstantsReferToRoutinesButOwnStringConstants) {
  routine_entry* routine = Named(alloc_routine(), "f");
  constant_entry* of_routine = Named(alloc_constant(ck_address), "&f");
  of_routine->address.address_kind = ak_routine;
  // The routine is a reference: its pointer is reported as "ptr:f/11", but f itself is not walked
  // from the constant.
  of_routine->address.entity = routine;
  constant_entry* text = Named(alloc_constant(ck_string), "\"ab\"");
  text->string.bytes = "ab";
  // Two characters and the terminating null.
  text->string.length = 3;
  constant_entry* of_text = Named(alloc_constant(ck_address), "&\"ab\"");
  of_text->address.address_kind = ak_constant;
  of_text->address.entity = text;
  std::vector<size_t> lengths;
  // The callback has to be a lambda without captures, and such a lambda can still use a static.
  // The static points at this test's local vector, so it is set anew on each run.
  static std::vector<size_t>* string_lengths;
  string_lengths = &lengths;
  auto record_string = [](const char*, uint8_t kind, size_t length) {
    // The callback is told the kind of each string, and strings of other kinds are left out of the
    // lengths.
    if (kind == iek_text_string) string_lengths->push_back(length);
  };
  for (constant_entry* constant : {of_routine, of_text})
    walk_entry_with_callbacks(record_post, record_string, record_pointer, nullptr, walk_everything, constant,
                              iek_constant);
  // The starting entry itself is offered to the pointer callback first. After that "f" has a
  // pointer record alone, while the string constant is also walked and so is recorded before the
  // address constant that owns it.
  EXPECT_THAT(seen, ElementsAre("ptr:&f/2", "ptr:f/11", "&f", "ptr:&\"ab\"/2", "ptr:\"ab\"/2", "\"ab\"", "&\"ab\""));
  EXPECT_THAT(lengths, ElementsAre(3));
}

// A nontype argument owns its constant unless it holds a raw integer; the marker in front of a
// pack's arguments stands for nothing.
TEST_F(IlWalker, ATemplateArgumentOwnsItsTypeOrConstantButNotARawValueOrAPackMarker) {
  template_arg_entry* type = alloc_template_arg(tak_type);
  type->value[0] = Named(alloc_type(tk_struct), "S");
  template_arg_entry* nontype = alloc_template_arg(tak_nontype);
  nontype->value[0] = Named(alloc_constant(ck_integer), "1");
  template_arg_entry* raw = alloc_template_arg(tak_nontype);
  raw->flags |= taf_raw_integer;
  // The slot holds the number 7 and not an address. The flag set above is what keeps the walker
  // from following it as a pointer to a constant.
  raw->value[0] = reinterpret_cast<void*>(uintptr_t(7));
  template_arg_entry* marker = alloc_template_arg(tak_pack_start);
  for (template_arg_entry* arg : {type, nontype, raw, marker})
    walk_entry_with_callbacks(record_post, nullptr, record_pointer, nullptr, walk_everything, arg, iek_template_arg);
  // The raw argument and the pack marker add nothing, and the four arguments are unnamed, so just
  // the struct and the constant remain, each offered and then walked.
  EXPECT_THAT(seen, ElementsAre("ptr:S/6", "S", "ptr:1/2", "1"));
}

TEST_F(IlWalker, EntryPointersGiveListHeadsAndTheOwnNextLinkWithoutDescending) {
  variable_entry* x = Variable("x", Named(alloc_type(tk_struct), "S"));
  x->next = Variable("y", cached_integer_type(ik_int));
  walk_entry_pointers_with_callbacks(x, iek_variable, record_pointer, record_link);
  // The entry's own next goes to the link callback and its type to the pointer callback. Neither y
  // nor S is entered, so nothing of theirs appears.
  EXPECT_THAT(seen, ElementsAre("link:y/7", "ptr:S/6"));

  type_entry* type = Named(alloc_type(tk_struct), "T");
  type->class_type.fields = Named(alloc_field(), "a");
  type->class_type.fields->next = Named(alloc_field(), "b");
  seen.clear();
  walk_entry_pointers_with_callbacks(type, iek_type, record_pointer, record_link);
  // Only the head of the field list belongs to T's own pointers; b hangs on the next link of a and
  // would be given when a is handled.
  EXPECT_THAT(seen, ElementsAre("link:a/8"));
}

// A using-declaration refers to the entity it names, with that entity's kind; a using-directive
// keeps the nominated namespace's symbol, which the walk does not take for an IL entry, and owns
// the attributes written on it.
TEST_F(IlWalker, AUsingDeclarationRefersToItsEntityADirectiveToNothing) {
  variable_entry* named = Variable("x", cached_integer_type(ik_int));
  using_declaration_entry* declaration = Named(alloc_using_declaration(), "using x");
  declaration->words[0] = named;
  // The second word holds the kind of the entity as a number in a pointer-sized slot. The walker
  // passes it on, which is why x is reported with 7.
  declaration->words[1] = reinterpret_cast<void*>(intptr_t(iek_variable));
  walk_entry_pointers_with_callbacks(declaration, iek_using_declaration, record_pointer, record_link);
  EXPECT_THAT(seen, ElementsAre("ptr:x/7"));

  static symbol_entry nominated{};
  using_declaration_entry* directive = Named(alloc_using_declaration(), "using namespace");
  make_using_directive(directive, &nominated, 1);
  seen.clear();
  walk_entry_pointers_with_callbacks(directive, iek_using_declaration, record_pointer, record_link);
  // An empty list: the symbol kept by the directive is not offered to either callback.
  EXPECT_THAT(seen, ElementsAre());

  directive->attributes = Named(alloc_attribute(), "unused");
  seen.clear();
  walk_entry_pointers_with_callbacks(directive, iek_using_declaration, record_pointer, record_link);
  // The attributes are a list the directive owns, so their head arrives as a link. The kind is
  // formatted from the constant to match what record_link writes.
  EXPECT_THAT(seen, ElementsAre("link:unused/" + std::to_string(iek_attribute)));
}

TEST_F(IlWalker, RegionWalkOffersFileScopeEntriesToTheOrphanListsOnce) {
  routine_entry* routine = alloc_routine();
  routine->body_region = new_region_number();
  // Allocation follows the current region, so the switches below decide where each entry lives:
  // body, variable, expression and statement in the routine's region, the pointer type in the file
  // scope's.
  set_current_il_region(routine->body_region);
  il_scope* body = alloc_il_scope(sk_function_body, 2, routine);
  // The region walk is given just a region number and finds its starting scope through this table.
  il_header.region_scope[routine->body_region] = body;
  set_current_il_region(file_scope_region_number);
  // Named like the others, yet absent from the expected lists: a region walk does not process a
  // file-scope entry but hands it to the orphan lists.
  type_entry* pointer = PointerTo(cached_integer_type(ik_char), "char*");
  set_current_il_region(routine->body_region);
  body->auto_variables = Named(alloc_variable(2), "p");
  body->auto_variables->type = pointer;
  expr_node* use = Named(alloc_expr_node(enk_variable), "use");
  use->variable = body->auto_variables;
  // A second reference to the same type, besides the one from p, so one walk meets it twice and
  // must still add it once.
  use->type = pointer;
  body->statement = alloc_statement(stmk_expression);
  body->statement->expr = use;
  set_current_il_region(file_scope_region_number);

  walk_region_scope_with_callbacks(routine->body_region, record_post, nullptr, nullptr, nullptr, nullptr);
  EXPECT_THAT(seen, ElementsAre("p", "use"));
  EXPECT_EQ(orphaned_entries[iek_type].tail, pointer);
  // The head is saved instead of being compared with the type, because other file-scope entries
  // may stand ahead of it in the list.
  void* before = orphaned_entries[iek_type].head;
  seen.clear();
  walk_region_scope_with_callbacks(routine->body_region, record_post, nullptr, nullptr, nullptr, nullptr);
  EXPECT_THAT(seen, ElementsAre("p", "use"));
  EXPECT_EQ(orphaned_entries[iek_type].head, before);
  EXPECT_EQ(orphaned_entries[iek_type].tail, pointer);
  // Still the last in its list after two walks. Adding it a second time would have given it a
  // successor or linked it to itself.
  EXPECT_EQ(il_entry_link(pointer), nullptr);
}

TEST_F(IlWalker, AWalkFromAFileScopeEntryWalksFileScopeChildren) {
  type_entry* pointer = PointerTo(Named(alloc_type(tk_struct), "S"), "S*");
  variable_entry* x = Variable("x", pointer);
  // The case depends on x living in file-scope memory, as a starting entry from a routine's region
  // would send S* to the orphan lists.
  ASSERT_TRUE(in_file_scope_memory(x));
  il_walk.walk_mark_polarity = 1;  // what the enclosing walk would have chosen
  walk_entry_with_callbacks(record_post, nullptr, nullptr, nullptr, nullptr, x, iek_variable);
  EXPECT_THAT(seen, ElementsAre("S", "S*", "x"));
  // Nothing was handed over: from a file-scope entry, file-scope children are walked directly.
  EXPECT_EQ(orphaned_entries[iek_type].head, nullptr);
}

TEST_F(IlWalker, ScopeTreeOfACFileScopeReachesOnlyTheRoutineLocalRecords) {
  language_dialect = ld_ansi_c;
  static std::vector<type_entry*> lists;
  lists.clear();
  il_scope* file_scope = il_header.file_scope;
  file_scope->nested_scopes = alloc_il_scope(sk_block, 3, nullptr);
  // These types must not reach the callback. The nested scope is there to show that the walk of a
  // C file scope passes it by.
  file_scope->nested_scopes->types = alloc_type(tk_struct);
  for (int index = 0; index < 2; ++index) {
    auto record = static_cast<routine_local_entities*>(alloc_il(sizeof(routine_local_entities)));
    *record = {};
    record->routine = alloc_routine();
    record->types = alloc_type(tk_union);
    // The first record becomes the head and later ones are appended behind the tail, so head and
    // tail have to move together.
    if (routine_local_entity_lists_tail) routine_local_entity_lists_tail->next = record;
    else routine_local_entity_lists = record;
    routine_local_entity_lists_tail = record;
  }
  walk_scope_tree(file_scope, [](type_entry* types) { lists.push_back(types); });
  // The two record lists arrive in the order of the chain, and the types of the nested scope are
  // absent.
  EXPECT_THAT(lists, ElementsAre(routine_local_entity_lists->types, routine_local_entity_lists_tail->types));

  // Breaks the first record, so the error comes up as soon as the chain is read.
  routine_local_entity_lists->routine = nullptr;
  EXPECT_THAT(StopReport([&] { walk_scope_tree(file_scope, [](type_entry*) {}); }),
              HasSubstr("walk_scope_tree: routine-local entity record without routine"));
}

TEST_F(IlWalker, CodesOutOfRangeAreInternalErrors) {
  // Uses walk_everything so that visit marks have no say. The same constant and the same type are
  // walked several times below, and a mark from an earlier walk could otherwise keep the walker
  // from looking at the changed kind.
  auto walk = [](void* entry, uint8_t kind) {
    return StopReport([&] {
      walk_entry_with_callbacks(nullptr, nullptr, nullptr, nullptr, walk_everything, entry, kind);
    });
  };
  constant_entry* constant = alloc_constant(ck_integer);
  // The entry is sound here and the kind passed with it is wrong: a text string has its own
  // callback and is not an entry to walk.
  EXPECT_THAT(walk(constant, iek_text_string), HasSubstr("walk_entry_and_subtree: bad entry kind"));
  EXPECT_THAT(walk(constant, 72), HasSubstr("walk_entry_and_subtree: bad entry kind"));
  constant->kind = ck_pooled_aggregate;
  EXPECT_THAT(walk(constant, iek_constant), HasSubstr("walk_entry_and_subtree: bad constant kind"));
  // The constant is turned into an address first, because address_kind has a meaning for address
  // constants alone.
  constant->kind = ck_address;
  constant->address.address_kind = 7;
  EXPECT_THAT(walk(constant, iek_constant), HasSubstr("walk_entry_and_subtree: bad address const kind"));
  type_entry* type = alloc_type(tk_void);
  // tk_unknown has a message of its own, apart from the one for numbers that are no type kind,
  // such as 17 below.
  type->kind = tk_unknown;
  EXPECT_THAT(walk(type, iek_type), HasSubstr("unknown type in IL walk"));
  type->kind = 17;
  EXPECT_THAT(walk(type, iek_type), HasSubstr("walk_entry_and_subtree: bad type kind"));
  statement_entry* statement = alloc_statement(stmk_expression);
  statement->kind = 19;
  EXPECT_THAT(walk(statement, iek_statement), HasSubstr("walk_entry_and_subtree: bad statement kind"));
  expr_node* node = alloc_expr_node(enk_error);
  node->kind = 24;
  EXPECT_THAT(walk(node, iek_expr_node), HasSubstr("walk_entry_and_subtree: bad expr node kind"));
  il_scope* scope = alloc_il_scope(sk_block, 2, nullptr);
  scope->kind = 4;
  EXPECT_THAT(walk(scope, iek_scope), HasSubstr("walk_entry_and_subtree: bad scope kind"));
  dynamic_init* init = alloc_dynamic_init(dik_none);
  init->kind = 8;
  EXPECT_THAT(walk(init, iek_dynamic_init), HasSubstr("walk_entry_and_subtree: bad dynamic init kind"));
}

TEST_F(IlWalker, NestedWalksRestoreTheOuterState) {
  // Static so that the pre-walk callback, which captures nothing, can reach it.
  static type_entry* inner_root;
  inner_root = PointerTo(cached_integer_type(ik_long), "long*");
  FileScopeWith({Variable("x", cached_integer_type(ik_int))});
  // Starts a second walk with other callbacks while the outer one is standing at x, and then
  // returns 0 so that the outer walk goes on.
  WalkFileScope([](void*, uint8_t kind) {
    if (kind == iek_variable)
      walk_entry_with_callbacks(nullptr, nullptr, record_pointer, nullptr, walk_everything, inner_root, iek_type);
    return 0;
  });
  // The inner walk has no post-walk callback, so "x" can be recorded just if the outer callback is
  // back in place once the inner walk ends.
  EXPECT_THAT(seen, ElementsAre("ptr:long*/6", "x"));
  // After the outermost walk the state goes back to what it was before, which is no callbacks.
  EXPECT_EQ(il_walk.pre_walk_callback, nullptr);
  EXPECT_EQ(il_walk.post_walk_callback, nullptr);
}

}  // namespace
