/*
 * Finds where a dialogue begins by looking for an open node without incoming connections.
 */
#include "meta/dialogue/DialogueGraph.h"

#include <algorithm>

#include "meta/dialogue/DialogueNodes.h"

namespace kw {

KW_DEFINE_TYPE(DialogueGraph) {}

bool DialogueGraph::IsConnected(const GraphNode& node) {
    return std::ranges::any_of(node.Ports(),
                               [](const GraphPort* port) { return port->IsInput() && port->FirstConnection(); });
}

void DialogueGraph::Restart() {
    mCurrent = nullptr;
    for (const auto& node : Nodes()) {
        const auto* open = dynamic_cast<const DialogueOpen*>(node.get());
        // Open nodes that something leads into are passed over. If no other is found, mCurrent
        // stays null.
        if (open && !IsConnected(*open)) return open->TriggerOpen();
    }
}

}  // namespace kw
