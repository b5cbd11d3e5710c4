/*
 * Turns the small JSON files of the icons folder into square pictures, using a software rasteriser
 * of its own. RegisterAll gives each new name a texture loader; when that runs, Load parses the
 * file through FromJson and hands over to Draw. Draw paints the tile, has AddMesh turn and light
 * the triangles in view space, fits them to a grid finer than the picture, and rasterises them
 * with Canvas. The samples are then averaged into pixels and laid over an ink outline and the
 * tile. A file that fails to load or parse, or a model without a look, ends as a bare tile.
 */
#include "game/scenes/ContentIcon.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <vector>

#include "game/scenes/ShapeModelView.h"
#include "game/tables/SettingJson.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Resources.h"
#include "platform/render/Image.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Texture.h"

namespace TavrikBattle {

using engine::Color;
using engine::Vector3;

namespace {

// The view: turned this far past the broad face, looking down this far.
constexpr float kTurnDegrees = 30.0f;
constexpr float kTiltDegrees = 18.0f;
// Light from the upper left, towards the viewer; how much reaches faces turned away.
const Vector3 kLight = Vector3{-0.5f, 0.75f, 0.55f}.Normalized();
// Together these give 0.5 for a face turned away from the light and 1.12 for one facing it
// squarely, so the brightest faces go above their own colour and Lit has to clamp.
constexpr float kAmbient = 0.5f;
constexpr float kDiffuse = 0.62f;
// Glass in a small picture needs more body than on the stage to read at all.
constexpr float kMinAlpha = 0.6f;
// Each pixel is drawn from this many samples a side, so edges are smooth.
constexpr int kSamples = 4;
// The model fills the tile less this share of it on every side.
constexpr float kMargin = 0.15f;
// The tile and outline sizes are shares of the picture's side: at 128 pixels the inset is 3.84,
// the corner radius 20.48 and the outline 3.2, rounded to 3.
constexpr float kTileInset = 0.03f;
constexpr float kTileRadius = 0.16f;
constexpr float kOutline = 0.025f;
constexpr Color kInk{0.07f, 0.09f, 0.14f, 0.9f};

// The corners start in view units; Draw later rewrites them in place as sample coordinates, after
// the colours have been worked out.
struct Triangle {
    Vector3 a, b, c;   // view space: x right, y up, z towards the viewer
    Color ca, cb, cc;  // lit, at each corner
    bool transparent = false;
};

// Yaw about the y axis comes first, then pitch about x. A yaw of -90 brings the +x side round to
// +z, towards the viewer; a positive pitch then leans the top towards the viewer, which gives the
// look from above.
Vector3 Turn(Vector3 v, float yawDeg, float pitchDeg) {
    const float b = yawDeg * engine::Mathf::Deg2Rad, p = pitchDeg * engine::Mathf::Deg2Rad;
    const Vector3 y{v.x * std::cos(b) + v.z * std::sin(b), v.y,
                    -v.x * std::sin(b) + v.z * std::cos(b)};
    return {y.x, y.y * std::cos(p) - y.z * std::sin(p), y.y * std::sin(p) + y.z * std::cos(p)};
}

// `n` must already be turned into view space, where kLight is given. Alpha passes through
// unshaded.
Color Lit(Color base, Vector3 n) {
    const float shade = kAmbient + kDiffuse * std::max(0.0f, Vector3::Dot(n, kLight));
    return {std::min(1.0f, base.r * shade), std::min(1.0f, base.g * shade),
            std::min(1.0f, base.b * shade), base.a};
}

void AddMesh(const render::Mesh& mesh, const std::vector<std::shared_ptr<render::Material>>& mats,
             float yaw, std::vector<Triangle>& out) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& idx = mesh.Triangles();
    std::vector<render::Mesh::SubMesh> subs = mesh.SubMeshes();
    // A mesh without submeshes is treated as a single one over all its indices, coloured by the
    // first material.
    if (subs.empty()) subs.push_back({0, static_cast<uint32_t>(idx.size())});
    for (size_t s = 0; s < subs.size(); ++s) {
        // Submesh s takes material s; where there is none, it is drawn in plain opaque grey.
        const render::Material* m = s < mats.size() ? mats[s].get() : nullptr;
        Color base = m ? m->GetColor() : Color{0.6f, 0.6f, 0.6f, 1.0f};
        const bool transparent = (m && m->IsTransparent()) || base.a < 0.99f;
        // A see-through alpha of 0.3 is raised to 0.6 and one of 0.8 stays; anything not counted
        // as see-through becomes exactly 1.
        base.a = transparent ? std::max(base.a, kMinAlpha) : 1.0f;
        // Leftover indices that make no full triangle are dropped: with 7 indices from 0, the loop
        // takes 0 and 3 and stops at 6.
        for (uint32_t i = subs[s].firstIndex; i + 2 < subs[s].firstIndex + subs[s].indexCount;
             i += 3) {
            Triangle t;
            t.a = Turn(v[idx[i]], yaw, kTiltDegrees);
            t.b = Turn(v[idx[i + 1]], yaw, kTiltDegrees);
            t.c = Turn(v[idx[i + 2]], yaw, kTiltDegrees);
            // the side that faces the viewer; round shapes shade smoothly by their normals
            const Vector3 face = Vector3::Cross(t.b - t.a, t.c - t.a).Normalized();
            // A triangle facing away has its normals flipped, so it is lit as the side that is
            // seen and the winding of the mesh does not matter.
            const float side = face.z < 0 ? -1.0f : 1.0f;
            auto normal = [&](uint32_t k) {
                // Vertex normals are used only when there is one for each vertex; otherwise the
                // flat face normal shades all three corners.
                return n.size() == v.size() ? Turn(n[idx[k]], yaw, kTiltDegrees) * side
                                            : face * side;
            };
            t.ca = Lit(base, normal(i));
            t.cb = Lit(base, normal(i + 1));
            t.cc = Lit(base, normal(i + 2));
            t.transparent = transparent;
            out.push_back(t);
        }
    }
}

// Colours are not premultiplied, so the mix is divided by the resulting alpha: 0.5 over 0.5 gives
// 0.5 + 0.5 * 0.5 = 0.75. The early return avoids dividing by zero when both are clear.
Color Over(Color top, Color under) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return Color::Clear();
    return {(top.r * top.a + under.r * under.a * (1 - top.a)) / a,
            (top.g * top.a + under.g * under.a * (1 - top.a)) / a,
            (top.b * top.a + under.b * under.a * (1 - top.a)) / a, a};
}

