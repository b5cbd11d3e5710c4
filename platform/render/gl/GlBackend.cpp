/*
 * Draws the scene with OpenGL into an off-screen buffer the size of the Screen, then copies it to
 * the window. Render runs one pass per camera: DrawPass sets the camera's uniforms, CollectItems
 * turns renderers into draw items, and DrawItemNow draws them, solid ones first. The overlay and
 * late draws follow into the same buffer, which is then resolved for Present and ReadPixels. Mesh
 * buffers are cached by mesh id and checked against the mesh version, while particles are rebuilt
 * for each camera. Uniforms and GL state carry over between draws, so the order of calls matters.
 */
#include "platform/render/gl/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/LimbRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SineDeformer.h"
#include "platform/render/gl/GlShaderSources.h"

namespace render {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

namespace {
// 3 + 3 + 4 + 2 floats, 48 bytes a vertex. The fill loop and the attribute table in UploadVertices
// both depend on this layout.
constexpr int kFloatsPerVertex = 12;  // position, normal, colour, uv
// Counted in rendered frames: a mesh last drawn in frame 100 loses its GPU buffers at the end of
// frame 701.
constexpr int kMeshIdleFrames = 600;

const Material& DefaultMaterial() {
    static const Material m(ShaderKind::Lit, {0.85f, 0.85f, 0.85f, 1});
    return m;
}

// Inverse transpose of the model matrix, so normals stay perpendicular to surfaces under uneven
// scaling: a scale of 2 along x turns into 0.5 for the normal's x. Written column by column, as
// glUniformMatrix3fv expects without transposing.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    Matrix4x4 n = model.Inverse().Transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = n.At(r, c);
}

// Determinant of the rotation and scale part. It is negative when an odd number of axes is
// mirrored: scale (-1, 1, 1) gives -1, but (-1, -1, 1) gives 1. DrawItemNow picks the front-face
// winding from the sign.
float Determinant3(const Matrix4x4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

void SetColor(GLint loc, Color c) {
    glUniform4f(loc, c.r, c.g, c.b, c.a);
}
}  // namespace

std::unique_ptr<RenderBackend> CreateGlBackend(const RenderOptions& options, std::string* error) {
    return GlBackend::Create(options, error);
}

// A failed Init destroys the half-built backend right here, so the destructor has to cope with
// stopping after any step.
std::unique_ptr<GlBackend> GlBackend::Create(const RenderOptions& options, std::string* error) {
    std::unique_ptr<GlBackend> b(new GlBackend());
    if (!b->Init(options, error)) return nullptr;
    return b;
}

bool GlBackend::Init(const RenderOptions& options, std::string* error) {
    window_ = Window::Open(options, error);
    if (!window_) return false;
    targetFrameRate_ = options.targetFrameRate;
    surface_ =
        GlProgram::Build(GlShaderSources::kSurfaceVertex, GlShaderSources::kSurfaceFragment, error);
    if (!surface_) return false;
    if (!overlay_.Init(error)) return false;

    const std::string rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = rendererName.find("llvmpipe") != std::string::npos ||
                          rendererName.find("softpipe") != std::string::npos ||
                          rendererName.find("SwiftShader") != std::string::npos;
    // A negative setting means automatic: 4 samples on a GPU, none on a software rasteriser, where
    // each extra sample costs CPU time.
    const int wanted = options.msaaSamples < 0 ? (software ? 0 : 4) : options.msaaSamples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // 0 and 1 both mean no multisampling; larger requests are cut to what the driver offers, so 8
    // with a limit of 4 gives 4.
    samples_ = wanted > 1 ? std::min(wanted, static_cast<int>(maxSamples)) : 0;
    if (!EnsureTargets(Screen::Width(), Screen::Height())) {
        if (error) *error = "the off-screen frame buffer is not complete";
        return false;
    }

    // One oversized triangle covers the whole -1..1 clip square; its long edge just passes through
    // the corner (1, 1).
    const float sky[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(sky), sky, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);

    // Built after EnsureTargets, which may have dropped samples_ to 0, so the text names the
    // sampling really in use.
    description_ = "gl (" + rendererName + ", OpenGL " +
                   reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                   (samples_ > 1 ? ", " + std::to_string(samples_) + "x MSAA" : std::string()) +
                   ")";
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "OpenGL reported error " + std::to_string(e) + " while starting";
        return false;
    }
    return true;
}

