#include <cctype>
#include <set>
#include <string>

#include "game/scenes/ConsentScreenTemplate.h"
#include "game/services/AdCard.h"
#include "game/shell/DeviceLanguage.h"
#include "game/shell/LocalizationSetting.h"
#include "platform/ui/Label.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using HyperCasualTemplate::DeviceLanguage;
using HyperCasualTemplate::SystemLanguage;

// A word of the Latin alphabet in a label's text, its rich-text tags left out; empty when it
// has none.
std::string LatinWord(const std::string& text) {
    std::string word, plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) plain += c;
        if (c == '>') inTag = false;
    }
    for (char c : plain + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else {
            if (word.size() > 1) return word;
            word.clear();
        }
    }
    return "";
}

// Every fixed caption of the screens a player meets reads in the device language: in
// Japanese no label of the loading picture, the consent screen, the HUD, the result screen,
// the options menu or the ad card is left with an English word. (The game's name is a name;
// the production overlay is a developer's tool in English, its one player-facing button
// aside.)
class ScreenCaptionsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        DeviceLanguage::SetOverride(SystemLanguage::Japanese);
    }
    void TearDown() override {
        DeviceLanguage::SetOverride(std::nullopt);
        ShellFixture::TearDown();
    }
    void ExpectNoEnglish(const char* where) {
        // what the Japanese captions say themselves ("KO!") is Japanese here
        std::set<std::string> japanese;
        const auto* captions = HyperCasualTemplate::LocalizationSetting::Instance();
        for (const std::string& key : captions->CaptionKeys())
            for (const auto& record : captions->Records(key))
                if (record->language == SystemLanguage::Japanese)
                    japanese.insert(record->uiText.text);
        int labels = 0;
        for (ui::Label* label : rt->FindObjectsOfType<ui::Label>(true)) {
            bool developers = false;
            for (engine::Transform* t = label->transform(); t; t = t->Parent())
                developers |= t->gameObject()->Name() == "EnableProdDebug";
            if (developers) continue;
            ++labels;
            if (japanese.count(label->Text())) continue;
            const std::string word = LatinWord(label->Text());
            EXPECT_TRUE(word.empty() || word == "TAVRIK" || word == "Tavrik")
                << where << ": " << label->gameObject()->Name() << " reads \"" << label->Text()
                << "\"";
        }
        EXPECT_GT(labels, 10) << where;
    }
};

TEST_F(ScreenCaptionsTest, InJapaneseNoScreenShowsAnEnglishWord) {
    ServeRegion(true);
    Boot(0);
    ASSERT_TRUE(UntilFetched());
    Frames(1);
    HyperCasualTemplate::GDPR_UI* consent = Consent();
    ASSERT_NE(consent, nullptr);
    for (int page : {1, 2, 3, 0}) {  // each page shown once, so its captions apply
        consent->ChangeActivePage(page);
        Frames(1);
    }
    for (engine::GameObject* page : consent->pages)
        page->SetActive(true);
    ExpectNoEnglish("the loading scene");

    consent->SupportThat();
    Frames(2);
    ASSERT_EQ(Scene(), "Main");
    for (bool rewarded : {false, true})
        ThirdParty::AdCard::Build(rewarded);
    // the result screen's elements, shown so their captions apply
    for (ui::Label* label : rt->FindObjectsOfType<ui::Label>(true))
        for (engine::Transform* t = label->transform(); t; t = t->Parent())
            t->gameObject()->SetActive(true);
    Frames(1);
    ExpectNoEnglish("the main scene");
}

}  // namespace
