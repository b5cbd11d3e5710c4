/*
 * Keeps a material's shader, named float and colour properties, texture placement and draw state,
 * and converts them to and from JSON. Choosing a shader only fills in missing defaults, so values
 * already set survive. Blend and render queue are linked, as are sheet and frame, which is why
 * FromJson applies them in a fixed order. Invalid JSON throws a runtime_error naming the member,
 * while Load wraps FromJson in a cache and supplies a name if none was given.
 */
#include "platform/render/Material.h"

#include "platform/engine/AssetCache.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace render {

namespace {
std::atomic<uint64_t> g_nextMaterialId{1};

std::string_view BlendName(BlendMode b) {
    switch (b) {
        case BlendMode::Opaque:
            return "opaque";
        case BlendMode::Alpha:
            return "alpha";
        case BlendMode::Additive:
            return "additive";
    }
    return "opaque";
}

[[noreturn]] void Bad(const std::string& what) {
    throw std::runtime_error("material: " + what);
}

// Checks the shape before the general colour conversion, so the error can name the member. Errors
// from Bad are runtime_errors and pass the catch below unchanged; only JSON type errors, such as
// text inside the array, are translated there.
engine::Color ReadColor(const engine::Json& j, const std::string& member) {
    try {
        if (!(j.is_array() && (j.size() == 3 || j.size() == 4)) && !j.is_string())
            Bad("\"" + member + "\" must be [r, g, b], [r, g, b, a] or \"#rrggbb\"");
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            // The hash is optional for this check: both "#ff8000" and "ff8000" leave six digits.
            // The conversion below still receives the original string.
            if (!s.empty() && s[0] == '#') s = s.substr(1);
            if ((s.size() != 6 && s.size() != 8) ||
                s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                Bad("\"" + member + "\" is not a #rrggbb or #rrggbbaa colour");
        }
        return j.get<engine::Color>();
    } catch (const engine::Json::exception&) {
        Bad("\"" + member + "\" must hold numbers");
    }
}
}  // namespace

Material::Material(ShaderKind shader, engine::Color color)
    : id_(g_nextMaterialId++), shader_(shader) {
    SetShader(shader);
    SetColor(color);
}

// Goes through assignment, so copying and assigning follow the same rules, including the new id.
Material::Material(const Material& other) {
    *this = other;
}

Material& Material::operator=(const Material& other) {
    // Besides saving work, this keeps the id unchanged on self-assignment.
    if (this == &other) return *this;
    name_ = other.name_;
    // The id is not copied, so two materials never share one; assigning to an existing material
    // replaces its id as well. A newly added field has to be listed here by hand or copies and
    // clones will lose it.
    id_ = g_nextMaterialId++;
    shader_ = other.shader_;
    floats_ = other.floats_;
    colors_ = other.colors_;
    texture_ = other.texture_;
    textureScale_ = other.textureScale_;
    textureOffset_ = other.textureOffset_;
    tilesX_ = other.tilesX_;
    tilesY_ = other.tilesY_;
    frame_ = other.frame_;
    blend_ = other.blend_;
    queue_ = other.queue_;
    doubleSided_ = other.doubleSided_;
    return *this;
}

void Material::SetShader(ShaderKind shader) {
    shader_ = shader;
    // try_emplace leaves existing entries alone, so switching shaders keeps values already set,
    // including those the new shader does not list.
    for (const auto& p : Shader::Floats(shader))
        floats_.try_emplace(std::string(p.name), p.value);
    for (const auto& p : Shader::Colors(shader))
        colors_.try_emplace(std::string(p.name), p.value);
}

