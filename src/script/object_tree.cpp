/*
 * Keeps the object trees as doubly linked sibling lists whose nodes all live in one pool,
 * g_NodePool, so the tree links own nothing. A new node enters the pool first and is then linked
 * by key; lookups walk a path folder by folder, comparing the stored hash before the text. Removal
 * has two stages: DiscardNode unlinks and queues a subtree, and FreeDiscardedNodes later destroys
 * it with its payloads. Until then pointers to discarded nodes stay valid.
 */
#include "script/object_tree.h"

#include <algorithm>

#include "common/murmur_hash2.h"
#include "core/error_report.h"
#include "script/state.h"

namespace {

// The pool holds each node through its own unique_ptr, so a node keeps its address when the pool
// grows or is reordered; mPoolIndex must match its place there.
ObjectNode* NewPooledNode() {
    auto node = std::make_unique<ObjectNode>();
    node->mPoolIndex = static_cast<uint32_t>(g_NodePool.size());
    g_NodePool.push_back(std::move(node));
    return g_NodePool.back().get();
}

void ReleasePayload(ObjectNode* node) {
    if (node->mPayload != nullptr) {
        auto destroy = PayloadHandlersOf(node->mPayloadKind).mDestroy;
        if (destroy != nullptr) destroy(node->mPayload);
    }
    node->mPayload = nullptr;
    node->mPayloadKind = PayloadKind::None;
}

// Children stay linked below the discarded node but get the flag too, which makes a later
// DiscardNode on one of them return early; a node queued twice would be freed twice.
void MarkDiscarded(ObjectNode* node) {
    node->mDiscarded = true;
    g_DiscardedNodes.push_back(node);
    for (ObjectNode* child = node->mFirstChild; child != nullptr; child = child->mNext) MarkDiscarded(child);
}

bool NameIs(const ObjectNode* node, std::string_view name) {
    return node->mName.size() == name.size() && std::equal(name.begin(), name.end(), node->mName.begin());
}

}  // namespace

ObjectNode::~ObjectNode() { ReleasePayload(this); }

void SetPayloadHandlers(PayloadKind kind, PayloadHandlers handlers) {
    if (kind < PayloadKind::Count) g_PayloadHandlers[static_cast<size_t>(kind)] = handlers;
}

const PayloadHandlers& PayloadHandlersOf(PayloadKind kind) {
    return g_PayloadHandlers[static_cast<size_t>(kind < PayloadKind::Count ? kind : PayloadKind::None)];
}

// The old payload is destroyed while the old kind is still set, because the kind selects the
// destroy handler. `payload` must not be the pointer the node already holds.
void SetNodePayload(ObjectNode* node, PayloadKind kind, void* payload) {
    ReleasePayload(node);
    node->mPayloadKind = kind;
    node->mPayload = payload;
}

// Bit 31 of the name's hash is dropped and then carries only the kind: 0x9234ABCD becomes
// 0x1234ABCD for an object and stays 0x9234ABCD for a folder.
uint32_t NodeHash(std::string_view name, uint8_t kind) {
    uint32_t hash = MurmurHash2(name) & ~kFolderHashBit;
    return kind == kNodeFolder ? hash | kFolderHashBit : hash;
}

ObjectNode* CreateRootNode() {
    ObjectNode* node = NewPooledNode();
    node->mKind = kNodeFolder;
    node->mHash = NodeHash({}, kNodeFolder);
    return node;
}

ObjectNode* CreateNode(ObjectNode* parent, std::string_view name, int64_t key, uint8_t kind) {
    ObjectNode* node = NewPooledNode();
    node->mName.assign(name);
    node->mNameLength = static_cast<int32_t>(name.size());
    node->mKind = kind == kNodeFolder ? kNodeFolder : kNodeObject;
    node->mHash = NodeHash(name, node->mKind);
    InsertChild(parent, node, key);
    return node;
}

// Equal keys keep insertion order: with keys 10, 20, 20, 30 a new 20 goes in just before 30. The
// node must not be linked elsewhere, since its old neighbours are not updated.
void InsertChild(ObjectNode* parent, ObjectNode* node, int64_t key) {
    node->mParent = parent;
    node->mKey = key;
    ObjectNode* after = parent->mFirstChild;
    while (after != nullptr && after->mKey <= key) after = after->mNext;
    // Insert before `after`, or at the end when every key is smaller or equal.
    node->mNext = after;
    node->mPrev = after != nullptr ? after->mPrev : parent->mLastChild;
    if (node->mPrev != nullptr) node->mPrev->mNext = node;
    else parent->mFirstChild = node;
    if (after != nullptr) after->mPrev = node;
    else parent->mLastChild = node;
    ++parent->mChildCount;
}

