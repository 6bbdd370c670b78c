// Interrupt descriptions read into sources, every error text of the parser, and the STM8
// acceptance rules: the CPU level in CC against the enable bit and the software priority.
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdStandaloneCore.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kEnable = 0x5343, kPending = 0x5344, kSpr = 0x7F75;

class TdInterruptFactoryTest : public ::testing::Test {
protected:
  TdInterruptFactoryTest() {
    services.AddRegister("TIM4_IER_UIE", {{0, kEnable}, 8, 0x01});
    services.AddRegister("TIM4_SR_UIF", {{0, kPending}, 8, 0x01});
    services.AddRegister("ITC_SPR6_VECT23SPR", {{0, kSpr}, 8, 0xC0});
    services.AddRegister("NO_BITS", {{0, 0x5345}, 8, 0x00});
    services.AddInterruptDefinition("TIM4_OVR 8064 2 TIM4_IER_UIE TIM4_SR_UIF ITC_SPR6_VECT23SPR");
    services.AddInterruptDefinition("TLI 8000 1023 TIM4_IER_UIE TIM4_SR_UIF ITC_SPR6_VECT23SPR");
  }
  std::string Parse(const std::string& text, TdInterruptDefinition& definition) {
    return factory.ParseDefinition(text, definition);
  }
  uint8_t Peek(uint32_t address) {
    uint8_t value = 0;
    core.State().Memory().Read(address, 1, &value, false);
    return value;
  }
  void Poke(uint32_t address, uint8_t value) { core.Load(address, std::vector<uint8_t>{value}); }

  TdStandaloneCore core;
  TdStandaloneServices& services = core.Services();
  TdBasicInterruptFactory factory{services};
};

TEST_F(TdInterruptFactoryTest, FullDescriptionParses) {
  TdInterruptDefinition d;
  EXPECT_EQ("", Parse("TIM4_OVR 8034 1 TIM4_IER_UIE TIM4_SR_UIF ITC_SPR6_VECT23SPR", d));
  EXPECT_EQ("TIM4_OVR", d.name);
  EXPECT_EQ(0x8034u, d.vector);
  EXPECT_EQ(2u, d.priority);
  EXPECT_EQ("ITC_SPR6_VECT23SPR", d.priorityRegister);
  EXPECT_EQ("", factory.CheckDefinition("TRAP 8004 -"));
}

TEST_F(TdInterruptFactoryTest, ErrorTexts) {
  const std::string P = "Syntax error in interrupt description ";
  const std::string regs = " TIM4_IER_UIE TIM4_SR_UIF ITC_SPR6_VECT23SPR";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"X zz 1", P + "when extracting the vector number:\n\nX zz 1"},
      // The vector reads as far as it is hexadecimal; the rest is the priority.
      {"X 80zz 1", P + "when extracting the priority:\n\nX 80zz 1"},
      {"X 8008 high" + regs, P + "when extracting the priority:\n\nX 8008 high" + regs},
      {"X 8008 - more", P + ":\n\nX 8008 - more\n\nPriority should be the last item for this description"},
      {"X 8008 - ", P + ":\n\nX 8008 - \n\nPriority should be the last item for this description"},
      {"X 8008 1" + regs + " EXTRA",
       P + ":\n\nX 8008 1" + regs + " EXTRA\n\nThe priority register should be the last item for this description"},
      {"X 8008 1 TIM4_IER_UIE TIM4_SR_UIF ITC_SPR9",
       "Illegal register  ITC_SPR9  in interrupt description:\n\nX 8008 1 TIM4_IER_UIE TIM4_SR_UIF ITC_SPR9"},
      {"X 8008 1 TIM4_IER_UIE", "Illegal register    in interrupt description:\n\nX 8008 1 TIM4_IER_UIE"},
      {"NOSUCH", "NOSUCH is not a valid interrupt name.\n\nCould not find a matching entry in the device description file"},
      {"X 8008 1024" + regs, "Syntax error in interrupt description, max simulator priority is 2\n\nX 8008 1024" + regs},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.error, factory.CheckDefinition(c.text)) << c.text;
  // The replaced description is the one an illegal register names.
  services.AddInterruptDefinition("BAD 8010 1 TIM4_IER_UIE NOPE ITC_SPR6_VECT23SPR");
  EXPECT_EQ("Illegal register  NOPE  in interrupt description:\n\nBAD 8010 1 TIM4_IER_UIE NOPE ITC_SPR6_VECT23SPR",
            factory.CheckDefinition("BAD"));

  TdStandaloneCore bare;
  TdBasicInterruptFactory noDevice(bare.Services());
  EXPECT_EQ("No device description file selected. Interrupt simulation is unavailable.",
            noDevice.CheckDefinition("TIM4_OVR"));
}

