// The driver's constant name tables and fixed strings: STM8 mnemonics by code,
// interrupt log states, power units, the call-stack separator, the disassembly
// navigation variables, and the driver kind named in download messages. Read by
// index only; the reader keeps the index in range.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// 104 entries: the mnemonics in alphabetical order, code 103 "???" for an
// instruction that no decode row matches.
extern const std::array<std::string_view, 104> kMnemonicNames;
constexpr std::size_t kUnknownMnemonic = 103;

// By the low three bits of a record's flag byte; 7 has no text. The English
// form written to saved logs.
extern const std::array<std::string_view, 8> kInterruptLogStateNames;

// By unit number: currents 0 to 2, voltages 3 to 5, powers 6 to 8.
extern const std::array<std::wstring_view, 9> kPowerUnitNames;

// A call-stack entry of this name is a boundary, not a function.
constexpr std::string_view kCallStackSeparator = ":";

// The argument variables that show a code location in the disassembly window
// ("$DISASM_NAVIGATE_1_<zone>_<hex address>$", or _0_ without the flag), and the
// one that removes that display.
constexpr std::string_view kDisasmNavigatePrefix0 = "$DISASM_NAVIGATE_0_";
constexpr std::string_view kDisasmNavigatePrefix1 = "$DISASM_NAVIGATE_1_";
constexpr std::string_view kDisasmNavigateUnshow = "$DISASM_NAVIGATE_UNSHOW$";

// "Driver" until the driver knows its type: 1 "Simulator", 2 "ST-LINK", 3
// "STice"; any other type leaves the name as it is.
void SetDriverKindFromType(int driverType);
std::string GetDriverKindName();
