#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "SdkFixture.h"
#include "platform/sdk/UrlOpener.h"

namespace {

using sdk::UrlOpener;

class UrlOpenerTest : public SdkFixture {
protected:
    void TearDown() override {
        UrlOpener::SetOpener("xdg-open");
        SdkFixture::TearDown();
    }
};

TEST_F(UrlOpenerTest, OnlyPlainHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://apps.example.com/app/id1234567890", true},
        {"HTTPS://store.example.com/details?id=com.example.tavrik", true},
        {"http://store.example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://-x.example.com/", false},
        {"https://example.com/a b", false},
        {"https://example.com/$(reboot)", false},
        {"https://example.com/;rm", false},
        {"https://example.com/`id`", false},
        {"https://example.com/?a=1&b=2", false},
        {"https://example.com/'quoted'", false},
        {"https://example.com/\nsecond", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!UrlOpener::Refusal(c.url).has_value(), c.opened) << c.url;
}

TEST_F(UrlOpenerTest, TheOpenerGetsTheAddressAsItsOneArgument) {
    const auto out = dir / "args.txt";
    const auto script = Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" +
                                               out.string() + ".tmp\" && mv \"" + out.string() +
                                               ".tmp\" \"" + out.string() + "\"\n");
    chmod(script.c_str(), 0755);
    UrlOpener::SetOpener(script.string());
    const std::string url = "https://store.example.com/details?id=com.example.tavrik#top";
    ASSERT_TRUE(UrlOpener::Open(url));
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");

    engine::LogCapture logs;
    EXPECT_FALSE(UrlOpener::Open("http://store.example.com/"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
