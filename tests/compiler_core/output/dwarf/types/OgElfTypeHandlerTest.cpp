// DWARF type entries, read back from the written unit: base types and their encodings,
// qualifier chains, pointers written at once and structures only with a class visitor,
// members and bit fields, arrays, typedefs, one entry for two objects of one type, chains far
// deeper than the call stack, and the stop for a type nothing wrote.
#include "compiler_core/output/dwarf/types/OgElfTypeHandler.h"

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "tests/compiler_core/output/dwarf/DwarfInfoReader.h"
#include "tests/compiler_core/output/dwarf/types/FrontEndTypesFixture.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using Unit = ElfDebugInfoWriter::CompilationUnit;

enum : uint32_t {
  kArray = 0x01, kClass = 0x02, kMember = 0x0d, kPointer = 0x0f, kStructure = 0x13, kTypedef = 0x16,
  kInheritance = 0x1c, kSubrange = 0x21,
  kParameter = 0x05, kSubroutine = 0x15, kUnspecifiedParameters = 0x18, kBase = 0x24, kConst = 0x26,
  kVolatile = 0x35,
  kAtName = 0x03, kAtByteSize = 0x0b, kAtBitOffset = 0x0c, kAtBitSize = 0x0d, kAtUpperBound = 0x2f,
  kAtAccessibility = 0x32, kAtLocation = 0x38, kAtEncoding = 0x3e, kAtType = 0x49, kAtVirtuality = 0x4c,
};

struct OneUnit final : OgElfTypeHandler::UnitDistributor {
  Unit& UnitForType(PaType&) override { return *unit; }
  void ClassTypedef(PaStructureType&, PaTypedefSymbol&) override {}
  Unit* unit = nullptr;
};

struct RecordingClasses final : OgElfTypeHandler::ClassVisitor {
  void ClassBegins(PaStructureType& type) override { calls.push_back("begins " + type.NameText()); }
  void AddClassMembers(PaStructureType& type, Unit&) override { calls.push_back("members " + type.NameText()); }
  std::vector<std::string> calls;
};

class OgElfTypeHandlerTest : public FrontEndTypes {
protected:
  OgElfTypeHandlerTest() {
    holder.line = object.AddSection(".debug_line", ElfObject::kShtProgbits, false, 0, 0);
    Unit::Description description;
    description.name = "m.c";
    description.lineHolder = &holder;
    unit = std::make_unique<Unit>(writer, services, description);
    units.unit = unit.get();
  }

  // Finishes the unit and reads it back.
  DwarfInfoReader Written() {
    unit->Finish(KbLabel(), 0);
    writer.Finish();
    return DwarfInfoReader::OfUnit(WrittenObject(object), unit->TopEntry()->unit->info);
  }

  static type_entry* named_structure(const char* name, uint64_t size, std::initializer_list<type_entry*> fields) {
    type_entry* type = structure_of(tk_struct, size, 1, fields);
    type->header.name = name;
    return type;
  }
  static void place(field_entry* entry, const char* name, uint64_t offset) {
    entry->header.name = name;
    entry->offset = offset;
    entry->container_offset = offset;
  }

  ElfObject object{"m.c", "", "", false, 0, 186, 1};
  TestServices services{object};
  TestLineHolder holder;
  ElfDebugInfoWriter writer{object, 9, 0x7E, 0};
  std::unique_ptr<Unit> unit;
  OneUnit units;
  OgElfTypeHandler handler{units};
  RecordingClasses classes;
};

