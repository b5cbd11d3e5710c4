#include "game/effects/TexSheetAnimation.h"

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace TavrikBattle {

// Set-up. The sheet starts stopped (the field's initial value); a ResetAndPlay that came before
// the first frame, as when a thunderbolt is played from the scene's start, is kept.
void TexSheetAnimation::Start() {
    _deltaUV_U = 1.0f / static_cast<float>(Columns());
    _deltaUV_V = 1.0f / static_cast<float>(_maxRow > 0 ? _maxRow : 1);
    // the top-left cell
    _initUVs = {engine::Vector2{0.0f, 1.0f - _deltaUV_V}, engine::Vector2{0.0f, 1.0f},
                engine::Vector2{_deltaUV_U, 1.0f}, engine::Vector2{_deltaUV_U, 1.0f - _deltaUV_V}};
    m_SetUp = true;
    if (_mesh && _mesh->VertexCount() != static_cast<int>(_initUVs.size()))
        engine::Log::Warning("TexSheetAnimation: mesh \"" + _mesh->Name() + "\" has " +
                             std::to_string(_mesh->VertexCount()) +
                             " vertices; a texture sheet plays on a quad of 4");
    SetUVs(_initUVs);
}

void TexSheetAnimation::ResetAndPlay() {
    ResetTime();
    // Back to the first frame, so a sheet that has finished its one pass plays again.
    _displayIndex = 0;
    looping = false;
    if (m_SetUp) SetUVs(_initUVs);
    _animationStop = false;
}

void TexSheetAnimation::ResetTime() {
    _countTime = 0.0f;
    _elapsedTime = 0.0f;
}

void TexSheetAnimation::Display(bool display) {
    if (_meshRenderer) _meshRenderer->SetEnabled(display);
}

void TexSheetAnimation::Update() {
    if (looping && !_loop) _animationStop = true;
    if (_displayTime != 0.0f && _elapsedTime > _displayTime) _animationStop = true;
    if (_animationStop) {
        Display(false);
        return;
    }
    Display(true);
    const float dt = engine::Time::DeltaTime();
    _countTime += dt;
    _elapsedTime += dt;
    while (_displayTimeAtOnce > 0.0f && _countTime >= _displayTimeAtOnce) {
        _countTime -= _displayTimeAtOnce;
        if (++_displayIndex > _maxSheetIndex) {
            _displayIndex = 0;
            looping = true;
        }
        ShowFrame(_displayIndex);
    }
}

void TexSheetAnimation::ShowFrame(int index) {
    // Rows count down from the top of the texture, as frame 0 is the top-left cell.
    const int col = index % Columns();
    const int row = index / Columns();
    const engine::Vector2 offset{_deltaUV_U * static_cast<float>(col),
                                 -_deltaUV_V * static_cast<float>(row)};
    for (size_t i = 0; i < _displayUVs.size(); ++i)
        _displayUVs[i] = _initUVs[i] + offset;
    SetUVs(_displayUVs);
}

void TexSheetAnimation::SetUVs(const Corners& uvs) {
    if (!_mesh || _mesh->VertexCount() != static_cast<int>(uvs.size())) return;
    _mesh->SetUv(std::vector<engine::Vector2>(uvs.begin(), uvs.end()));
}

}  // namespace TavrikBattle
