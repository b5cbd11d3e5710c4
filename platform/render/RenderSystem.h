#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/System.h"
#include "platform/render/Environment.h"
#include "platform/render/InputEvents.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderOptions.h"

namespace render {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class SineDeformer;

struct ScreenshotResult {
    bool ok = false;
    std::filesystem::path file;
    std::string message;  // what was written, or why nothing was
};

// The frame system that draws. Each frame (OnRender, after LateUpdate) it steps the particle
// effects and wobbles, then draws every enabled camera from the lowest depth up with the
// renderers its culling mask sees, then the 2D overlay, then presents. Input from the window
// is handed out at the start of the frame (OnInput).
//
// The backend is picked once at start-up (Install). A runtime that never installs one gets
// the headless backend the first time a renderer, camera or effect appears, which is what
// tests and the simulator use.
class RenderSystem : public engine::System {
public:
    RenderSystem();
    ~RenderSystem() override;

    // Puts the render system on the current runtime and opens the backend the options ask
    // for. With Backend::Auto and no usable display it runs headless (and says so in the log).
    static RenderSystem* Install(const RenderOptions& options = {});
    // The current runtime's render system, made (headless) when missing.
    static RenderSystem& Get();
    // The current runtime's render system, or none.
    static RenderSystem* Find();
    // DISPLAY or WAYLAND_DISPLAY is set.
    static bool HasDisplay();

    // Switches backend; false (headless kept, reason in LastError) when the one asked for
    // cannot start.
    bool Open(const RenderOptions& options);
    void Close();  // back to headless
    std::string_view BackendName() const { return backend_->Name(); }
    std::string BackendDescription() const { return backend_->Description(); }
    bool IsHeadless() const { return backend_->IsHeadless(); }
    bool SimulatesParticleMotion() const { return !backend_->IsHeadless(); }
    const std::string& LastError() const { return lastError_; }

    Environment& environment() { return environment_; }
    InputEvents& input() { return input_; }
    bool QuitRequested() const { return input_.QuitRequested(); }
    // Commands for this frame's overlay (dropped headless).
    Overlay& overlay() { return overlay_; }
    // Called every drawn frame after the 3D scene, lowest order first, to fill the overlay.
    // Not called headless.
    int AddOverlayDrawer(std::function<void(Overlay&)> draw, int order = 0);
    void RemoveOverlayDrawer(int id);

    // --- screenshots ------------------------------------------------------------------------
    // After the frame numbered `frame` (1 = the first frame drawn) is rendered, read it back
    // and write it to `file` as PNG; `done` hears the outcome. A frame already past is taken at
    // the next frame. Headless the request fails at that frame with the reason.
    void RequestScreenshot(int64_t frame, std::filesystem::path file,
                           std::function<void(const ScreenshotResult&)> done = {});
    bool ScreenshotPending() const { return screenshot_.has_value(); }
    // The outcome of the last request, once it is known.
    const std::optional<ScreenshotResult>& LastScreenshot() const { return lastScreenshot_; }
    // Writes the last rendered frame now.
    ScreenshotResult SaveScreenshot(const std::filesystem::path& file);
    bool ReadPixels(Image& out, std::string* error = nullptr) {
        return backend_->ReadPixels(out, error);
    }
    int64_t RenderedFrames() const { return renderedFrames_; }

    // --- what is in the scene (kept by the components themselves) -----------------------
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    const std::vector<Camera*>& Cameras() const { return cameras_; }  // in enabling order
    std::vector<Camera*> CamerasInDrawOrder() const;
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }
    const std::vector<SineDeformer*>& Deformers() const { return deformers_; }
    // The renderers `camera` draws this frame, in registration order.
    std::vector<Renderer*> VisibleRenderers(const Camera& camera) const;

    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void Register(Camera* c);
    void Unregister(Camera* c);
    void Register(Light* l);
    void Unregister(Light* l);
    void Register(ParticleSystem* p);
    void Unregister(ParticleSystem* p);
    void Register(SineDeformer* d);
    void Unregister(SineDeformer* d);

    // --- for platform layers that draw into the window (debug panel) -------------------
    void* NativeWindow() { return backend_->NativeWindow(); }
    void* NativeContext() { return backend_->NativeContext(); }
    // Sees every raw SDL event before it is turned into input; returning true swallows it.
    int AddRawEventHook(RenderBackend::RawEventHook hook);
    // Runs after the overlay with the frame's target bound.
    int AddLateDraw(std::function<void()> draw);
    void RemoveHook(int id);

    // engine::System
    void OnInput() override;
    void OnRender() override;

private:
    void StepEffects();
    void FinishScreenshot(ScreenshotResult result);

    std::unique_ptr<RenderBackend> backend_;
    std::string lastError_;
    Environment environment_;
    InputEvents input_;
    Overlay overlay_;
    std::map<std::pair<int, int>, std::function<void(Overlay&)>> overlayDrawers_;  // (order, id)
    std::map<int, RenderBackend::RawEventHook> rawHooks_;
    std::map<int, std::function<void()>> lateDraws_;
    int nextId_ = 1;

    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<SineDeformer*> deformers_;

    struct PendingShot {
        int64_t frame;
        std::filesystem::path file;
        std::function<void(const ScreenshotResult&)> done;
    };
    std::optional<PendingShot> screenshot_;
    std::optional<ScreenshotResult> lastScreenshot_;
    int64_t renderedFrames_ = 0;
};

}  // namespace render
