#pragma once

#include <array>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace TavrikBattle {

// Plays a texture sheet (a grid of frames, read left to right and top to bottom) on a quad by
// moving the quad's texture coordinates. The quad's corners are, in vertex order, bottom-left,
// top-left, top-right and bottom-right. The renderer shows while the sheet plays and hides when
// it stops: after one pass when it does not loop, or once _displayTime has run out.
// The quad's mesh is written to, so each animated quad needs a mesh of its own.
class TexSheetAnimation : public engine::Component {
public:
    // designer fields
    engine::Ref<render::Renderer> _meshRenderer;
    std::shared_ptr<render::Mesh> _mesh;
    int _maxColumn = 4;
    int _maxRow = 1;
    int _maxSheetIndex = 3;           // last frame shown before wrapping to 0
    float _displayTimeAtOnce = 1.0f;  // seconds per frame
    bool _loop = true;
    float _displayTime = 2.0f;  // seconds to show in all; 0 = no limit

    // Starts from the first frame with both timers at zero.
    void ResetAndPlay();
    void ResetTime();
    void Stop() { _animationStop = true; }
    void Display(bool display);

    int DisplayIndex() const { return _displayIndex; }
    bool IsStopped() const { return _animationStop; }
    bool Looping() const { return looping; }

    void Start() override;
    void Update() override;

private:
    using Corners = std::array<engine::Vector2, 4>;
    void ShowFrame(int index);
    void SetUVs(const Corners& uvs);
    int Columns() const { return _maxColumn > 0 ? _maxColumn : 1; }

    int _displayIndex = 0;
    float _deltaUV_U = 1.0f;
    float _deltaUV_V = 1.0f;
    Corners _initUVs{};
    Corners _displayUVs{};
    bool looping = false;  // wrapped past the last frame at least once
    bool _animationStop = true;
    float _countTime = 0.0f;
    float _elapsedTime = 0.0f;
    bool m_SetUp = false;
};

}  // namespace TavrikBattle
