/*
 * Runs a debug window on an ImGui context of its own, drawn over the game. Attach creates the
 * context and both backends; until it succeeds, HandleEvent and Draw return at once. Events change
 * the open state and decide who owns a press, while Draw times the frame, bakes the fonts if they
 * were marked stale, and builds the widgets through DrawContents. A changed widget goes to the
 * option list's Set or Run, and a refusal lands in lastError_ for the next frame to show.
 * HandleEvent relies on the window rectangle and the capture flags left by the last drawn frame.
 */
#include "platform/devpanel/DevPanel.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

namespace devpanel {

namespace {

constexpr int64_t kMouse = -1;
// Wider ranges than this are typed in rather than slid: a slider over millions of coins moves
// by thousands a pixel.
constexpr double kSliderSpan = 10000;

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool IsBlank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

DevPanel::DevPanel() = default;

// The backends work on the current context and free OpenGL objects, so the context is selected
// first, both are shut down before it is destroyed, and the window's OpenGL context must still be
// current here. A panel that never attached has no context to free.
DevPanel::~DevPanel() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    if (attached_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(context_);
}

// A backend failure undoes what was already started, in reverse, and sets context_ back to null,
// so a later call can try again and the destructor finds nothing left. Once attached, a further
// call returns true and ignores its arguments, new fonts included.
bool DevPanel::Attach(void* sdlWindow, void* glContext, const Fonts& fonts, std::string* error) {
    if (attached_) return true;
    if (!sdlWindow || !glContext) {
        if (error) *error = "there is no window to draw the panel in";
        return false;
    }
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panel leaves no files behind
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext)) {
        if (error) *error = "the panel's SDL2 backend did not start";
        ImGui::DestroyContext(context_);
        context_ = nullptr;
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        if (error) *error = "the panel's OpenGL backend did not start";
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context_);
        context_ = nullptr;
        return false;
    }
    fonts_ = fonts;
    attached_ = true;
    return true;
}

void DevPanel::AddOptions(const OptionList* options) {
    if (options) lists_.push_back(options);
    fontsBuilt_ = false;  // new labels may need new glyphs
}

void DevPanel::AddTextPage(std::string title, std::function<std::string()> text) {
    pages_.push_back({std::move(title), std::move(text)});
    fontsBuilt_ = false;
}

void DevPanel::AddFloatingSlider(FloatingSlider slider) {
    sliders_.push_back(std::move(slider));
    fontsBuilt_ = false;
}

// The labels run together without separators because BuildFonts needs just the set of characters
// in them.
std::string DevPanel::AllLabels() const {
    std::string all;
    for (const OptionList* list : lists_)
        for (const PanelOption& o : list->All()) {
            all += o.Shown() + o.category;
            for (const std::string& c : o.choices)
                all += c;
        }
    for (const TextPage& p : pages_)
        all += p.title;
    for (const FloatingSlider& s : sliders_)
        all += s.label;
    return all;
}

