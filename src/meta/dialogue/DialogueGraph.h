#pragma once

#include "engine/graph/NodeGraph.h"

namespace kw {

class DialogueTrigger;

// One dialogue: an open node, sentence nodes with their illustrations, and a close node.
class DialogueGraph : public NodeGraphAsset {
    KW_TYPE(DialogueGraph, NodeGraphAsset);

public:
    // Whether anything leads into the node.
    static bool IsConnected(const GraphNode& node);

    // Triggers the first open node, if there is one. The caller keeps the graph alive meanwhile.
    void Restart();

    // The node being shown. It stays set after the close.
    DialogueTrigger* mCurrent = nullptr;
};

}  // namespace kw
