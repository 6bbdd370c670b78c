// Malformed names must fail cleanly: random and mutated names, deep nesting, and names whose
// substitutions would expand into an enormous text. Under AddressSanitizer these also check
// that nothing is read beyond the name.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "compiler_core/util/demangle/Demangle.h"

namespace {

// Checks the contract on one name; the name lives in an exact-size heap block.
void Exercise(const std::string& name) {
  char* exact = static_cast<char*>(std::malloc(name.size() + 1));
  std::memcpy(exact, name.c_str(), name.size() + 1);

  int status = 99;
  char* text = Demangle(exact, nullptr, nullptr, &status);
  ASSERT_TRUE(status == DemangleSuccess || status == DemangleInvalidName) << name;
  ASSERT_EQ(text != nullptr, status == DemangleSuccess) << name;
  if (text) {
    const std::size_t needed = std::strlen(text) + 1;
    char tiny[2];
    const DemangleOnceResult over = DemangleOnce(exact, tiny, sizeof tiny);
    ASSERT_EQ(over.needed, needed) << name;
    ASSERT_EQ(over.overflow, needed > sizeof tiny) << name;
    EXPECT_EQ(DemangleToString(name), text);
    std::free(text);
  } else {
    EXPECT_EQ(DemangleToString(name), name);
  }
  std::free(exact);
}

const char* const kSeeds[] = {
    "_ZN3FooC2Ev", "_Z1fIiEvT_", "_ZNSt6vectorIiSaIiEE9push_backERKi", "_Z1fPFPFviEvE",
    "_ZZ1fvENKUliE0_clEi", "_Z1fIiEvDTcvT__fp_fp_EE", "_ZN1AcvT_IiEIcEEv", "_ZTch0_h8_N3Foo1fEv",
    "_Z1fILCf3f800000_40000000EEvv", "_Z1fIiEvDTv29builtin01fp_TOT_E", "_ZGVZ3foovE1x_0",
    "_Z1fM3FooKFviE", "_Z1fI1AIiEcEvS0_T_", "_ZB3foo3barv", "_Z1fIiEvDTsrNT_1yE1xE",
};

TEST(DemangleRobustness, RandomAndMutatedNamesFailCleanly) {
  std::mt19937 random(20240607);
  const std::string alphabet = "_ZNESTIJXLDCKVrPROFAMUZ0123456789abcdefgilmnopstuvxyzQBGht";
  for (int i = 0; i < 20000; ++i) {
    std::string name = i % 2 ? "_Z" : "";
    const int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) name += alphabet[random() % alphabet.size()];
    Exercise(name);
  }
  for (const char* seed : kSeeds) {
    const std::string original = seed;
    for (int i = 0; i < 1500; ++i) {
      std::string name = original;
      const int edits = 1 + static_cast<int>(random() % 3);
      for (int e = 0; e < edits; ++e) {
        const std::size_t at = random() % (name.size() + 1);
        switch (random() % 3) {
          case 0: name.insert(at, 1, alphabet[random() % alphabet.size()]); break;
          case 1: if (at < name.size()) name.erase(at, 1); break;
          default: if (at < name.size()) name[at] = alphabet[random() % alphabet.size()]; break;
        }
      }
      Exercise(name);
      Exercise(name.substr(0, random() % (name.size() + 1)));  // every truncation point
    }
  }
}

TEST(DemangleRobustness, DeepNestingFailsWithoutExhaustingTheStack) {
  for (const char* unit : {"P", "N1a", "I", "F", "A_", "Xpl", "Z", "L_Z", "DTcl"}) {
    std::string name = "_Z1f";
    for (int i = 0; i < 100000; ++i) name += unit;
    name += "i";
    EXPECT_EQ(DemangleToString(name), name) << unit;
  }
}

// "S" seq-id "_" naming substitution entry index + 1 (seq-ids are base 36).
std::string SubstitutionRef(int index) {
  std::string digits;
  do {
    const int d = index % 36;
    digits.insert(digits.begin(), static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10));
    index /= 36;
  } while (index);
  return "S" + digits + "_";
}

// Each step is a template of the previous step twice, so the text doubles with every step
// while the name grows by a few characters.
TEST(DemangleRobustness, ExponentialSubstitutionsStopQuickly) {
  std::string name = "_Z1f1AIiiE";  // entries: A, A<int, int>
  for (int step = 0; step < 60; ++step) {
    const std::string previous = SubstitutionRef(step);
    name += "S_I" + previous + previous + "E";
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(DemangleToString(name), name);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

  // Ten steps stay printable: 2^10 copies of A<int, int>.
  std::string shorter = "_Z1f1AIiiE";
  for (int step = 0; step < 10; ++step) shorter += "S_I" + SubstitutionRef(step) + SubstitutionRef(step) + "E";
  EXPECT_NE(DemangleToString(shorter), shorter);
}

}  // namespace
