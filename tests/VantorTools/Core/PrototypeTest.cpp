/*
 * Checks a template that hides itself and hands out copies of its object. Clone takes a copy from
 * the template's pool or makes a new one, and Unclone hides the copy and puts it back. The
 * template owns the pool, even for copies made from other copies, and the pool dies with it.
 */
#include <gtest/gtest.h>

#include "VantorTools/Core/DesignPatterns/Prototype.h"
#include "engine/Reflection/Registration.h"
#include "support/RuntimeFixture.h"

using namespace VantorTools::Core::DesignPatterns;

namespace {

// Counts the two hooks, so the tests can tell that they run once for each handing out and each
// handing back.
class Row final : public Prototype<Row> {
public:
    int clones = 0, unclones = 0;

protected:
    void OnClone() override { ++clones; }
    void OnUnclone() override { ++unclones; }
};

}  // namespace

ENGINE_REGISTER(Row) {}

namespace {

class PrototypeTest : public Testing::RuntimeFixture {
protected:
    // Builds the template under a parent and gives it an unusual anchor, pivot, size and scale, so
    // that a copy left at defaults would be noticed. The row returned is already inactive.
    Row& SpawnTemplate() {
        Engine::SceneObject& list = runtime->CreateObject("List");
        list.UseTransform<Engine::RectTransform>();
        Engine::SceneObject& object = runtime->CreateObject("Row", &list.GetTransform());
        auto& rect = object.UseTransform<Engine::RectTransform>();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({-20, 80});
        rect.SetLocalScale({2, 2, 2});
        Row& row = object.AddComponent<Row>();
        Steps(1);  // the template hides itself at its start
        return row;
    }
};

TEST_F(PrototypeTest, TheTemplateHidesAndCopiesKeepItsPlaceAndShape) {
    Row& original = SpawnTemplate();
    EXPECT_FALSE(original.Owner().ActiveSelf());
    EXPECT_TRUE(original.IsOriginal());
    Row* copy = original.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Owner().ActiveSelf());
    EXPECT_FALSE(copy->IsOriginal());
    EXPECT_EQ(copy->Original(), &original);
    // A copy becomes a sibling of the template, not a child; as a child it would be hidden along
    // with it.
    EXPECT_EQ(copy->GetTransform().Parent(), original.GetTransform().Parent());
    auto* rect = Engine::RectTransform::Of(&copy->GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), Engine::Vector2(0, 1));
    EXPECT_EQ(rect->Pivot(), Engine::Vector2(0.5f, 1));
    EXPECT_EQ(rect->SizeDelta(), Engine::Vector2(-20, 80));
    EXPECT_EQ(rect->LocalScale(), Engine::Vector3(2, 2, 2));
    EXPECT_EQ(copy->clones, 1);
    Steps(1);
    EXPECT_TRUE(copy->Owner().ActiveSelf()) << "a copy does not hide itself";
}

TEST_F(PrototypeTest, HandedBackCopiesComeOutLastInFirstOut) {
    Row& original = SpawnTemplate();
    Row* a = original.Clone();
    Row* b = original.Clone();
    // The pool works as a stack: a goes in, then b, so b comes out first, then a, and the third
    // Clone finds it empty and makes a new object.
    a->Unclone();
    b->Unclone();
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_EQ(b->unclones, 1);
    EXPECT_EQ(original.PoolClones().size(), 2u);
    EXPECT_EQ(original.Clone(), b);
    EXPECT_EQ(original.Clone(), a);
    Row* fresh = original.Clone();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    // Called on the template itself it adds nothing; otherwise a later Clone could hand out the
    // template as a copy.
    original.Unclone();
    EXPECT_TRUE(original.PoolClones().empty()) << "the template is no copy";
}

TEST_F(PrototypeTest, ACopyOfACopyBelongsToTheTemplatesPoolAndPooledCopiesDieWithIt) {
    Row& original = SpawnTemplate();
    Row* copy = original.Clone();
    Row* second = copy->Clone();
    EXPECT_EQ(second->Original(), &original);
    second->Unclone();
    EXPECT_EQ(original.PoolClones().size(), 1u);
    EXPECT_TRUE(copy->PoolClones().empty());

    // Handles are taken before the destruction because the raw pointer to the pooled copy dangles
    // afterwards.
    Engine::Ref<Row> pooled(second), live(copy);
    runtime->Destroy(original.Owner());
    Steps(2);
    EXPECT_FALSE(pooled) << "pooled copies die with the template";
    EXPECT_TRUE(live) << "copies in use live on";
}

}  // namespace
