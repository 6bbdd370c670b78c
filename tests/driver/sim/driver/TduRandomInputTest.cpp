// Outside input read at random: interrupt descriptions and data coverage session files
// made of their own words in every order. Each must come back with an answer (a known
// error text, or 0/-1) and never crash or hang.
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "driver/sim/driver/TduDataCoverage.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// Joins up to eight words. Separators are left to chance, so neighbouring words may run together
// or have several blanks, tabs or line ends between them, and a count of 0 gives an empty text.
std::string RandomText(std::mt19937& random, const std::vector<std::string>& words) {
  std::string text;
  const int count = int(random() % 9);
  for (int i = 0; i < count; ++i) {
    if (random() % 3 == 0)
      text += std::string(1 + random() % 2, " \t\n\r"[random() % 4]);
    text += words[random() % words.size()];
    if (random() % 2)
      text += ' ';
  }
  return text;
}

TEST(TduRandomInputTest, InterruptDescriptions) {
  TdStandaloneCore core;
  core.Services().AddRegister("EN", {{0, 0x5000}, 8, 0x01});
  core.Services().AddRegister("PEND", {{0, 0x5001}, 8, 0x80});
  core.Services().AddRegister("SPR", {{0, 0x7F70}, 8, 0x0C});
  core.Services().AddInterruptDefinition("KNOWN 8008 3 EN PEND SPR");
  TdBasicInterruptFactory factory(core.Services());
  // Valid words are mixed with near misses: 80zz begins as a number, 1023 and 1024 are neighbours,
  // and the twenty nines are too large for 64 bits.
  const std::vector<std::string> words = {"KNOWN", "X", "8008", "80zz", "-", "0", "1", "1023", "1024",
                                          "99999999999999999999", "EN", "PEND", "SPR", "NOPE", "-5", "", "\xff"};
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomText(random, words);
    const std::string error = factory.CheckDefinition(text);
    const bool known = error.empty() || error.rfind("Syntax error in interrupt description", 0) == 0 ||
                       error.rfind("Illegal register  ", 0) == 0 ||
                       error.find(" is not a valid interrupt name.") != std::string::npos;
    ASSERT_TRUE(known) << "[" << text << "] -> " << error;
    // Created even when the check has just rejected the text: the factory must still return an
    // object, and the calls below must cope with whatever parts of the definition it lacks.
    std::unique_ptr<TduInterrupt> source = factory.Create(text);
    ASSERT_NE(nullptr, source);
    source->SetReadWrite(&core.ReadWrite());
    uint64_t time = 0;
    source->IsRequested(time);
    source->Accept(time);
  }
}

TEST(TduRandomInputTest, CoverageSessions) {
  FakeDriver driver;
  // The run of seventeen f digits is one hex digit more than 64 bits can hold.
  const std::vector<std::string> words = {"readZone", "readEnd", "writeZone", "writeEnd", "0", "1", "10", "ff",
                                          "fffffffffffffffff", "-1", "0x10", "zz", "4294967296"};
  std::mt19937 random(12);
  for (int i = 0; i < 20000; ++i) {
    // A new object for each text, so that ranges kept from one session cannot affect the next.
    TduDataCoverage coverage(driver);
    coverage.Enable();
    std::istringstream in(RandomText(random, words));
    const int result = coverage.ReadSession(in);
    // A rejected session is as good an answer as an accepted one; the result is not compared with
    // the text.
    ASSERT_TRUE(result == 0 || result == -1);
    std::ostringstream out;
    coverage.WriteSession(out);  // whatever was kept is still a set of ranges
  }
}

}  // namespace
