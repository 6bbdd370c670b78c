// A small backtracking regular-expression engine whose syntax is chosen at run time by a set
// of syntax bits. The macro processor splits macro and repeat arguments with it: it compiles
// one pattern and matches it at the start of the remaining text, reading the registers to
// learn which alternative matched and where it ended. Matching is anchored at the given
// position and depth-first: of several alternatives the first that leads to a match wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Syntax bits; the process-wide syntax is their sum.
enum AcRegexSyntax : int32_t {
  kRegexPlainParens = 1,       // "(" and ")" group without a backslash
  kRegexPlainBar = 2,          // "|" alternates without a backslash
  kRegexQuotedPlusQuery = 4,   // "+" and "?" are operators only after a backslash
  kRegexTightBar = 8,          // alternation binds tighter than the anchors "^" and "$"
  kRegexNewlineBar = 16,       // a newline in the pattern alternates
  kRegexContextFree = 32,      // a repetition with nothing to repeat is an error
  kRegexCEscapes = 64,         // control-character and hexadecimal escapes, two-digit registers
  kRegexNoWordOperators = 128  // the word and text-boundary operators are ordinary characters
};

// A compiled pattern; owned by its user and filled by AcRegexCompile.
struct AcRegexPattern {
  struct Instruction;
  AcRegexPattern();
  ~AcRegexPattern();
  AcRegexPattern(AcRegexPattern&&) noexcept;
  AcRegexPattern& operator=(AcRegexPattern&&) noexcept;

  std::vector<Instruction> program;
  int32_t loops = 0;
  bool compiled = false;
};

// Pair 0 is the whole match, pairs 1 to 9 the groups by their opening parentheses; a group
// that took no part in the match starts at -1.
struct AcRegexRegisters {
  int32_t start[10];
  int32_t end[10];
};

// Sets the syntax for the patterns compiled afterwards; answers the previous bits.
int32_t AcRegexSetSyntax(int32_t bits);
// Null on success, else the reason the pattern was refused.
const char* AcRegexCompile(const char* pattern, size_t length, AcRegexPattern& buffer);
// Characters matched at the position (0 or more), -1 without a match, -2 when the
// backtracking stack ran out. Fills the registers when given.
int32_t AcRegexMatch(const AcRegexPattern& buffer, const char* text, size_t length, size_t position,
                     AcRegexRegisters* registers);

// Backtracking entries the matcher starts with, and the most it grows to.
constexpr size_t kAcRegexInitialStack = 128;
constexpr size_t kAcRegexMaxStack = 4100;
