/*
 * Exercises the prefix tree that stores red-dot names, the parent and child operations of its
 * nodes, and the widget that shows a marker. A name is split at "|" with one node per segment, and
 * IsTail separates a real word from a mere prefix. Nodes freed by RemoveWord return to a shared
 * ObjectPool, so the pool's count tells how many nodes a removal released.
 */
#include "src/ui/framework/RedDotTrie.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "src/base/ObjectPool.h"
#include "src/ui/framework/RedDotWidget.h"

using namespace GameLogic;
using Platform::LogCapture;
using Platform::LogLevel;

namespace {

// Counts the nodes lying idle in the pool, not those in use by a trie.
size_t Pooled() { return ObjectPool::Singleton().Count(typeid(TrieNode)); }

TEST(RedDotTrieTest, WordsAreFiledBySegmentAndRemovedNodesGoBackToThePool) {
    // The pool is shared by the process; emptying it lets the counts below start from 0.
    ObjectPool::Singleton().clear<TrieNode>();
    Trie trie;
    EXPECT_EQ(trie.RootNode().NodeValue, "Root");
    // Added before the longer names beneath it: once a segment exists as a prefix, it can no
    // longer be added as a word.
    EXPECT_TRUE(trie.AddWord("MAIN_UI"));
    EXPECT_TRUE(trie.AddWord("MAIN_UI|PET|FOLLOW"));
    EXPECT_TRUE(trie.AddWord("MAIN_UI|PET|UPGRADE"));
    EXPECT_TRUE(trie.AddWord("ROLE_UI_EQUIP"));
    EXPECT_EQ(trie.GetWordList(),
              (std::vector<std::string>{"MAIN_UI", "MAIN_UI|PET|FOLLOW", "MAIN_UI|PET|UPGRADE", "ROLE_UI_EQUIP"}));
    EXPECT_TRUE(trie.ContainWord("MAIN_UI|PET|FOLLOW"));
    EXPECT_FALSE(trie.ContainWord("MAIN_UI|PET"));  // a prefix, not a word
    EXPECT_TRUE(trie.StartWith("MAIN_UI|PET"));
    EXPECT_FALSE(trie.StartWith("MAIN_UI|CLOTH"));

    TrieNode* follow = trie.GetWordNode("MAIN_UI|PET|FOLLOW");
    ASSERT_NE(follow, nullptr);
    // The root has depth 0, so MAIN_UI is 1, PET is 2 and FOLLOW is 3.
    EXPECT_EQ(follow->Depth, 3);
    EXPECT_TRUE(follow->IsTail);
    EXPECT_EQ(follow->OwnerTree, &trie);
    EXPECT_EQ(follow->ParentNode->NodeValue, "PET");
    EXPECT_EQ(follow->GetFullWord(), "MAIN_UI|PET|FOLLOW");

    LogCapture capture;
    // The last segment's node exists already, so "MAIN_UI|PET" cannot become a word now.
    EXPECT_FALSE(trie.AddWord("MAIN_UI|PET"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "添加重复单词:MAIN_UI|PET"));
    EXPECT_FALSE(trie.RemoveWord("MAIN_UI|PET"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "单词:MAIN_UI|PET的节点不是单词节点，移除单词失败!"));
    EXPECT_FALSE(trie.RemoveWord(""));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "不允许移除空单词!"));
    EXPECT_FALSE(trie.RemoveWord("SHOP"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "找不到单词:SHOP的节点信息，移除单词失败!"));
    EXPECT_EQ(trie.GetWordNode(""), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "无法获取空单词的单次节点!"));
    EXPECT_EQ(trie.GetWordNode("MAIN_UI|SHOP"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "找不到单词:MAIN_UI|SHOP的单词节点!"));

    // Removing FOLLOW frees its node only; removing UPGRADE then frees PET too, MAIN_UI stays a word.
    ASSERT_EQ(Pooled(), 0u);
    EXPECT_TRUE(trie.RemoveWord("MAIN_UI|PET|FOLLOW"));
    EXPECT_EQ(Pooled(), 1u);
    EXPECT_TRUE(trie.StartWith("MAIN_UI|PET"));
    EXPECT_TRUE(trie.RemoveWord("MAIN_UI|PET|UPGRADE"));
    // The earlier FOLLOW plus UPGRADE and PET: a prefix node goes once its last child is removed,
    // while MAIN_UI is kept because it is a word itself.
    EXPECT_EQ(Pooled(), 3u);
    EXPECT_FALSE(trie.StartWith("MAIN_UI|PET"));
    EXPECT_EQ(trie.GetWordList(), (std::vector<std::string>{"MAIN_UI", "ROLE_UI_EQUIP"}));

    // Pooled nodes come back reset.
    EXPECT_TRUE(trie.AddWord("MAIN_UI|CLOTH"));
    TrieNode* cloth = trie.GetWordNode("MAIN_UI|CLOTH");
    ASSERT_NE(cloth, nullptr);
    EXPECT_TRUE(cloth->ChildNodesMap().empty());
    EXPECT_EQ(cloth->Depth, 2);
    // Only CLOTH needed a node, as MAIN_UI was still there, so the pool drops from 3 to 2.
    EXPECT_EQ(Pooled(), 2u);
}

