/*
 * Edits a mesh's vertex attributes, triangle list and sub-mesh ranges so that they stay in step.
 * The editing methods end in Touch(), which raises the version, and those that move vertices
 * rebuild the bounds as well. Vertices must be set before normals, colours and uv, because a
 * changed vertex count empties those three. Validate() finds counts and indices that disagree,
 * which the plain setters accept unchecked.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <stdexcept>

namespace render {

using engine::Vector3;

namespace {
// Atomic, so meshes created on different threads still get distinct ids.
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : id_(g_nextMeshId++) {}

Mesh::Mesh(const Mesh& other) : id_(g_nextMeshId++) {
    *this = other;
}

// Copies the contents but not id_, and raises this mesh's own version rather than taking the
// other's, which might equal a number already seen for this id.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    colors_ = other.colors_;
    uv_ = other.uv_;
    triangles_ = other.triangles_;
    subMeshes_ = other.subMeshes_;
    bounds_ = other.bounds_;
    Touch();
    return *this;
}

void Mesh::Touch() {
    ++version_;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    // Compared before the move, while the old count is still known. The triangles are kept either
    // way, so a caller that shrinks the list must also replace them.
    if (v.size() != vertices_.size()) {
        normals_.clear();
        colors_.clear();
        uv_.clear();
    }
    vertices_ = std::move(v);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}

void Mesh::SetColors(std::vector<engine::Color> c) {
    colors_ = std::move(c);
    Touch();
}

void Mesh::SetColor(engine::Color c) {
    colors_.assign(vertices_.size(), c);
    Touch();
}

void Mesh::SetUv(std::vector<engine::Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    triangles_ = std::move(indices);
    subMeshes_ = {SubMesh{0, static_cast<uint32_t>(triangles_.size())}};
    Touch();
}

void Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
    // Every range is tested before any is stored, so a throw leaves the old ranges in place. With
    // 6 indices, {3, 3} passes and {3, 6} is refused.
    for (const SubMesh& s : subMeshes)
        if (static_cast<size_t>(s.firstIndex) + s.indexCount > triangles_.size() ||
            s.indexCount % 3 != 0)
            throw std::invalid_argument("sub-mesh outside the triangle list of mesh " + name_);
    subMeshes_ = std::move(subMeshes);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    subMeshes_.clear();
    bounds_ = {};
    Touch();
}

void Mesh::RecalculateBounds() {
    bounds_ = {};
    for (const Vector3& v : vertices_)
        bounds_.Encapsulate(v);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // A triangle with an index past the vertices adds nothing instead of reading out of range.
        if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
        // unnormalised cross product: longer for larger triangles (area weighting)
        Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += f;
        n[b] += f;
        n[c] += f;
    }
    for (Vector3& v : n) {
        float m = v.Magnitude();
        // Vertices without a usable triangle have a sum near zero and get the up vector, which
        // avoids dividing by zero.
        v = m > 1e-12f ? v / m : Vector3::Up();
    }
    normals_ = std::move(n);
    Touch();
}

// Walks the indices and emits a fresh vertex for each, so a quad of 4 vertices and 6 indices ends
// with 6 vertices and triangles 0 to 5. Indices must be in range, and non-empty colours and uv
// must cover every vertex.
void Mesh::MakeFlat() {
    std::vector<Vector3> v, n;
    std::vector<engine::Color> c;
    std::vector<engine::Vector2> uv;
    std::vector<uint32_t> t;
    v.reserve(triangles_.size());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t idx[3] = {triangles_[i], triangles_[i + 1], triangles_[i + 2]};
        Vector3 f = Vector3::Cross(vertices_[idx[1]] - vertices_[idx[0]],
                                   vertices_[idx[2]] - vertices_[idx[0]]);
        float m = f.Magnitude();
        f = m > 1e-12f ? f / m : Vector3::Up();
        for (uint32_t k : idx) {
            t.push_back(static_cast<uint32_t>(v.size()));
            v.push_back(vertices_[k]);
            n.push_back(f);
            if (!colors_.empty()) c.push_back(colors_[k]);
            if (!uv_.empty()) uv.push_back(uv_[k]);
        }
    }
    // the triangle list keeps its order, so sub-mesh ranges stay valid
    auto subs = subMeshes_;
    // Stored directly, since SetVertices() would drop attributes on a changed count and
    // SetTriangles() would reset the sub-meshes.
    vertices_ = std::move(v);
    normals_ = std::move(n);
    colors_ = std::move(c);
    uv_ = std::move(uv);
    triangles_ = std::move(t);
    subMeshes_ = std::move(subs);
    RecalculateBounds();
    Touch();
}

void Mesh::Transform(const engine::Matrix4x4& m) {
    // Keeps normals perpendicular under uneven scaling: with x doubled, direction (1, -1, 0)
    // becomes (2, -1, 0) and normal (1, 1, 0) becomes (0.5, 1, 0) before normalising, so their dot
    // product stays 0.
    engine::Matrix4x4 nm = m.Inverse().Transposed();
    for (Vector3& v : vertices_)
        v = m.MultiplyPoint3x4(v);
    for (Vector3& n : normals_)
        n = nm.MultiplyVector(n).Normalized();
    // a mirroring transform turns the triangles inside out: restore their winding
    const float det = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                      m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                      m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
    if (det < 0)
        for (size_t i = 0; i + 2 < triangles_.size(); i += 3)
            std::swap(triangles_[i + 1], triangles_[i + 2]);
    RecalculateBounds();
    Touch();
}

std::string Mesh::Validate() const {
    const size_t n = vertices_.size();
    if (triangles_.size() % 3 != 0) return "triangle list length is not a multiple of 3";
    for (uint32_t i : triangles_)
        if (i >= n) return "triangle index " + std::to_string(i) + " past the vertex count";
    if (!normals_.empty() && normals_.size() != n) return "normal count differs from vertices";
    if (!colors_.empty() && colors_.size() != n) return "colour count differs from vertices";
    if (!uv_.empty() && uv_.size() != n) return "uv count differs from vertices";
    return {};
}

}  // namespace render
