/*
 * Loads a Rigidbody2D's body type through the type registry, as content would, and checks that
 * only the exact name is accepted.
 */
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
// Records errors instead of stopping, and runs deferred work at once so that a load is complete
// when it returns.
struct Errors : engine::BindContext
{
    std::vector<std::string> errors;
    void Error(const std::string& what) override { errors.push_back(what); }
    void Defer(std::function<void()> fn) override { fn(); }
    engine::SceneObject* FindObject(const std::string&) override { return nullptr; }
    bool AssetExists(const std::string&, const std::string&) override { return false; }
};
} // namespace

TEST(PhysicsTypes, BodyTypeLoadsByNameAndRejectsOthers)
{
    engine::RegisterPhysicsTypes();
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find("Rigidbody2D");
    ASSERT_NE(info, nullptr);
    const engine::FieldInfo* field = info->FindField("bodyType");
    ASSERT_NE(field, nullptr);
    auto rb = info->create();
    Errors ctx;
    field->load(*rb, "Kinematic", ctx);
    EXPECT_TRUE(static_cast<engine::Rigidbody2D&>(*rb).IsKinematic());
    EXPECT_TRUE(ctx.errors.empty());
    // The context is shared with the load above, so one error in total means only this spelling
    // was refused.
    field->load(*rb, "kinematic", ctx);
    EXPECT_EQ(ctx.errors.size(), 1u) << "names are case-sensitive, as in content";
}
