// The optimizer's "Go" message table: registered with the console once, when the optimizer's
// entry object is made, so every tag is known before the command line is read.
#pragma once

#include "compiler_core/diag/MsgId.h"

inline constexpr MsgId kGoUnknownPragmaToken('G', 'o', 1);
inline constexpr MsgId kGoUnknownPragmaSyntax('G', 'o', 2);
inline constexpr MsgId kGoCannotRaiseLevel('G', 'o', 3);
inline constexpr MsgId kGoCouldNotInline('G', 'o', 4);
inline constexpr MsgId kGoLevelTooLowToInline('G', 'o', 5);
inline constexpr MsgId kGoModifiedTwice('G', 'o', 6);
inline constexpr MsgId kGoDestinationModifiedTwice('G', 'o', 7);
inline constexpr MsgId kGoReadAndModified('G', 'o', 8);
inline constexpr MsgId kGoReadAndModifiedUnnamed('G', 'o', 9);
inline constexpr MsgId kGoVolatileOrder('G', 'o', 10);
inline constexpr MsgId kGoDeprecatedSwitch('G', 'o', 11);
inline constexpr MsgId kGoLevelNotRecognized('G', 'o', 12);
inline constexpr MsgId kGoDeprecatedPragmaLevel('G', 'o', 13);
inline constexpr MsgId kGoUnrollTruncated('G', 'o', 14);
inline constexpr MsgId kGoCouldNotUnroll('G', 'o', 15);

void RegisterGoMessages();
