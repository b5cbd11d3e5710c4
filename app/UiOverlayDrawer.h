#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Overlay.h"
#include "platform/render/SpriteSheet.h"
#include "platform/ui/DrawList.h"

namespace tavrik {

// Draws the UI over the 3D scene: every frame it builds the UI's draw list from the canvases
// and turns it into overlay commands: quads (sprites by texture name, plain colour when there
// is none; shapes with rounded corners, soft edges and gradients) and text laid out in the
// label's rect by its alignment, its sprite tags drawn from the label's sprite sheet, with
// the label's drop shadow and outline under it. Used as the render system's overlay drawer in
// the window; headless nothing calls it.
class UiOverlayDrawer {
public:
    void Draw(render::Overlay& overlay);
    // The same for a list already built.
    void Draw(const ui::DrawList& list, render::Overlay& overlay);

    const ui::DrawList& List() const { return m_List; }

private:
    void DrawQuad(const ui::DrawList::Quad& q, render::Overlay& overlay);
    void DrawText(const ui::DrawList::Text& t, render::Overlay& overlay);
    std::shared_ptr<render::Texture> Sprite(const std::string& name);
    const render::SpriteSheet* Sheet(const std::string& name);

    ui::DrawList m_List;
    // looked up once per name, misses too, so a missing sprite warns once
    std::unordered_map<std::string, std::shared_ptr<render::Texture>> m_Sprites;
    std::unordered_map<std::string, std::shared_ptr<const render::SpriteSheet>> m_Sheets;
};

}  // namespace tavrik
