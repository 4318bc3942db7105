#pragma once
// The object trees (layers, sounds, threads, menus): named nodes with a 64-bit order key,
// children kept in key order, and a payload selected by a payload kind.

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint8_t kNodeObject = 0;
inline constexpr uint8_t kNodeFolder = 1;
inline constexpr uint32_t kFolderHashBit = 0x80000000u;

// Lookup modes of FindNode.
inline constexpr uint8_t kFindObject = 0;
inline constexpr uint8_t kFindFolder = 1;
inline constexpr uint8_t kFindEither = 2;

// Payload kinds; each has an entry in the payload handler table.
enum class PayloadKind : uint8_t { None, Screen, Layer, Sound, Thread, Menu, Count };

struct ObjectNode {
    ObjectNode() = default;
    ObjectNode(const ObjectNode&) = delete;
    ObjectNode& operator=(const ObjectNode&) = delete;
    // The node releases its payload through the payload handlers of its kind.
    ~ObjectNode();

    ObjectNode* mFirstChild = nullptr;
    ObjectNode* mLastChild = nullptr;
    ObjectNode* mPrev = nullptr;
    ObjectNode* mNext = nullptr;
    ObjectNode* mParent = nullptr;
    std::string mName;
    int32_t mNameLength = 0;
    uint32_t mHash = 0;  // name hash, low 31 bits; bit 31 set for folders
    int32_t mChildCount = 0;
    int64_t mKey = 0;
    uint8_t mKind = kNodeObject;
    PayloadKind mPayloadKind = PayloadKind::None;
    void* mPayload = nullptr;
    uint32_t mPoolIndex = 0;
    bool mDiscarded = false;
};

// How a payload kind is made for a tree root and released with its node. Subsystems fill the
// entries of their kinds; an empty entry leaves the payload null.
struct PayloadHandlers {
    void* (*mCreate)(ObjectNode* node) = nullptr;
    void (*mDestroy)(void* payload) = nullptr;
};
void SetPayloadHandlers(PayloadKind kind, PayloadHandlers handlers);
const PayloadHandlers& PayloadHandlersOf(PayloadKind kind);
// Gives a node its payload, releasing one it had.
void SetNodePayload(ObjectNode* node, PayloadKind kind, void* payload);

// The stored hash of a name: MurmurHash2 with bit 31 for folders.
uint32_t NodeHash(std::string_view name, uint8_t kind);

// A new node not yet linked to a parent (roots), and the node for one path component
// inserted under `parent` by key.
ObjectNode* CreateRootNode();
ObjectNode* CreateNode(ObjectNode* parent, std::string_view name, int64_t key, uint8_t kind);

void InsertChild(ObjectNode* parent, ObjectNode* node, int64_t key);
void UnlinkNode(ObjectNode* node);
void ChangeKey(ObjectNode* node, int64_t key);
// The n-th child (from 1), or null.
ObjectNode* NthChild(const ObjectNode* parent, int32_t n);

ObjectNode* FindChild(const ObjectNode* folder, std::string_view name);
// Walks the folders of a resolved path and returns its last component's node (mode 0 an
// object, 1 a folder, 2 either), or null; a missing folder reports 100230 naming it.
ObjectNode* FindNode(ObjectNode* root, std::string_view path, uint8_t mode);
// The folder that holds (or would hold) the last component, or null (100230 reported).
ObjectNode* FindParent(std::string_view path, ObjectNode* root);
// The last component of a path.
std::string_view LastComponent(std::string_view path);

// Unlinks a node and releases it with its subtree and payloads at the next safe point
// (FreeDiscardedNodes), so a handler can end the thread that runs it.
void DiscardNode(ObjectNode* node);
void FreeDiscardedNodes();
// Releases every node (tests and shutdown).
void FreeAllNodes();
