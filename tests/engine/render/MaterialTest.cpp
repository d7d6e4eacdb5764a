/*
 * Exercises Material's access by property name and the way a MeshRenderer turns a shared material
 * into its own. Named setters and the direct getters work on the same values, and a wrong name is
 * logged rather than thrown. Calling material() replaces the renderer's sharedMaterial with a
 * private copy, so the order of reading, assigning and cloning decides which object a later colour
 * change reaches.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class MaterialTest : public twtest::EngineTest {};
}  // namespace

TEST_F(MaterialTest, PropertiesByNameReachTheColourAndMainTexture) {
    Material m("Soil");
    const auto tex = Texture::Solid({0.4f, 0.3f, 0.2f, 1});
    m.SetColor("_Color", {0.5f, 0.25f, 0, 1});
    m.SetTexture("_MainTex", tex);
    // Offset and scale get different values, so a mix-up between the two would show.
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetTextureScale("_MainTex", {4, 2});

    EXPECT_EQ(m.color(), glm::vec4(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(m.GetColor("_Color"), m.color());
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(4, 2));
    EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(MaterialTest, UnknownOrMismatchedNamesAreLoggedAndChangeNothing) {
    Material m("Grass", {0, 1, 0, 1});
    m.SetTextureOffset("_BumpMap", {1, 1});
    m.SetColor("_MainTex", {1, 0, 0, 1});  // a texture, not a colour
    m.SetTextureScale("_Color", {3, 3});   // a colour, not a texture
    // A failed read still returns a value, opaque black, and counts as an error like the three
    // failed writes above, which makes four.
    EXPECT_EQ(m.GetColor("_Tint"), glm::vec4(0, 0, 0, 1));

    // The constructor's green and the default offset 0 and scale 1 must survive all the rejected
    // calls.
    EXPECT_EQ(m.color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0));
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(1));
    EXPECT_EQ(log_->Count(LogLevel::Error), 4);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "material 'Grass' has no texture property '_BumpMap'"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "'_MainTex' is not a colour"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "'_Tint'"));
}

TEST_F(MaterialTest, MaterialCopiesTheSharedOneOnFirstAccessOnly) {
    auto shared = std::make_shared<Material>("Paint", glm::vec4(1, 0, 0, 1));
    auto* a = Make("A")->AddComponent<MeshRenderer>();
    auto* b = Make("B")->AddComponent<MeshRenderer>();
    a->sharedMaterial = b->sharedMaterial = shared;

    Material& own = a->material();
    // The write goes through the reference from the first access; the checks below show that it
    // stayed out of the object B still uses.
    own.SetColor({0, 0, 1, 1});
    EXPECT_EQ(&a->material(), &own) << "a second access returns the same copy";
    EXPECT_TRUE(a->HasOwnMaterial());
    // The copy takes the place of the shared pointer, so whoever reads sharedMaterial afterwards
    // sees the copy too.
    EXPECT_EQ(a->sharedMaterial.get(), &own);
    EXPECT_EQ(own.name, "Paint (Instance)");
    EXPECT_EQ(shared->color(), glm::vec4(1, 0, 0, 1)) << "the shared material is untouched";
    EXPECT_EQ(b->sharedMaterial, shared);
    EXPECT_FALSE(b->HasOwnMaterial());

    // Assigning a shared material again gives it back; the next access copies that one.
    a->sharedMaterial = shared;
    // Ownership must follow what the public field holds now, as a plain assignment calls no method
    // that could clear a flag.
    EXPECT_FALSE(a->HasOwnMaterial());
    EXPECT_NE(&a->material(), shared.get());

    // A renderer with no material gets a fresh default one.
    auto* c = Make("C")->AddComponent<MeshRenderer>();
    EXPECT_EQ(c->material().color(), glm::vec4(1));
}

TEST_F(MaterialTest, ClonesGetTheirOwnCopyOfAPerObjectMaterial) {
    GameObject* original = Make("Cow");
    auto* r = original->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box();
    r->sharedMaterial = std::make_shared<Material>("Hide");
    // This access gives the original its own copy before cloning; cloning a renderer that still
    // shared its material would test another case.
    r->material().SetColor({1, 1, 1, 1});
    GameObject* clone = GameObject::Instantiate(*original);
    auto* cr = clone->GetComponent<MeshRenderer>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->mesh, r->mesh);
    EXPECT_TRUE(cr->HasOwnMaterial());
    EXPECT_NE(cr->sharedMaterial, r->sharedMaterial);
    // Black on the clone must leave the original white, which proves two separate objects and not
    // just two pointers that differ.
    cr->material().SetColor({0, 0, 0, 1});
    EXPECT_EQ(r->material().color(), glm::vec4(1));
}
