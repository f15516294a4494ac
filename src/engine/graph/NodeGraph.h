#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace kw {

class GraphNode;
class NodeGraphAsset;

// A named end of a node's connections. It is a member of its node, and enters itself there.
class GraphPort {
public:
    enum class Side { Input, Output };

    GraphPort(GraphNode& node, std::string_view name, Side side);
    GraphPort(const GraphPort&) = delete;
    GraphPort& operator=(const GraphPort&) = delete;

    bool IsInput() const { return mSide == Side::Input; }
    // The nodes at the other ends, in the order in which they were connected.
    std::span<GraphNode* const> Connections() const { return mConnections; }
    GraphNode* FirstConnection() const { return mConnections.empty() ? nullptr : mConnections.front(); }

private:
    friend class NodeGraphAsset;

    GraphNode& mNode;
    std::string_view mName;
    Side mSide;
    std::vector<GraphNode*> mConnections;
};

// Base of the nodes of a graph, which lives exactly as long as they do. A subclass adds ports and fields.
class GraphNode : public Object {
    KW_TYPE(GraphNode, Object);

public:
    const std::string& Name() const { return mName; }
    NodeGraphAsset& Graph() const { return *mGraph; }
    std::span<GraphPort* const> Ports() const { return mPorts; }

private:
    friend class GraphPort;
    friend class NodeGraphAsset;

    std::string mName;
    NodeGraphAsset* mGraph = nullptr;
    std::vector<GraphPort*> mPorts;
};

// An ordered list of connected nodes. Stored, each node is its type with its fields, and a connection leads from an
// output to an input:
//
//     {"nodes": {"Wick": {"Fuse": {"mSeconds": 2}}, "Lamp": {"Lantern": {}}},
//      "connections": [["Wick.mOutput", "Lamp.mInput"]]}
class NodeGraphAsset : public Asset {
    KW_TYPE(NodeGraphAsset, Asset);

public:
    std::span<const std::unique_ptr<GraphNode>> Nodes() const { return mNodes; }

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    void AddNode(std::string name, const FieldSource& source);
    void Connect(const FieldSource& source);
    GraphPort& FindPort(const FieldSource& source, GraphPort::Side side) const;

    std::vector<std::unique_ptr<GraphNode>> mNodes;
};

// A pointer to a node that keeps its graph alive. Null stays null.
template <class Node>
std::shared_ptr<Node> ShareNode(Node* node) {
    return node ? std::shared_ptr<Node>(node->Graph().shared_from_this(), node) : nullptr;
}

}  // namespace kw
