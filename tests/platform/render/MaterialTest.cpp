/*
 * Checks how materials are shared, copied, configured and loaded. Renderers start on a shared
 * asset, and the first call to material() swaps in a private copy, so the order of material() and
 * sharedMaterial() calls matters in these tests. Other tests cover shader properties, sprite-sheet
 * tiles, render queues and the JSON form. Loading from content goes through a global content root,
 * which the last test sets and then resets.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "platform/engine/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

using namespace render;
using engine::Color;
using engine::Json;

namespace {

class MaterialTest : public RenderFixture {
protected:
    // GoogleTest builds a new fixture for every test, so changes to this material do not carry
    // over from one test to the next.
    std::shared_ptr<Material> skin = [] {
        auto m = std::make_shared<Material>(ShaderKind::Lit, Color{1, 0, 0, 1});
        m->SetName("Skin");
        return m;
    }();
    // Gives the renderer a box mesh of its own but the common skin, so two renderers share nothing
    // except the material.
    MeshRenderer* MakeRenderer(const char* name) {
        auto* r = Make(name)->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box()),
                                                         skin);
        return r;
    }
};

TEST_F(MaterialTest, InstanceIsCopiedOnceAndLeavesTheSharedAssetAlone) {
    MeshRenderer* a = MakeRenderer("a");
    MeshRenderer* b = MakeRenderer("b");
    ASSERT_EQ(a->sharedMaterial(), skin);
    EXPECT_FALSE(a->HasInstancedMaterial());

    // This call changes the renderer: it makes the copy and stores it. The untouched state
    // therefore has to be checked above, before it.
    auto instance = a->material();
    EXPECT_NE(instance, skin);
    EXPECT_EQ(a->material(), instance) << "the copy is made once";
    EXPECT_EQ(a->sharedMaterial(), instance) << "the renderer now points at its copy";
    EXPECT_TRUE(a->HasInstancedMaterial());
    EXPECT_EQ(instance->Name(), "Skin (Instance)");

    instance->SetFloat(Shader::kDissolve, 0.7f);
    instance->SetColor({0, 1, 0, 1});
    EXPECT_FLOAT_EQ(skin->GetFloat(Shader::kDissolve), 0.0f);
    EXPECT_EQ(skin->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->sharedMaterial(), skin) << "other renderers keep the shared asset";

    // giving it a shared material again drops the instance; the next material() copies anew
    a->SetSharedMaterial(skin);
    EXPECT_FALSE(a->HasInstancedMaterial());
    // The local instance still holds the old copy, so a new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(a->material(), instance);
}

TEST_F(MaterialTest, RendererWithoutMaterialGetsADefaultInstance) {
    auto* r = Make("bare")->AddComponent<MeshRenderer>();
    // Must come before material(), which creates the default and would hide that the renderer
    // began with none.
    ASSERT_EQ(r->sharedMaterial(), nullptr);
    ASSERT_NE(r->material(), nullptr);
    EXPECT_EQ(r->material()->GetShader(), ShaderKind::Lit);
}

TEST_F(MaterialTest, ShaderPropertiesStartAtDefaultsAndUnknownNamesAreAdded) {
    Material lit(ShaderKind::Lit);
    EXPECT_TRUE(lit.HasProperty(Shader::kBlinkEnable));
    EXPECT_TRUE(lit.HasProperty(Shader::kDissolve));
    EXPECT_FLOAT_EQ(lit.GetFloat(Shader::kBlinkEnable), 0.0f);
    EXPECT_FALSE(lit.HasProperty("_Glow"));
    // Since a missing property also reads 0, HasProperty is what tells it from one that is set to
    // 0.
    EXPECT_FLOAT_EQ(lit.GetFloat("_Glow"), 0.0f) << "a missing property reads 0";
    lit.SetFloat("_Glow", 2.5f);
    EXPECT_TRUE(lit.HasProperty("_Glow"));
    EXPECT_FLOAT_EQ(lit.GetFloat("_Glow"), 2.5f);

    Material ui(ShaderKind::Ui);
    EXPECT_FALSE(ui.HasProperty(Shader::kBlinkEnable)) << "the UI shader does not blink";
    // Changing the shader brings in the properties the new one declares, so no separate setup is
    // needed.
    ui.SetShader(ShaderKind::Lit);
    EXPECT_TRUE(ui.HasProperty(Shader::kBlinkEnable));
}

TEST_F(MaterialTest, TextureSheetFramesPickTilesFromTheTopLeft) {
    Material m(ShaderKind::Unlit);
    m.SetTextureSheet(4, 2);
    struct Case {
        int frame;
        float offsetX, offsetY;
    };
    // A 4 x 2 sheet gives tiles of 0.25 x 0.5. Frames count from the top-left, while texture
    // offsets start at the bottom: frame 3 is column 3 of the top row, at (0.75, 0.5), and frame 4
    // starts the bottom row at (0, 0). Frames outside 0..7 wrap, so 8 is shown as 0 and -1 as 7.
    for (Case c : {Case{0, 0.0f, 0.5f}, Case{3, 0.75f, 0.5f}, Case{4, 0.0f, 0.0f},
                   Case{7, 0.75f, 0.0f}, Case{8, 0.0f, 0.5f}, Case{-1, 0.75f, 0.0f}}) {
        m.SetSheetFrame(c.frame);
        EXPECT_FLOAT_EQ(m.TextureScale().x, 0.25f);
        EXPECT_FLOAT_EQ(m.TextureScale().y, 0.5f);
        EXPECT_FLOAT_EQ(m.TextureOffset().x, c.offsetX) << "frame " << c.frame;
        EXPECT_FLOAT_EQ(m.TextureOffset().y, c.offsetY) << "frame " << c.frame;
    }
}

TEST_F(MaterialTest, BlendChoosesTheDefaultQueueUnlessOneWasSet) {
    Material m;
    EXPECT_FALSE(m.IsTransparent());
    m.SetBlend(BlendMode::Alpha);
    EXPECT_EQ(m.RenderQueue(), Material::kQueueTransparent);
    // A queue set by hand outlives later blend changes; without one, the blend mode picks the
    // queue, as the check above shows.
    m.SetRenderQueue(3100);
    m.SetBlend(BlendMode::Additive);
    EXPECT_EQ(m.RenderQueue(), 3100);
}

TEST_F(MaterialTest, ReadsContentJson) {
    auto m = Material::FromJson(Json::parse(R"({
        "name": "MAT_01", "shader": "lit", "color": "#ff8000",
        "floats": {"_BlinkEnable": 1, "_Rim": 0.25},
        "colors": {"_BlinkColor": [1, 1, 1, 0.5]},
        "texture": "@soft_dot", "sheet": [4, 1], "frame": 2,
        "blend": "alpha", "doubleSided": true})"));
    EXPECT_EQ(m->Name(), "MAT_01");
    // The middle byte of #ff8000 is hex 80, which is 128, so green is 128 / 255, about 0.502.
    EXPECT_NEAR(m->GetColor().g, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(m->GetFloat(Shader::kBlinkEnable), 1.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Rim"), 0.25f);
    EXPECT_FLOAT_EQ(m->GetColor(Shader::kBlinkColor).a, 0.5f);
    EXPECT_EQ(m->GetTexture(), Texture::SoftDot());
    EXPECT_EQ(m->SheetFrame(), 2);
    EXPECT_TRUE(m->IsTransparent());
    EXPECT_TRUE(m->DoubleSided());

    // what it writes reads back the same
    auto again = Material::FromJson(m->ToJson());
    // Compares two written forms and not the input, because the writer need not spell values the
    // way the input did: a colour may be given as hex or as an array.
    EXPECT_EQ(again->ToJson(), m->ToJson());
}

TEST_F(MaterialTest, MalformedJsonIsRefusedNamingTheMember) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // All of these are valid JSON, so the refusal comes from FromJson and not from the parser. The
    // message must contain the offending member or value, so that a content author can find it.
    for (Case c :
         {Case{R"([1, 2])", "object"}, Case{R"({"shader": "toon"})", "toon"},
          Case{R"({"color": "#12345"})", "color"}, Case{R"({"color": [1, "x", 0]})", "color"},
          Case{R"({"floats": {"_DisolvePow": "half"}})", "_DisolvePow"},
          Case{R"({"blend": "multiply"})", "blend"}, Case{R"({"sheet": [0, 2]})", "sheet"},
          Case{R"({"queue": 2.5})", "queue"}}) {
        try {
            Material::FromJson(Json::parse(c.json));
            // Reached when nothing was thrown. ADD_FAILURE does not stop the loop, so the
            // remaining cases still run.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.json << " -> " << e.what();
        }
    }
}

TEST_F(MaterialTest, LoadsContentMaterialsOnceAndWarnsOnBadOnes) {
    namespace fs = std::filesystem;
    fs::path dir =
        fs::temp_directory_path() / ("tavrik_render_materials_" + std::to_string(getpid()));
    fs::create_directories(dir / "materials");
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it. It has no name member, so the material takes its name from the file.
    std::ofstream(dir / "materials" / "SkinTeal.json") << R"({"color": [0, 0.5, 0.5]})";
    std::ofstream(dir / "materials" / "SkinBroken.json") << R"({"shader": 7})";
    engine::Resources::SetContentRoot(dir);
    engine::LogCapture log;

    auto teal = Material::Load("SkinTeal");
    ASSERT_NE(teal, nullptr);
    EXPECT_EQ(teal->Name(), "SkinTeal");
    EXPECT_EQ(Material::Load("SkinTeal"), teal) << "one shared asset";
    EXPECT_EQ(Material::Load("SkinBroken"), nullptr);
    EXPECT_EQ(Material::Load("SkinMissing"), nullptr);
    // One warning for the broken file and one for the missing file; loading SkinTeal twice adds
    // none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);

    // The content root is global, so it is reset before its directory disappears; later tests
    // would otherwise look there.
    engine::Resources::SetContentRoot({});
    fs::remove_all(dir);
}

}  // namespace