// A small depth-buffered rasteriser: opaque triangles first, then the see-through ones from
// the back, over what they do not hide behind.
class Canvas {
public:
    // Larger z is nearer, so the depths start at the lowest value and the first opaque triangle
    // wins.
    explicit Canvas(int n) : n_(n), color_(n * n, Color::Clear()), depth_(n * n, -kFar) {}

    // Expects corners already in sample units. Opaque triangles must all be drawn before the
    // see-through ones, which test the depth but do not write it.
    void Draw(const Triangle& t) {
        const float minX = std::floor(std::min({t.a.x, t.b.x, t.c.x}));
        const float maxX = std::ceil(std::max({t.a.x, t.b.x, t.c.x}));
        const float minY = std::floor(std::min({t.a.y, t.b.y, t.c.y}));
        const float maxY = std::ceil(std::max({t.a.y, t.b.y, t.c.y}));
        const float area = Edge(t.a, t.b, t.c);
        // A triangle seen edge-on covers nothing, and its area is the divisor of the weights
        // below.
        if (std::fabs(area) < 1e-6f) return;
        for (int y = std::max(0, static_cast<int>(minY)); y < std::min(n_, int(maxY) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(minX)); x < std::min(n_, int(maxX) + 1);
                 ++x) {
                const Vector3 p{x + 0.5f, y + 0.5f, 0};
                // Each weight belongs to the corner opposite its edge, and the three add up to 1.
                // Dividing by the signed area cancels the winding, so inside is non-negative
                // either way round.
                const float w0 = Edge(t.b, t.c, p) / area, w1 = Edge(t.c, t.a, p) / area,
                            w2 = Edge(t.a, t.b, p) / area;
                // A sample exactly on an edge counts as inside, so neighbouring triangles leave no
                // gap.
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * t.a.z + w1 * t.b.z + w2 * t.c.z;
                const size_t i = static_cast<size_t>(y * n_ + x);
                // At equal depth the triangle drawn earlier stays.
                if (z <= depth_[i]) continue;
                // Alpha is taken from one corner because AddMesh gives all three the same base
                // alpha.
                const Color c{w0 * t.ca.r + w1 * t.cb.r + w2 * t.cc.r,
                              w0 * t.ca.g + w1 * t.cb.g + w2 * t.cc.g,
                              w0 * t.ca.b + w1 * t.cb.b + w2 * t.cc.b, t.ca.a};
                if (!t.transparent) {
                    depth_[i] = z;
                    color_[i] = c;
                    continue;
                }
                color_[i] = Over(c, color_[i]);
            }
    }

