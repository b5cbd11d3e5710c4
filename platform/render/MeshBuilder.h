#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace render {

// Procedural low-poly shapes, centred on the origin, y up, with outward-facing triangles,
// unit normals and texture coordinates. Round shapes come smooth; call Mesh::MakeFlat for a
// faceted look. `segments` runs around the y axis, `rings` from pole to pole.
class MeshBuilder {
public:
    static Mesh Box(engine::Vector3 size = {1, 1, 1});
    static Mesh Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
    // Total height from tip to tip (at least 2 * radius); `capRings` rings per hemisphere.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12,
                        int capRings = 4);
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16,
                         bool caps = true);
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    // A ring around the y axis.
    static Mesh Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int majorSegments = 24,
                      int minorSegments = 12);
    // A ramp seen from the side: a right triangle in x-y (the right angle at the bottom left,
    // the slope falling to the right) pushed along z.
    static Mesh Wedge(engine::Vector3 size = {1, 1, 1});
    // A flat-sided column with `sides` sides.
    static Mesh Prism(int sides = 6, float radius = 0.5f, float height = 1.0f);
    // A grid in x-z facing up.
    static Mesh Plane(float width = 1.0f, float depth = 1.0f, int divisionsX = 1,
                      int divisionsZ = 1);
    // A rectangle in x-y facing the camera (-z). Corners in the order bottom-left, top-left,
    // top-right, bottom-right, with texture coordinates (0,0), (0,1), (1,1), (1,0).
    static Mesh Quad(float width = 1.0f, float height = 1.0f);

    struct Part {
        const Mesh* mesh = nullptr;
        engine::Matrix4x4 transform;
        std::optional<engine::Color> color;  // paints the part's vertices
    };
    // One mesh of all parts; with `subMeshPerPart` each part becomes its own sub-mesh (drawn
    // with the renderer's material of that index).
    static Mesh Merge(const std::vector<Part>& parts, bool subMeshPerPart = false);
};

}  // namespace render
