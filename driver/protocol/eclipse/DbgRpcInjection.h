// A remote call made from the host's command line as the front end would make it: the
// request goes into the services library's loopback and the answers come back as text.
#pragma once

#include <string>
#include <vector>

// See DfEclipseFrontend::InvokeRpc.
bool InjectRpc(const std::string& service, const std::string& method, const std::vector<std::string>& args,
               std::vector<std::string>& lines);
