// stm8link: links the project's ELF objects and archives into an ELF executable, with an
// Intel HEX image and a map file on request. Test and demo infrastructure, not part of the
// toolchain. Exit status 0 when linked, 1 for link errors, 2 for usage errors; messages go to
// standard error. Outputs are written through temporary files renamed after a good close, and
// after an error no output file is left.
//
//   stm8link [-o FILE.elf] [--hex FILE] [--map FILE] [--memory-map FILE] INPUT...
#include "compiler_core/output/elf/ElfReadFormatError.h"
#include "tools/stm8link/LinkError.h"
#include "tools/stm8link/Linker.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

struct Options {
  std::string output = "a.out";
  std::string hex;
  std::string map;
  std::string memoryMap;
  std::vector<std::string> inputs;
};

constexpr const char* kUsage =
    "usage: stm8link [-o FILE.elf] [--hex FILE] [--map FILE] [--memory-map FILE] INPUT...\n"
    "  links ELF objects and ar archives for STM8; without --memory-map, the map of the device\n"
    "  the simulators model\n";

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "-o") {
      ok = value(options.output);
    } else if (arg == "--hex") {
      ok = value(options.hex);
    } else if (arg == "--map") {
      ok = value(options.map);
    } else if (arg == "--memory-map") {
      ok = value(options.memoryMap);
    } else if (!arg.empty() && arg[0] != '-') {
      options.inputs.push_back(arg);
    } else {
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  if (options.inputs.empty()) return std::nullopt;
  return options;
}

std::shared_ptr<const std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw stm8link::LinkError(path + ": cannot open");
  auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw stm8link::LinkError(path + ": cannot read");
  return bytes;
}

struct OutputFile {
  std::string path;
  std::string contents;
};

// Every file to a temporary beside its target first; the targets are replaced only when all
// of them were written and closed.
void WriteAll(const std::vector<OutputFile>& files) {
  std::vector<std::string> temporaries;
  const auto discard = [&] {
    for (const std::string& t : temporaries) std::remove(t.c_str());
  };
  for (const OutputFile& file : files) {
    const std::string temporary = file.path + ".stm8link-tmp";
    temporaries.push_back(temporary);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(file.contents.data(), static_cast<std::streamsize>(file.contents.size()));
    out.close();
    if (!out) {
      discard();
      throw stm8link::LinkError(file.path + ": cannot write");
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (std::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
      discard();
      throw stm8link::LinkError(files[i].path + ": cannot replace");
    }
  }
}

// After an error: an old output would look up to date to make. A path that is also an input
// is never removed.
void RemoveOutputs(const Options& options) {
  for (const std::string& path : {options.output, options.hex, options.map}) {
    if (path.empty()) continue;
    std::error_code error;
    bool isInput = false;
    for (const std::string& input : options.inputs) isInput |= std::filesystem::equivalent(path, input, error);
    if (!options.memoryMap.empty()) isInput |= std::filesystem::equivalent(path, options.memoryMap, error);
    if (!isInput) std::remove(path.c_str());
  }
}

int Run(const Options& options) {
  const std::string mapName = options.memoryMap.empty() ? "the default memory map" : options.memoryMap;
  std::string mapText = stm8link::DefaultMemoryMapText();
  if (!options.memoryMap.empty()) {
    const auto bytes = ReadFile(options.memoryMap);
    mapText.assign(bytes->begin(), bytes->end());
  }
  const stm8link::MemoryMap map = stm8link::ParseMemoryMap(mapText, mapName);
  std::vector<stm8link::InputFile> inputs;
  for (const std::string& path : options.inputs) inputs.push_back({path, ReadFile(path)});
  stm8link::LinkOutputs outputs = stm8link::Link(inputs, map, options.output);
  std::vector<OutputFile> files{{options.output, std::string(outputs.elf.begin(), outputs.elf.end())}};
  if (!options.hex.empty()) files.push_back({options.hex, std::move(outputs.hex)});
  if (!options.map.empty()) files.push_back({options.map, std::move(outputs.map)});
  WriteAll(files);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    return Run(*options);
  } catch (const stm8link::LinkError& error) {
    for (const std::string& message : error.Messages()) std::cerr << "stm8link: " << message << "\n";
  } catch (const ElfRead::FormatError& error) {
    std::cerr << "stm8link: " << error.FileName() << ": " << error.Text() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "stm8link: internal error: " << error.what() << "\n";
    return 3;
  }
  RemoveOutputs(*options);
  return 1;
}
