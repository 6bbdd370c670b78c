// A program of the peer compiler for the benchmarks: a C file compiled by sdcc -mstm8
// --opt-code-size in a folder, its image and symbols from the HEX and map files, its
// library routines' sizes, and a run of its op() on our core; and the sizes of our routines
// in a library's members.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TdStandaloneCore;
namespace stm8link { struct ObjectFile; }

struct RtPeerProgram {
  std::map<uint32_t, std::vector<uint8_t>> image;
  std::map<std::string, uint32_t> symbols;
  uint32_t codeEnd = 0;
  // Our core with the image loaded, for the runs of op().
  std::shared_ptr<TdStandaloneCore> core;
};

// Compiles `source` (a file name in `folder`); throws std::runtime_error when sdcc fails.
RtPeerProgram RtCompilePeer(const std::string& source, const std::filesystem::path& folder);
// The library routines the program holds (all after main) with their sizes, each up to the
// next symbol or the end of the code.
std::map<std::string, uint32_t> RtPeerRoutines(const RtPeerProgram& program);
// Runs op() once with the variables given their bytes; answers its cycles.
uint64_t RtRunPeer(const RtPeerProgram& program, const std::map<std::string, std::vector<uint8_t>>& variables);
// The members of the small library of the build.
std::vector<stm8link::ObjectFile> RtSmallLibraryMembers();
// The bytes of routines together.
uint32_t RtTotalBytes(const std::map<std::string, uint32_t>& sizes);
// Our routine and the library's routines it reaches, with their code bytes.
std::map<std::string, uint32_t> RtOurRoutines(const std::vector<stm8link::ObjectFile>& members,
                                              const std::string& routine);
