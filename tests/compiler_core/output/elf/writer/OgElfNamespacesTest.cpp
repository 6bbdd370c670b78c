// Namespaces in the debug units: their order, and the entries a unit ends and opens when its
// current namespace changes, read back from the written unit.
#include "compiler_core/output/elf/writer/OgElfNamespaces.h"

#include "tests/compiler_core/output/dwarf/DwarfInfoReader.h"
#include "tests/compiler_core/output/elf/writer/TestNamespaces.h"

#include <gtest/gtest.h>

namespace {

using Unit = ElfDebugInfoWriter::CompilationUnit;

constexpr uint32_t kNamespace = 0x39, kVariable = 0x34;

class OgElfNamespacesTest : public testing::Test {
protected:
  OgElfNamespacesTest() {
    holder.line = object.AddSection(".debug_line", ElfObject::kShtProgbits, false, 0, 0);
    Unit::Description description;
    description.name = "m.cpp";
    description.lineHolder = &holder;
    unit = std::make_unique<Unit>(writer, services, description);
  }

  PaNamespace Declare(const char* name, PaNamespace in = {}) { return namespaces.Declare(name, in); }
  void Variable(const char* name) {
    ElfDebugInfoWriter::Entry entry(unit->NewEntryReference(), kVariable, false);
    entry.AddString(0x03, name);
    unit->Insert(entry);
  }

  TestNamespaces namespaces;
  ElfObject object{"m.o", "", "", false, 0, 186, 1};
  TestServices services{object};
  TestLineHolder holder;
  ElfDebugInfoWriter writer{object, 9, 0x7E, 0};
  std::unique_ptr<Unit> unit;
};

TEST_F(OgElfNamespacesTest, OrderByNameInnermostFirstThenByEnclosingNamespaces) {
  const PaNamespace a = Declare("a"), b = Declare("b"), ab = Declare("b", a), aAgain = Declare("a");
  const PaNamespace unnamed = Declare(nullptr), aUnnamed = Declare(nullptr, a);
  const OgElfNamespaceLess less;
  struct Case {
    PaNamespace first, second;
    bool before;
  };
  const Case cases[] = {
      {{}, a, true},         {a, {}, false},        {a, b, true},           {b, ab, true},
      {ab, b, false},        {ab, a, false},        {a, aAgain, false},     {aAgain, a, false},
      {unnamed, a, true},    {unnamed, aUnnamed, true}, {aUnnamed, unnamed, false}, {{}, {}, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(less(cases[i].first, cases[i].second), cases[i].before);
  }
}

TEST_F(OgElfNamespacesTest, ASwitchEndsAndOpensOnlyWhatDiffers) {
  const PaNamespace a = Declare("a"), ab = Declare("b", a), ac = Declare("c", a), hidden = Declare(nullptr);
  OgElfSwitchNamespace(*unit, {}, ab);  // opens a and b
  Variable("x");
  OgElfSwitchNamespace(*unit, ab, ab);
  OgElfSwitchNamespace(*unit, ab, ac);  // ends b, opens c
  Variable("y");
  OgElfSwitchNamespace(*unit, ac, {});  // ends c and a
  OgElfSwitchNamespace(*unit, {}, hidden);
  OgElfSwitchNamespace(*unit, hidden, {});
  Variable("z");
  unit->Finish(KbLabel(), 0);
  writer.Finish();

  const DwarfInfoReader info = DwarfInfoReader::OfUnit(WrittenObject(object), unit->TopEntry()->unit->info);
  const std::vector<const DwarfDie*> top = info.Children(info.Dies().front());
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0]->Name(), "a");
  EXPECT_EQ(top[1]->tag, kNamespace);
  EXPECT_FALSE(top[1]->Has(0x03));  // the unnamed namespace
  EXPECT_EQ(top[2]->Name(), "z");
  const std::vector<const DwarfDie*> inA = info.Children(*top[0]);
  ASSERT_EQ(inA.size(), 2u);
  EXPECT_EQ(inA[0]->Name(), "b");
  EXPECT_EQ(inA[1]->Name(), "c");
  EXPECT_EQ(info.Children(*inA[0]).at(0)->Name(), "x");
  EXPECT_EQ(info.Children(*inA[1]).at(0)->Name(), "y");
  EXPECT_EQ(info.Count(kNamespace), 4u);
}

}  // namespace
