// The assembler's settings: byte order, keyword columns, macro quotes, case sensitivity,
// radix, limit names and the KOBIN version, with the accessor through which the output side
// sets them.
#pragma once

#include <cstdint>
#include <map>

class AsSetupAccessor {
public:
  virtual void SetSetupWord(int32_t word) = 0;
  virtual void StoreValue(int32_t key, uint32_t value) = 0;
  virtual void SetOmitLimitNames(bool omit) = 0;
  virtual void SetListFlagsObject(const void* flags) = 0;
  virtual void SetContext(uintptr_t context) = 0;
  virtual ~AsSetupAccessor() = default;
  virtual void SetLittleEndian(bool littleEndian) = 0;
  // 3 stands for KOBIN version 10; an older version stops the run.
  virtual void SetKobinVersion(int32_t version) = 0;
};

class AsSettingsConcrete final : public AsSetupAccessor {
public:
  void SetSetupWord(int32_t word) override { setupWord = word; }
  void StoreValue(int32_t key, uint32_t value) override { valueMap[key] = value; }
  void SetOmitLimitNames(bool omit) override { omitLimitNames = omit; }
  void SetListFlagsObject(const void* flags) override { listFlagsObject = flags; }
  void SetContext(uintptr_t value) override;
  void SetLittleEndian(bool value) override { littleEndian = value; }
  void SetKobinVersion(int32_t version) override;

  bool littleEndian = false;
  int32_t setupWord = 0;
  bool directivesInColumnOne = false;
  bool mnemonicsInColumnOne = false;
  char macroQuoteOpen = '<';
  char macroQuoteClose = '>';
  bool caseSensitive = true;
  int32_t radix = 10;
  bool omitLimitNames = false;
  uintptr_t context = 0;
  const void* listFlagsObject = nullptr;
  std::map<int32_t, uint32_t> valueMap;
  int32_t kobinVersion = 3;
};

// The context word last stored through an accessor.
uintptr_t AsPublishedContext();