    // The average of each block of samples: colour and coverage of one pixel.
    Color Pixel(int px, int py, int samples) const {
        // Colours are weighted by alpha so that empty samples do not darken an edge: with 8 of 16
        // samples opaque red and 8 clear, the pixel is full red at alpha 0.5.
        float r = 0, g = 0, b = 0, a = 0;
        for (int y = py * samples; y < (py + 1) * samples; ++y)
            for (int x = px * samples; x < (px + 1) * samples; ++x) {
                const Color c = color_[static_cast<size_t>(y * n_ + x)];
                r += c.r * c.a;
                g += c.g * c.a;
                b += c.b * c.a;
                a += c.a;
            }
        if (a <= 0) return Color::Clear();
        return {r / a, g / a, b / a, a / static_cast<float>(samples * samples)};
    }

private:
    static constexpr float kFar = std::numeric_limits<float>::max();
    // Twice the signed area of a, b, p in the picture plane, positive when they run
    // counter-clockwise with y up; z is ignored.
    static float Edge(Vector3 a, Vector3 b, Vector3 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    int n_;
    std::vector<Color> color_;
    std::vector<float> depth_;
};

}  // namespace

ContentIcon ContentIcon::FromJson(const engine::Json& json, const std::string& where) {
    SettingJson::RequireObject(json, where);
    static const std::set<std::string> known = {"comment", "model", "material", "background"};
    // A misspelt member is reported by name instead of being silently skipped; "comment" is
    // accepted and not used.
    for (const auto& [key, value] : json.items())
        if (!known.count(key)) throw std::runtime_error(where + "." + key + ": unknown member");
    ContentIcon icon;
    icon.Model = SettingJson::String(json, "model", where);
    icon.Material = SettingJson::String(json, "material", where);
    // Equal here means both empty or both given, and either case is refused.
    if (icon.Model.empty() == icon.Material.empty())
        SettingJson::Fail(where, "model", "a model or a material (one of the two)");
    icon.Background = SettingJson::Color(json, "background", where, icon.Background);
    return icon;
}

int ContentIcon::RegisterAll() {
    // With the error code, a folder that cannot be opened gives an empty loop and a result of 0
    // instead of an exception.
    std::error_code ec;
    const std::filesystem::path folder = engine::Resources::ContentRoot() / Folder;
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        // Counted before the check below, so names that were already registered are part of the
        // result.
        ++n;
        if (render::Texture::IsRegistered(name)) continue;
        // The name is captured by value, as the loader outlives this loop. Load returns the image
        // made by Draw, so there is a picture to move from even after a bad file.
        render::Texture::Register(name, [name] {
            auto t = std::make_shared<render::Texture>(std::move(*Load(name)), name);
            t->SetFilter(render::Texture::Filter::Trilinear);
            t->SetWrap(render::Texture::Wrap::Clamp);
            return t;
        });
    }
    return n;
}

std::shared_ptr<render::Image> ContentIcon::Load(const std::string& name, int size) {
    ContentIcon icon;
    if (auto json = engine::Resources::LoadJson(name)) {
        try {
            // When FromJson throws, the assignment does not happen and `icon` keeps its defaults:
            // no model, no material and the default background.
            icon = FromJson(*json, name);
        } catch (const std::exception& e) {
            engine::Log::Warning("Icon " + name + " could not be read: " + e.what());
        }
    }
    return icon.Draw(size);
}

