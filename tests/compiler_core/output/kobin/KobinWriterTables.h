// What a test of the KOBIN module writer writes a module with: the module's tables, settings
// that give a known header (the date of 1 January 1970, target byte 4, module flag 0x01), the
// stream, and byte vectors to compare the module with.
#pragma once

#include "compiler_core/output/generator/OgModuleDescription.h"
#include "compiler_core/output/kobin/OgKobinModule.h"
#include "tests/compiler_core/output/generator/PartTables.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using ModuleBytes = std::vector<uint8_t>;

inline ModuleBytes operator+(ModuleBytes a, const ModuleBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline ModuleBytes ModuleText(const std::string& text) { return ModuleBytes(text.begin(), text.end()); }

inline ModuleBytes ModuleU16(uint32_t value) { return {uint8_t(value >> 8), uint8_t(value)}; }

struct KobinWriterTables {
  PartTables tables;
  OgModuleDescription description;
  std::map<std::string, std::string> runtimeModel{{"k", "vv"}};
  std::ostringstream stream;

  KobinWriterTables() {
    setenv("SOURCE_DATE_EPOCH", "0", 1);
    setenv("TZ", "UTC", 1);
    // Without the records that describe the target's types, which need the front end's.
    tables.settings.keepOrder = true;
    tables.settings.SetOutputParameterA(2);
    tables.settings.SetOutputParameterC(1, 0, 0);
    tables.settings.SetOutputParameterD(0);
  }

  std::unique_ptr<OgKobinModule> Writer() {
    tables.functions.Done();
    return std::make_unique<OgKobinModule>(
        OgObjectWriterContext{tables.settings, tables.labels, description, runtimeModel, &tables.history,
                              &tables.functions.CheckDone()},
        stream);
  }

  // The header group (the header and its trailer) and the module attributes of a module "m"
  // without debug information.
  static ModuleBytes Head() {
    return ModuleBytes{0x01, 0x0A, 0x04, 0x00, 0x01, 0x01, 70, 0x01, 'm'} + ModuleBytes{0xBD, 0x0A, 0x00, 0x06, 0x00} +
           ModuleBytes{0x53, 0x00, 0x01} +
           ModuleBytes{0x54, 0x0F, 0xFF, 0x00} +
           ModuleBytes{0xC9, 0, 0, 0, 0x0B, 0, 0, 0, 0x01, 'k', 0, 0, 0, 0x02, 'v', 'v'} + ModuleBytes{0xBB, 0x0B} +
           ModuleText("- not set -");
  }

  ModuleBytes Written() const {
    const std::string text = stream.str();
    return ModuleBytes(text.begin(), text.end());
  }
};
