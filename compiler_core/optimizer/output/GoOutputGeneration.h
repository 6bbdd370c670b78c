// The generation of the program's objects through the optimizer's output: a function's
// forests go to the back end with its thunk targets and extra references, and the function is
// deleted right after its output; a data object goes to the back end's data generation, a
// cluster to its cluster generator.
#pragma once

#include <memory>

class BeInput;
class GoClusterBuilder;
class GoDataObject;
class GoFunctionObject;

void GoGenerateFunction(GoFunctionObject& object, BeInput& backEnd);
void GoGenerateData(GoDataObject& object, BeInput& backEnd);
// Feeds the cluster's members to the back end's cluster generator.
std::unique_ptr<GoClusterBuilder> GoMakeOutputClusterBuilder(BeInput& backEnd);
// Makes these the program object's generation of functions, data and clusters.
void GoInstallOutput();
