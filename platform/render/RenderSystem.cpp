/*
 * Drives each frame between the engine and a drawing backend. OnInput pumps window events and
 * dispatches them; OnRender steps the effects, gathers cameras, renderers, light and overlay into
 * a RenderFrame, and has the backend draw and present it. Components enter themselves in lists of
 * plain pointers that own nothing, so they must unregister before they die. backend_ is never
 * null: a NullBackend fills in whenever no window is open, and OnRender then stops after the
 * effects and any due screenshot.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/WindowModule.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/NullBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SineDeformer.h"

namespace render {

namespace {
// Null and repeated items are ignored. New ones go to the end, and the order of registration
// matters later, for cameras of equal depth and for the choice of light.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
// The OpenGL window, from the window module.
std::unique_ptr<RenderBackend> CreateWindowBackend(const RenderOptions& options,
                                                   std::string* error) {
    using Create = RenderBackend* (*)(const RenderOptions*, std::string*);
    // The cast is unchecked, so the exported function must match this signature exactly. The raw
    // pointer it returns is owned by the unique_ptr from here on.
    auto create =
        reinterpret_cast<Create>(engine::WindowModule::Symbol("tavrik_window_create_gl", error));
    return std::unique_ptr<RenderBackend>(create ? create(&options, error) : nullptr);
}

// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

RenderSystem::RenderSystem() : backend_(std::make_unique<NullBackend>()) {}

RenderSystem::~RenderSystem() = default;

// The pointer comes back whether or not Open succeeded; the reason for a failure is in lastError_.
RenderSystem* RenderSystem::Install(const RenderOptions& options) {
    RenderSystem* rs = engine::Runtime::Current().EnsureSystem<RenderSystem>();
    rs->Open(options);
    return rs;
}

RenderSystem& RenderSystem::Get() {
    return *engine::Runtime::Current().EnsureSystem<RenderSystem>();
}

// Returns null when there is no runtime or no render system, and creates neither, so callers must
// check.
RenderSystem* RenderSystem::Find() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().GetSystem<RenderSystem>()
                                         : nullptr;
}

bool RenderSystem::HasDisplay() {
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

// False only when the window is required and cannot open. Otherwise the system falls back to
// headless and returns true, with lastError_ still saying why. A required window without a display
// fails before Close, so the current backend stays.
bool RenderSystem::Open(const RenderOptions& options) {
    lastError_.clear();
    const bool required = options.backend == RenderOptions::Backend::Gl;
    if (options.backend == RenderOptions::Backend::Null) {
        Close();
        return true;
    }
    if (!HasDisplay()) {
        lastError_ = "there is no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        if (required) {
            engine::Log::Error("The window cannot open: " + lastError_);
            return false;
        }
        engine::Log::Info("No display: rendering headless");
        Close();
        return true;
    }
    Close();  // one window at a time
    std::string error;
    // The previous window is already closed here, so a required one that fails leaves the system
    // headless.
    auto gl = CreateWindowBackend(options, &error);
    if (!gl) {
        lastError_ = error;
        if (required) {
            engine::Log::Error("The window cannot open: " + error);
            return false;
        }
        engine::Log::Warning("The window cannot open (" + error + "): rendering headless");
        Close();
        return true;
    }
    backend_ = std::move(gl);
    engine::Log::Info("Rendering with " + backend_->Description());
    return true;
}

// Assigning the new backend destroys the window's. Registrations, hooks and drawers are kept for
// the next Open.
void RenderSystem::Close() {
    if (!backend_->IsHeadless()) backend_ = std::make_unique<NullBackend>();
}

int RenderSystem::AddOverlayDrawer(std::function<void(Overlay&)> draw, int order) {
    int id = nextId_++;
    // Sorted by order, then id, so equal orders draw in the sequence they were added: orders 5, 0,
    // 5 with ids 1, 2, 3 run as 2, 1, 3.
    overlayDrawers_.emplace(std::make_pair(order, id), std::move(draw));
    return id;
}

void RenderSystem::RemoveOverlayDrawer(int id) {
    // The key begins with the order, which the caller does not pass, so the id is searched for. An
    // unknown id does nothing.
    for (auto it = overlayDrawers_.begin(); it != overlayDrawers_.end(); ++it)
        if (it->first.second == id) {
            overlayDrawers_.erase(it);
            return;
        }
}

int RenderSystem::AddRawEventHook(RenderBackend::RawEventHook hook) {
    int id = nextId_++;
    rawHooks_.emplace(id, std::move(hook));
    return id;
}

int RenderSystem::AddLateDraw(std::function<void()> draw) {
    int id = nextId_++;
    lateDraws_.emplace(id, std::move(draw));
    return id;
}

// Ids come from one counter, so an id is in at most one of these maps and erasing from both is
// harmless. Overlay drawers need RemoveOverlayDrawer instead.
void RenderSystem::RemoveHook(int id) {
    rawHooks_.erase(id);
    lateDraws_.erase(id);
}

// --- registration --------------------------------------------------------------------------

void RenderSystem::Register(Renderer* r) {
    AddOnce(renderers_, r);
}
void RenderSystem::Unregister(Renderer* r) {
    Remove(renderers_, r);
}
void RenderSystem::Register(Camera* c) {
    AddOnce(cameras_, c);
}
void RenderSystem::Unregister(Camera* c) {
    Remove(cameras_, c);
}
void RenderSystem::Register(Light* l) {
    AddOnce(lights_, l);
}
void RenderSystem::Unregister(Light* l) {
    Remove(lights_, l);
}
// The overload follows the pointer's static type: as a ParticleSystem* an effect joins the list
// that is stepped, as a Renderer* the list that is drawn.
void RenderSystem::Register(ParticleSystem* p) {
    AddOnce(particles_, p);
}
void RenderSystem::Unregister(ParticleSystem* p) {
    Remove(particles_, p);
}
void RenderSystem::Register(SineDeformer* d) {
    AddOnce(deformers_, d);
}
void RenderSystem::Unregister(SineDeformer* d) {
    Remove(deformers_, d);
}

std::vector<Camera*> RenderSystem::CamerasInDrawOrder() const {
    std::vector<Camera*> out = cameras_;
    // Sorts a copy, lowest depth first. Being stable, it keeps equal depths in registration order:
    // depths 1, 0, 1 give the second camera, then the first, then the third.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return out;
}

std::vector<Renderer*> RenderSystem::VisibleRenderers(const Camera& camera) const {
    std::vector<Renderer*> out;
    for (Renderer* r : renderers_)
        if (camera.Sees(*r)) out.push_back(r);
    return out;
}

// --- screenshots ---------------------------------------------------------------------------

void RenderSystem::RequestScreenshot(int64_t frame, std::filesystem::path file,
                                     std::function<void(const ScreenshotResult&)> done) {
    // Only one request is held: a new one replaces an unfinished one, whose callback then never
    // runs.
    screenshot_ = PendingShot{frame, std::move(file), std::move(done)};
}

// Reads back the last drawn frame. A failed read or write is reported in the result, with ok left
// false.
ScreenshotResult RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    ScreenshotResult result;
    result.file = file;
    Image img;
    std::string error;
    if (!backend_->ReadPixels(img, &error)) {
        result.message = "No screenshot taken: " + error;
        return result;
    }
    if (!img.WritePng(file, &error)) {
        result.message = "No screenshot taken: " + error;
        return result;
    }
    result.ok = true;
    result.message = "Screenshot " + std::to_string(img.Width()) + "x" +
                     std::to_string(img.Height()) + " written to " + file.string();
    return result;
}

void RenderSystem::FinishScreenshot(ScreenshotResult result) {
    // Needs a pending request. The callback is moved out and the request cleared before it runs,
    // so it can ask for another screenshot without that being wiped.
    auto done = std::move(screenshot_->done);
    screenshot_.reset();
    if (result.ok)
        engine::Log::Info(result.message);
    else
        engine::Log::Error(result.message);
    lastScreenshot_ = result;
    if (done) done(result);
}

// --- frame ---------------------------------------------------------------------------------

void RenderSystem::OnInput() {
    // The hooks are copied so that one which adds or removes hooks while events are pumped cannot
    // upset the iteration.
    std::vector<RenderBackend::RawEventHook> hooks;
    hooks.reserve(rawHooks_.size());
    for (auto& [id, hook] : rawHooks_)
        hooks.push_back(hook);
    backend_->PumpEvents(input_, hooks);
    input_.Dispatch();
}

void RenderSystem::StepEffects() {
    const float dt = engine::Time::DeltaTime();
    const float realDt = engine::Time::UnscaledDeltaTime();
    // stepping changes no registration; the stop actions (which may) run afterwards
    for (SineDeformer* d : deformers_)
        d->Advance(dt);
    const bool motion = SimulatesParticleMotion();
    // Disabling an effect unregisters it, which would erase from particles_ in the middle of the
    // loop below.
    std::vector<ParticleSystem*> finished;
    for (ParticleSystem* p : particles_)
        if (p->Advance(p->Settings().useUnscaledTime ? realDt : dt, motion)) finished.push_back(p);
    for (ParticleSystem* p : finished)
        p->ApplyStopAction();
}

void RenderSystem::OnRender() {
    // Comes before the headless check, so lifetimes and stop actions advance without a window too.
    StepEffects();
    ++renderedFrames_;
    // At or past the frame, so a request for a number already gone by is met on the next render.
    const bool shotDue = screenshot_ && renderedFrames_ >= screenshot_->frame;
    if (backend_->IsHeadless()) {
        overlay_.Clear();
        // Even headless the request is finished, so its callback runs with the outcome.
        if (shotDue) FinishScreenshot(SaveScreenshot(screenshot_->file));
        return;
    }

    RenderFrame frame;
    for (Camera* cam : CamerasInDrawOrder())
        frame.passes.push_back({cam, VisibleRenderers(*cam)});
    frame.environment = &environment_;
    // One light serves the whole frame: the earliest registered that is still in the list.
    frame.light = lights_.empty() ? nullptr : lights_.front();
    frame.deformers = &deformers_;
    // Iterates over a copy, so a drawer may add or remove drawers. They run after whatever was put
    // on the overlay earlier, and so draw on top of it.
    for (auto& [key, draw] : std::map(overlayDrawers_))
        draw(overlay_);
    frame.overlay = &overlay_;
    // Copied for the same reason. The frame keeps only a pointer to this list, so it must outlive
    // the Render call.
    std::vector<std::function<void()>> late;
    for (auto& [id, draw] : lateDraws_)
        late.push_back(draw);
    frame.lateDraws = &late;
    frame.time = engine::Time::UnscaledTime();

    backend_->Render(frame);
    // Taken between drawing and presenting, since a buffer swap may leave the drawn image
    // undefined.
    if (shotDue) FinishScreenshot(SaveScreenshot(screenshot_->file));
    backend_->Present();
    // Only now, because the frame pointed at the overlay while it was drawn.
    overlay_.Clear();
}

}  // namespace render
