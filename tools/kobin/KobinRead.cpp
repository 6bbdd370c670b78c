// kobinread: the compiler's own readers of KOBIN-encoded debug records, for a developer and
// for the tests that compare them with outside readers. Never part of the toolchain.
//   kobinread locexpr [--kobin] FILE   the file's bytes as one location expression
//   kobinread stmtinfo FILE            statement-information records (tag 213) to the end
//   kobinread checksum FILE            the KOBIN module checksum of the file's bytes
// FILE "-" is standard input. Line indices print as line numbers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/output/encoding/ByteVector.h"
#include "compiler_core/output/cfi/OgKobinLocationExpr.h"
#include "compiler_core/output/statementinfo/OgKobinStatementInfoReader.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Line index n is line n of a file without a name.
class PlainLines final : public DiSourceLineSequence {
 public:
  uint32_t Line(uint32_t index) const override { return index; }
  uint32_t ResumeColumn(uint32_t) const override { return 0; }
  bool IsOutsideFiles(uint32_t) const override { return false; }
  bool IsStandardInput(uint32_t) const override { return false; }
  uint32_t Depth(uint32_t) const override { return 1; }
  DiFile* File(uint32_t) const override { return nullptr; }
  uint32_t RegionEnd(uint32_t) const override { return UINT32_MAX; }
  void Replay(Builder&) const override {}
};

std::string ReadAll(const char* path) {
  std::ostringstream text;
  if (std::strcmp(path, "-") == 0) {
    text << std::cin.rdbuf();
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("cannot read ") + path);
    text << file.rdbuf();
  }
  return text.str();
}

void DumpStatementInfo(const std::string& bytes) {
  std::istringstream in(bytes);
  OgKobinStatementInfoReader reader;
  const PlainLines lines;
  for (int tag; (tag = in.get()) != std::char_traits<char>::eof();) {
    if (tag != 213) throw std::runtime_error("not a statement-information record: tag " + std::to_string(tag));
    if (std::optional<OgKobinStatementInfoA1> function = reader.ReadRecord(in)) function->Dump(std::cout, &lines);
  }
}

// A reader's refusal of its input, as the compiler reports an internal error.
[[noreturn]] void Refused(const char*, const char* text) {
  std::cout.flush();
  std::fprintf(stderr, "kobinread: internal error: %s\n", text);
  std::exit(3);
}

int Usage() {
  std::fprintf(stderr, "usage: kobinread locexpr [--kobin] FILE | stmtinfo FILE | checksum FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  SetFatalErrorReporter(Refused);
  try {
    if (argc == 3 && std::strcmp(argv[1], "checksum") == 0) {
      const std::string bytes = ReadAll(argv[2]);
      std::printf("0x%04x\n", KobinChecksum(0, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
      return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "stmtinfo") == 0) {
      DumpStatementInfo(ReadAll(argv[2]));
      return 0;
    }
    const bool kobinMode = argc == 4 && std::strcmp(argv[2], "--kobin") == 0;
    if (std::strcmp(argv[1], "locexpr") == 0 && (argc == 3 || kobinMode)) {
      const std::string bytes = ReadAll(argv[argc - 1]);
      const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
      OgKobinLocationExpr::Dump(begin, begin + bytes.size(), std::cout, kobinMode);
      return 0;
    }
    return Usage();
  } catch (const std::exception& error) {
    std::cout.flush();
    std::fprintf(stderr, "kobinread: %s\n", error.what());
    return 1;
  }
}