TEST_F(TdInterruptFactoryTest, LoneNameTakesTheDeviceDescriptionAndKeepsItsText) {
  std::unique_ptr<TduInterrupt> source = factory.Create("  TIM4_OVR");
  auto* mask = dynamic_cast<TdMaskInterrupt*>(source.get());
  ASSERT_NE(nullptr, mask);
  EXPECT_EQ("TIM4_OVR", source->GetDefinition());
  EXPECT_EQ(0x8064u, source->GetVector());
  EXPECT_EQ(3u, source->GetPriority());
  EXPECT_EQ("TIM4_SR_UIF", mask->GetPendingRegister());
  EXPECT_TRUE(services.Warnings().empty());
}

TEST_F(TdInterruptFactoryTest, PriorityCodesChooseTheKind) {
  EXPECT_NE(nullptr, dynamic_cast<TdNmiInterrupt*>(factory.Create("TLI").get()));
  EXPECT_NE(nullptr, dynamic_cast<TdMaskInterrupt*>(factory.Create("TRAP 8004 -").get()));
  // A broken description is built all the same, with a warning.
  std::unique_ptr<TduInterrupt> broken = factory.Create("X 8008 1 A B C");
  EXPECT_NE(nullptr, dynamic_cast<TdMaskInterrupt*>(broken.get()));
  ASSERT_EQ(1u, services.Warnings().size());
  EXPECT_EQ("Illegal register  A  in interrupt description:\n\nX 8008 1 A B C", services.Warnings()[0]);
}

TEST_F(TdInterruptFactoryTest, SourcesTakeConsecutiveSerials) {
  const uint32_t next = TduInterrupt::PeekNextSerial();
  EXPECT_GE(next, 4096u);
  auto first = factory.Create("TIM4_OVR");
  auto second = factory.Create("TLI");
  EXPECT_EQ(next, first->GetSerial());
  EXPECT_EQ(next + 1, second->GetSerial());
}

TEST_F(TdInterruptFactoryTest, RequestsSetAndClearOnlyThePendingBits) {
  auto source = factory.Create("TIM4_OVR");
  source->SetReadWrite(&core.ReadWrite());
  Poke(kPending, 0x80);
  EXPECT_FALSE(source->IsRequested(0));
  source->SetRequest(0, true);
  EXPECT_EQ(0x81, Peek(kPending));
  EXPECT_TRUE(source->IsRequested(0));
  source->SetRequest(0, false);
  EXPECT_EQ(0x80, Peek(kPending));
}

