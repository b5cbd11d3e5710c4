/*
 * Builds primitive shapes as indexed triangle meshes and joins existing meshes into one. The
 * shapes put their vertices into a Builder, which decides the winding of each triangle from an
 * outward direction, so shape code need not care about the order it names corners in. Round
 * surfaces are laid down as rows of vertices that Bands stitches together, and flat ends get
 * separate vertices through Cap. Build then moves the arrays into a Mesh, so it is the last step
 * on a Builder. Merge works without a Builder and writes transformed copies of its parts straight
 * into shared arrays.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace render {

using engine::Color;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// Collects vertices and triangles; triangles are wound so that their face normal agrees with
// the given outward direction.
struct Builder {
    // v, n and uv grow together in Add, so one index addresses the same vertex in all three; t
    // holds three such indices per triangle.
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;

    uint32_t Add(Vector3 p, Vector3 normal, Vector2 tc) {
        v.push_back(p);
        n.push_back(normal.Normalized());
        uv.push_back(tc);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // Winding follows the cross product of the edges a-b and a-c. If it points away from
    // `outward`, swapping b and c reverses it.
    void Tri(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
        Vector3 f = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // The cross product's length is twice the triangle's area, so anything below about 5e-8
        // square units is dropped, in a tiny shape as well as at a pole.
        if (f.SqrMagnitude() < 1e-14f) return;  // degenerate (a pole)
        if (Vector3::Dot(f, outward) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // Takes the sum of the corner normals as the outward direction, so the normals must be right
    // before the triangle is added.
    void Tri(uint32_t a, uint32_t b, uint32_t c) { Tri(a, b, c, n[a] + n[b] + n[c]); }
    // The corners must run around the edge of the quad, in either sense, because it is split along
    // the diagonal a-c. Both halves use the same outward direction and so face the same way.
    void QuadOf(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Vector3 out = n[a] + n[b] + n[c] + n[d];
        Tri(a, b, c, out);
        Tri(a, c, d, out);
    }
    // Rows of `cols + 1` vertices each (the last repeats the first for the texture seam),
    // joined into bands of quads.
    void Bands(uint32_t first, int rows, int cols) {
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // With first = 0 and cols = 4 a row holds 5 vertices, so r = 1, c = 2 gives a = 7,
                // b = 8, d = 12 and e = 13. In a pole row two neighbouring corners coincide, and
                // Tri drops the half of the quad that collapses.
                uint32_t a = first + r * (cols + 1) + c;
                uint32_t b = a + 1, d = a + cols + 1, e = d + 1;
                QuadOf(a, d, e, b);
            }
    }
    Mesh Build() {
        Mesh m;
        // Vertices go in first: replacing them with a different count drops the other attributes,
        // so normals and texture coordinates set earlier would be lost.
        m.SetVertices(std::move(v));
        m.SetNormals(std::move(n));
        m.SetUv(std::move(uv));
        m.SetTriangles(std::move(t));
        return m;
    }
};

// Unit direction in the x-z plane: angle 0 is +x and a quarter turn is +z.
Vector3 Ring(float angle) {
    return {std::cos(angle), 0, std::sin(angle)};
}

// A disc of `segments` at height y facing `normalY` (+1 up, -1 down).
void Cap(Builder& b, float radius, float y, float normalY, int segments) {
    Vector3 up{0, normalY, 0};
    // The cap has its own centre and rim vertices because its normal differs from that of the side
    // it closes; sharing them would round off the edge. The texture coordinates map the disc onto
    // the circle inscribed in the unit square.
    uint32_t centre = b.Add({0, y, 0}, up, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.v.size());
    for (int i = 0; i <= segments; ++i) {
        float a = Mathf::PI * 2 * i / segments;
        Vector3 r = Ring(a);
        b.Add({r.x * radius, y, r.z * radius}, up, {0.5f + r.x * 0.5f, 0.5f + r.z * 0.5f});
    }
    for (int i = 0; i < segments; ++i)
        b.Tri(centre, first + i, first + i + 1, up);
}

}  // namespace

Mesh MeshBuilder::Box(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    // Each face gets four vertices of its own, 24 in all, so the edges stay hard. For size (2, 4,
    // 6) and normal +x, h is (1, 2, 3), c is (1, 0, 0), su is (0, 2, 0) and sw is (0, 0, 3),
    // giving the corners (1, ±2, ±3). The first axis u must not be parallel to the normal, or the
    // cross product for w would be zero; hence the switch to x for the top and bottom faces.
    for (const Vector3& nrm : normals) {
        // two axes across the face
        Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 w = Vector3::Cross(nrm, u);
        Vector3 c = Vector3::Scale(nrm, h);
        Vector3 su = Vector3::Scale(u, h), sw = Vector3::Scale(w, h);
        uint32_t a = b.Add(c - su - sw, nrm, {0, 0});
        uint32_t bb = b.Add(c + su - sw, nrm, {1, 0});
        uint32_t cc = b.Add(c + su + sw, nrm, {1, 1});
        uint32_t d = b.Add(c - su + sw, nrm, {0, 1});
        b.QuadOf(a, bb, cc, d);
    }
    Mesh m = b.Build();
    m.SetName("Box");
    return m;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    // Fewer than 3 segments or 2 rings would enclose no volume, so smaller values, zero and
    // negatives included, are raised.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float theta = Mathf::PI * r / rings;  // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            float phi = Mathf::PI * 2 * s / segments;
            Vector3 ring = Ring(phi);
            Vector3 dir{ring.x * std::sin(theta), std::cos(theta), ring.z * std::sin(theta)};
            b.Add(dir * radius, dir,
                  {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    b.Bands(0, rings + 1, segments);
    Mesh m = b.Build();
    m.SetName("Sphere");
    return m;
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Keeps `half` from going negative, which would push the hemispheres through each other. At
    // exactly 2 * radius both equator rows coincide and Tri drops the band between them, leaving a
    // sphere.
    height = std::max(height, radius * 2);
    const float half = height * 0.5f - radius;  // centre of each hemisphere
    Builder b;
    const int rows = 2 * capRings + 2;
    for (int row = 0; row < rows; ++row) {
        // rows 0..capRings: top hemisphere down to its equator; then the bottom one
        const bool top = row <= capRings;
        // The equator appears twice, once per hemisphere, and the band between the two rows is the
        // straight side. With capRings = 4, rows 0..4 give k = 0..4 and rows 5..9 give k = 4..8,
        // so theta stops at PI / 2 for one row and then goes on to PI.
        const int k = top ? row : row - 1;
        float theta = Mathf::PI * 0.5f * k / capRings;  // 0 .. PI
        float yOff = top ? half : -half;
        for (int s = 0; s <= segments; ++s) {
            float phi = Mathf::PI * 2 * s / segments;
            Vector3 ring = Ring(phi);
            Vector3 dir{ring.x * std::sin(theta), std::cos(theta), ring.z * std::sin(theta)};
            Vector3 p = dir * radius + Vector3{0, yOff, 0};
            // The v coordinate follows the real height, so the texture is not squeezed on the
            // side: radius 0.5 and height 2 put the equators at y = ±0.5, which is v = 0.75 and
            // 0.25.
            b.Add(p, dir, {static_cast<float>(s) / segments, 0.5f + p.y / height});
        }
    }
    b.Bands(0, rows, segments);
    Mesh m = b.Build();
    m.SetName("Capsule");
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, bool caps) {
    segments = std::max(segments, 3);
    Builder b;
    const float h = height * 0.5f;
    for (int row = 0; row < 2; ++row) {
        float y = row == 0 ? h : -h;
        for (int s = 0; s <= segments; ++s) {
            Vector3 r = Ring(Mathf::PI * 2 * s / segments);
            // Side normals are purely horizontal, which is why the caps need vertices of their
            // own.
            b.Add({r.x * radius, y, r.z * radius}, r,
                  {static_cast<float>(s) / segments, row == 0 ? 1.0f : 0.0f});
        }
    }
    b.Bands(0, 2, segments);
    if (caps) {
        Cap(b, radius, h, 1, segments);
        Cap(b, radius, -h, -1, segments);
    }
    Mesh m = b.Build();
    m.SetName("Cylinder");
    return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float h = height * 0.5f;
    // The y part of the side normal, to a horizontal part of 1. It makes the normal perpendicular
    // to the slant: for radius 0.5 and height 1 the slant runs (-0.5, 1) and the normal is (1,
    // 0.5), whose dot product is 0. The lower limit on height avoids a division by zero.
    const float slope = radius / std::max(height, 1e-6f);
    uint32_t base = static_cast<uint32_t>(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        Vector3 r = Ring(Mathf::PI * 2 * s / segments);
        b.Add({r.x * radius, -h, r.z * radius}, Vector3{r.x, slope, r.z},
              {static_cast<float>(s) / segments, 0});
    }
    for (int s = 0; s < segments; ++s) {
        Vector3 r = Ring(Mathf::PI * 2 * (s + 0.5f) / segments);
        // The tip has no single normal, so every segment gets its own apex vertex, with the normal
        // and u taken from the middle of the segment.
        uint32_t apex = b.Add({0, h, 0}, Vector3{r.x, slope, r.z}, {(s + 0.5f) / segments, 1});
        b.Tri(base + s, base + s + 1, apex);
    }
    Cap(b, radius, -h, -1, segments);
    Mesh m = b.Build();
    m.SetName("Cone");
    return m;
}

Mesh MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments,
                        int minorSegments) {
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    Builder b;
    for (int i = 0; i <= minorSegments; ++i) {
        float beta = Mathf::PI * 2 * i / minorSegments;
        for (int j = 0; j <= majorSegments; ++j) {
            Vector3 r = Ring(Mathf::PI * 2 * j / majorSegments);
            // beta runs around the tube, starting at the outer edge: beta = 0 lies at majorRadius
            // + minorRadius from the axis and half a turn at majorRadius - minorRadius. The last
            // row repeats the first to close the tube with a texture seam.
            Vector3 normal = r * std::cos(beta) + Vector3{0, std::sin(beta), 0};
            Vector3 p = r * majorRadius + normal * minorRadius;
            b.Add(p, normal,
                  {static_cast<float>(j) / majorSegments, static_cast<float>(i) / minorSegments});
        }
    }
    b.Bands(0, minorSegments + 1, majorSegments);
    Mesh m = b.Build();
    m.SetName("Torus");
    return m;
}

Mesh MeshBuilder::Wedge(Vector3 size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    // the profile, counter-clockwise seen from -z: bottom-left, bottom-right, top-left
    const Vector3 p0{-h.x, -h.y, 0}, p1{h.x, -h.y, 0}, p2{-h.x, h.y, 0};
    const Vector3 front{0, 0, -h.z}, back{0, 0, h.z};
    // Adds one flat face with fresh vertices, so no normal is shared across an edge. It takes
    // three or four points, and four must run around the outline as QuadOf expects.
    auto face = [&](std::initializer_list<Vector3> pts, Vector3 normal) {
        std::vector<uint32_t> idx;
        int i = 0;
        static const Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Vector3& p : pts)
            idx.push_back(b.Add(p, normal, kUv[i++ % 4]));
        if (idx.size() == 3)
            b.Tri(idx[0], idx[1], idx[2], normal);
        else
            b.QuadOf(idx[0], idx[1], idx[2], idx[3]);
    };
    face({p0 + front, p1 + front, p2 + front}, {0, 0, -1});
    face({p0 + back, p1 + back, p2 + back}, {0, 0, 1});
    face({p0 + front, p1 + front, p1 + back, p0 + back}, {0, -1, 0});
    face({p0 + front, p2 + front, p2 + back, p0 + back}, {-1, 0, 0});
    // Perpendicular to the slope edge, which runs (-size.x, size.y). A size of (3, 4, 1) gives
    // (0.8, 0.6, 0).
    Vector3 slope = Vector3{size.y, size.x, 0}.Normalized();
    face({p1 + front, p2 + front, p2 + back, p1 + back}, slope);
    Mesh m = b.Build();
    m.SetName("Wedge");
    return m;
}

Mesh MeshBuilder::Prism(int sides, float radius, float height) {
    // A cylinder with few segments already has the right outline; MakeFlat then replaces its
    // smooth side normals with one per face.
    Mesh m = Cylinder(radius, height, std::max(sides, 3), true);
    m.MakeFlat();
    m.SetName("Prism");
    return m;
}

Mesh MeshBuilder::Plane(float width, float depth, int divisionsX, int divisionsZ) {
    divisionsX = std::max(divisionsX, 1);
    divisionsZ = std::max(divisionsZ, 1);
    Builder b;
    for (int z = 0; z <= divisionsZ; ++z)
        for (int x = 0; x <= divisionsX; ++x) {
            float u = static_cast<float>(x) / divisionsX, v = static_cast<float>(z) / divisionsZ;
            // u and v run from 0 to 1 across the grid; subtracting 0.5 centres it on the origin.
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::Up(), {u, v});
        }
    b.Bands(0, divisionsZ + 1, divisionsX);
    Mesh m = b.Build();
    m.SetName("Plane");
    return m;
}

Mesh MeshBuilder::Quad(float width, float height) {
    Builder b;
    const float w = width * 0.5f, h = height * 0.5f;
    const Vector3 n{0, 0, -1};
    uint32_t bl = b.Add({-w, -h, 0}, n, {0, 0});
    uint32_t tl = b.Add({-w, h, 0}, n, {0, 1});
    uint32_t tr = b.Add({w, h, 0}, n, {1, 1});
    uint32_t br = b.Add({w, -h, 0}, n, {1, 0});
    b.QuadOf(bl, tl, tr, br);
    Mesh m = b.Build();
    m.SetName("Quad");
    return m;
}

// Parts without a mesh are skipped in both passes and get no sub-mesh, so for parts A, null, C the
// sub-mesh of C has index 1. The first pass sizes the arrays and finds out whether any part brings
// colours.
Mesh MeshBuilder::Merge(const std::vector<Part>& parts, bool subMeshPerPart) {
    std::vector<Vector3> v, n;
    std::vector<Color> c;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;
    std::vector<Mesh::SubMesh> subs;
    bool anyColor = false;
    size_t vertexCount = 0, indexCount = 0;
    for (const Part& p : parts) {
        if (!p.mesh) continue;
        anyColor |= p.color || !p.mesh->Colors().empty();
        vertexCount += p.mesh->Vertices().size();
        indexCount += p.mesh->Triangles().size();
    }
    v.reserve(vertexCount);
    n.reserve(vertexCount);
    uv.reserve(vertexCount);
    if (anyColor) c.reserve(vertexCount);
    t.reserve(indexCount);
    subs.reserve(parts.size());
    // Each part moved as Mesh::Transform moves it, straight into the merged arrays.
    for (const Part& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        const engine::Matrix4x4& xf = p.transform;
        const uint32_t base = static_cast<uint32_t>(v.size());
        const uint32_t firstIndex = static_cast<uint32_t>(t.size());
        for (const Vector3& vertex : m.Vertices())
            v.push_back(xf.MultiplyPoint3x4(vertex));
        if (m.Normals().size() == m.Vertices().size()) {
            // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x
            // by 2 turns the direction (1, 1, 0) into (0.5, 1, 0) before normalizing.
            const engine::Matrix4x4 nm = xf.Inverse().Transposed();
            for (const Vector3& normal : m.Normals())
                n.push_back(nm.MultiplyVector(normal).Normalized());
        } else {
            // The fallbacks fill up to v.size(), which keeps every attribute array in step with
            // the vertices before the next part is added.
            n.resize(v.size(), Vector3::Up());
        }
        if (m.Uv().size() == m.Vertices().size())
            uv.insert(uv.end(), m.Uv().begin(), m.Uv().end());
        else
            uv.resize(v.size());
        if (anyColor) {
            // One coloured part makes the whole mesh coloured. The part's own colour wins, then
            // the mesh's vertex colour, then white.
            for (size_t i = 0; i < m.Vertices().size(); ++i)
                c.push_back(p.color ? *p.color
                                    : (i < m.Colors().size() ? m.Colors()[i] : Color::White()));
        }
        // a mirroring transform turns the triangles inside out: restore their winding
        const float det = xf.At(0, 0) * (xf.At(1, 1) * xf.At(2, 2) - xf.At(1, 2) * xf.At(2, 1)) -
                          xf.At(0, 1) * (xf.At(1, 0) * xf.At(2, 2) - xf.At(1, 2) * xf.At(2, 0)) +
                          xf.At(0, 2) * (xf.At(1, 0) * xf.At(2, 1) - xf.At(1, 1) * xf.At(2, 0));
        const std::vector<uint32_t>& tris = m.Triangles();
        const size_t whole = tris.size() - tris.size() % 3;
        for (size_t i = 0; i < tris.size(); ++i) {
            size_t from = i;
            // Swaps the second and third index of each triangle, so 0, 1, 2 is read as 0, 2, 1.
            // Leftover indices past the last whole triangle are copied in place, which keeps
            // `from` inside the list.
            if (det < 0 && i < whole && i % 3 != 0) from = i % 3 == 1 ? i + 1 : i - 1;
            // Indices are shifted by the vertices already merged: after a part with 24 vertices,
            // index 5 becomes 29.
            t.push_back(base + tris[from]);
        }
        subs.push_back({firstIndex, static_cast<uint32_t>(t.size()) - firstIndex});
    }
    Mesh out;
    out.SetVertices(std::move(v));
    out.SetNormals(std::move(n));
    out.SetUv(std::move(uv));
    if (anyColor) out.SetColors(std::move(c));
    // Must come before SetSubMeshes, because setting the triangles resets the sub-meshes to a
    // single one.
    out.SetTriangles(std::move(t));
    if (subMeshPerPart) out.SetSubMeshes(std::move(subs));
    out.SetName("Merged");
    return out;
}

}  // namespace render