TEST_F(OgElfTypeHandlerTest, BaseTypesAndQualifierChains) {
  struct Case {
    PaType* type;
    std::string name;
    uint64_t size, encoding;
  };
  const Case cases[] = {{integer(ik_int), "int", 2, 5},       {integer(ik_long), "long", 4, 5},
                        {integer(ik_char), "char", 1, 8},      {integer(ik_unsigned_int), "unsigned int", 2, 7},
                        {of(cached_bool_type()), "_Bool", 1, 2}, {of(cached_float_type(fk_float)), "float", 4, 4},
                        {of(cached_void_type()), "void", 0, 5}};
  std::vector<OgElfTypeHandler::EntryRef> entries;
  for (const Case& c : cases) entries.push_back(handler.EntryFor(c.type, nullptr));
  type_entry* int_type = cached_integer_type(ik_int);
  const auto constVolatile = handler.EntryFor(of(qualified_type(int_type, tq_const | tq_volatile, 0)), nullptr);
  const auto justVolatile = handler.EntryFor(of(qualified_type(int_type, tq_volatile, 0)), nullptr);
  // Another object of the same type.
  EXPECT_EQ(handler.EntryFor(of(qualified_type(int_type, tq_volatile, 0)), nullptr), justVolatile);
  handler.FlushAll(&classes);

  const DwarfInfoReader info = Written();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const DwarfDie* base = info.AtOffset(entries[i]->value);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->tag, kBase);
    EXPECT_EQ(base->Name(), cases[i].name);
    EXPECT_EQ(base->Number(kAtByteSize), cases[i].size);
    EXPECT_EQ(base->Number(kAtEncoding), cases[i].encoding);
  }
  const DwarfDie* outer = info.AtOffset(constVolatile->value);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->tag, kConst);
  const DwarfDie* inner = info.Target(*outer, kAtType);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->tag, kVolatile);
  EXPECT_EQ(info.Target(*inner, kAtType)->Name(), "int");
  // volatile int: the volatile entry above, over the one int entry.
  EXPECT_EQ(justVolatile->value, inner->offset);
  EXPECT_EQ(info.Count(kBase), std::size(cases));
  EXPECT_EQ(info.Count(kVolatile), 1u);
}

TEST_F(OgElfTypeHandlerTest, StructuresWaitForAClassVisitorAndPointersToThemDoNot) {
  // struct node { struct node* next; int flags : 3; char name[4]; } with flags at bit 5 of
  // the 2-byte unit at offset 2.
  type_entry* node = named_structure("node", 8, {nullptr, cached_integer_type(ik_int),
                                                 array_of(cached_integer_type(ik_char), 4)});
  field(node, 0)->type = pointer(node);
  place(field(node, 0), "next", 0);
  place(field(node, 1), "flags", 2);
  make_bit_field(field(node, 1), 3, 5);
  place(field(node, 2), "name", 4);

  const auto toNode = handler.EntryFor(of(pointer(node)), &classes);
  EXPECT_TRUE(classes.calls.empty());
  handler.FlushAll(&classes);
  EXPECT_EQ(classes.calls, (std::vector<std::string>{"begins node", "members node"}));

  const DwarfInfoReader info = Written();
  const DwarfDie* pointerEntry = info.AtOffset(toNode->value);
  ASSERT_NE(pointerEntry, nullptr);
  EXPECT_EQ(pointerEntry->tag, kPointer);
  const DwarfDie* structure = info.Target(*pointerEntry, kAtType);
  ASSERT_NE(structure, nullptr);
  EXPECT_EQ(structure->tag, kStructure);
  EXPECT_EQ(structure->Name(), "node");
  EXPECT_EQ(structure->Number(kAtByteSize), 8u);
  EXPECT_LT(pointerEntry->offset, structure->offset);

  const std::vector<const DwarfDie*> members = info.Children(*structure);
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0]->Name(), "next");
  EXPECT_EQ(info.Target(*members[0], kAtType), info.Find(kPointer, ""));
  EXPECT_EQ(members[0]->At(kAtLocation).block, (std::vector<uint8_t>{0x23, 0}));
  EXPECT_EQ(members[1]->Name(), "flags");
  EXPECT_EQ(members[1]->At(kAtLocation).block, (std::vector<uint8_t>{0x23, 2}));
  EXPECT_EQ(members[1]->Number(kAtByteSize), 2u);
  EXPECT_EQ(members[1]->Number(kAtBitSize), 3u);
  EXPECT_EQ(members[1]->Number(kAtBitOffset), 8u);
  EXPECT_FALSE(members[0]->Has(kAtBitSize));
  const DwarfDie* array = info.Target(*members[2], kAtType);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->tag, kArray);
  EXPECT_EQ(info.Target(*array, kAtType)->Name(), "char");
  const std::vector<const DwarfDie*> bounds = info.Children(*array);
  ASSERT_EQ(bounds.size(), 1u);
  EXPECT_EQ(bounds[0]->tag, kSubrange);
  EXPECT_EQ(bounds[0]->Number(kAtUpperBound), 3u);
}

