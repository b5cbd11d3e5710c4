/*
 * Puts OpenGL behind the RenderBackend interface, with one free factory that returns it as the
 * interface type. Drawing is declared in layers: a frame is split into passes per camera, a pass
 * into DrawItems gathered from renderers, and each item is drawn with the camera of its pass. The
 * fields divide by lifetime into GPU copies of meshes, particle scratch data, screen-sized targets
 * and frame counters.
 */
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderOptions.h"
#include "platform/render/gl/GlOverlayRenderer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/Window.h"

namespace render {

// Forward declarations are enough here because these types appear only as pointers and references;
// Mesh and Matrix4x4 are held by value and need their headers.
class Camera;
class Material;
class ParticleSystem;
class Renderer;
class SineDeformer;
class Texture;

// Draws through OpenGL 3.3 core into an off-screen target of the screen's size (multisampled
// when asked), so a frame can always be read back, then copies it to the window.
class GlBackend : public RenderBackend {
public:
    static std::unique_ptr<GlBackend> Create(const RenderOptions& options, std::string* error);
    ~GlBackend() override;

    std::string_view Name() const override { return "gl"; }
    std::string Description() const override { return description_; }
    bool IsHeadless() const override { return false; }
    void PumpEvents(InputEvents& input, const std::vector<RawEventHook>& hooks) override;
    void Render(const RenderFrame& frame) override;
    bool ReadPixels(Image& out, std::string* error) override;
    void Present() override;
    void* NativeWindow() override { return window_->Handle(); }
    void* NativeContext() override { return window_->Context(); }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        unsigned version = 0;
        bool valid = false;
        int64_t lastUsed = 0;
    };
    // One index range of a mesh with one material, so a renderer can yield several items. The
    // pointers are raw and own nothing, so an item must not outlive what it points to.
    struct DrawItem {
        Renderer* renderer = nullptr;
        const Material* material = nullptr;
        const Mesh* mesh = nullptr;  // none: particles, built per camera
        uint32_t firstIndex = 0, indexCount = 0;
        engine::Matrix4x4 model;
        const SineDeformer* deformer = nullptr;
        float distance = 0;
    };

    // Leaves window_ null and the GL names at 0. NativeWindow and NativeContext dereference
    // window_, so neither may be called before it is set.
    GlBackend() = default;
    bool Init(const RenderOptions& options, std::string* error);
    bool EnsureTargets(int width, int height);
    void FreeTargets();
    GpuMesh* Upload(const Mesh& mesh);
    void UploadVertices(GpuMesh& g, const Mesh& mesh, GLenum usage);
    void DrawPass(const RenderFrame& frame, Camera& camera,
                  const std::vector<Renderer*>& renderers);
    void CollectItems(Renderer* r, const engine::Vector3& eye, const RenderFrame& frame,
                      std::vector<DrawItem>& out);
    void DrawItemNow(const DrawItem& item, Camera& camera);
    // `texture` stands in for the material's own (particles draw their sprite).
    void SetMaterial(const Material& m, const Texture* texture = nullptr);
    void BuildParticles(const ParticleSystem& ps, const Material& material, Camera& camera,
                        Mesh& out);
    void DrawSky(const RenderFrame& frame);

    // Declared first so that it is destroyed last: overlay_ deletes GL objects in its destructor
    // and still needs a current context then.
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlProgram> surface_;
    GlOverlayRenderer overlay_;
    GlTextureCache textures_;
    // Rehashing an unordered_map does not move its elements, so a pointer to an entry holds until
    // that entry is erased.
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    GpuMesh stream_;  // particles, rebuilt every draw
    Mesh particleMesh_;
    std::vector<uint32_t> particleOrder_;  // draw order of one system's particles
    std::vector<float> particleDepth_;
    GLuint skyVao_ = 0, skyVbo_ = 0;

    int samples_ = 0;
    int width_ = 0, height_ = 0;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    // Single-sample copy of the scene: OpenGL refuses glReadPixels on a multisampled framebuffer,
    // so its samples must be resolved first.
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    bool hasFrame_ = false;

    int targetFrameRate_ = 60;
    int64_t frame_ = 0;
    float time_ = 0;
    std::string description_;
};

// The factory the render system uses.
std::unique_ptr<RenderBackend> CreateGlBackend(const RenderOptions& options, std::string* error);

}  // namespace render
