// The generation of the program's objects through the optimizer's output: a function's
// forests go to the back end with its thunk targets and extra references, and the function is
// deleted right after its output; a data object goes to the back end's data generation.
#pragma once

class BeInput;
class GoDataObject;
class GoFunctionObject;

void GoGenerateFunction(GoFunctionObject& object, BeInput& backEnd);
void GoGenerateData(GoDataObject& object, BeInput& backEnd);
// Makes the two the program object's generation of functions and data.
void GoInstallOutput();
