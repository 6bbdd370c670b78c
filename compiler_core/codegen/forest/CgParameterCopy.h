// A root of the parameter prologue that copies a parameter into a variable: a store of the
// parameter's load (possibly under conversions) or a block move from the parameter.
#pragma once

class CgCvm;
class CgRootCvm;
class CgVarCvm;

struct ParameterCopy {
  CgRootCvm* root;
  CgVarCvm* destination;
  CgCvm* value;  // the stored value, conversions included
  CgVarCvm* parameter;
};

// False for any other root, an emptied one among them.
bool CgIsParameterCopy(CgRootCvm* root, ParameterCopy& copy);
