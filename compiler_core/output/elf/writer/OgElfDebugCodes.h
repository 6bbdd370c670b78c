// The DWARF tags, attributes and operations of the module writer's function and variable
// entries, shared by the files that write them.
#pragma once

#include <cstdint>

namespace dw {

inline constexpr uint32_t kTagParameter = 0x05, kTagLexicalBlock = 0x0b, kTagMember = 0x0d,
                          kTagInlinedSubroutine = 0x1d, kTagSubprogram = 0x2e, kTagVariable = 0x34;
inline constexpr uint32_t kAtLocation = 0x02, kAtName = 0x03, kAtInline = 0x20, kAtAbstractOrigin = 0x31,
                          kAtArtificial = 0x34, kAtDeclaration = 0x3c, kAtExternal = 0x3f, kAtSpecification = 0x47,
                          kAtType = 0x49, kAtVirtuality = 0x4c, kAtExplicit = 0x63;
// The DW_AT_inline values of an abstract instance: DW_INL_declared_not_inlined for a function
// with an expanded face, DW_INL_not_inlined for any other.
inline constexpr uint8_t kInlineDeclaredNotInlined = 2, kInlineNotInlined = 0;
// The vendor's mark of an object that lives as long as the program.
inline constexpr uint32_t kAtStaticStorage = 0x2768;
inline constexpr uint8_t kOpAddr = 0x03;
// The form of a block length of 16 bits: DWARF 3 location lists hold each expression's length
// in two bytes.
inline constexpr uint32_t kBlock2 = 3;

}  // namespace dw
