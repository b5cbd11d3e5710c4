/*
 * Checks the meshes that MeshBuilder makes and the ways a Mesh can be changed afterwards.
 * ExpectSoundSurface is the shared test of a surface: valid indices, unit normals, and a winding
 * that agrees with the normals, taken from FaceNormal. The parameterised test runs it on each
 * listed shape twice, as built and after MakeFlat, along with counts and size. The tests after it
 * cover merging, mirroring, edits through the setters and recalculated normals, with expected
 * numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

using namespace render;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The result isn't normalised: its length is twice the triangle's area and its sign follows the
// winding, so swapping two corners flips it. A triangle without area gives zero, which fails the
// strict comparison in ExpectSoundSurface. Indices must be in range, as nothing here checks them.
Vector3 FaceNormal(const Mesh& m, size_t tri) {
    const auto& v = m.Vertices();
    const auto& t = m.Triangles();
    return Vector3::Cross(v[t[tri * 3 + 1]] - v[t[tri * 3]], v[t[tri * 3 + 2]] - v[t[tri * 3]]);
}

// Every triangle faces the way its vertex normals point, and normals are unit length.
void ExpectSoundSurface(const Mesh& m, const std::string& what) {
    // This has to come first, since the checks below index vertices and normals through the
    // triangle list. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(m.Validate(), "") << what;
    ASSERT_EQ(m.Normals().size(), m.Vertices().size()) << what;
    for (const Vector3& n : m.Normals())
        ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-4f) << what;
    for (int i = 0; i < m.TriangleCount(); ++i) {
        const auto& t = m.Triangles();
        // The sum is left undivided, because only the sign of the dot product matters.
        Vector3 avg = m.Normals()[t[i * 3]] + m.Normals()[t[i * 3 + 1]] + m.Normals()[t[i * 3 + 2]];
        ASSERT_GT(Vector3::Dot(FaceNormal(m, i), avg), 0)
            << what << ": triangle " << i << " faces inwards";
    }
}

// One shape with its expected numbers. The mesh is made by a function so that building happens
// inside the test, not while the cases are being registered.
struct BuilderCase {
    std::string name;
    std::function<Mesh()> build;
    int vertices, triangles;
    Vector3 size;
};

class MeshBuilderTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(MeshBuilderTest, CountsBoundsAndOutwardUnitNormals) {
    const BuilderCase& c = GetParam();
    Mesh m = c.build();
    // Round shapes repeat the vertices at the seam so that uv can run from 0 to 1 without jumping
    // back: the torus with 24 by 8 segments has 25 * 9 = 225 vertices and 24 * 8 * 2 = 384
    // triangles.
    EXPECT_EQ(m.VertexCount(), c.vertices);
    EXPECT_EQ(m.TriangleCount(), c.triangles);
    Vector3 size = m.GetBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    // Depth need not equal width: the six-sided prism of radius 0.5 is 1 wide but 2 * 0.5 * sin
    // 60° = 0.866025 deep.
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    EXPECT_NEAR(m.GetBounds().Center().y, 0.0f, 1e-4f) << "centred on the origin";
    EXPECT_EQ(m.Uv().size(), m.Vertices().size());
    ExpectSoundSurface(m, c.name);

    // Flattening changes the mesh in place, so it works on a copy and m stays available for the
    // counts.
    Mesh flat = m;
    flat.MakeFlat();
    // Flat shading needs a normal per face, so no corner may be shared: the box goes from 24
    // vertices to 12 * 3 = 36.
    EXPECT_EQ(flat.VertexCount(), 3 * m.TriangleCount());
    EXPECT_EQ(flat.TriangleCount(), m.TriangleCount());
    ExpectSoundSurface(flat, c.name + " flat");
    for (int i = 0; i < flat.TriangleCount(); ++i) {
        Vector3 f = FaceNormal(flat, i).Normalized();
        // Both vectors have unit length, so a dot product of 1 means they point the same way.
        ASSERT_NEAR(Vector3::Dot(f, flat.Normals()[flat.Triangles()[i * 3]]), 1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilderTest,
    ::testing::Values(
        BuilderCase{"box",
                    [] {
                        // Each of the six faces has four vertices of its own, 24 in all, because
                        // the faces meeting at a corner need different normals.
                        return MeshBuilder::Box({2, 1, 0.5f});
                    },
                    24,
                    12,
                    {2, 1, 0.5f}},
        // (rings + 1) x (segments + 1) vertices; the pole rows lose one triangle per quad
        BuilderCase{"sphere", [] { return MeshBuilder::Sphere(0.5f, 16, 8); }, 153, 224, {1, 1, 1}},
        BuilderCase{"capsule",
                    [] { return MeshBuilder::Capsule(0.25f, 2.0f, 12, 4); },
                    130,
                    192,
                    {0.5f, 2, 0.5f}},
        BuilderCase{
            "cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 16); }, 70, 64, {1, 2, 1}},
        BuilderCase{"cone", [] { return MeshBuilder::Cone(0.5f, 1.0f, 8); }, 27, 16, {1, 1, 1}},
        BuilderCase{"torus",
                    [] { return MeshBuilder::Torus(1.0f, 0.25f, 24, 8); },
                    225,
                    384,
                    {2.5f, 0.5f, 2.5f}},
        BuilderCase{"wedge",
                    [] {
                        // Three four-cornered faces and two triangular ends give 3 * 4 + 2 * 3 =
                        // 18 vertices and 3 * 2 + 2 = 8 triangles.
                        return MeshBuilder::Wedge({2, 1, 1});
                    },
                    18,
                    8,
                    {2, 1, 1}},
        BuilderCase{
            "prism", [] { return MeshBuilder::Prism(6, 0.5f, 1.0f); }, 72, 24, {1, 1, 0.866025f}},
        BuilderCase{"plane", [] { return MeshBuilder::Plane(4, 2, 4, 2); }, 15, 16, {4, 0, 2}},
        BuilderCase{"quad", [] { return MeshBuilder::Quad(2, 1); }, 4, 2, {2, 1, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshTest, CapsuleShorterThanItsWidthBecomesASphere) {
    // The two round ends alone need a height of 2 * 0.5 = 1, so the requested 0.2 is raised to
    // that.
    Mesh m = MeshBuilder::Capsule(0.5f, 0.2f);
    EXPECT_NEAR(m.GetBounds().Size().y, 1.0f, 1e-4f);
}

TEST(MeshTest, QuadFacesTheCameraWithCornersInSheetOrder) {
    Mesh q = MeshBuilder::Quad(1, 1);
    EXPECT_LT(FaceNormal(q, 0).z, 0) << "the camera looks along +z, so the front faces -z";
    const auto& uv = q.Uv();
    ASSERT_EQ(uv.size(), 4u);
    EXPECT_EQ(uv[0], (engine::Vector2{0, 0}));  // bottom-left
    EXPECT_EQ(uv[1], (engine::Vector2{0, 1}));  // top-left
    EXPECT_EQ(uv[2], (engine::Vector2{1, 1}));  // top-right
    EXPECT_EQ(uv[3], (engine::Vector2{1, 0}));  // bottom-right
}

TEST(MeshTest, MergeMovesPartsPaintsThemAndCanKeepThemApart) {
    Mesh box = MeshBuilder::Box();
    Mesh ball = MeshBuilder::Sphere(0.5f, 8, 4);
    Mesh merged = MeshBuilder::Merge(
        {{&box, Matrix4x4::Translate({-2, 0, 0}), engine::Color{1, 0, 0, 1}},
         {&ball, Matrix4x4::TRS({2, 0, 0}, Quaternion::Identity(), {2, 2, 2}), std::nullopt}},
        true);
    EXPECT_EQ(merged.VertexCount(), box.VertexCount() + ball.VertexCount());
    EXPECT_EQ(merged.TriangleCount(), box.TriangleCount() + ball.TriangleCount());
    // The unit box centred at -2 reaches -2.5. The ball's radius of 0.5 is doubled by its scale,
    // so it reaches 2 + 1 = 3.
    EXPECT_NEAR(merged.GetBounds().min.x, -2.5f, 1e-4f);
    EXPECT_NEAR(merged.GetBounds().max.x, 3.0f, 1e-4f);
    // One painted part is enough to give the whole mesh colours. The unpainted ball is filled with
    // white so that there is still one colour per vertex.
    ASSERT_EQ(merged.Colors().size(), merged.Vertices().size());
    EXPECT_EQ(merged.Colors().front(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(merged.Colors().back(), engine::Color::White());
    ASSERT_EQ(merged.SubMeshes().size(), 2u);
    // Sub-mesh starts count indices, not triangles: the box has 12 triangles, so the ball starts
    // at 36.
    EXPECT_EQ(merged.SubMeshes()[1].firstIndex, static_cast<uint32_t>(box.Triangles().size()));
    ExpectSoundSurface(merged, "merged");
}

// Merging moves each part exactly as Mesh::Transform does, mirrored parts and parts without
// normals included.
TEST(MeshTest, MergeMovesEachPartAsTransformDoes) {
    Mesh box = MeshBuilder::Box();
    Mesh ball = MeshBuilder::Sphere(0.5f, 8, 4);
    Mesh bare;
    bare.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    bare.SetTriangles({0, 1, 2, 2, 1, 3});
    // The parts point to the meshes above and don't hold copies, so those meshes must outlive the
    // list. The negative scales on the ball and the bare square mirror them.
    const std::vector<MeshBuilder::Part> parts = {
        {&box, Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 0.5f}), {}},
        {&ball, Matrix4x4::TRS({-1, 0, 0}, Quaternion::Euler(0, 45, 0), {-1, 1, 1}), {}},
        {&bare, Matrix4x4::TRS({0, 0, 1}, Quaternion::Identity(), {1, -3, 1}), {}},
    };
    Mesh merged = MeshBuilder::Merge(parts);
    std::vector<engine::Vector3> vertices, normals;
    std::vector<uint32_t> triangles;
    for (const auto& part : parts) {
        // Transform works in place, so it is applied to a copy and the source mesh is left as
        // Merge saw it.
        Mesh moved = *part.mesh;
        moved.Transform(part.transform);
        // Taken before this part's vertices are added, so it is the offset that its indices need
        // in the joined list.
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), moved.Vertices().begin(), moved.Vertices().end());
        // A part without normals gets Up for each vertex, otherwise the normals of later parts
        // would line up with the wrong vertices.
        if (moved.Normals().empty())
            normals.resize(vertices.size(), engine::Vector3::Up());
        else
            normals.insert(normals.end(), moved.Normals().begin(), moved.Normals().end());
        for (uint32_t i : moved.Triangles())
            triangles.push_back(base + i);
    }
    EXPECT_EQ(merged.Vertices(), vertices);
    EXPECT_EQ(merged.Normals(), normals);
    EXPECT_EQ(merged.Triangles(), triangles);
}

TEST(MeshTest, MirroringKeepsTrianglesFacingOutwards) {
    Mesh m = MeshBuilder::Box();
    // A negative scale on one axis reverses the winding, so Transform has to turn the triangles
    // round as well as move the points.
    m.Transform(Matrix4x4::TRS({}, Quaternion::Identity(), {-1, 1, 1}));
    ExpectSoundSurface(m, "mirrored box");
}

TEST(MeshTest, EditsRaiseTheVersionAndBadIndicesAreReported) {
    Mesh m = MeshBuilder::Quad();
    const unsigned v0 = m.Version();
    // This is a copy; the change reaches the mesh only through SetVertices, which also raises the
    // version and updates the bounds.
    auto verts = m.Vertices();
    verts[0].x -= 1;
    m.SetVertices(verts);
    EXPECT_GT(m.Version(), v0);
    EXPECT_EQ(m.Normals().size(), 4u) << "same count keeps the other attributes";
    EXPECT_NEAR(m.GetBounds().min.x, -1.5f, 1e-6f);

    // The setter accepts an index past the four vertices without throwing. Validate is what
    // reports it.
    m.SetTriangles({0, 1, 9});
    EXPECT_NE(m.Validate().find("index 9"), std::string::npos);
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(m.Normals().empty()) << "a new vertex count drops attributes that no longer fit";
    // The mesh has just three indices at this point, so a range of six doesn't fit.
    EXPECT_THROW(m.SetSubMeshes({{0, 6}}), std::invalid_argument);

    Mesh copy = m;
    EXPECT_NE(copy.Id(), m.Id()) << "a copy is a mesh of its own";
}

TEST(MeshTest, SmoothNormalsAverageSharedCorners) {
    Mesh m;
    // two triangles folded along the x axis share the edge (0,0,0)-(1,0,0)
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}});
    // The first triangle faces (0, 0, -1) and the second (0, 1, 0). Their areas are equal, so the
    // shared normal is (0, 0.707, -0.707) whether or not area is weighed in.
    m.SetTriangles({0, 2, 1, 0, 1, 3});
    m.RecalculateNormals();
    Vector3 shared = m.Normals()[0];
    EXPECT_NEAR(shared.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(shared.y, shared.z * -1.0f, 1e-5f) << "halfway between the two faces";
}

}  // namespace