// Rebuilds the whole atlas, so it must run between frames: ImGui locks the atlas from NewFrame to
// Render. Draw calls it just before the new frame starts.
void DevPanel::BuildFonts() {
    fontsBuilt_ = true;
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas* atlas = io.Fonts;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    atlas->Clear();
    // a missing file would stop ImGui with an assertion: look before loading
    if (!FileExists(fonts_.regular) ||
        !atlas->AddFontFromFileTTF(fonts_.regular.c_str(), fonts_.size))
        atlas->AddFontDefault();
    // only the glyphs the labels use: the whole of Japanese would take seconds to bake
    ImVector<ImWchar> ranges;
    // Merge mode adds glyphs to the font loaded just before, so the regular face has to come
    // first; it keeps its own glyph where both have one.
    if (FileExists(fonts_.fallback)) {
        ImFontGlyphRangesBuilder builder;
        builder.AddText(AllLabels().c_str());
        builder.AddRanges(atlas->GetGlyphRangesDefault());
        builder.BuildRanges(&ranges);
        ImFontConfig merge;
        merge.MergeMode = true;
        // ImGui keeps the pointer to `ranges` until Build, which is why it is declared outside
        // this block.
        atlas->AddFontFromFileTTF(fonts_.fallback.c_str(), fonts_.size, &merge, ranges.Data);
    }
    atlas->Build();
    atlas->ClearInputData();  // the ranges above go out of scope
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

// Apart from F1, an event reaches ImGui whether or not the panel claims it. Ownership then follows
// the press: a drag or release belongs to whoever got the press, wherever the pointer is by then.
// A press begun on the game and ended over the panel therefore still ends in the game.
bool DevPanel::HandleEvent(const void* sdlEvent) {
    if (!attached_ || !sdlEvent) return false;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    ImGui::SetCurrentContext(context_);
    // Both halves of F1 are kept from the game, but just the first press toggles: holding the key
    // sends repeats that would make the panel flicker.
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_F1) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) Toggle();
        return true;
    }
    // The tap is judged before the ownership test below, so that finger meets the panel's new
    // state: if the tap closed it, the press goes on to the game.
    if (e.type == SDL_FINGERDOWN && tap_.Down(e.tfinger.fingerId)) Toggle();
    if (e.type == SDL_FINGERUP) tap_.Up(e.tfinger.fingerId);
    ImGui_ImplSDL2_ProcessEvent(&e);

    auto captured = [&](int64_t id) {
        return std::find(captured_.begin(), captured_.end(), id) != captured_.end();
    };
    // Removes one entry per release. With two mouse buttons pressed on the panel, kMouse is held
    // twice, and motion stays with the panel until both are up.
    auto release = [&](int64_t id) {
        auto it = std::find(captured_.begin(), captured_.end(), id);
        if (it == captured_.end()) return false;
        captured_.erase(it);
        return true;
    };
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // WantCaptureMouse dates from the last NewFrame, and Draw skips frames while nothing
            // is shown, so a closed panel's stale flag must not count.
            if (!open_ || !io.WantCaptureMouse) return false;
            captured_.push_back(kMouse);
            return true;
        case SDL_MOUSEBUTTONUP:
            return release(kMouse);
        case SDL_MOUSEMOTION:
            return captured(kMouse);
        case SDL_MOUSEWHEEL:
            return open_ && io.WantCaptureMouse;
        case SDL_FINGERDOWN: {
            if (!open_) return false;
            // Finger positions run from 0 to 1 across the window: 0.5 on a display 1280 wide is
            // 640. They are tested against the rectangle DrawContents stored, which Close leaves
            // as it was, hence the open_ test first.
            const float x = e.tfinger.x * io.DisplaySize.x, y = e.tfinger.y * io.DisplaySize.y;
            const bool onPanel =
                x >= panelMin_[0] && x <= panelMax_[0] && y >= panelMin_[1] && y <= panelMax_[1];
            if (!onPanel) return false;
            captured_.push_back(static_cast<int64_t>(e.tfinger.fingerId));
            return true;
        }
        case SDL_FINGERMOTION:
            return captured(static_cast<int64_t>(e.tfinger.fingerId));
        case SDL_FINGERUP:
            return release(static_cast<int64_t>(e.tfinger.fingerId));
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return open_ && (io.WantCaptureKeyboard || io.WantTextInput);
        default:
            return false;
    }
}

