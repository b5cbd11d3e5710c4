/*
 * Checks the path from caption records to what a label shows: a catalogue picks the record of a
 * language, and a setter applies its text, font, material and image to a main label with its
 * outline and shadow. The fixture builds one such caption by hand, so most tests need no content
 * files. The tests after it read the real captions through the shared setting, and check its
 * loading and that all of them can be drawn. The language override outlives a test, so each test
 * that sets one clears it at its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/shell/DeviceLanguage.h"
#include "game/shell/Localization.h"
#include "game/shell/LocalizationData.h"
#include "game/shell/LocalizationSetting.h"
#include "game/shell/SetLocalization.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Font.h"
#include "platform/render/FontFallback.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace HyperCasualTemplate;
using engine::Vector2;

namespace {

// Makes the smallest useful record, a language and a text. Font, materials and image stay at their
// defaults, which the setter takes as nothing to change.
std::shared_ptr<LocalizationData> Record(SystemLanguage language, std::string text) {
    auto r = std::make_shared<LocalizationData>();
    r->language = language;
    r->uiText.text = std::move(text);
    return r;
}

// A caption as designers make one: three stacked labels (main, outline, shadow) and an image
// under a canvas-less UI root, with a catalogue of English and Japanese records.
class CaptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Runtime::BuildScope scope;
        ui::RectTransform* root = ui::RectTransform::Create("Caption");
        root->SetSize({400, 100});
        mainText = AddLabel(root, "Main");
        outline = AddLabel(root, "Outline");
        shadow = AddLabel(root, "Shadow");
        ui::RectTransform* picture = ui::RectTransform::Create("Image", root);
        image = picture->gameObject()->AddComponent<ui::Image>();
        image->SetSprite("Designed");
        catalogue = root->gameObject()->AddComponent<Localization>();
        catalogue->data = {Record(SystemLanguage::English, "NEXT"),
                           Record(SystemLanguage::Japanese, "次へ")};
        setter = root->gameObject()->AddComponent<SetLocalization>();
        setter->localization = catalogue;
        setter->mainText = mainText;
        setter->outlineText = outline;
        setter->castShadowText = shadow;
        setter->castShadowDistance = 3;
        setter->image = image;
    }

    // The label stretches with its parent, and the size delta is taken off the root's 400 by 100,
    // leaving 380 by 90. The non-zero delta and position give the tests offsets that a layout
    // reset to zero would not match.
    ui::Label* AddLabel(ui::RectTransform* root, const char* name) {
        ui::RectTransform* rt = ui::RectTransform::Create(name, root);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({-20, -10});
        rt->SetAnchoredPosition({5, 2});
        auto* label = rt->gameObject()->AddComponent<ui::Label>();
        label->SetText("designed");
        return label;
    }

    // Reads both corners, so that comparing two results catches a change of size as well as a
    // move.
    static std::pair<Vector2, Vector2> Offsets(ui::Label* label) {
        return {SetLocalizationBase::OffsetMin(*label->rectTransform()),
                SetLocalizationBase::OffsetMax(*label->rectTransform())};
    }

    // Declared before the pointers and built before SetUp runs, since the caption's objects are
    // created within a runtime. The fixture does not delete the pointers itself.
    engine::Runtime rt;
    ui::Label *mainText = nullptr, *outline = nullptr, *shadow = nullptr;
    ui::Image* image = nullptr;
    Localization* catalogue = nullptr;
    SetLocalization* setter = nullptr;
};

// The lookup tries the asked language, then the default one, then gives null. English stands
// second in the list, so French getting NEXT shows that the default is found by language and not
// by position.
TEST(LocalizationCatalogueTest, ALanguageWithoutARecordTakesTheDefaultLanguagesOrNone) {
    Localization catalogue;
    catalogue.data = {Record(SystemLanguage::Japanese, "次へ"),
                      Record(SystemLanguage::English, "NEXT")};
    EXPECT_EQ(catalogue.GetLocalizationData(SystemLanguage::Japanese)->uiText.text, "次へ");
    EXPECT_EQ(catalogue.GetLocalizationData(SystemLanguage::French)->uiText.text, "NEXT");
    // With the default moved to German, which has no record either, there is nothing left to fall
    // back on and callers must expect null.
    catalogue.defaultLanguage = SystemLanguage::German;
    EXPECT_EQ(catalogue.GetLocalizationData(SystemLanguage::French), nullptr);
}

TEST_F(CaptionTest, ARecordSetsEveryLabelAndPutsTheShadowBelowRight) {
    const auto designed = Offsets(mainText);
    setter->SetLocalize(SystemLanguage::Japanese);
    for (ui::Label* label : {mainText, outline, shadow})
        EXPECT_EQ(label->Text(), "次へ");
    EXPECT_EQ(Offsets(mainText), designed);
    EXPECT_EQ(Offsets(outline), designed);
    const auto [min, max] = Offsets(shadow);
    // The distance of 3 is added to x and taken from y at both corners, so the shadow moves right
    // and down without changing size.
    EXPECT_EQ(min, (Vector2{designed.first.x + 3, designed.first.y - 3}));
    EXPECT_EQ(max, (Vector2{designed.second.x + 3, designed.second.y - 3}));
}

// The shadow's place is not worked out from where the last call left it. If it were, the second
// call would put it 6 away instead of 3.
TEST_F(CaptionTest, ApplyingARecordTwiceLaysTheCaptionOutOnce) {
    setter->SetLocalize(SystemLanguage::English);
    const auto once = Offsets(shadow);
    setter->SetLocalize(SystemLanguage::English);
    EXPECT_EQ(Offsets(shadow), once);
    EXPECT_EQ(Offsets(mainText), Offsets(outline));
}

// With an empty catalogue even the default language finds nothing, and the setter must then leave
// both text and layout alone, the shadow's shift included.
TEST_F(CaptionTest, WithoutAnyRecordTheCaptionKeepsItsDesign) {
    catalogue->data.clear();
    const auto designed = Offsets(shadow);
    setter->SetLocalize(SystemLanguage::Japanese);
    EXPECT_EQ(mainText->Text(), "designed");
    EXPECT_EQ(Offsets(shadow), designed);
}

TEST_F(CaptionTest, ARecordWithoutFontOrMaterialsChangesOnlyTheTexts) {
    mainText->SetColor({0.2f, 0.3f, 0.4f, 1});
    setter->SetLocalize(SystemLanguage::English);
    EXPECT_EQ(mainText->Color(), (engine::Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(setter->Fonts()[0], "");
    EXPECT_EQ(image->Sprite(), "Designed");

    // This record names an outline material but none for the main text, so the outline changes
    // colour while the main label keeps the one set above.
    auto dressed = Record(SystemLanguage::English, "WIN");
    dressed->uiText.font = "VL-PGothic";
    dressed->uiText.outlineMaterial = "Acc_Gold";  // a material's colour is a label's colour
    dressed->uiImage = "WinLogo";
    catalogue->data = {dressed};
    setter->SetLocalize(SystemLanguage::English);
    EXPECT_EQ(setter->Fonts()[0], "VL-PGothic");
    EXPECT_EQ(outline->Color(), render::Material::Load("Acc_Gold")->GetColor());
    EXPECT_EQ(mainText->Color(), (engine::Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(image->Sprite(), "WinLogo");
}

TEST_F(CaptionTest, ACaptionTakesTheDeviceLanguageBeforeItsFirstFrame) {
    // Set after SetUp has built the caption and before the first frame, so the language must be
    // read when the caption wakes, not when it is created.
    DeviceLanguage::SetOverride(SystemLanguage::Japanese);
    rt.Frames(1);
    EXPECT_EQ(mainText->Text(), "次へ");
    // The checks above are EXPECTs, which carry on after a failure, so this reset is reached and
    // Japanese does not leak into the next test.
    DeviceLanguage::SetOverride(std::nullopt);
}

TEST_F(CaptionTest, ACaptionMadeInCodeWakesWithItsLabelsSet) {
    engine::GameObject* owner = engine::GameObject::Create("Next");
    SetLocalization* next = SetLocalization::AddTo(owner, "Next", mainText);
    DeviceLanguage::SetOverride(SystemLanguage::French);  // no French: English
    rt.Frames(1);
    EXPECT_EQ(mainText->Text(), "NEXT");
    // AddTo filled the catalogue from the content's records for the key. The count is of the
    // languages that write Next, so it follows the content.
    EXPECT_EQ(next->localization->data.size(), 2u);
    DeviceLanguage::SetOverride(std::nullopt);
}

TEST_F(CaptionTest, ATextTooWideForItsLabelIsMadeSmallerAndAShortOneGetsItsSizeBack) {
    ui::RectTransform* rect = ui::RectTransform::Create("Label");
    rect->SetSize({200, 40});
    auto* label = rect->gameObject()->AddComponent<ui::Label>();
    label->SetFontSize(30);
    // This local hides the fixture's setter of the same name; the calls below act on this one.
    SetLocalization* setter = SetLocalization::AddTo(rect->gameObject(), "Next", label);
    setter->localization->data = {Record(SystemLanguage::English, "NEXT"),
                                  Record(SystemLanguage::Japanese, "いいえ、けっこうです、どうも")};
    // The text has 14 characters. At roughly one font size each they need about 420 units at size
    // 30, more than twice the label's 200, so the size must come down. The check below allows half
    // a unit of rounding.
    setter->SetLocalize(SystemLanguage::Japanese);
    EXPECT_LT(label->FontSize(), 30);
    EXPECT_LE(SetLocalization::TextWidth(*label, label->FontSize()), 200.5f);
    // The designed size has to be remembered apart from the current one, or the short text would
    // keep the shrunken size.
    setter->SetLocalize(SystemLanguage::English);
    EXPECT_EQ(label->FontSize(), 30) << "never larger than designed";
}

TEST(CaptionTextTest, TheGameReadsACaptionInTheDeviceLanguageOrEnglish) {
    engine::LogCapture logs;
    // Drops the shared setting, so the captions are loaded afresh and nothing an earlier test left
    // in it can answer.
    LocalizationSetting::DestroyInstance();
    DeviceLanguage::SetOverride(SystemLanguage::Japanese);
    EXPECT_EQ(Localization::Text("Next"), "次へ");
    DeviceLanguage::SetOverride(SystemLanguage::German);
    EXPECT_EQ(Localization::Text("Next"), "NEXT");
    EXPECT_EQ(Localization::Text("NoSuchCaption"), "NoSuchCaption");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "No caption is called NoSuchCaption in content/localization; its "
                              "key shows instead"));
    DeviceLanguage::SetOverride(std::nullopt);
}

// The captions in content: every language has English's keys, and every character of every
// caption has a real glyph in the game's text face or the face that lends it the rest.
TEST(CaptionContentTest, EveryCaptionIsWrittenInEveryLanguageAndDrawsWithRealGlyphs) {
    LocalizationSetting::DestroyInstance();
    const LocalizationSetting* captions = LocalizationSetting::Instance();
    ASSERT_GE(captions->Languages().size(), 2u);
    EXPECT_EQ(captions->Languages()[0], SystemLanguage::English);
    auto text = render::Font::FromFile(render::Font::kRegularPath);
    ASSERT_TRUE(text);
    render::FontFallback fallback;
    // Fatal on purpose: without this face the Japanese captions would fail character by character
    // and bury the real cause.
    ASSERT_TRUE(fallback.AddFile(render::FontFallback::kJapanesePath))
        << "scripts/setup installs the Japanese face (fonts-vlgothic)";
    for (const std::string& key : captions->CaptionKeys()) {
        // Collects the languages met among the key's records. The loop over records can judge only
        // those that exist; comparing this set with the full list finds the missing ones.
        std::set<SystemLanguage> written;
        for (const auto& record : captions->Records(key)) {
            written.insert(record->language);
            EXPECT_FALSE(record->uiText.text.empty()) << key;
            // Works on code points, not bytes, because one Japanese character takes several bytes
            // in UTF-8.
            for (char32_t c : render::Font::DecodeUtf8(record->uiText.text))
                EXPECT_TRUE(text->HasGlyph(c) || fallback.FaceFor(c))
                    << key << " in " << ToString(record->language) << ": U+" << std::hex
                    << static_cast<unsigned>(c);
        }
        for (SystemLanguage language : captions->Languages())
            EXPECT_TRUE(written.count(language)) << key << " has no " << ToString(language);
    }
}

TEST(CaptionContentTest, ALanguageFileWithABadRecordAddsNothing) {
    // A setting of its own, so the bad data never comes near the shared instance.
    LocalizationSetting setting;
    const auto bad = engine::Json::parse(
        R"({"language":"Japanese","captions":{"Next":{"text":"次へ"},"Win":{"txt":"勝利"}}})");
    try {
        setting.AddLanguage(bad, "Localization_Japanese");
        FAIL() << "a misspelt member is an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Localization_Japanese.captions.Win.txt: not a caption member");
    }
    // Next was valid and came before the faulty Win, yet it is absent too: a file is checked in
    // full before any of its records is added.
    EXPECT_TRUE(setting.Records("Next").empty());
    EXPECT_THROW(
        setting.AddLanguage(engine::Json::parse(R"({"language":"Klingon","captions":{}})"), "x"),
        std::runtime_error);
}

}  // namespace
