#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Json.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace render {

enum class BlendMode { Opaque, Alpha, Additive };

// How a surface looks: a built-in shader, its named float and colour properties, an optional
// texture (optionally a sheet of tiles x tiles frames), blending and draw order. Materials are
// shared by pointer; a renderer's material() makes its own copy on first use.
class Material {
public:
    static constexpr int kQueueOpaque = 2000;
    static constexpr int kQueueTransparent = 3000;
    static constexpr int kQueueFirstTransparent = 2500;  // queues from here on draw back to front

    explicit Material(ShaderKind shader = ShaderKind::Lit,
                      engine::Color color = engine::Color::White());
    Material(const Material& other);  // a copy is a new material (new id)
    Material& operator=(const Material& other);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t Id() const { return id_; }

    ShaderKind GetShader() const { return shader_; }
    // Switches shader: the new shader's properties are added at their defaults, values already
    // set are kept.
    void SetShader(ShaderKind shader);

    engine::Color GetColor() const { return GetColor(Shader::kColor); }
    void SetColor(engine::Color c) { SetColor(Shader::kColor, c); }

    // Named properties. Setting an unknown name adds it; reading one that is missing gives 0
    // (black for colours).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, engine::Color value);
    engine::Color GetColor(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, engine::Color, std::less<>>& Colors() const { return colors_; }

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    engine::Vector2 TextureScale() const { return textureScale_; }
    engine::Vector2 TextureOffset() const { return textureOffset_; }
    void SetTextureScale(engine::Vector2 s) { textureScale_ = s; }
    void SetTextureOffset(engine::Vector2 o) { textureOffset_ = o; }
    // A texture of tilesX x tilesY frames, read left to right and top to bottom; frame 0 is the
    // top-left tile. Setting a frame sets the texture scale and offset to that tile.
    void SetTextureSheet(int tilesX, int tilesY);
    int SheetTilesX() const { return tilesX_; }
    int SheetTilesY() const { return tilesY_; }
    int SheetFrameCount() const { return tilesX_ * tilesY_; }
    void SetSheetFrame(int frame);  // wraps around the frame count
    int SheetFrame() const { return frame_; }

    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode mode);
    // Draw order: lower first. Defaults to 2000 for opaque and 3000 for blended materials.
    int RenderQueue() const { return queue_; }
    void SetRenderQueue(int queue) { queue_ = queue; }
    bool IsTransparent() const { return queue_ >= kQueueFirstTransparent; }
    bool DoubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool on) { doubleSided_ = on; }

    // A copy named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    // {"name", "shader": "lit"|"unlit"|"sky"|"particle"|"ui", "color": [r,g,b,a] | "#rrggbb",
    //  "floats": {"_BlinkEnable": 0}, "colors": {"_BlinkColor": ...}, "texture": "name",
    //  "sheet": [tilesX, tilesY], "frame": 0, "blend": "opaque"|"alpha"|"additive",
    //  "queue": 2000, "doubleSided": false}. Throws std::runtime_error naming the bad member.
    static std::shared_ptr<Material> FromJson(const engine::Json& json);
    engine::Json ToJson() const;
    // A content material by resource name, read once and shared; nothing (with a warning) when
    // it is missing or malformed.
    static std::shared_ptr<Material> Load(std::string_view name);

private:
    std::string name_;
    uint64_t id_;
    ShaderKind shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, engine::Color, std::less<>> colors_;
    std::shared_ptr<Texture> texture_;
    engine::Vector2 textureScale_{1, 1};
    engine::Vector2 textureOffset_{0, 0};
    int tilesX_ = 1;
    int tilesY_ = 1;
    int frame_ = 0;
    BlendMode blend_ = BlendMode::Opaque;
    int queue_ = kQueueOpaque;
    bool doubleSided_ = false;
};

}  // namespace render
