// A program of either compiler for the benchmarks: C files compiled by the peer (sdcc -mstm8
// --opt-code-size) or by ours (kvcstm8 -Ohs, small code model, linked with our start-up and
// small library), its image, symbols and HEX file; a run of its op() on our core that also
// counts the cycles of the calls op() makes; the library routines each side's program holds.
// Ours is built for speed: at size it loads and stores longs through library calls, while
// the peer's code around its library calls is the same at either of its goals.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TdStandaloneCore;
namespace stm8link { struct ObjectFile; }

enum class RtCompiler { kPeer, kOurs };

struct RtProgram {
  RtCompiler compiler = RtCompiler::kPeer;
  std::map<uint32_t, std::vector<uint8_t>> image;
  std::map<std::string, uint32_t> symbols;  // global ones, by their link names
  uint32_t codeEnd = 0;                     // the peer's: the end of its CODE area
  std::filesystem::path hex;
  // Our core with the image loaded, for the runs of op().
  std::shared_ptr<TdStandaloneCore> core;

  // The address of a C name's symbol (the peer's linker puts "_" before it); throws
  // std::runtime_error for a name the program has not.
  uint32_t Address(const std::string& cName) const;
  // Where op()'s code ends: the next symbol above it.
  uint32_t OpEnd() const;
};

// Compiles the C files `sources` (names in `folder`, the first one's stem naming the program)
// and links them; throws std::runtime_error when a compiler or the link fails.
RtProgram RtBuildProgram(RtCompiler compiler, const std::vector<std::string>& sources,
                         const std::filesystem::path& folder);
// The peer's library routines the program holds (all after main) with their sizes, each up
// to the next symbol or the end of the code.
std::map<std::string, uint32_t> RtPeerRoutines(const RtProgram& program);

struct RtOpCycles {
  uint64_t total = 0;  // op()'s first instruction to its return, both included
  uint64_t calls = 0;  // in the calls op() makes: each from its call to its return
};
// Runs op() once with the C variables given their bytes; answers its cycles.
RtOpCycles RtRunOp(const RtProgram& program, const std::map<std::string, std::vector<uint8_t>>& variables);
// The bytes of a C variable as the last run left them.
std::vector<uint8_t> RtReadVariable(const RtProgram& program, const std::string& cName, uint32_t bytes);
// Where main's call of op() returns to: found by running the program from reset to op().
uint32_t RtOpReturn(const RtProgram& program);

// A file's bytes, as the linker takes them; throws std::runtime_error when it cannot be read.
std::shared_ptr<const std::vector<uint8_t>> RtReadFile(const std::filesystem::path& path);
// Points the core at the reset entry (the INT at 0x8000), SP at the top of the RAM.
void RtStartAtReset(TdStandaloneCore& core);

// The members of the small library of the build.
std::vector<stm8link::ObjectFile> RtSmallLibraryMembers();
// The bytes of routines together.
uint32_t RtTotalBytes(const std::map<std::string, uint32_t>& sizes);
// Our routine and the library's routines it reaches, with their code bytes.
std::map<std::string, uint32_t> RtOurRoutines(const std::vector<stm8link::ObjectFile>& members,
                                              const std::string& routine);
