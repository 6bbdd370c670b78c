// The setup sequence's message table "Su": command-line and command-file failures.
#pragma once

#include "compiler_core/diag/MsgId.h"

#include <cstdint>

inline constexpr uint16_t kSuPrefixKey = 'S' | 'u' << 8;
inline constexpr uint16_t kSuMessageCount = 15;
// Indexed by message number; entry 0 is unused.
extern const char* const kSuMessageTexts[kSuMessageCount + 1];

inline constexpr MsgId kSuNoSourceFile('S', 'u', 1);
inline constexpr MsgId kSuUnexpectedArguments('S', 'u', 2);
inline constexpr MsgId kSuInOption('S', 'u', 3);
inline constexpr MsgId kSuParseError('S', 'u', 4);
inline constexpr MsgId kSuContinuation('S', 'u', 5);
inline constexpr MsgId kSuParameterBeginsWithMinus('S', 'u', 6);
inline constexpr MsgId kSuCannotOpenCommandFile('S', 'u', 7);
inline constexpr MsgId kSuCommandFileRecursion('S', 'u', 8);
inline constexpr MsgId kSuMissingClosingQuote('S', 'u', 9);
inline constexpr MsgId kSuCommentUnclosed('S', 'u', 10);
inline constexpr MsgId kSuMoreThanOneSource('S', 'u', 11);
inline constexpr MsgId kSuCommandFileNesting('S', 'u', 13);
inline constexpr MsgId kSuCommandFileTooLarge('S', 'u', 14);
inline constexpr MsgId kSuOutputIsInput('S', 'u', 15);
