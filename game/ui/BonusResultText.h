#pragma once

#include <string>

#include "game/ui/UITextElement.h"

namespace ui {
class Image;
class Label;
}  // namespace ui

namespace TavrikBattle {

// The tally of a won bonus level: the picture of the broken objects and how many, and the
// coins each one pays (the element's text). A named count label reports its text as the
// element's text does.
class BonusResultText : public UITextElement {
public:
    ui::Label* _brokeObjLabel = nullptr;
    ui::Image* _brokeObjIcon = nullptr;

    ui::Image* BrokeObjIcon() const { return _brokeObjIcon; }
    const std::string& BrokeObjText() const { return _brokeObjText; }
    void SetBrokeObjText(const std::string& text);
    void SetBrokeObjectNum(int num);
    void SetCoinNum(int coin);

private:
    std::string _brokeObjText;
};

}  // namespace TavrikBattle