void Material::SetFloat(std::string_view name, float value) {
    // Looks up with the view first, so a string is allocated only for a new name.
    if (auto it = floats_.find(name); it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    // An unknown name reads as 0, the same as a stored 0; HasProperty tells the two apart.
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(std::string_view name, engine::Color value) {
    if (auto it = colors_.find(name); it != colors_.end())
        it->second = value;
    else
        colors_.emplace(std::string(name), value);
}

engine::Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? engine::Color::Black() : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    return floats_.count(name) > 0 || colors_.count(name) > 0 ||
           (name == "_MainTex" && texture_ != nullptr);
}

void Material::SetTextureSheet(int tilesX, int tilesY) {
    tilesX_ = std::max(tilesX, 1);
    tilesY_ = std::max(tilesY, 1);
    // Applies the current frame again, because a new tile count changes the scale and offset and
    // may make the frame wrap.
    SetSheetFrame(frame_);
}

void Material::SetSheetFrame(int frame) {
    const int count = SheetFrameCount();
    // The second modulo brings negative frames into range: with 8 frames, -1 % 8 is -1, adding 8
    // gives 7, and frame 8 wraps to 0.
    frame_ = ((frame % count) + count) % count;
    const int col = frame_ % tilesX_;
    const int row = frame_ / tilesX_;  // 0 = top row
    textureScale_ = {1.0f / tilesX_, 1.0f / tilesY_};
    // Rows count from the top but v rises from the bottom, hence the subtraction from 1. Frame 5
    // of a 4 by 2 sheet is column 1, row 1, giving scale (0.25, 0.5) and offset (0.25, 0).
    textureOffset_ = {static_cast<float>(col) / tilesX_,
                      1.0f - static_cast<float>(row + 1) / tilesY_};
}

void Material::SetBlend(BlendMode mode) {
    // Has to be worked out before blend_ changes, since it compares the queue with the old mode's
    // default. A queue set to another value is kept; one still at the default follows the new
    // mode.
    const bool wasDefaultQueue =
        queue_ == (blend_ == BlendMode::Opaque ? kQueueOpaque : kQueueTransparent);
    blend_ = mode;
    if (wasDefaultQueue) queue_ = mode == BlendMode::Opaque ? kQueueOpaque : kQueueTransparent;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // Each clone appends the suffix again, so a clone of a clone carries it twice.
    copy->name_ = name_ + " (Instance)";
    return copy;
}

// Members that are absent leave the shader's defaults in place, and unknown members are ignored.
// The material is returned only after all checks pass, so a caller never sees a half-read one.
std::shared_ptr<Material> Material::FromJson(const engine::Json& json) {
    if (!json.is_object()) Bad("expected a JSON object");
    ShaderKind shader = ShaderKind::Lit;
    if (auto it = json.find("shader"); it != json.end()) {
        if (!it->is_string()) Bad("\"shader\" must be a name");
        auto kind = Shader::Parse(it->get<std::string>());
        if (!kind)
            Bad("unknown shader \"" + it->get<std::string>() +
                "\" (lit, unlit, sky, particle or ui)");
        shader = *kind;
    }
    auto m = std::make_shared<Material>(shader);
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) Bad("\"name\" must be a string");
        m->SetName(it->get<std::string>());
    }
    if (auto it = json.find("color"); it != json.end()) m->SetColor(ReadColor(*it, "color"));
    if (auto it = json.find("floats"); it != json.end()) {
        if (!it->is_object()) Bad("\"floats\" must be an object of name: number");
        for (const auto& [k, v] : it->items()) {
            if (!v.is_number()) Bad("float property \"" + k + "\" must be a number");
            m->SetFloat(k, v.get<float>());
        }
    }
    if (auto it = json.find("colors"); it != json.end()) {
        if (!it->is_object()) Bad("\"colors\" must be an object of name: colour");
        for (const auto& [k, v] : it->items())
            m->SetColor(k, ReadColor(v, k));
    }
    if (auto it = json.find("blend"); it != json.end()) {
        // A value that is not a string becomes empty and so ends in the same error as an unknown
        // name.
        std::string b = it->is_string() ? it->get<std::string>() : "";
        if (b == "opaque")
            m->SetBlend(BlendMode::Opaque);
        else if (b == "alpha")
            m->SetBlend(BlendMode::Alpha);
        else if (b == "additive")
            m->SetBlend(BlendMode::Additive);
        else
            Bad("\"blend\" must be \"opaque\", \"alpha\" or \"additive\"");
    } else if (shader == ShaderKind::Particle || shader == ShaderKind::Ui) {
        // These two shaders blend by alpha unless the JSON says otherwise; the others keep the
        // material's initial mode.
        m->SetBlend(BlendMode::Alpha);
    }
    // Read after the blend mode, because SetBlend may move the queue and an explicit number must
    // win.
    if (auto it = json.find("queue"); it != json.end()) {
        if (!it->is_number_integer()) Bad("\"queue\" must be a whole number");
        m->SetRenderQueue(it->get<int>());
    }
    if (auto it = json.find("doubleSided"); it != json.end()) {
        if (!it->is_boolean()) Bad("\"doubleSided\" must be true or false");
        m->SetDoubleSided(it->get<bool>());
    }
    if (auto it = json.find("texture"); it != json.end()) {
        if (!it->is_string()) Bad("\"texture\" must be a texture name");
        m->SetTexture(Texture::Load(it->get<std::string>()));  // a missing one is warned about
    }
    if (auto it = json.find("sheet"); it != json.end()) {
        // The order of the tests matters: type and size are checked before the elements are
        // indexed, and integer type before the values are read.
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() ||
            !(*it)[1].is_number_integer() || (*it)[0].get<int>() < 1 || (*it)[1].get<int>() < 1)
            Bad("\"sheet\" must be [tilesX, tilesY], both at least 1");
        m->SetTextureSheet((*it)[0].get<int>(), (*it)[1].get<int>());
    }
    // Comes after the sheet, since the frame wraps against the tile count; in the other order it
    // would wrap against the old one.
    if (auto it = json.find("frame"); it != json.end()) {
        if (!it->is_number_integer()) Bad("\"frame\" must be a whole number");
        m->SetSheetFrame(it->get<int>());
    }
    return m;
}

engine::Json Material::ToJson() const {
    engine::Json j;
    j["name"] = name_;
    j["shader"] = std::string(Shader::Name(shader_));
    j["color"] = GetColor();
    j["floats"] = engine::Json::object();
    for (const auto& [k, v] : floats_)
        j["floats"][k] = v;
    j["colors"] = engine::Json::object();
    // The main colour is already written as "color" above, so it is left out here.
    for (const auto& [k, v] : colors_)
        if (k != Shader::kColor) j["colors"][k] = v;
    // Only the name is saved, so a texture without one is omitted and does not come back on
    // loading.
    if (texture_ && !texture_->Name().empty()) j["texture"] = texture_->Name();
    // The frame is stored only along with a real sheet; a single tile has no other frame to pick.
    if (tilesX_ != 1 || tilesY_ != 1) {
        j["sheet"] = {tilesX_, tilesY_};
        j["frame"] = frame_;
    }
    j["blend"] = std::string(BlendName(blend_));
    j["queue"] = queue_;
    j["doubleSided"] = doubleSided_;
    return j;
}

std::shared_ptr<Material> Material::Load(std::string_view name) {
    // Created on the first call and shared by all later ones.
    static engine::AssetCache<Material> cache;
    return cache.Load(name, "Material", [](const engine::Json& json, std::string_view n) {
        auto m = FromJson(json);
        // The name in the JSON takes precedence; the requested name fills in only when that is
        // empty.
        if (m->Name().empty()) m->SetName(std::string(n));
        return m;
    });
}

}  // namespace render
