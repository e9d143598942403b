/*
 * Loads a whole screen from JSON text and follows it through the engine: the layout in pixels, the
 * sprite asset, the button's listener and finally the draw list. The steps build on each other,
 * since the tap uses the rect measured earlier and the draw list is compared with the texture
 * found on the image. The asset root is set before loading, because the JSON names its sprite and
 * sprite set as assets.
 */
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Text/Bitmap.h"
#include "engine/Text/Font.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Label.h"
#include "engine/UI/Toggle.h"

using namespace Engine;

namespace {

// A screen as the game's scene files describe it: a scaled canvas, rect transforms, an image with a sprite
// asset, a label with a sprite set, a button bound to a method of another object.
const char* kScene = R"({"name": "Menu", "objects": [
  {"id": 1, "name": "WinMenu",
   "transform": {"type": "Engine::RectTransform"},
   "components": [{"type": "Engine::Canvas", "fields": {"m_sortingOrder": 3}},
                  {"type": "Engine::CanvasScaler", "fields": {"m_uiScaleMode": "ScaleWithScreenSize",
                      "m_referenceResolution": [540, 960], "m_matchWidthOrHeight": 1}},
                  {"type": "Engine::GraphicRaycaster"}],
   "children": [
     {"id": 2, "name": "Next",
      "transform": {"type": "Engine::RectTransform",
                    "fields": {"m_anchorMin": [0.5, 0], "m_anchorMax": [0.5, 0], "m_pivot": [0.5, 0],
                               "m_anchoredPosition": [0, 40], "m_sizeDelta": [200, 80]}},
      "components": [{"type": "Engine::Image", "id": 3, "fields": {"m_sprite": {"asset": "CircleSprite"},
                                                                   "m_color": "#FF8000"}},
                     {"type": "Engine::Button", "fields": {"m_onClick": [
                         {"target": {"ref": 5}, "method": "SetIsOn", "argument": false}]}}]},
     {"id": 4, "name": "Loot",
      "transform": {"type": "Engine::RectTransform", "fields": {"m_sizeDelta": [400, 100]}},
      "components": [{"type": "Engine::Label", "fields": {"m_text": "+3 <sprite index=0>", "m_fontSize": 40,
                                                          "m_spriteSet": {"asset": "WeaponIconSpriteSet"}}},
                     {"type": "Engine::Toggle", "id": 5}]}
   ]}
]})";

class UISceneFileTest : public Testing::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
    }
};

TEST_F(UISceneFileTest, ScreensLoadFromSceneFiles) {
    const SceneLoadResult result = SceneFile::Load(Json::parse(kScene), "Menu.scene.json", runtime->ActiveScene());
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_EQ(result.roots.size(), 1u);
    // A frame runs between loading and the first measurement.
    Steps(1);

    SceneObject* next = runtime->FindObject("Next");
    ASSERT_NE(next, nullptr);
    // The cast succeeds only if the object got the transform type that the file names, not a plain
    // Transform.
    auto* rect = dynamic_cast<RectTransform*>(&next->GetTransform());
    ASSERT_NE(rect, nullptr);
    // Scaled by 2 (the screen is twice the reference height): 400 x 160 pixels, 80 pixels above the bottom.
    const Rect placed = rect->WorldRect();
    EXPECT_NEAR(placed.width, 400.0f, 1e-3f);
    EXPECT_NEAR(placed.yMin(), 80.0f, 1e-3f);
    // The anchor is at half the width and the x offset is 0, so the centre is at 1080 / 2 = 540.
    EXPECT_NEAR(placed.center().x, 540.0f, 1e-3f);

    auto* image = next->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetSprite(), nullptr);
    const Bitmap* circle = image->GetSprite()->Texture();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Width(), 128);
    // The top byte of a pixel is its alpha.
    EXPECT_GT(circle->PixelAt(64, 64) >> 24, 250u);  // opaque in the middle
    EXPECT_EQ(circle->PixelAt(1, 1) >> 24, 0u);      // clear in the corner
    // The file's colour is #FF8000, and its green byte 80 is 128 in decimal.
    EXPECT_NEAR(image->GetColor().g, 128.0f / 255.0f, 1e-6f);

    // The button's persistent listener switches the toggle off.
    auto* toggle = runtime->FindObject("Loot")->GetComponent<Toggle>();
    // The toggle has to start on, or the tap that switches it off would prove nothing. The
    // listener finds it by id 5, which is the component's id and not that of its object.
    ASSERT_TRUE(toggle->IsOn());
    // The rect is in screen pixels, so its centre serves as the touch point: x 540, y 80 + 160 / 2
    // = 160.
    Tap(placed.center());
    EXPECT_FALSE(toggle->IsOn());

    UIDrawList list;
    UI::BuildDrawList(*runtime, list);
    ASSERT_EQ(list.layers.size(), 1u);
    EXPECT_EQ(list.layers[0].sortingOrder, 3);
    // Next comes before Loot among the children, so its circle is the first quad.
    EXPECT_EQ(list.quads[0].texture, circle);
    // The glyph checks run only where a regular font is available.
    if (Font::Regular()) {
        auto* label = runtime->FindObject("Loot")->GetComponent<Label>();
        // The text gives a plus, a 3 and the sprite; the space between them adds no glyph, so the
        // sprite has index 2.
        ASSERT_EQ(label->Layout().glyphs.size(), 3u);
        const TextGlyph& sword = label->Layout().glyphs[2];
        ASSERT_NE(sword.sprite, nullptr);
        EXPECT_EQ(sword.sprite->name, "sword");
        // The sprite ends the label's text, and its quad is also the last of the list.
        EXPECT_EQ(list.quads.back().texture, sword.sprite->texture);
    }
}

}  // namespace