TEST_F(OgElfTypeHandlerTest, TypedefsHaveEntriesOfTheirOwnUnlessTheyStandForTheirType) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* size = typedef_of(int_type, "size");
  type_entry* flagged = alloc_type(tk_integer);
  flagged->integer.int_kind = ik_unsigned_short;
  flagged->integer.int_flags = if_wchar_t;
  type_entry* wide = typedef_of(flagged, "wchar_t");
  wide->typeref.typeref_flags |= trf_prints_name_shorter;
  type_entry* unknown = array_of(cached_integer_type(ik_char), 0);

  const auto sizeEntry = handler.EntryFor(of(size), nullptr);
  const auto wideEntry = handler.EntryFor(of(wide), nullptr);
  const auto unknownEntry = handler.EntryFor(of(unknown), nullptr);
  handler.FlushAll(&classes);

  const DwarfInfoReader info = Written();
  const DwarfDie* sizeDie = info.AtOffset(sizeEntry->value);
  ASSERT_NE(sizeDie, nullptr);
  EXPECT_EQ(sizeDie->tag, kTypedef);
  EXPECT_EQ(sizeDie->Name(), "size");
  EXPECT_EQ(info.Target(*sizeDie, kAtType)->Name(), "int");
  const DwarfDie* wideDie = info.AtOffset(wideEntry->value);
  ASSERT_NE(wideDie, nullptr);
  EXPECT_EQ(wideDie->tag, kBase);
  EXPECT_EQ(info.Count(kTypedef), 1u);
  // An array of unknown size has the greatest bound.
  const DwarfDie* unknownDie = info.AtOffset(unknownEntry->value);
  ASSERT_NE(unknownDie, nullptr);
  EXPECT_EQ(info.Children(*unknownDie).at(0)->Number(kAtUpperBound), 0xFFFFFFFFu);
}

TEST_F(OgElfTypeHandlerTest, FunctionTypesListTheirParametersAndSayWhenTheyTakeMore) {
  // long f(char, int, ...) and void g(void).
  type_entry* variadic = alloc_type(tk_routine);
  variadic->routine.return_type = cached_integer_type(ik_long);
  param_type_entry** tail = &variadic->routine.supplement->param_types;
  for (uint8_t kind : {ik_char, ik_int}) {
    *tail = alloc_param_type(cached_integer_type(kind));
    tail = &(*tail)->next;
  }
  variadic->routine.supplement->routine_flags = rf_ellipsis;
  type_entry* nothing = routine_type();
  const auto f = handler.EntryFor(of(variadic), nullptr);
  const auto g = handler.EntryFor(of(nothing), nullptr);
  handler.EnsureEmitted(of(variadic), &classes);
  handler.FlushAll(&classes);

  const DwarfInfoReader info = Written();
  const DwarfDie* fDie = info.AtOffset(f->value);
  ASSERT_NE(fDie, nullptr);
  EXPECT_EQ(fDie->tag, kSubroutine);
  EXPECT_EQ(info.Target(*fDie, kAtType)->Name(), "long");
  const std::vector<const DwarfDie*> parameters = info.Children(*fDie);
  ASSERT_EQ(parameters.size(), 3u);
  EXPECT_EQ(parameters[0]->tag, kParameter);
  EXPECT_EQ(info.Target(*parameters[0], kAtType)->Name(), "char");
  EXPECT_EQ(info.Target(*parameters[1], kAtType)->Name(), "int");
  EXPECT_EQ(parameters[2]->tag, kUnspecifiedParameters);
  const DwarfDie* gDie = info.AtOffset(g->value);
  ASSERT_NE(gDie, nullptr);
  EXPECT_EQ(gDie->tag, kSubroutine);
  EXPECT_FALSE(gDie->Has(kAtType));
  EXPECT_TRUE(info.Children(*gDie).empty());
}

