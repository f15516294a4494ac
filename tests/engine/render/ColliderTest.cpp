/*
 * Places box colliders in a scene and checks which one a point finds and where a ray hits.
 */
#include "engine/render/Collider.h"

#include "support/EngineTest.h"

namespace kw {
namespace {

class ColliderTest : public EngineTest {
protected:
    template <class Kind = BoxCollider2D>
    static Kind& Add(Vec3 position, Vec2 size) {
        auto& box = SceneObject::Create("Box").AddComponent<Kind>();
        box.Owner().SetPosition(position);
        box.size = size;
        return box;
    }
};

TEST_F(ColliderTest, ThePointQueryPrefersLowZThenTheNearestCentreThenTheOldest) {
    // Covers the whole area at the lowest z, yet is never the answer, since the query looks only
    // at the 2D kind.
    Add<BoxCollider>({0, 0, -5}, Vec2(100));
    BoxCollider2D& left = Add({0, 0, 0}, Vec2(12));
    BoxCollider2D& right = Add({10, 0, 0}, Vec2(12));
    left.SetEnabled(false);
    EXPECT_EQ(BoxCollider2D::OverlapPoint({4.5f, 0}), &right);
    left.SetEnabled(true);
    EXPECT_EQ(BoxCollider2D::OverlapPoint({4.5f, 0}), &left);
    EXPECT_EQ(BoxCollider2D::OverlapPoint({5.5f, 0}), &right);
    // Both centres are 5 away, so the older box wins.
    EXPECT_EQ(BoxCollider2D::OverlapPoint({5, 0}), &left);
    EXPECT_EQ(BoxCollider2D::OverlapPoint({0, 7}), nullptr);
    right.Owner().SetPosition({10, 0, -1});
    EXPECT_EQ(BoxCollider2D::OverlapPoint({4.5f, 0}), &right);
}

TEST_F(ColliderTest, ABoxFollowsItsObject) {
    auto& box = Add<BoxCollider>({10, 0, 3}, {4, 1});
    // Scaled and turned, the centre lies at (10, 4, 3) and the box spans x 9 to 11 and y 0 to 8. A
    // ray from z -1 thus travels 4.
    box.centre = {2, 0, 0};
    box.Owner().SetEulerAngles({0, 0, 90});
    box.Owner().SetLocalScale({2, -2, 1});
    EXPECT_THAT(box.Raycast({{10.9f, 7.9f, -1}}), testing::Optional(testing::FloatEq(4)));
    for (const Vec3& miss : {Vec3(11.1f, 4, -1), Vec3(10, -0.1f, -1), Vec3(10, 4, 4)})
        EXPECT_FALSE(box.Raycast({miss}));

    box.Owner().SetLocalScale(Vec3(0));
    EXPECT_FALSE(box.Raycast({{10, 0, -1}}));
}

}  // namespace
}  // namespace kw
