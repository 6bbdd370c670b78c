// What the function object needs of the control-flow object before that object exists: its
// exit label. Until the control flow is built the question stops the compiler naming itself.
#pragma once

class GoCtrlFlow;
class GoLabelCvm;

const GoLabelCvm* GoExitLabelOf(const GoCtrlFlow* flow);
