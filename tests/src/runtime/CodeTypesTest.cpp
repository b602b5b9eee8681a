/*
 * Checks how classes listed by code modules are indexed by name and marker, and how objects are
 * created from them by name. The fixture classes form two modules that both list
 * CodeTypesFixture.Circle, so the order in which modules are given decides which class wins.
 * CodeTypes is tested on both modules together, ClassRegistry on the first module or on single
 * classes.
 */
#include "src/runtime/CodeTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "src/base/BaseAttribute.h"
#include "src/runtime/ClassRegistry.h"

namespace CodeTypesFixture {

class GroupMarker : public GameLogic::BaseAttribute {
public:
    explicit GroupMarker(int group) : Group(group) {}
    int Group;
};
class OtherMarker : public GameLogic::BaseAttribute {};
class ForeignMarker : public Platform::ClassMarker {};  // not a BaseAttribute: never indexed

class IShape {
public:
    virtual ~IShape() = default;
    virtual std::string What() const = 0;
};
class ShapeBase : public IShape {
public:
    std::string What() const override { return "base"; }
};
class Square : public ShapeBase {
public:
    std::string What() const override { return "square"; }
};
class Circle : public ShapeBase {
public:
    std::string What() const override { return "circle v1"; }
};
class CircleV2 : public ShapeBase {
public:
    std::string What() const override { return "circle v2"; }
};
// Leaves What() unimplemented and so stays abstract, which lets the tests show that a marker alone
// does not put a class in a set.
class AbstractMarked : public IShape {};

// A second base in front of the interface, so the upcast must move the pointer.
struct Padding {
    virtual ~Padding() = default;
    long long Bytes[4] = {};
};
// Has both a default and a string constructor, so it can be created with or without an argument.
// The default label "none" shows which one ran.
class Labelled : public Padding, public IShape {
public:
    Labelled() = default;
    explicit Labelled(std::string label) : Label(std::move(label)) {}
    std::string What() const override { return "labelled " + Label; }
    std::string Label = "none";
};

Platform::CodeModule FirstModule() {
    Platform::CodeModuleBuilder module("First");
    module.Add<IShape>();
    module.Add<ShapeBase>().Derives<IShape>().Marker<GroupMarker>(1).Marker<ForeignMarker>();
    module.Add<Square>().Derives<ShapeBase>().Marker<OtherMarker>();
    // The name is given explicitly so that CircleV2 in the second module can take the same one.
    module.Add<Circle>("CodeTypesFixture.Circle").Derives<ShapeBase>();
    module.Add<AbstractMarked>().Derives<IShape>().Marker<OtherMarker>();
    module.Add<Labelled>().Derives<IShape>();
    return module.Build();
}

Platform::CodeModule SecondModule() {
    Platform::CodeModuleBuilder module("Second");
    // ShapeBase is listed by the other module, so its own base is named here as well.
    module.Add<CircleV2>("CodeTypesFixture.Circle").Derives<ShapeBase>().Derives<IShape>().Marker<OtherMarker>();
    return module.Build();
}

}  // namespace CodeTypesFixture