// CC against the software priority in ITC_SPR bits 7:6 (raw field values 0..3).
TEST_F(TdInterruptFactoryTest, AcceptanceFollowsTheInterruptLevels) {
  struct Case {
    uint8_t cc;
    bool accepted[4];  // by raw field 0 (level 2), 1 (level 1), 2 (counts as 3), 3
  };
  const Case cases[] = {
      {0x20, {true, true, true, true}},      // level 0: every priority
      {0x08, {true, false, true, true}},     // level 1: priorities 2 and 3
      {0x00, {false, false, true, true}},    // level 2: only 3
      {0x28, {false, false, false, false}},  // level 3: none
  };
  for (const Case& c : cases)
    for (uint8_t field = 0; field < 4; ++field) {
      auto source = factory.Create("TIM4_OVR");
      source->SetReadWrite(&core.ReadWrite());
      core.State().SetRegister(TdRegSP, 0x17FF, 16);
      core.State().SetRegister(TdRegCC, c.cc, 8);
      core.Load(0x8064, std::vector<uint8_t>{0x82, 0x00, 0x91, 0x00});
      core.State().SetPc(0x8100);
      Poke(kEnable, 0x01);
      Poke(kSpr, uint8_t(field << 6));
      uint64_t time = 100;
      const bool accepted = source->Accept(time);
      EXPECT_EQ(c.accepted[field], accepted) << "cc " << int(c.cc) << " field " << int(field);
      EXPECT_EQ(accepted ? 109u : 100u, time);
      EXPECT_EQ(accepted ? 0x9100u : 0x8100u, core.State().GetPcValue());
    }
}

TEST_F(TdInterruptFactoryTest, AcceptedLevelLandsInCc) {
  auto source = factory.Create("TIM4_OVR");
  source->SetReadWrite(&core.ReadWrite());
  core.State().SetRegister(TdRegSP, 0x17FF, 16);
  core.State().SetRegister(TdRegCC, 0x20, 8);
  Poke(kEnable, 0x01);
  Poke(kSpr, 0x40);  // software priority 1
  uint64_t time = 0;
  ASSERT_TRUE(source->Accept(time));
  EXPECT_EQ(TdCc::I0, core.State().CC() & (TdCc::I0 | TdCc::I1));
  EXPECT_EQ(0x17FF - 9, core.State().SP());
  EXPECT_EQ(0x20, Peek(0x17FF - 8));  // the CC pushed
}

TEST_F(TdInterruptFactoryTest, RefusalsWithoutEnableOrPriorityBits) {
  core.State().SetRegister(TdRegCC, 0x20, 8);
  auto source = factory.Create("TIM4_OVR");
  source->SetReadWrite(&core.ReadWrite());
  Poke(kEnable, 0x00);
  uint64_t time = 0;
  EXPECT_FALSE(source->Accept(time));
  // A priority field without bits is refused, not shifted for ever.
  auto noBits = factory.Create("X 8008 1 TIM4_IER_UIE TIM4_SR_UIF NO_BITS");
  noBits->SetReadWrite(&core.ReadWrite());
  Poke(kEnable, 0x01);
  EXPECT_FALSE(noBits->Accept(time));
  EXPECT_EQ(0u, time);
}

TEST_F(TdInterruptFactoryTest, NmiIsTakenWithInterruptsOff) {
  auto nmi = factory.Create("TLI");
  nmi->SetReadWrite(&core.ReadWrite());
  core.State().SetRegister(TdRegSP, 0x17FF, 16);
  core.State().SetRegister(TdRegCC, 0x28, 8);
  EXPECT_TRUE(nmi->IsRequested(0));
  EXPECT_TRUE(nmi->RearmOnEntry(true));
  uint64_t time = 0;
  EXPECT_TRUE(nmi->Accept(time));
  EXPECT_EQ(0x28, core.State().CC() & 0x28);
}

TEST(TduInterruptTypeTest, NameIsTheFirstWordAndTheTextStays) {
  TduInterruptType type("  TIM4_OVR   8064  2");
  EXPECT_EQ("TIM4_OVR", type.GetName());
  EXPECT_EQ("  TIM4_OVR   8064  2", type.GetText());
  TduInterruptList list;
  list.Add(type);
  EXPECT_EQ(-1, list.SetParameters(1, "x"));
  EXPECT_EQ("  TIM4_OVR   8064  2", list.GetText(0));
  EXPECT_EQ(0, list.SetParameters(0, "8068 3"));
  EXPECT_EQ("TIM4_OVR 8068 3", list.GetText(0));
  EXPECT_EQ("", list.GetText(5));
  EXPECT_EQ("", list.GetName(5));
}

}  // namespace