TEST(RedDotTrieTest, NodeOperationsRefuseWhatIsNotTheirs) {
    Trie trie;
    // Holds the same word, giving a node with equal text that is a different object.
    Trie other;
    trie.AddWord("A|B");
    other.AddWord("A|B");
    // GetWordNode also returns nodes that are only prefixes, so a non-null result does not prove
    // that the word exists.
    TrieNode* a = trie.GetWordNode("A");
    ASSERT_NE(a, nullptr);

    LogCapture capture;
    EXPECT_FALSE(trie.RootNode().RemoveFromParent());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "当前节点是根节点，不允许从父节点移除，从父节点移除当前节点失败!"));
    EXPECT_FALSE(a->RemoveChildNode(nullptr));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "无法移除空节点!"));
    // The child is compared by identity, not by text, so a "B" from another trie is refused.
    EXPECT_FALSE(a->RemoveChildNode(other.GetWordNode("A|B")));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "移除的子节点单词:B对象不是同一个,移除子节点失败!"));
    EXPECT_EQ(a->GetChildNode("C"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "节点字符串:A找不到子节点字符串:C,获取子节点失败!"));
    TrieNode* b = a->GetChildNode("B");
    // Asking for an existing child returns it unchanged: the `false` passed here does not clear
    // its IsTail.
    EXPECT_EQ(a->AddChildNode("B", false), b);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "节点字符串:A已存在字符串:B的子节点,不重复添加子节点!"));
    EXPECT_TRUE(b->IsTail);

    capture.Clear();
    trie.PrintTreeNodes();
    // Each node prints as value(depth-IsTail).
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Root(0-False)"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "B(2-True)"));

    EXPECT_TRUE(a->RemoveChildNodeByWord("B"));
    EXPECT_FALSE(trie.ContainWord("A|B"));
    // Removing a child through its parent leaves the parent in place even when it is an empty
    // prefix, unlike RemoveWord, so A has to be removed on its own.
    EXPECT_TRUE(trie.GetWordNode("A")->RemoveFromParent());
    EXPECT_TRUE(trie.GetWordList().empty());
}

TEST(RedPointWidgetTest, ShowsAndHidesItsMarker) {
    Platform::GameObject* button = Platform::GameObject::Create("Button");
    Platform::GameObject* marker = Platform::GameObject::Create("RedPoint", &button->GetTransform());
    // The widget sits on the button but switches the marker object it is given, so the button
    // itself stays visible.
    auto* widget = button->AddComponent<RedPointWidget>(marker);
    widget->SetShowState(false);
    EXPECT_FALSE(marker->ActiveSelf());
    widget->SetShowState(true);
    EXPECT_TRUE(marker->ActiveSelf());
    Platform::GameObject::Destroy(button);
}

}  // namespace
