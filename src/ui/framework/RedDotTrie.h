#pragma once
// A trie of words split at a separator (the red-dot paths, split at '|'). Its nodes come from the
// object pool and go back there when a word is removed or the trie is destroyed; a node is reset
// both when taken and when returned. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/base/ObjectPool.h"

namespace GameLogic {

class Trie;

class TrieNode : public IRecycle {
public:
    // The segment of this node ("Root" for the root).
    std::string NodeValue;
    TrieNode* ParentNode = nullptr;
    Trie* OwnerTree = nullptr;
    int Depth = 0;
    // Whether a word ends here.
    bool IsTail = false;

    void Init(std::string value, TrieNode* parent, Trie* ownerTree, int depth, bool isTail);
    bool IsRoot() const { return ParentNode == nullptr; }

    // Children in the order added.
    const std::vector<std::pair<std::string, std::unique_ptr<TrieNode>>>& ChildNodesMap() const { return m_Children; }
    bool ContainsChild(std::string_view value) const { return FindChild(value) != nullptr; }
    // The child of the segment, or null (logged).
    TrieNode* GetChildNode(std::string_view value);
    // A new child; an existing one is returned as it is (logged).
    TrieNode* AddChildNode(std::string_view value, bool isTail);
    // Removes that very child (and its subtree) and returns it to the pool.
    bool RemoveChildNode(TrieNode* childNode);
    bool RemoveChildNodeByWord(std::string_view value);
    // Removes this node from its parent; the node is gone afterwards.
    bool RemoveFromParent();
    // The segments from below the root to this node, joined by the separator.
    std::string GetFullWord() const;

    void OnCreate() override { Reset(); }
    void OnDispose() override { Reset(); }

private:
    TrieNode* FindChild(std::string_view value) const;
    void Reset();

    std::vector<std::pair<std::string, std::unique_ptr<TrieNode>>> m_Children;
};

class Trie {
public:
    static constexpr char DefaultSeparator = '|';

    explicit Trie(char separator = DefaultSeparator);
    ~Trie();
    Trie(const Trie&) = delete;
    Trie& operator=(const Trie&) = delete;

    char Separator() const { return m_Separator; }
    TrieNode& RootNode() { return *m_Root; }

    // False (logged) when the word is there already, as a word or a prefix of one.
    bool AddWord(std::string_view word);
    // Removes a word and the nodes that no other word needs.
    bool RemoveWord(std::string_view word);
    // The node of the word's last segment, or null (logged).
    TrieNode* GetWordNode(std::string_view word);
    // Whether some word starts with these segments.
    bool StartWith(std::string_view word);
    bool ContainWord(std::string_view word);
    // Every word, depth first in the order added.
    std::vector<std::string> GetWordList() const;
    // "{value}({depth}-{tail})" per node to the console, depth first.
    void PrintTreeNodes() const;

private:
    std::vector<std::string> Split(std::string_view word) const;
    TrieNode* FindNode(std::string_view word) const;

    char m_Separator;
    std::unique_ptr<TrieNode> m_Root;
};

}  // namespace GameLogic