GlBackend::~GlBackend() {
    // Without a window there was never a context, so no GL object exists to free.
    if (!window_) return;
    SDL_GL_MakeCurrent(window_->Handle(), window_->Context());
    for (auto& [id, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    if (stream_.vao) {
        glDeleteVertexArrays(1, &stream_.vao);
        glDeleteBuffers(1, &stream_.vbo);
        glDeleteBuffers(1, &stream_.ibo);
    }
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
    FreeTargets();
    // the programs, overlay and texture cache are members declared after the window, so
    // they release their GL objects while its context still exists
}

// --- targets -------------------------------------------------------------------------------

void GlBackend::FreeTargets() {
    // Without multisampling resolveFbo_ is only a second name for sceneFbo_, which is deleted
    // below.
    if (resolveFbo_ && resolveFbo_ != sceneFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    sceneFbo_ = sceneColor_ = sceneDepth_ = resolveFbo_ = resolveColor_ = 0;
    width_ = height_ = 0;
    // New buffers start with undefined contents, so Present and ReadPixels must hold off until
    // Render has completed a frame.
    hasFrame_ = false;
}

// Makes the off-screen buffers match the wanted size, and returns at once when they already do. A
// size change drops the old buffers together with the last frame.
bool GlBackend::EnsureTargets(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (sceneFbo_ && width == width_ && height == height_) return true;
    FreeTargets();
    auto storage = [&](GLuint rb, GLenum format) {
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (samples_ > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    storage(sceneColor_, GL_RGBA8);
    storage(sceneDepth_, GL_DEPTH24_STENCIL8);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Multisampled pixels cannot be read back directly or blitted with scaling, so a single-sample
    // copy is needed that Render resolves into.
    if (ok && samples_ > 1) {
        glGenFramebuffers(1, &resolveFbo_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColor_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    } else {
        resolveFbo_ = sceneFbo_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        FreeTargets();
        // Runs at most once, since samples_ is 0 on the second try; it stays 0, so later resizes
        // do not try multisampling again.
        if (samples_ > 1) {  // try again without multisampling
            samples_ = 0;
            return EnsureTargets(width, height);
        }
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

// --- meshes --------------------------------------------------------------------------------

void GlBackend::UploadVertices(GpuMesh& g, const Mesh& m, GLenum usage) {
    const auto& v = m.Vertices();
    const auto& n = m.Normals();
    const auto& c = m.Colors();
    const auto& uv = m.Uv();
    std::vector<float> data(v.size() * kFloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        float* d = &data[i * kFloatsPerVertex];
        // Arrays that are missing or too short are filled up with an upward normal, white and uv
        // (0, 0), so a mesh with positions alone can still be drawn.
        Vector3 nn = i < n.size() ? n[i] : Vector3::Up();
        Color cc = i < c.size() ? c[i] : Color::White();
        engine::Vector2 tt = i < uv.size() ? uv[i] : engine::Vector2{};
        d[0] = v[i].x, d[1] = v[i].y, d[2] = v[i].z;
        d[3] = nn.x, d[4] = nn.y, d[5] = nn.z;
        d[6] = cc.r, d[7] = cc.g, d[8] = cc.b, d[9] = cc.a;
        d[10] = tt.x, d[11] = tt.y;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        // Bound before the rest so that the vertex array records the attribute pointers and the
        // index buffer; the GL_ARRAY_BUFFER binding itself is not part of what it stores.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        // Components of attributes 0 to 3. The running offset comes to 0, 3, 6 and 10 floats, that
        // is bytes 0, 12, 24 and 40 of each 48.
        const GLint counts[4] = {3, 3, 4, 2};
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, counts[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(counts[a]);
        }
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.Triangles().size() * sizeof(uint32_t)),
                 m.Triangles().data(), usage);
    g.version = m.Version();
}

GlBackend::GpuMesh* GlBackend::Upload(const Mesh& m) {
    GpuMesh& g = meshes_[m.Id()];
    g.lastUsed = frame_;
    // An unchanged mesh costs no validation or upload; a bad one is turned down again without a
    // second warning.
    if (g.vao && g.version == m.Version()) return g.valid ? &g : nullptr;
    std::string problem = m.Validate();
    g.valid = problem.empty() && m.VertexCount() > 0;
    if (!problem.empty()) engine::Log::Warning("Mesh " + m.Name() + " is not drawn: " + problem);
    if (!g.valid) {
        g.version = m.Version();
        if (!g.vao) {  // keep an entry so the warning is not repeated every frame
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        return nullptr;
    }
    UploadVertices(g, m, GL_STATIC_DRAW);
    return &g;
}

// --- frame ---------------------------------------------------------------------------------

void GlBackend::PumpEvents(InputEvents& input, const std::vector<RawEventHook>& hooks) {
    window_->Pump(input, hooks);
}

void GlBackend::Render(const RenderFrame& frame) {
    ++frame_;
    time_ = frame.time;
    SDL_GL_MakeCurrent(window_->Handle(), window_->Context());
    // On failure hasFrame_ is already false, so the Present that follows does nothing.
    if (!EnsureTargets(Screen::Width(), Screen::Height())) return;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box and the depth mask, and both may be left over from earlier
    // drawing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const auto& pass : frame.passes)
        if (pass.camera) DrawPass(frame, *pass.camera, pass.renderers);

    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    if (frame.overlay) overlay_.Draw(*frame.overlay, width_, height_, textures_);
    if (frame.lateDraws)
        for (const auto& draw : *frame.lateDraws)
            draw();

    // Averages the samples into the single-sample buffer. Such a blit must not scale, so both
    // rectangles are equal.
    if (resolveFbo_ != sceneFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    hasFrame_ = true;

    textures_.EndFrame();
    // Frees the buffers of meshes that have gone undrawn too long. erase returns the next entry,
    // so the iterator advances only in the other branch.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kMeshIdleFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlBackend::Present() {
    if (!hasFrame_) return;
    const int dw = window_->DrawableWidth(), dh = window_->DrawableHeight();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    // Stretches the frame over the whole window. At equal sizes nearest gives an exact copy; 540 x
    // 960 shown at 1080 x 1920 is smoothed with linear.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                      dw == width_ && dh == height_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A positive rate set in the running game wins over the start-up option; Time is asked only
    // when a runtime is current.
    const int fps = engine::Runtime::HasCurrent() && engine::Time::TargetFrameRate() > 0
                        ? engine::Time::TargetFrameRate()
                        : targetFrameRate_;
    window_->Swap(fps);
}

bool GlBackend::ReadPixels(Image& out, std::string* error) {
    if (!hasFrame_) {
        if (error) *error = "no frame has been drawn yet";
        return false;
    }
    SDL_GL_MakeCurrent(window_->Handle(), window_->Context());
    // From here on the caller's image is replaced, even if the read then fails.
    out = Image(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // a screenshot is the picture as seen: fully opaque
    for (size_t i = 3; i < out.Pixels().size(); i += 4)
        out.Pixels()[i] = 255;
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error)
            *error = "reading the frame back failed (OpenGL error " + std::to_string(e) + ")";
        return false;
    }
    return true;
}

// --- camera pass ---------------------------------------------------------------------------

void GlBackend::DrawSky(const RenderFrame& frame) {
    const Environment& env = *frame.environment;
    Matrix4x4 identity;
    glUniformMatrix4fv(surface_->Uniform("uViewProjection"), 1, GL_FALSE, identity.m);
    glUniformMatrix4fv(surface_->Uniform("uModel"), 1, GL_FALSE, identity.m);
    // Uniforms keep their values between draws, so a wobble from the previous item would bend the
    // sky.
    glUniform4f(surface_->Uniform("uDeform"), 0, 0, 0, 0);
    glUniform1f(surface_->Uniform("uSky"), 1);
    SetColor(surface_->Uniform("uSkyTop"), env.skyTop);
    SetColor(surface_->Uniform("uSkyBottom"), env.skyBottom);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The triangle runs counter-clockwise, which counts as a back face under the scene's clockwise
    // rule.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void GlBackend::DrawPass(const RenderFrame& frame, Camera& camera,
                         const std::vector<Renderer*>& renderers) {
    const Rect px = camera.PixelRect();
    const GLint x = static_cast<GLint>(std::lround(px.x)),
                y = static_cast<GLint>(std::lround(px.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(px.width)),
                  h = static_cast<GLsizei>(std::lround(px.height));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; the scissor box does, which keeps one camera from
    // wiping another's part of the picture.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);

    surface_->Use();
    glUniform1i(surface_->Uniform("uTexture"), 0);
    glUniform4f(surface_->Uniform("uViewport"), static_cast<float>(x), static_cast<float>(y),
                static_cast<float>(w), static_cast<float>(h));
    const Environment& env = *frame.environment;
    Vector3 lightDir = env.fallbackLightDirection.Normalized();
    Color lightColor = env.fallbackLightColor;
    if (frame.light) {
        lightDir = frame.light->Direction();
        const float k = frame.light->Intensity();
        Color c = frame.light->GetColor();
        lightColor = {c.r * k, c.g * k, c.b * k, 1};
    }
    glUniform3f(surface_->Uniform("uLightDirection"), lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(surface_->Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(surface_->Uniform("uAmbient"), env.ambientLight.r, env.ambientLight.g,
                env.ambientLight.b);

    // Depth keeps the colours of earlier cameras but forgets their depth, so this camera's objects
    // land on top. Nothing keeps both, so earlier objects can still hide these.
    switch (camera.GetClearFlags()) {
        case Camera::ClearFlags::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(frame);
            break;
        case Camera::ClearFlags::SolidColor: {
            Color c = camera.BackgroundColor();
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Camera::ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
    glUniform1f(surface_->Uniform("uSky"), 0);

    Matrix4x4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    glUniformMatrix4fv(surface_->Uniform("uViewProjection"), 1, GL_FALSE, viewProj.m);

    const Vector3 eye = camera.transform()->Position();
    std::vector<DrawItem> opaque, blended;
    for (Renderer* r : renderers) {
        std::vector<DrawItem> items;
        CollectItems(r, eye, frame, items);
        // Particle items carry no mesh and go with the blended ones whatever their material's
        // blend mode.
        for (DrawItem& it : items)
            (it.material->IsTransparent() || !it.mesh ? blended : opaque).push_back(it);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->RenderQueue() != b.material->RenderQueue())
            return a.material->RenderQueue() < b.material->RenderQueue();
        return a.distance < b.distance;  // front to back saves shading hidden pixels
    });
    std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->RenderQueue() != b.material->RenderQueue())
            return a.material->RenderQueue() < b.material->RenderQueue();
        // Sorting layer and order count only for blended items and outrank distance: an item of
        // order 1 is painted over one of order 0 in the same layer and queue, even from farther
        // away.
        if (a.renderer->SortingLayer() != b.renderer->SortingLayer())
            return a.renderer->SortingLayer() < b.renderer->SortingLayer();
        if (a.renderer->SortingOrder() != b.renderer->SortingOrder())
            return a.renderer->SortingOrder() < b.renderer->SortingOrder();
        return a.distance > b.distance;  // far first
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Solid items go first so that their depth hides the blended ones behind them.
    for (const DrawItem& it : opaque)
        DrawItemNow(it, camera);
    for (const DrawItem& it : blended)
        DrawItemNow(it, camera);
    // Blended items may have left depth writes off, and the next camera's depth clear would then
    // do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

// Turns a renderer into draw items: one per non-empty submesh, or a single item without a mesh for
// a particle system. Renderers with nothing to draw add none.
void GlBackend::CollectItems(Renderer* r, const Vector3& eye, const RenderFrame& frame,
                             std::vector<DrawItem>& out) {
    DrawItem base;
    base.renderer = r;
    if (frame.deformers)
        for (const SineDeformer* d : *frame.deformers)
            if (d->IsActiveAndEnabled() && d->Affects(*r)) {
                // The first active deformer that matches wins, as one draw carries a single set of
                // wobble uniforms.
                base.deformer = d;
                break;
            }
    const auto& mats = r->sharedMaterials();
    // A submesh past the end of the list shares the last material: with two materials, submesh 3
    // uses slot 1.
    auto materialAt = [&](size_t i) -> const Material* {
        const auto& m = mats[std::min(i, mats.size() - 1)];
        return m ? m.get() : &DefaultMaterial();
    };
    switch (r->GetKind()) {
        case Renderer::Kind::Mesh: {
            auto* mr = static_cast<MeshRenderer*>(r);
            if (!mr->mesh()) return;
            base.mesh = mr->mesh().get();
            base.model = r->transform()->LocalToWorld();
            break;
        }
        case Renderer::Kind::Limb:
            // The limb's mesh is already in world space, so the model matrix keeps its default.
            base.mesh = &static_cast<LimbRenderer*>(r)->WorldMesh();
            break;
        case Renderer::Kind::Particles: {
            auto* ps = static_cast<ParticleSystem*>(r);
            if (ps->ParticleCount() == 0) return;
            base.material = materialAt(0);
            base.distance = Vector3::Distance(eye, r->transform()->Position());
            // The mesh is left null, which tells DrawPass and DrawItemNow to build sprites for the
            // camera at hand.
            out.push_back(base);
            return;
        }
    }
    if (base.mesh->VertexCount() == 0) return;
    // Distance is taken to the middle of the world-space box and shared by the submeshes, so
    // within one queue they keep their order.
    const Vector3 centre = base.mesh->GetBounds().Transformed(base.model).Center();
    base.distance = Vector3::Distance(eye, centre);
    const auto& subs = base.mesh->SubMeshes();
    for (size_t i = 0; i < subs.size(); ++i) {
        DrawItem it = base;
        it.material = materialAt(i);
        it.firstIndex = subs[i].firstIndex;
        it.indexCount = subs[i].indexCount;
        if (it.indexCount > 0) out.push_back(it);
    }
}

// Sets the material's uniforms, texture, blending and depth writes afresh for each item, because a
// value left out would carry over from the item before. Culling is left to DrawItemNow.
void GlBackend::SetMaterial(const Material& m, const Texture* texture) {
    GlProgram& p = *surface_;
    SetColor(p.Uniform("uColor"), m.GetColor());
    Color e =
        m.HasProperty(Shader::kEmissionColor) ? m.GetColor(Shader::kEmissionColor) : Color::Black();
    glUniform3f(p.Uniform("uEmission"), e.r, e.g, e.b);
    glUniform1f(p.Uniform("uLit"), Shader::UsesLight(m.GetShader()) ? 1.0f : 0.0f);
    const float amount = engine::Mathf::Clamp01(m.GetFloat(Shader::kDissolve));
    const bool invert = m.GetFloat(Shader::kDissolveInvert) > 0.5f;
    // The effect is off while the object is whole: at amount 0, or at amount 1 when inverted.
    // Amount 0 inverted is fully dissolved and counts as on.
    const bool dissolving = invert ? amount < 1 : amount > 0;
    glUniform4f(p.Uniform("uDissolve"), amount, invert ? 1.0f : 0.0f,
                m.GetFloat(Shader::kDissolveEdge), dissolving ? 1.0f : 0.0f);
    SetColor(p.Uniform("uDissolveEdgeColor"), m.GetColor(Shader::kDissolveEdgeColor));
    glUniform4f(p.Uniform("uBlink"), m.GetFloat(Shader::kBlinkEnable) > 0.5f ? 1.0f : 0.0f,
                m.GetFloat(Shader::kBlinkSpeed), time_, 0);
    SetColor(p.Uniform("uBlinkColor"), m.GetColor(Shader::kBlinkColor));
    const bool sky = m.GetShader() == ShaderKind::Sky;
    glUniform1f(p.Uniform("uSky"), sky ? 1.0f : 0.0f);
    if (sky) {
        SetColor(p.Uniform("uSkyTop"), m.GetColor(Shader::kTopColor));
        SetColor(p.Uniform("uSkyBottom"), m.GetColor(Shader::kBottomColor));
    }
    glUniform4f(p.Uniform("uUvScaleOffset"), m.TextureScale().x, m.TextureScale().y,
                m.TextureOffset().x, m.TextureOffset().y);
    glActiveTexture(GL_TEXTURE0);
    // A texture passed in, such as a particle sprite, wins over the material's own; plain white
    // fills in when neither is there.
    if (!texture) texture = m.GetTexture() ? m.GetTexture().get() : Texture::White().get();
    glBindTexture(GL_TEXTURE_2D, textures_.Get(*texture));

    switch (m.Blend()) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha gets its own factors so that an opaque target stays opaque: a source alpha of
            // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    glDepthMask(m.IsTransparent() ? GL_FALSE : GL_TRUE);
}

// Builds one quad per particle in world space, turned towards the given camera, so the result
// suits only that camera.
void GlBackend::BuildParticles(const ParticleSystem& ps, const Material& material, Camera& camera,
                               Mesh& out) {
    const ParticleSettings& s = ps.Settings();
    const engine::Transform* cam = camera.transform();
    const Vector3 right = cam->Right(), up = cam->Up(), back = -cam->Forward();
    const Vector3 eye = cam->Position();
    const auto& particles = ps.Particles();
    const size_t count = particles.size();
    // Alpha-blended puffs are painted far to near, or one behind paints over one in front;
    // additive light adds up the same in any order.
    particleOrder_.resize(count);
    for (size_t i = 0; i < count; ++i)
        particleOrder_[i] = static_cast<uint32_t>(i);
    if (material.Blend() == BlendMode::Alpha) {
        particleDepth_.resize(count);
        for (size_t i = 0; i < count; ++i)
            particleDepth_[i] = Vector3::Dot(ps.WorldPosition(particles[i]) - eye, cam->Forward());
        std::stable_sort(particleOrder_.begin(), particleOrder_.end(), [&](uint32_t a, uint32_t b) {
            return particleDepth_[a] > particleDepth_[b];
        });
    }
    std::vector<Vector3> v, n;
    std::vector<Color> c;
    std::vector<engine::Vector2> uv;
    std::vector<uint32_t> t;
    v.reserve(count * 4);
    for (uint32_t index : particleOrder_) {
        const ParticleSystem::Particle& p = particles[index];
        const Vector3 pos = ps.WorldPosition(p);
        Vector3 a = right * (p.size * 0.5f), b = up * (p.size * 0.5f);
        if (s.renderMode == ParticleSettings::RenderMode::Stretched) {
            // Positions below are in world space, so a local velocity has to be turned into it as
            // well.
            Vector3 vel = s.space == ParticleSettings::Space::Local
                              ? ps.transform()->TransformDirection(p.velocity)
                              : p.velocity;
            const float speed = vel.Magnitude();
            if (speed > 1e-4f) {
                Vector3 axis = vel / speed;
                Vector3 side = Vector3::Cross(axis, eye - pos).Normalized();
                // A unit vector unless the particle flies straight along the line of sight, where
                // the cross product vanishes and the camera's right serves instead.
                if (side.SqrMagnitude() < 0.5f) side = right;
                // Half the length: size 0.2, lengthScale 2, speed 5 and speedScale 0.1 give (0.4 +
                // 0.5) * 0.5 = 0.45, so 0.9 from end to end.
                a = axis * ((p.size * s.lengthScale + speed * s.speedScale) * 0.5f);
                b = side * (p.size * 0.5f);
            }
        }
        const uint32_t first = static_cast<uint32_t>(v.size());
        // Corners and uv run in step: u follows a, the direction of motion for stretched sprites,
        // and v follows b.
        v.insert(v.end(), {pos - a - b, pos - a + b, pos + a + b, pos + a - b});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        for (int k = 0; k < 4; ++k) {
            n.push_back(back);
            c.push_back(p.color);
        }
        t.insert(t.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    out.SetVertices(std::move(v));
    out.SetNormals(std::move(n));
    out.SetColors(std::move(c));
    out.SetUv(std::move(uv));
    out.SetTriangles(std::move(t));
}

// Relies on DrawPass for the program and camera uniforms. The material is set first, as the
// particle branch then overrides its depth mask.
void GlBackend::DrawItemNow(const DrawItem& item, Camera& camera) {
    GlProgram& p = *surface_;
    Matrix4x4 model = item.model;
    const Mesh* mesh = item.mesh;
    GpuMesh* g = nullptr;
    GLsizei count = static_cast<GLsizei>(item.indexCount);
    GLintptr first = item.firstIndex;
    if (!mesh) {  // particles, facing this camera
        const auto& ps = *static_cast<const ParticleSystem*>(item.renderer);
        SetMaterial(*item.material, &ps.Sprite(*item.material));
        // blended sprites leave the depth alone: their see-through corners must not hide
        // what is drawn after them
        if (item.material->Blend() != BlendMode::Opaque) glDepthMask(GL_FALSE);
        // particleMesh_ and stream_ are shared by the particle items, so each must be drawn before
        // the next is built.
        BuildParticles(ps, *item.material, camera, particleMesh_);
        model = Matrix4x4::Identity();
        UploadVertices(stream_, particleMesh_, GL_STREAM_DRAW);
        g = &stream_;
        count = static_cast<GLsizei>(particleMesh_.Triangles().size());
        first = 0;
        glDisable(GL_CULL_FACE);
    } else {
        SetMaterial(*item.material);
        g = Upload(*mesh);
        if (!g) return;
        if (item.material->DoubleSided()) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
    }
    // triangles are clockwise seen from the front; a mirroring transform turns them round
    glFrontFace(Determinant3(model) < 0 ? GL_CCW : GL_CW);
    glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, model.m);
    float nm[9];
    NormalMatrix(model, nm);
    glUniformMatrix3fv(p.Uniform("uNormalMatrix"), 1, GL_FALSE, nm);
    if (item.deformer) {
        const SineDeformer& d = *item.deformer;
        Vector3 e = d.EffectorPosition();
        // The two factors travel as one: the defaults 0.1 and 0.2 give a peak of 0.02 world units.
        glUniform4f(p.Uniform("uDeform"), d.Amplitude() * d.PeakMultiplier(), d.Frequency(),
                    d.Phase(), d.Radius());
        glUniform3f(p.Uniform("uEffector"), e.x, e.y, e.z);
    } else {
        // Clears the wobble of the item drawn before, which the uniform would otherwise keep.
        glUniform4f(p.Uniform("uDeform"), 0, 0, 0, 0);
    }
    glBindVertexArray(g->vao);
    // The last argument is a byte offset into the bound index buffer: first index 36 becomes 144.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
}

}  // namespace render
