/*
 * Stores words as paths of segments, one node per segment, so that words with the same beginning
 * share nodes. Each lookup splits the word and walks down from the root; a flag on the node tells
 * a stored word from a mere prefix. Parents own their children, while the links back to parent and
 * tree are plain pointers. Removed nodes go to the object pool, so a pointer to a node must not be
 * used after its removal.
 */
#include "src/ui/framework/RedDotTrie.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace GameLogic {

void TrieNode::Init(std::string value, TrieNode* parent, Trie* ownerTree, int depth, bool isTail) {
    // Children are not touched here; the node has to arrive without any, which the reset on
    // leaving the pool ensures.
    NodeValue = std::move(value);
    ParentNode = parent;
    OwnerTree = ownerTree;
    Depth = depth;
    IsTail = isTail;
}

void TrieNode::Reset() {
    // The subtree goes back to the pool with its node.
    auto children = std::move(m_Children);
    m_Children.clear();
    // Returning a child resets it as well, so the whole subtree is handed back level by level.
    // This node has already let go of its children by then.
    for (auto& child : children) ObjectPool::Singleton().push(std::move(child.second));
    NodeValue.clear();
    ParentNode = nullptr;
    OwnerTree = nullptr;
    Depth = 0;
    IsTail = false;
}

TrieNode* TrieNode::FindChild(std::string_view value) const {
    // A linear search in the order added; AddChildNode admits no second child with the same text,
    // so the first match is the only one.
    for (const auto& child : m_Children) {
        if (child.first == value) return child.second.get();
    }
    return nullptr;
}

TrieNode* TrieNode::GetChildNode(std::string_view value) {
    TrieNode* child = FindChild(value);
    if (!child) {
        Platform::ConsoleLog::Info("节点字符串:" + NodeValue + "找不到子节点字符串:" + std::string(value) + ",获取子节点失败!");
    }
    return child;
}

TrieNode* TrieNode::AddChildNode(std::string_view value, bool isTail) {
    if (TrieNode* existing = FindChild(value)) {
        Platform::ConsoleLog::Info("节点字符串:" + NodeValue + "已存在字符串:" + std::string(value) + "的子节点,不重复添加子节点!");
        return existing;
    }
    std::unique_ptr<TrieNode> node = ObjectPool::Singleton().pop<TrieNode>();
    if (!node) return nullptr;
    // The depth counts from 0 at the root, so in "a|b" the node of a has depth 1 and that of b
    // depth 2.
    node->Init(std::string(value), this, OwnerTree, Depth + 1, isTail);
    TrieNode* raw = node.get();
    // The segment is kept both as the key and in NodeValue. RemoveChildNode searches the keys by
    // NodeValue, so that field must not change while the node is in a tree.
    m_Children.emplace_back(std::string(value), std::move(node));
    return raw;
}

bool TrieNode::RemoveChildNode(TrieNode* childNode) {
    if (!childNode) {
        Platform::ConsoleLog::Error("无法移除空节点!");
        return false;
    }
    auto it = std::find_if(m_Children.begin(), m_Children.end(),
                           [&](const auto& child) { return child.first == childNode->NodeValue; });
    // Equal text is not enough: a node from another parent may carry the same segment, so the
    // address must match too.
    if (it == m_Children.end() || it->second.get() != childNode) {
        Platform::ConsoleLog::Error("移除的子节点单词:" + childNode->NodeValue + "对象不是同一个,移除子节点失败!");
        return false;
    }
    // Ownership is taken out before the erase, which would otherwise destroy the node instead of
    // letting it return to the pool.
    std::unique_ptr<TrieNode> removed = std::move(it->second);
    m_Children.erase(it);
    ObjectPool::Singleton().push(std::move(removed));
    return true;
}

bool TrieNode::RemoveChildNodeByWord(std::string_view value) {
    TrieNode* child = GetChildNode(value);
    if (!child) return false;
    return RemoveChildNode(child);
}

bool TrieNode::RemoveFromParent() {
    if (IsRoot()) {
        Platform::ConsoleLog::Error("当前节点是根节点，不允许从父节点移除，从父节点移除当前节点失败!");
        return false;
    }
    // This object is back in the pool when the call returns, so no member may be touched after it.
    return ParentNode->RemoveChildNode(this);
}

std::string TrieNode::GetFullWord() const {
    std::vector<const TrieNode*> path;
    // Collects from the node upward and leaves out the root; the loop below reads the list
    // backwards. For c under b under a the path is c, b, a and the result "a|b|c". The root itself
    // gives an empty string.
    for (const TrieNode* node = this; node && !node->IsRoot(); node = node->ParentNode) path.push_back(node);
    const char separator = OwnerTree ? OwnerTree->Separator() : Trie::DefaultSeparator;
    std::string word;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (it != path.rbegin()) word += separator;
        word += (*it)->NodeValue;
    }
    return word;
}

