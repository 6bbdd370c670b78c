// The console's own message table "Ms": its identities and texts. The console's setup hook
// registers the table; output files and the diagnostic options report through it.
#pragma once

#include "compiler_core/diag/MsgId.h"

#include <cstdint>

inline constexpr uint16_t kMsPrefixKey = 'M' | 's' << 8;
inline constexpr uint16_t kMsMessageCount = 9;
// Indexed by message number; entry 0 is unused.
extern const char* const kMsMessageTexts[kMsMessageCount + 1];

inline constexpr MsgId kMsTagDoesNotExist('M', 's', 1);
inline constexpr MsgId kMsTagLevelFixed('M', 's', 2);
inline constexpr MsgId kMsCannotOpenForWriting('M', 's', 3);
inline constexpr MsgId kMsProblemWriting('M', 's', 4);
inline constexpr MsgId kMsProblemClosing('M', 's', 5);
inline constexpr MsgId kMsIllegalPath('M', 's', 6);
inline constexpr MsgId kMsCannotOpen('M', 's', 7);
inline constexpr MsgId kMsCannotOpenForWritingBecause('M', 's', 8);
inline constexpr MsgId kMsProblemWritingBecause('M', 's', 9);
