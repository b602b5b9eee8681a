/*
 * Covers the lazily made system and singleton instances, and the manager that lists singletons and
 * keeps named scene objects. The made instances and the manager's lists are static state that
 * outlives a test. For that reason the two system tests use a class each, and the manager tests
 * finish with the Release that takes no argument, which empties what they registered. The exact
 * counts below depend on that clean start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/BaseLogicSys.h"
#include "src/base/Singleton.h"
#include "src/base/SingletonMgr.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace GameLogic {
namespace {

class CountingSys : public BaseLogicSys<CountingSys> {
public:
    CountingSys() { ++s_Made; }
    static inline int s_Made = 0;
};

// Kept apart from CountingSys because an instance, once made, stays for later tests; a shared
// class would make the HasInstance checks depend on test order.
class InitFirstSys : public BaseLogicSys<InitFirstSys> {};

TEST(BaseLogicSysTest, InstanceIsMadeOnceOnFirstUse) {
    EXPECT_FALSE(CountingSys::HasInstance());
    CountingSys& first = CountingSys::Instance();
    EXPECT_TRUE(CountingSys::HasInstance());
    EXPECT_EQ(&CountingSys::Instance(), &first);
    // The count is taken after two Instance calls, so a second construction would show up as 2.
    EXPECT_EQ(CountingSys::s_Made, 1);
    EXPECT_EQ(first.ClassName(), "CountingSys");
}

TEST(BaseLogicSysTest, OnInitMakesTheInstanceWhenMissingAndAccepts) {
    InitFirstSys local;  // a system object that is not the instance
    // Constructing a system object directly does not make it the instance.
    EXPECT_FALSE(InitFirstSys::HasInstance());
    EXPECT_TRUE(local.OnInit());
    EXPECT_TRUE(InitFirstSys::HasInstance());
    EXPECT_NE(&InitFirstSys::Instance(), &local);
}

class Config : public Singleton<Config> {
public:
    int Value = 7;
};
class Model : public SingletonTemplate<Model> {
public:
    int Value = 3;
};

TEST(SingletonTest, BothKindsMakeOneInstanceLazily) {
    // The value written differs from the default, 8 against 7, so a fresh object on each call
    // would fail the read that follows.
    Config::Instance().Value = 8;
    EXPECT_EQ(Config::Instance().Value, 8);
    Model::Singleton().Value = 4;
    EXPECT_EQ(Model::Singleton().Value, 4);
    EXPECT_EQ(&Model::Singleton(), &Model::Singleton());
}

// Release only writes the name to a log, so these objects can live on the test's stack while the
// manager holds plain pointers to them.
class Listed : public ISingleton {
public:
    explicit Listed(std::string name, std::vector<std::string>* released) : m_Name(std::move(name)), m_Released(released) {}
    void Active() override {}
    void Release() override { m_Released->push_back(m_Name); }
    std::string Name() const override { return m_Name; }

private:
    std::string m_Name;
    // Borrowed from the test, so the vector has to outlive the object.
    std::vector<std::string>* m_Released;
};

TEST(SingletonMgrTest, RetainReleaseAndLookUpByTextForm) {
    std::vector<std::string> released;
    // Two objects share the name "A": listing goes by object, so both count, while lookup goes by
    // name and finds the earlier one.
    Listed a("A", &released), b("B", &released), again("A", &released);
    SingletonMgr::Retain(&a);
    SingletonMgr::Retain(&b);
    SingletonMgr::Retain(&again);
    EXPECT_EQ(SingletonMgr::Count(), 3u);
    EXPECT_EQ(SingletonMgr::GetSingleton("A"), &a);  // the first listed of that name
    EXPECT_EQ(SingletonMgr::GetSingleton("C"), nullptr);

    // Releasing one object takes it off the list without calling its own Release, which is why no
    // "B" appears in the log below.
    SingletonMgr::Release(&b);
    SingletonMgr::Release(&b);  // not listed any more: nothing happens
    EXPECT_EQ(SingletonMgr::Count(), 2u);

    // Without an argument, Release is called on the objects still listed, here a and again, and
    // the list is emptied.
    SingletonMgr::Release();
    EXPECT_EQ(released, (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(SingletonMgr::Count(), 0u);
}

TEST(SingletonMgrTest, SceneObjectsAreKeptByNameUntilReleased) {
    Platform::Scene& scene = Platform::Scene::Instance();
    Platform::GameObject* root = SingletonMgr::Root();
    EXPECT_EQ(root->Name(), "[SingletonMgr]");
    EXPECT_EQ(SingletonMgr::Root(), root);
    EXPECT_TRUE(root->KeepAcrossScenes());

    Platform::GameObject* audio = Platform::GameObject::Create("Audio");
    // Same name as audio but another object, to show that the first registration wins and the
    // later one is left untouched.
    Platform::GameObject* twin = Platform::GameObject::Create("Audio");
    Platform::GameObject* pools = Platform::GameObject::Create("Pools");
    SingletonMgr::Retain(audio);
    SingletonMgr::Retain(twin);  // the name is taken: not registered
    SingletonMgr::Retain(pools);
    EXPECT_EQ(SingletonMgr::GetGameObject("Audio"), audio);
    EXPECT_FALSE(twin->KeepAcrossScenes());

    scene.Load("Battle");  // registered objects survive, the unregistered twin does not
    EXPECT_EQ(scene.Find("Audio"), audio);
    EXPECT_TRUE(SingletonMgr::ContainsKey("Pools"));

    // For a scene object, releasing does two things: it forgets the name and destroys the object.
    SingletonMgr::Release(audio);
    EXPECT_EQ(scene.Find("Audio"), nullptr);
    EXPECT_FALSE(SingletonMgr::ContainsKey("Audio"));

    SingletonMgr::Release();
    EXPECT_EQ(scene.Find("Pools"), nullptr);
    EXPECT_FALSE(SingletonMgr::ContainsKey("Pools"));
    scene.Clear();
}

}  // namespace
}  // namespace GameLogic
