/*
 * Turns a chain of bones into one world-space mesh, with a ball at each living bone and a tube
 * between neighbours. WorldMesh compares a stamp built from the settings and bone versions with
 * the stamp of the last build, and returns the cached mesh when they match. Otherwise Geometry
 * gathers vertices and triangles, which are then moved into the mesh. Setters have to raise
 * settingsVersion_, or the old shape stays on screen.
 */
#include "platform/render/LimbRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace render {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// Two unit vectors perpendicular to `axis` and to each other.
void Basis(Vector3 axis, Vector3& u, Vector3& w) {
    // Expects a unit axis. Near the vertical the cross product with Up shrinks towards zero, so
    // Right serves as the reference there.
    Vector3 ref = std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    u = Vector3::Cross(ref, axis).Normalized();
    // Already of unit length, because axis and u are perpendicular unit vectors.
    w = Vector3::Cross(axis, u);
}

struct Geometry {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;

    // Drops triangles of almost no area, such as those collapsed at a ball's poles, and swaps two
    // corners when the face points against its vertex normals. Callers therefore need not care
    // about winding.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        Vector3 f = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (f.SqrMagnitude() < 1e-14f) return;
        if (Vector3::Dot(f, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    void Grid(uint32_t first, int rows, int cols) {
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // Each row holds cols + 1 vertices, as the seam is stored twice. With 10 columns
                // and first = 0, row 1, column 2 gives a = 13, b = 14, d = 24 and e = 25.
                uint32_t a = first + r * (cols + 1) + c, b = a + 1, d = a + cols + 1, e = d + 1;
                Tri(a, d, e);
                Tri(a, e, b);
            }
    }
    void Ball(Vector3 centre, float radius, int sides) {
        // 10 sides give 6 rings, 8 give 4, and 3 give the minimum of 2.
        const int rings = std::max(2, (sides / 2 + 1) & ~1);  // even: a ring on the equator
        const uint32_t first = static_cast<uint32_t>(v.size());
        for (int r = 0; r <= rings; ++r) {
            float theta = Mathf::PI * r / rings;
            // The last column repeats the first position with u = 1, so the texture does not run
            // backwards across the seam.
            for (int s = 0; s <= sides; ++s) {
                float phi = Mathf::PI * 2 * s / sides;
                Vector3 d{std::cos(phi) * std::sin(theta), std::cos(theta),
                          std::sin(phi) * std::sin(theta)};
                v.push_back(centre + d * radius);
                n.push_back(d);
                uv.push_back({static_cast<float>(s) / sides, 1.0f - static_cast<float>(r) / rings});
            }
        }
        Grid(first, rings + 1, sides);
    }
    void Tube(const LimbRenderer::Segment& s, int sides) {
        Vector3 axis = s.end - s.start;
        const float len = axis.Magnitude();
        // Bones that nearly coincide get no tube, which also avoids dividing by a zero length;
        // their balls still cover the joint.
        if (len < 1e-5f) return;
        axis = axis / len;
        Vector3 u, w;
        Basis(axis, u, w);
        // Radii 0.2 and 0.1 over a length of 1 give a tilt of 0.1, leaning the normals towards the
        // thinner end; equal radii give 0.
        const float tilt = (s.startRadius - s.endRadius) / len;  // normals lean for a taper
        const uint32_t first = static_cast<uint32_t>(v.size());
        for (int row = 0; row < 2; ++row) {
            const Vector3 c = row == 0 ? s.start : s.end;
            const float r = row == 0 ? s.startRadius : s.endRadius;
            for (int k = 0; k <= sides; ++k) {
                float a = Mathf::PI * 2 * k / sides;
                Vector3 radial = u * std::cos(a) + w * std::sin(a);
                v.push_back(c + radial * r);
                n.push_back((radial + axis * tilt).Normalized());
                uv.push_back({static_cast<float>(k) / sides, static_cast<float>(row)});
            }
        }
        Grid(first, 2, sides);
    }
};

}  // namespace

void LimbRenderer::SetBones(const std::vector<engine::Transform*>& bones) {
    bones_.clear();
    for (engine::Transform* b : bones)
        if (b) bones_.emplace_back(b);
    ++settingsVersion_;
}

std::vector<engine::Transform*> LimbRenderer::Bones() const {
    std::vector<engine::Transform*> out;
    for (const auto& b : bones_)
        if (b) out.push_back(b.Get());
    return out;
}

void LimbRenderer::SetRadii(std::vector<float> radii) {
    // The list must never be empty: RadiusAt subtracts 1 from its size, which would wrap around at
    // 0.
    if (radii.empty()) radii.push_back(0.1f);
    for (float& r : radii)
        r = std::max(r, 0.0f);
    radii_ = std::move(radii);
    ++settingsVersion_;
}

float LimbRenderer::RadiusAt(size_t bone) const {
    return radii_[std::min(bone, radii_.size() - 1)];
}

void LimbRenderer::SetSides(int sides) {
    sides_ = std::max(sides, 3);
    ++settingsVersion_;
}

std::vector<LimbRenderer::Segment> LimbRenderer::Segments() const {
    std::vector<Segment> out;
    auto bones = Bones();
    // Written as i + 1 < size so that an empty chain does not wrap the unsigned size; fewer than
    // two bones give no segments.
    for (size_t i = 0; i + 1 < bones.size(); ++i)
        out.push_back(
            {bones[i]->Position(), bones[i + 1]->Position(), RadiusAt(i), RadiusAt(i + 1)});
    return out;
}

float LimbRenderer::Length() const {
    float len = 0;
    for (const Segment& s : Segments())
        len += Vector3::Distance(s.start, s.end);
    return len;
}

Bounds LimbRenderer::WorldBounds() const {
    Bounds b;
    auto bones = Bones();
    for (size_t i = 0; i < bones.size(); ++i) {
        // The box size is a diameter, so a radius of 0.1 gives a box 0.2 wide. Boxes around the
        // balls also enclose the tubes between them.
        Bounds ball =
            Bounds::FromCenterSize(bones[i]->Position(), Vector3::One() * (2 * RadiusAt(i)));
        b.Encapsulate(ball);
    }
    return b;
}

unsigned LimbRenderer::PoseStamp() const {
    // Adds the counters up, so a rise in a single one is enough to change the stamp.
    unsigned stamp = settingsVersion_;
    for (const auto& b : bones_)
        if (b) stamp += b->Version();
    return stamp;
}

const Mesh& LimbRenderer::WorldMesh() const {
    const unsigned stamp = PoseStamp();
    // The vertex check forces a build while the mesh is still empty, even if the stamps happen to
    // match.
    if (stamp == builtStamp_ && mesh_.VertexCount() > 0) return mesh_;
    builtStamp_ = stamp;
    Geometry g;
    auto bones = Bones();
    for (size_t i = 0; i < bones.size(); ++i)
        g.Ball(bones[i]->Position(), RadiusAt(i), sides_);
    for (const Segment& s : Segments())
        g.Tube(s, sides_);
    mesh_.SetVertices(std::move(g.v));
    mesh_.SetNormals(std::move(g.n));
    mesh_.SetUv(std::move(g.uv));
    mesh_.SetTriangles(std::move(g.t));
    mesh_.SetName("Limb");
    return mesh_;
}

}  // namespace render
