// Property trees and their protocol form qdp::PropertyTree (name, value,
// children), both ways, and a printout for tracing.
#pragma once

#include "platform/qvueservices/protocol/qdp.pb.h"
#include "platform/orvikcore/IfPropertyTree.h"

#include <ostream>

// Replaces the tree's contents with the message's.
void PropertyTreeFromMessage(const qdp::PropertyTree& message, IfPropertyTree& tree);
// A new tree, owned by the caller.
IfPropertyTree* NewPropertyTreeFromMessage(const qdp::PropertyTree& message);
// Adds the tree to the message: name, value and one element per child.
void PropertyTreeToMessage(const IfPropertyTree& tree, qdp::PropertyTree& message);
// "IfPropertyTree {", the tree with children indented by three, "}"; to
// standard output unless another stream is given.
void PrintPropertyTree(const IfPropertyTree& tree, std::ostream& out);
void PrintPropertyTree(const IfPropertyTree& tree);
