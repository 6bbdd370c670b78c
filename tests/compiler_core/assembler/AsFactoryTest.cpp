// The assembler interface: name quoting, the factory's choices and stops, the settings.
#include "compiler_core/assembler/AsBackendInterface.h"
#include "compiler_core/assembler/AsFactory.h"
#include "compiler_core/assembler/AoElf.h"
#include "compiler_core/assembler/AsSettings.h"
#include "compiler_core/output/elf/ElfRelocsUnshared.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"
#include "tests/support/ConsoleStop.h"

namespace {

// Reserves what the STM8 syntax would: registers and operator words.
class ReservingBackend : public AsBackendInterface {
public:
  // The spelling must match exactly: "x" is reserved here, "X" is not.
  bool IsReservedName(const std::string& name) const override {
    return name == "x" || name == "HIGH" || name == "r10";
  }
  void Prepare() override { ++prepared; }
  int prepared = 0;
};

class NoRelocations : public ElfRelocsUnshared {
public:
  // Finds no relocation at all. The factory tests need an object only so that the request's
  // pointer is not null.
  bool RelocationFor(int32_t, int32_t, int32_t, uint8_t&) const override { return false; }
  const char* Name(uint32_t) const override { return nullptr; }
};

std::string InternalStop(const std::string& place, const std::string& text) {
  return "Internal error: [" + place + "]: " + text + " Fatal error detected, aborting.";
}

class AsFactoryTest : public testing::Test {
protected:
  // The core is shared by the process and keeps its ELF or KOBIN mode for life, so it must go
  // before the next test asks for the other mode.
  ~AsFactoryTest() override { AcCore::Destroy(); }
  ReservingBackend backend;
  // Declared after the back end because members are initialised in order and the factory is built
  // from it.
  AsFactory factory{backend};
  FakeObjectOutput kobinOutput{false};
  FakeObjectOutput elfOutput{true};
  NoRelocations relocations;
};

TEST_F(AsFactoryTest, QuoteNameLeavesPlainNamesAndQuotesTheRest) {
  AsInterfaceConcrete assembler(kobinOutput, backend, nullptr);
  // An empty optional means the name may stand as it is. Quotes are needed for an empty name, a
  // leading digit, a character such as "." or a non-ASCII byte, and a reserved word. Inside the
  // quotes a backslash goes before each backquote and backslash, so a`b becomes `a\`b`.
  struct Case {
    const char* name;
    std::optional<std::string> quoted;
  } cases[] = {
      {"main", std::nullopt},   {"?b0_x", std::nullopt}, {"_9", std::nullopt},       {"a`b", "`a\\`b`"},
      {"a\\b", "`a\\\\b`"},     {"", "``"},              {"x", "`x`"},               {"HIGH", "`HIGH`"},
      {"r10", "`r10`"},         {"a.b", "`a.b`"},        {"\xC3\xA9t\xC3\xA9", "`\xC3\xA9t\xC3\xA9`"},
      {"9a", "`9a`"},           {"a9", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(assembler.QuoteName(c.name), c.quoted) << c.name;
    if (c.quoted) {
      // Unquoting must give back the exact name, escapes included.
      EXPECT_EQ(UnquoteAsmName(*c.quoted), c.name);
    }
  }
  EXPECT_TRUE(assembler.IsReservedName("r10"));
  // A null name is accepted and counts as not reserved.
  EXPECT_FALSE(assembler.IsReservedName(nullptr));
}

TEST_F(AsFactoryTest, TheFirstElfWriterKeepsItsCodeColumnWidth) {
  AsInterfaceRequest request;
  request.elf = true;
  request.relocations = &relocations;
  request.elfCodeColumnWidth = 17;
  request.elfCodeText = true;
  factory.CreateInterface(elfOutput, request);
  // The second request asks for 30, but the output made by the first stays current and keeps 17.
  // The back end is still prepared for both calls.
  request.elfCodeColumnWidth = 30;
  factory.CreateInterface(elfOutput, request);
  ASSERT_NE(AoCurrentOutput(), nullptr);
  EXPECT_EQ(AoCurrentOutput()->CodeColumnWidth(), 17);
  EXPECT_TRUE(AoCurrentOutput()->CodeTextFlag());
  EXPECT_EQ(backend.prepared, 2);
  EXPECT_TRUE(AcCore::Instance().ElfMode());
  EXPECT_STREQ(AcCore::Instance().SectionWordCapital(), "Section");
}

TEST_F(AsFactoryTest, KobinInterfacesMakeACoreWithTheByteOrder) {
  AsInterfaceRequest request;
  request.littleEndian = true;
  auto assembler = factory.CreateInterface(kobinOutput, request);
  AcCore& core = AcCore::Instance();
  EXPECT_FALSE(core.ElfMode());
  EXPECT_FALSE(core.Standalone());
  EXPECT_TRUE(core.Settings().littleEndian);
  EXPECT_STREQ(core.SectionWord(), "segment");
  EXPECT_EQ(AoCurrentOutput()->CodeColumnWidth(), 0);
  // Asking a KOBIN core for ELF mode stops; the mode cannot be switched while the core lives.
  EXPECT_EQ(StopReport([&] { core.CheckElfMode(true); }),
            InternalStop("AcCore::CheckElfMode", "expected ELF/KOBIN setting to remain the same"));
}

TEST_F(AsFactoryTest, Stops) {
  AsInterfaceRequest request;
  // The relocations pointer is left unset, which ELF requests may not do.
  request.elf = true;
  EXPECT_EQ(StopReport([&] { factory.CreateInterface(elfOutput, request); }),
            InternalStop("AsFactory::CreateInterface", "expected pointer to ELF relocations object to be non-zero"));

  // Makes sure a hook is installed, so the call below is a second one whichever tests ran before.
  SharedAssemblerHook();
  EXPECT_EQ(StopReport([&] { SetAssemblerHook(std::make_shared<AsBackendHook>()); }),
            InternalStop("SetAssemblerHook", "expected assembler backend hook not to have been set"));

  AsSettingsConcrete settings;
  // Version 3 is the lower edge: it is stored, while 2 stops.
  settings.SetKobinVersion(3);
  EXPECT_EQ(settings.kobinVersion, 3);
  EXPECT_EQ(StopReport([&] { settings.SetKobinVersion(2); }),
            InternalStop("AsSettingsConcrete::SetKobinVersion", "KOBIN must be version 10 or higher"));
}

TEST(AsSettings, DefaultsAndTheAccessor) {
  AsSettingsConcrete settings;
  EXPECT_EQ(settings.radix, 10);
  EXPECT_TRUE(settings.caseSensitive);
  EXPECT_EQ(settings.macroQuoteOpen, '<');
  EXPECT_EQ(settings.macroQuoteClose, '>');
  // The stores go through the base reference and are read back from the concrete object.
  AsSetupAccessor& accessor = settings;
  accessor.StoreValue(4, 9);
  accessor.SetContext(77);
  accessor.SetOmitLimitNames(true);
  // Copied after the stores, so the copy must carry the value map and the flag.
  AsSettingsConcrete copy = settings;
  EXPECT_EQ(copy.valueMap.at(4), 9u);
  EXPECT_TRUE(copy.omitLimitNames);
  // The context is read from a free function, not from the settings object it was set on.
  EXPECT_EQ(AsPublishedContext(), 77u);
}

}  // namespace