std::shared_ptr<render::Image> ContentIcon::Draw(int size) const {
    size = std::max(size, 8);
    auto image = std::make_shared<render::Image>(size, size);
    const float s = static_cast<float>(size);

    // the tile, a little lighter at the top
    render::ImagePainter paint(*image);
    render::ShapeMask tile(size, size);
    const float inset = s * kTileInset;
    tile.RoundedRect({inset, inset, s - 2 * inset, s - 2 * inset}, s * kTileRadius);
    const Color top{std::min(1.0f, Background.r * 1.35f + 0.04f),
                    std::min(1.0f, Background.g * 1.35f + 0.04f),
                    std::min(1.0f, Background.b * 1.35f + 0.04f), Background.a};
    // Row 0 is the bottom of the picture, in step with view space where y points up, so the
    // gradient runs from the plain background up to the lighter colour.
    paint.FillGradient(tile, Background, top, inset, s - inset);

    std::vector<Triangle> tris;
    if (!Model.empty()) {
        if (auto look = ShapeModelView::LookOf(Model)) {
            const render::Bounds& b = look->Mesh->GetBounds();
            // A model 1 wide and 3 deep is broad along z, so it is turned by -90 + 30 = -60
            // degrees; one at least as wide as deep is turned by 30 alone.
            const Vector3 ext = b.Size();
            // the broad face towards the viewer, turned a little to show a side
            const float yaw = (ext.z > ext.x ? -90.0f : 0.0f) + kTurnDegrees;
            AddMesh(*look->Mesh, look->Materials, yaw, tris);
        }
    } else if (!Material.empty()) {
        // The radius does not affect the picture, since the fitting below scales whatever it gets
        // to the same room.
        const render::Mesh ball = render::MeshBuilder::Sphere(0.5f, 32, 16);
        AddMesh(ball, {render::Material::Load(Material)}, 0.0f, tris);
    }
    if (tris.empty()) return image;

    // fitted into the tile, centred
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Triangle& t : tris)
        for (const Vector3& p : {t.a, t.b, t.c}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    // At size 128 the grid is 512 samples a side, and the model gets 512 * 0.7 = 358.4 of them.
    const int n = size * kSamples;
    const float room = n * (1 - 2 * kMargin);
    // The longer side sets one scale for x, y and z, which keeps the proportions; the small floor
    // avoids dividing by zero when all points coincide.
    const float scale = room / std::max({maxX - minX, maxY - minY, 1e-4f});
    const float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f;
    for (Triangle& t : tris)
        for (Vector3* p : {&t.a, &t.b, &t.c})
            *p = {(p->x - cx) * scale + n * 0.5f, (p->y - cy) * scale + n * 0.5f, p->z * scale};

    Canvas canvas(n);
    for (const Triangle& t : tris)
        if (!t.transparent) canvas.Draw(t);
    // Holds pointers into `tris`, which must not grow or be reordered from here on.
    std::vector<const Triangle*> seeThrough;
    for (const Triangle& t : tris)
        if (t.transparent) seeThrough.push_back(&t);
    std::sort(seeThrough.begin(), seeThrough.end(), [](const Triangle* l, const Triangle* r) {
        // The sum of the corners' z orders triangles as their average would. The smallest is the
        // farthest and goes first, so nearer glass is blended over it.
        return l->a.z + l->b.z + l->c.z < r->a.z + r->b.z + r->c.z;
    });
    for (const Triangle* t : seeThrough)
        canvas.Draw(*t);

    // The model is kept apart from the tile because the outline needs the coverage of neighbouring
    // pixels, which the finished picture no longer shows.
    std::vector<Color> model(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            model[static_cast<size_t>(y * size + x)] = canvas.Pixel(x, y, kSamples);

    // an ink outline round the silhouette, so the object stands off any tile
    const int r = std::max(1, static_cast<int>(std::lround(s * kOutline)));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float edge = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    // Keeps to a disc of radius r, so the outline is equally wide in all
                    // directions, and skips neighbours outside the picture.
                    if (dx * dx + dy * dy > r * r || sx < 0 || sy < 0 || sx >= size || sy >= size)
                        continue;
                    edge = std::max(edge, model[static_cast<size_t>(sy * size + sx)].a);
                }
            Color px = image->GetPixel(x, y);
            // The ink takes the strongest coverage found nearby and goes on before the model, so
            // it shows around the silhouette and faintly through see-through parts.
            if (edge > 0) px = Over({kInk.r, kInk.g, kInk.b, kInk.a * edge}, px);
            px = Over(model[static_cast<size_t>(y * size + x)], px);
            image->SetPixel(x, y, px);
        }
    paint.BleedColors(4);
    return image;
}

}  // namespace TavrikBattle