void DevPanel::Draw() {
    if (!attached_) return;
    ImGui::SetCurrentContext(context_);
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
    // Times are taken before the early return, so the graph fills while the panel is closed. The
    // first call has no earlier time to compare with and adds nothing; calls at 2.000 and 2.016
    // seconds add 16 ms.
    if (lastDrawSeconds_ >= 0) graph_.Add(static_cast<float>((now - lastDrawSeconds_) * 1000.0));
    lastDrawSeconds_ = now;

    bool sliderShown = false;
    for (const FloatingSlider& s : sliders_)
        sliderShown = sliderShown || (s.shown && s.shown());
    if (!open_ && !sliderShown) return;
    if (!fontsBuilt_) BuildFonts();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawContents();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevPanel::DrawContents() {
    if (open_) {
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        // Applies at the window's first appearance; afterwards the user's own moves stand. A 1280
        // by 720 view gives a window of 480 by 540, and a view 360 wide gives a width of 344.
        ImGui::SetNextWindowPos({vp->WorkPos.x + 8, vp->WorkPos.y + 8}, ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize({std::min(vp->WorkSize.x - 16, 480.0f), vp->WorkSize.y * 0.75f},
                                 ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowBgAlpha(0.92f);
        bool keepOpen = true;
        if (ImGui::Begin("Debug (F1)", &keepOpen)) {
            DrawGraph();
            if (!lastError_.empty())
                ImGui::TextColored({1.0f, 0.45f, 0.4f, 1.0f}, "%s", lastError_.c_str());
            if (ImGui::BeginTabBar("pages")) {
                // Selects the tab during the first frame the tab bar is drawn; forced each frame,
                // it would undo the user's clicks.
                auto flags = [this](const std::string& page) {
                    return !firstPageShown_ && page == firstPage_ ? ImGuiTabItemFlags_SetSelected
                                                                  : ImGuiTabItemFlags_None;
                };
                for (const OptionList* list : lists_)
                    for (const std::string& category : list->Categories()) {
                        if (!ImGui::BeginTabItem(category.c_str(), nullptr, flags(category)))
                            continue;
                        // the labels stand right of the widgets: long Japanese ones need room
                        ImGui::PushItemWidth(ImGui::GetContentRegionAvail().x * 0.42f);
                        for (const PanelOption* o : list->InCategory(category))
                            DrawOption(*list, *o);
                        ImGui::PopItemWidth();
                        ImGui::EndTabItem();
                    }
                for (const TextPage& page : pages_) {
                    if (!ImGui::BeginTabItem(page.title.c_str(), nullptr, flags(page.title)))
                        continue;
                    const std::string text = page.text ? page.text() : std::string();
                    ImGui::TextUnformatted(text.c_str());
                    ImGui::EndTabItem();
                }
                ImGui::EndTabBar();
                firstPageShown_ = true;
            }
            const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
            panelMin_ = {pos.x, pos.y};
            panelMax_ = {pos.x + size.x, pos.y + size.y};
        }
        ImGui::End();
        if (!keepOpen) open_ = false;
    }
    // Touches on the window have no negative coordinates, so this rectangle matches none.
    if (!open_) panelMin_ = panelMax_ = {-1, -1};
    DrawFloatingSliders();
}

void DevPanel::DrawGraph() {
    std::array<float, FrameTimeGraph::kFrames> values{};
    const size_t n = graph_.CopyTo(values);
    const float average = graph_.Average();
    char caption[96];
    std::snprintf(caption, sizeof(caption), "%.1f ms a frame (%.0f fps), slowest %.1f ms", average,
                  average > 0 ? 1000.0f / average : 0.0f, graph_.Slowest());
    // the scale starts at two frames of 60 a second, so a steady game reads as a low flat line
    const float top = std::max(33.4f, graph_.Slowest());
    // Offset 0 because CopyTo has already put the oldest time first. With the top at 33.4, a 16.7
    // ms frame reaches half the height.
    ImGui::PlotLines("##frames", values.data(), static_cast<int>(n), 0, caption, 0.0f, top,
                     {ImGui::GetContentRegionAvail().x, 64.0f});
}

// Holds no value of its own: the option is read anew each frame, and a widget's change goes back
// through the list, which may refuse it. The next frame then shows whatever the getter returns.
void DevPanel::DrawOption(const OptionList& list, const PanelOption& o) {
    ImGui::PushID(o.name.c_str());
    const char* label = o.Shown().c_str();
    std::string error;
    const PanelValue current = o.IsCommand() || !o.get ? PanelValue{} : o.get();
    switch (o.kind) {
        case PanelOption::Kind::Bool: {
            bool v = std::holds_alternative<bool>(current) && std::get<bool>(current);
            if (ImGui::Checkbox(label, &v)) list.Set(o.name, v, &error);
            break;
        }
        case PanelOption::Kind::Int: {
            int v = std::holds_alternative<int>(current) ? std::get<int>(current) : 0;
            // A range of 0 to 10000 gets a slider, 0 to 10001 or a missing limit a typed field.
            // The slider clamps what it returns; typed numbers are checked by Set.
            bool changed;
            if (o.min && o.max && *o.max - *o.min <= kSliderSpan)
                changed =
                    ImGui::SliderInt(label, &v, static_cast<int>(*o.min), static_cast<int>(*o.max),
                                     "%d", ImGuiSliderFlags_AlwaysClamp);
            else
                changed = ImGui::InputInt(label, &v, 1, 100, ImGuiInputTextFlags_EnterReturnsTrue);
            if (changed) list.Set(o.name, v, &error);
            break;
        }
        case PanelOption::Kind::Float: {
            float v = std::holds_alternative<double>(current)
                          ? static_cast<float>(std::get<double>(current))
                          : 0.0f;
            // `v` is a rounded float copy, written back just on a change, so showing the option
            // does not disturb its double.
            bool changed;
            if (o.min && o.max && *o.max - *o.min <= kSliderSpan)
                changed = ImGui::SliderFloat(label, &v, static_cast<float>(*o.min),
                                             static_cast<float>(*o.max), "%.3f",
                                             ImGuiSliderFlags_AlwaysClamp);
            else
                changed = ImGui::InputFloat(label, &v, 0, 0, "%.3f",
                                            ImGuiInputTextFlags_EnterReturnsTrue);
            if (changed) list.Set(o.name, static_cast<double>(v), &error);
            break;
        }
        case PanelOption::Kind::Text: {
            // Refilled each frame from the option; while the field is being edited ImGui works on
            // its own copy, so typing survives until Enter hands it over.
            char buffer[512] = {};
            if (auto* s = std::get_if<std::string>(&current))
                std::snprintf(buffer, sizeof(buffer), "%s", s->c_str());
            if (ImGui::InputText(label, buffer, sizeof(buffer),
                                 ImGuiInputTextFlags_EnterReturnsTrue))
                list.Set(o.name, std::string(buffer), &error);
            break;
        }
        case PanelOption::Kind::Choice: {
            const std::string shown =
                std::holds_alternative<std::string>(current) ? std::get<std::string>(current) : "";
            if (ImGui::BeginCombo(label, shown.empty() ? "(none)" : shown.c_str())) {
                for (const std::string& c : o.choices)
                    if (ImGui::Selectable(c.empty() ? "(none)" : c.c_str(), c == shown))
                        list.Set(o.name, c, &error);
                ImGui::EndCombo();
            }
            break;
        }
        case PanelOption::Kind::Command:
            if (IsBlank(o.Shown()))
                ImGui::Dummy({0.0f, ImGui::GetFrameHeight()});  // a spacer row
            else if (ImGui::Button(label))
                list.Run(o.name, &error);
            break;
    }
    if (!error.empty()) lastError_ = error;
    ImGui::PopID();
}

void DevPanel::DrawFloatingSliders() {
    for (const FloatingSlider& s : sliders_) {
        if (!s.shown || !s.shown() || !s.get || !s.set) continue;
        // Set without a condition, so the window is pinned to this spot each frame and cannot be
        // dragged away.
        ImGui::SetNextWindowPos({20.0f, 10.0f});
        ImGui::SetNextWindowBgAlpha(0.6f);
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration |
                                       ImGuiWindowFlags_AlwaysAutoResize |
                                       ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
        const std::string id = "##slider " + s.label;
        if (ImGui::Begin(id.c_str(), nullptr, flags)) {
            float v = s.get();
            ImGui::SetNextItemWidth(200.0f);
            if (ImGui::SliderFloat(s.label.c_str(), &v, s.min, s.max, "%.2f",
                                   ImGuiSliderFlags_AlwaysClamp))
                s.set(v);
        }
        ImGui::End();
    }
}

}  // namespace devpanel