// A base with no field of its own (an empty one) is inherited at offset 0 before the fields; a
// base laid out as a field is inherited where the field lies, as the base class with the
// derivation's access and virtuality, not as the subobject's structure.
TEST_F(OgElfTypeHandlerTest, BasesAreInheritanceEntriesOfTheBaseClasses) {
  type_entry* point = named_structure("point", 2, {cached_integer_type(ik_int)});
  type_entry* tag = named_structure("tag", 1, {});
  type_entry* derived = structure_of(tk_class, 6, 1, {cached_integer_type(ik_int)});
  derived->header.name = "derived";
  place(field(derived, 0), "y", 0);
  field(derived, 0)->next = layout_field("__v_5point", point, 2);
  add_base(derived, tag, bcf_direct, 0, 0);
  add_base(derived, point, bcf_direct | bcf_virtual, 2, 1);
  const auto entry = handler.EntryFor(of(derived), nullptr);
  handler.FlushAll(&classes);

  const DwarfInfoReader info = Written();
  const DwarfDie* klass = info.AtOffset(entry->value);
  ASSERT_NE(klass, nullptr);
  EXPECT_EQ(klass->tag, kClass);
  const std::vector<const DwarfDie*> children = info.Children(*klass);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0]->tag, kInheritance);
  EXPECT_EQ(info.Target(*children[0], kAtType)->Name(), "tag");
  EXPECT_EQ(children[0]->At(kAtLocation).block, (std::vector<uint8_t>{0x23, 0}));
  EXPECT_FALSE(children[0]->Has(kAtVirtuality));
  EXPECT_EQ(children[1]->tag, kMember);
  EXPECT_EQ(children[1]->Name(), "y");
  EXPECT_EQ(children[2]->tag, kInheritance);
  EXPECT_EQ(info.Target(*children[2], kAtType)->Name(), "point");
  EXPECT_EQ(children[2]->Number(kAtAccessibility), 2u);  // DW_ACCESS_protected
  EXPECT_EQ(children[2]->Number(kAtVirtuality), 1u);
  EXPECT_EQ(children[2]->At(kAtLocation).block, (std::vector<uint8_t>{0x23, 2}));
  EXPECT_FALSE(children[2]->Has(kAtName));
}

TEST_F(OgElfTypeHandlerTest, NestingFarDeeperThanTheCallStack) {
  // struct s20000 { struct s19999 inner; } ... struct s0 { int value; }.
  type_entry* type = named_structure("s", 2, {cached_integer_type(ik_int)});
  for (int i = 0; i < 20000; ++i) type = named_structure("s", 2, {type});
  handler.EntryFor(of(pointer(type)), nullptr);
  handler.FlushAll(&classes);
  EXPECT_EQ(Written().Count(kStructure), 20001u);
}

TEST_F(OgElfTypeHandlerTest, NestedClassesAreChildrenOfTheirEnclosingClassToAnyDepth) {
  // struct s { struct s { ... struct s { int value; } ... }; }, 20,000 levels below the outer.
  std::deque<il_scope> scopes;
  type_entry* innermost = named_structure("s", 2, {cached_integer_type(ik_int)});
  for (int i = 0; i < 20000; ++i) {
    il_scope& members = scopes.emplace_back();
    members.kind = sk_class;
    members.assoc = innermost;
    type_entry* inner = named_structure("s", 2, {cached_integer_type(ik_int)});
    inner->header.parent_scope = &members;
    innermost = inner;
  }
  const auto entry = handler.EntryFor(of(innermost), nullptr);
  handler.FlushAll(&classes);
  const DwarfInfoReader info = Written();
  EXPECT_EQ(info.Count(kStructure), 20001u);
  const DwarfDie* deepest = info.AtOffset(entry->value);
  ASSERT_NE(deepest, nullptr);
  EXPECT_EQ(deepest->depth, 20001);
}

TEST_F(OgElfTypeHandlerTest, ATypeNothingWroteStops) {
  handler.EntryFor(of(named_structure("lost", 2, {cached_integer_type(ik_int)})), nullptr);
  EXPECT_STOP(handler.FlushAll(nullptr), "OgElfTypeHandler: Missing type entry for struct lost");
}

}  // namespace
