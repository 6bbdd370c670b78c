// Remote calls through a driver option.
#include "driver/ui/timeline/channels/DbuTimelineOptions.h"

#include "driver/protocol/frontend/DfEclipseFrontend.h"
#include "platform/orvikcore/IfRunMode.h"

#include <fstream>
#include <sstream>
#include <vector>

std::optional<int16_t> SetTimelineOption(const std::string& name, const std::string& value) {
  if (name != "rpc")
    return std::nullopt;
  std::vector<std::string> words;
  std::istringstream in(value);
  for (std::string word; in >> word;)
    words.push_back(word);
  DfEclipseFrontend* frontend = IfUsingModeIsEclipse() ? EclipseFrontend() : nullptr;
  if (!frontend || words.size() < 3)
    return -1;
  const std::string path = words.back();
  std::vector<std::string> lines;
  // A call that cannot be made says why in the file.
  frontend->InvokeRpc(words[0], words[1], {words.begin() + 2, words.end() - 1}, lines);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines)
    file << line << '\n';
  file.close();
  return file.fail() ? -1 : 0;
}
