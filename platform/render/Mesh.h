#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Bounds.h"

namespace render {

// Triangles over a vertex list with optional normals, colours and texture coordinates (each
// either empty or one entry per vertex). Meshes are shared by pointer; editing one changes
// every renderer that draws it, and Version() rises so the window backend uploads it again.
class Mesh {
public:
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t Id() const { return id_; }
    unsigned Version() const { return version_; }

    const std::vector<engine::Vector3>& Vertices() const { return vertices_; }
    const std::vector<engine::Vector3>& Normals() const { return normals_; }
    const std::vector<engine::Color>& Colors() const { return colors_; }
    const std::vector<engine::Vector2>& Uv() const { return uv_; }
    const std::vector<uint32_t>& Triangles() const { return triangles_; }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }

    // Replacing the vertices keeps the other attributes when the count is unchanged and
    // drops them otherwise. Bounds follow the vertices.
    void SetVertices(std::vector<engine::Vector3> v);
    void SetNormals(std::vector<engine::Vector3> n);
    void SetColors(std::vector<engine::Color> c);
    void SetColor(engine::Color c);  // every vertex
    void SetUv(std::vector<engine::Vector2> uv);
    // Also resets the sub-meshes to one covering every triangle.
    void SetTriangles(std::vector<uint32_t> indices);
    // Index ranges drawn with a renderer's materials one by one; each must lie inside the
    // triangle list.
    void SetSubMeshes(std::vector<SubMesh> subMeshes);
    void Clear();

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    const Bounds& GetBounds() const { return bounds_; }

    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    // Faceted look: every triangle gets its own three vertices and its face normal.
    void MakeFlat();
    // Moves every vertex by `m` (normals by its inverse transpose).
    void Transform(const engine::Matrix4x4& m);

    // Empty when the mesh is sound; else what is wrong (index out of range, attribute counts).
    std::string Validate() const;

private:
    void Touch();
    void RecalculateBounds();

    std::string name_;
    uint64_t id_;
    unsigned version_ = 1;
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Color> colors_;
    std::vector<engine::Vector2> uv_;
    std::vector<uint32_t> triangles_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
};

}  // namespace render