Trie::Trie(char separator) : m_Separator(separator), m_Root(ObjectPool::Singleton().pop<TrieNode>()) {
    // Makes a node directly when the pool supplies none, as the other methods use the root without
    // a test.
    if (!m_Root) m_Root = std::make_unique<TrieNode>();
    m_Root->Init("Root", nullptr, this, 0, false);
}

Trie::~Trie() { ObjectPool::Singleton().push(std::move(m_Root)); }

std::vector<std::string> Trie::Split(std::string_view word) const {
    std::vector<std::string> segments;
    size_t start = 0;
    while (true) {
        size_t at = word.find(m_Separator, start);
        // Empty segments are kept: "a||b" gives "a", "" and "b", and an empty word gives one empty
        // segment. The result thus has at least one element.
        segments.emplace_back(word.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        // May equal the length of the word when it ends in a separator; substr allows that and
        // yields an empty last segment.
        start = at + 1;
    }
    return segments;
}

TrieNode* Trie::FindNode(std::string_view word) const {
    TrieNode* node = m_Root.get();
    for (const std::string& segment : Split(word)) {
        // Testing first keeps GetChildNode from logging a miss, so the callers decide what to
        // report.
        node = node->ContainsChild(segment) ? node->GetChildNode(segment) : nullptr;
        if (!node) return nullptr;
    }
    return node;
}

bool Trie::AddWord(std::string_view word) {
    std::vector<std::string> segments = Split(word);
    TrieNode* node = m_Root.get();
    for (size_t i = 0; i < segments.size(); ++i) {
        const bool last = i + 1 == segments.size();
        if (node->ContainsChild(segments[i])) {
            if (last) {
                Platform::ConsoleLog::Info("添加重复单词:" + std::string(word));
                return false;
            }
            node = node->GetChildNode(segments[i]);
        } else {
            // Only the last segment is flagged as a word end. Adding "a|b" to an empty trie
            // creates a unflagged and b flagged; adding "a|c" then reuses a and creates just c.
            node = node->AddChildNode(segments[i], last);
            if (!node) return false;
        }
    }
    return true;
}

TrieNode* Trie::GetWordNode(std::string_view word) {
    if (word.empty()) {
        Platform::ConsoleLog::Error("无法获取空单词的单次节点!");
        return nullptr;
    }
    TrieNode* node = FindNode(word);
    if (!node) Platform::ConsoleLog::Info("找不到单词:" + std::string(word) + "的单词节点!");
    return node;
}

bool Trie::RemoveWord(std::string_view word) {
    if (word.empty()) {
        Platform::ConsoleLog::Error("不允许移除空单词!");
        return false;
    }
    TrieNode* node = FindNode(word);
    if (!node) {
        Platform::ConsoleLog::Error("找不到单词:" + std::string(word) + "的节点信息，移除单词失败!");
        return false;
    }
    if (node->IsRoot()) {
        Platform::ConsoleLog::Error("不允许删除根节点!");
        return false;
    }
    // A node that is only a prefix of longer words is refused, so those words stay intact.
    if (!node->IsTail) {
        Platform::ConsoleLog::Error("单词:" + std::string(word) + "的节点不是单词节点，移除单词失败!");
        return false;
    }
    // The flag goes first, since the loop below stops at flagged nodes. With "a|b" and "a|b|c"
    // stored, removing "a|b|c" drops c and stops at b; removing "a|b" instead only clears the
    // flag, because b still has a child.
    node->IsTail = false;
    // Drop the nodes that carry no other word, from the end of the word upward.
    while (node && !node->IsRoot() && !node->IsTail && node->ChildNodesMap().empty()) {
        // Saved beforehand, as the removal resets the node and its parent link.
        TrieNode* parent = node->ParentNode;
        node->RemoveFromParent();
        node = parent;
    }
    return true;
}

// Compares whole segments, not characters: with "main|shop" stored, "main" matches and "ma" does
// not. A complete word counts as well.
bool Trie::StartWith(std::string_view word) { return !word.empty() && FindNode(word) != nullptr; }

bool Trie::ContainWord(std::string_view word) {
    if (word.empty()) return false;
    TrieNode* node = FindNode(word);
    return node && node->IsTail;
}

namespace {
// A node comes before its children, so "a|b" is listed ahead of "a|b|c".
void CollectWords(const TrieNode& node, std::vector<std::string>& words) {
    if (node.IsTail) words.push_back(node.GetFullWord());
    for (const auto& child : node.ChildNodesMap()) CollectWords(*child.second, words);
}
void PrintNode(const TrieNode& node) {
    Platform::ConsoleLog::Info(Platform::Format("{0}({1}-{2})", node.NodeValue, node.Depth, node.IsTail));
    for (const auto& child : node.ChildNodesMap()) PrintNode(*child.second);
}
}  // namespace

std::vector<std::string> Trie::GetWordList() const {
    std::vector<std::string> words;
    // The root starts without the word flag, so its own value "Root" does not turn up in the list.
    CollectWords(*m_Root, words);
    return words;
}

void Trie::PrintTreeNodes() const { PrintNode(*m_Root); }

}  // namespace GameLogic
