#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Json.h"

namespace render {
class Image;
}

namespace TavrikBattle {

// The icons of content/icons/<Name>.json, pictures drawn by code from content the first time
// they are shown:
//
//   {"model": "Bonus_Crate", "background": "#1d2433"}       a thumbnail of a model
//   {"material": "SkinBody_Snow", "background": "#2b3a55"}  a ball of a material
//
// The model is seen from a little above and to one side of its broad face, its parts in their
// materials' colours, lit from the upper left, with an ink outline, on a rounded tile of the
// background colour. So an icon always shows the object as the game draws it.
class ContentIcon {
public:
    static constexpr int Size = 128;  // pixels, square

    std::string Model;
    std::string Material;
    engine::Color Background{0.11f, 0.14f, 0.2f, 1.0f};

    static constexpr const char* Folder = "icons";

    // Throws std::runtime_error naming the bad member.
    static ContentIcon FromJson(const engine::Json& json, const std::string& where = "icon");
    // Every icon of the content's icons folder as a texture of its resource name, drawn when
    // it is first shown (a name already registered is left as it is). Returns how many.
    static int RegisterAll();
    // The picture of the icon of that resource name: a bare tile, with a warning, when its
    // file is missing or malformed.
    static std::shared_ptr<render::Image> Load(const std::string& name, int size = Size);

    // The picture; a bare tile when the model cannot be read (its loader has said why).
    std::shared_ptr<render::Image> Draw(int size = Size) const;
};

}  // namespace TavrikBattle
