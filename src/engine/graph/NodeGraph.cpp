/*
 * Builds a graph of connected nodes from the fields of an asset. Nodes come first, since a
 * connection names its ports as text and looks them up among the nodes made so far. Ports enter
 * themselves in their node as they are constructed, which is how the lookup finds them. The graph
 * owns the nodes; a connection is a plain pointer to the other node, entered at both ends.
 */
#include "engine/graph/NodeGraph.h"

#include <utility>

#include <fmt/format.h>

namespace kw {

GraphPort::GraphPort(GraphNode& node, std::string_view name, Side side) : mNode(node), mName(name), mSide(side) {
    node.mPorts.push_back(this);
}

KW_DEFINE_TYPE(GraphNode) {}
KW_DEFINE_TYPE(NodeGraphAsset) {}

void NodeGraphAsset::Read(const FieldSource& fields, ByteView) {
    for (const auto& [key, value] : fields.Members()) {
        if (key != "nodes" && key != "connections") value.Fail("unknown field");
    }
    if (const std::optional<FieldSource> nodes = fields.Member("nodes")) {
        for (const auto& [name, node] : nodes->Members()) AddNode(name, node);
    }
    if (const std::optional<FieldSource> connections = fields.Member("connections")) {
        for (const FieldSource& connection : connections->Items()) Connect(connection);
    }
}

void NodeGraphAsset::AddNode(std::string name, const FieldSource& source) {
    const auto members = source.Members();
    const Type* type = members.size() == 1 ? Type::Find(members.front().first) : nullptr;
    std::unique_ptr<Object> object = type && type->IsA(GraphNode::StaticType()) ? type->Create() : nullptr;
    // The lines below use `type` and `object` unchecked, so they rely on `Fail` not returning.
    if (!object) source.Fail("expected one type of node");
    type->GetFields().Read(members.front().second, object.get());

    GraphNode& node = *mNodes.emplace_back(static_cast<GraphNode*>(object.release()));
    node.mName = std::move(name);
    node.mGraph = this;
}

void NodeGraphAsset::Connect(const FieldSource& source) {
    const std::vector<FieldSource> ends = source.Items(2);
    GraphPort& output = FindPort(ends[0], GraphPort::Side::Output);
    GraphPort& input = FindPort(ends[1], GraphPort::Side::Input);
    // Connections are not compared with earlier ones: a pair that is listed twice is entered
    // twice.
    output.mConnections.push_back(&input.mNode);
    input.mConnections.push_back(&output.mNode);
}

GraphPort& NodeGraphAsset::FindPort(const FieldSource& source, GraphPort::Side side) const {
    for (const auto& node : mNodes) {
        for (GraphPort* port : node->mPorts) {
            // Side and name must both match, so an input named as an output fails. If two nodes
            // share a name, the first match wins.
            if (port->mSide == side && source.Text() == fmt::format("{}.{}", node->mName, port->mName)) return *port;
        }
    }
    source.Fail(fmt::format("no {} \"{}\"", side == GraphPort::Side::Input ? "input" : "output", source.Text()));
}

}  // namespace kw