namespace GameLogic {
namespace {

using namespace CodeTypesFixture;

// Sorted so that the comparisons do not depend on the order within the set.
std::vector<std::string> Names(const CodeTypes::ClassSet& set) {
    std::vector<std::string> names;
    for (const auto& info : set) names.push_back(info->FullName);
    std::sort(names.begin(), names.end());
    return names;
}

class CodeTypesTest : public ::testing::Test {
protected:
    // Init is given pointers to the modules, which are declared before types and therefore
    // destroyed after it. The second module comes last, so its classes replace those of the same
    // name.
    void SetUp() override { types.Init({&first, &second}); }
    Platform::CodeModule first = FirstModule();
    Platform::CodeModule second = SecondModule();
    CodeTypes types;
};

TEST_F(CodeTypesTest, TheLaterModulesClassOfOneNameIsIndexed) {
    const Platform::ClassInfo* circle = types.GetType("CodeTypesFixture.Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Type, std::type_index(typeid(CircleV2)));
    auto made = circle->New<IShape>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->What(), "circle v2");
    // The first module lists six names, and the second adds none because its only class reuses
    // Circle's.
    EXPECT_EQ(types.GetTypes().size(), 6u);
}

TEST_F(CodeTypesTest, MarkerSetsHoldConcreteClassesWithOwnAndInheritedMarkers) {
    // ShapeBase's marker reaches the classes deriving from it; the abstract interface never counts.
    EXPECT_EQ(Names(types.GetTypes<GroupMarker>()),
              (std::vector<std::string>{"CodeTypesFixture.Circle", "CodeTypesFixture.ShapeBase", "CodeTypesFixture.Square"}));
    // AbstractMarked carries OtherMarker but is abstract; the replaced Circle's markers are the new class's.
    EXPECT_EQ(Names(types.GetTypes<OtherMarker>()),
              (std::vector<std::string>{"CodeTypesFixture.Circle", "CodeTypesFixture.Square"}));
    EXPECT_TRUE(types.GetTypes<ForeignMarker>().empty());
    // Any element will do: all three classes in the set get the marker from ShapeBase, with group
    // 1.
    EXPECT_EQ(types.GetTypes<GroupMarker>()[0]->FindMarker<GroupMarker>()->Group, 1);
}

// A missing class name is logged as an error, while a type that marks nothing simply yields an
// empty set.
TEST_F(CodeTypesTest, AnUnknownNameIsAnErrorAndAnUnknownMarkerAnEmptySet) {
    Platform::LogCapture capture;
    EXPECT_EQ(types.GetType("CodeTypesFixture.Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "CodeTypesFixture.Missing"));
    EXPECT_TRUE(types.GetTypes(typeid(int)).empty());
}

TEST(ClassRegistryTest, CreatesByNameAsTheRequestedBase) {
    ClassRegistry registry;
    Platform::CodeModule module = FirstModule();
    registry.Register(module);

    auto square = registry.Create<IShape>("CodeTypesFixture.Square");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->What(), "square");
    auto asBase = registry.Create<ShapeBase>("CodeTypesFixture.Square");
    ASSERT_NE(asBase, nullptr);

    // The interface sits behind another base: the object must come back adjusted, not reinterpreted.
    auto labelled = registry.Create<IShape>("CodeTypesFixture.Labelled", "gold");
    ASSERT_NE(labelled, nullptr);
    EXPECT_EQ(labelled->What(), "labelled gold");
    // Without an argument the default constructor runs, so the label stays "none".
    EXPECT_EQ(registry.Create<IShape>("CodeTypesFixture.Labelled")->What(), "labelled none");
}

TEST(ClassRegistryTest, RefusesWhatItCannotMakeWithAnError) {
    ClassRegistry registry;
    Platform::CodeModule module = FirstModule();
    registry.Register(module);
    struct Case {
        std::string Name;
        std::function<bool()> Made;
    };
    // In order: an unknown name, an empty name, an abstract class, a class that does not derive
    // from the requested base, and a constructor argument that Square cannot take.
    const std::vector<Case> cases = {
        {"CodeTypesFixture.Nowhere", [&] { return registry.Create<IShape>("CodeTypesFixture.Nowhere") != nullptr; }},
        {"", [&] { return registry.Create<IShape>("") != nullptr; }},
        {"CodeTypesFixture.IShape", [&] { return registry.Create<IShape>("CodeTypesFixture.IShape") != nullptr; }},
        {"CodeTypesFixture.Labelled", [&] { return registry.Create<ShapeBase>("CodeTypesFixture.Labelled") != nullptr; }},
        {"CodeTypesFixture.Square", [&] { return registry.Create<IShape>("CodeTypesFixture.Square", "text") != nullptr; }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one proves that this refusal logged exactly
        // one error.
        Platform::LogCapture capture;
        EXPECT_FALSE(c.Made()) << c.Name;
        EXPECT_EQ(capture.Count(Platform::LogLevel::Error), 1u) << c.Name;
    }
    EXPECT_EQ(registry.Find("CodeTypesFixture.Nowhere"), nullptr);
}

TEST(ClassRegistryTest, ALaterRegistrationOfANameReplacesTheEarlier) {
    ClassRegistry registry;
    registry.Register<Circle>("Shapes.Round");
    registry.Register<CircleV2>("Shapes.Round");
    EXPECT_EQ(registry.Count(), 1u);
    // Asking for CircleV2 itself would fail if the earlier Circle were still the registered class.
    EXPECT_EQ(registry.Create<CircleV2>("Shapes.Round")->What(), "circle v2");
}

}  // namespace
}  // namespace GameLogic