void UnlinkNode(ObjectNode* node) {
    ObjectNode* parent = node->mParent;
    if (parent == nullptr) return;
    if (node->mPrev != nullptr) node->mPrev->mNext = node->mNext;
    else parent->mFirstChild = node->mNext;
    if (node->mNext != nullptr) node->mNext->mPrev = node->mPrev;
    else parent->mLastChild = node->mPrev;
    node->mPrev = node->mNext = nullptr;
    node->mParent = nullptr;
    --parent->mChildCount;
}

void ChangeKey(ObjectNode* node, int64_t key) {
    ObjectNode* parent = node->mParent;
    if (parent == nullptr) {
        node->mKey = key;
        return;
    }
    UnlinkNode(node);
    InsertChild(parent, node, key);
}

ObjectNode* NthChild(const ObjectNode* parent, int32_t n) {
    if (n < 1 || n > parent->mChildCount) return nullptr;
    // Walk from the nearer end; the scheduler asks from the last position down.
    if (n > parent->mChildCount / 2) {
        // With 10 children and n = 8 this starts at position 10 and takes two steps back, where
        // the forward walk would take seven.
        ObjectNode* node = parent->mLastChild;
        for (int32_t i = parent->mChildCount; i > n && node != nullptr; --i) node = node->mPrev;
        return node;
    }
    ObjectNode* node = parent->mFirstChild;
    for (int32_t i = 1; i < n && node != nullptr; ++i) node = node->mNext;
    return node;
}

ObjectNode* FindChild(const ObjectNode* folder, std::string_view name) {
    uint32_t hash = NodeHash(name, kNodeFolder);
    for (ObjectNode* child = folder->mFirstChild; child != nullptr; child = child->mNext)
        if (child->mHash == hash && NameIs(child, name)) return child;
    return nullptr;
}

ObjectNode* FindParent(std::string_view path, ObjectNode* root) {
    ObjectNode* folder = root;
    size_t start = 0;
    // For "a/b/c" the loop enters a, then b, and b is returned; a path without a slash returns the
    // root, and the last component is not looked up here.
    for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
        std::string_view component = path.substr(start, slash - start);
        ObjectNode* next = FindChild(folder, component);
        if (next == nullptr) {
            ReportErrorAtF(100230, true, {component});
            return nullptr;
        }
        folder = next;
        start = slash + 1;
    }
    return folder;
}

std::string_view LastComponent(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

ObjectNode* FindNode(ObjectNode* root, std::string_view path, uint8_t mode) {
    ObjectNode* folder = FindParent(path, root);
    if (folder == nullptr) return nullptr;
    std::string_view name = LastComponent(path);
    uint32_t objectHash = NodeHash(name, kNodeObject);
    // Siblings are tried in key order, so with kFindEither an object and a folder of one name
    // resolve to whichever comes first.
    for (ObjectNode* child = folder->mFirstChild; child != nullptr; child = child->mNext) {
        bool kindMatches = mode == kFindObject   ? child->mHash == objectHash
                           : mode == kFindFolder ? child->mHash == (objectHash | kFolderHashBit)
                                                 : (child->mHash & ~kFolderHashBit) == objectHash;
        if (kindMatches && NameIs(child, name)) return child;
    }
    return nullptr;
}

void DiscardNode(ObjectNode* node) {
    if (node == nullptr || node->mDiscarded) return;
    UnlinkNode(node);
    MarkDiscarded(node);
}

void FreeDiscardedNodes() {
    for (ObjectNode* node : g_DiscardedNodes) {
        // Swap the last node of the pool into the freed place.
        uint32_t index = node->mPoolIndex;
        std::unique_ptr<ObjectNode>& last = g_NodePool.back();
        // The moved node must get its new index before the swap: freeing index 1 of 5 gives the
        // node from index 4 index 1, and pop_back then destroys the freed one. If the freed node
        // is itself last, the swap changes nothing.
        last->mPoolIndex = index;
        std::swap(g_NodePool[index], last);
        g_NodePool.pop_back();
    }
    g_DiscardedNodes.clear();
}

void FreeAllNodes() {
    g_NodePool.clear();
    g_DiscardedNodes.clear();
}
