// Libraries opened at first use: the first file name that loads is taken, every function is filled
// from it, and a library that does not load or lacks one function gives no api at all (logged once,
// naming the library and the reason) rather than one with a null function in it.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LateLibrary.h"
#include "platform/core/Log.h"

namespace {

using namespace Platform;

struct StringApi {
    decltype(&::strlen) Length = nullptr;
    decltype(&::strcmp) Compare = nullptr;
};

TEST(LateLibrary, OpensTheFirstFileThatLoadsOrGivesNoApiSayingWhy) {
    struct Case {
        const char* Label;
        std::initializer_list<const char*> Names;
        const char* SecondFunction;
        bool Loads;
        const char* Logged;  // part of the one error logged when it does not load
    };
    const Case cases[] = {
        {"the only name loads", {"libc.so.6"}, "strcmp", true, ""},
        {"a name that does not load is passed over", {"libemberhold-no-such-library.so.0", "libc.so.6"}, "strcmp", true, ""},
        {"no name loads", {"libemberhold-no-such-library.so.0", "libemberhold-no-such-library.so.1"}, "strcmp", false,
         "The test library does not load (libemberhold-no-such-library.so.0"},
        {"one function is missing", {"libc.so.6"}, "emberhold_no_such_function", false,
         "The test library has no function emberhold_no_such_function."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        LogCapture capture;
        const std::optional<StringApi> api = LateLibrary::Load<StringApi>("test", c.Names, [&](StringApi& a) {
            return std::vector<LateLibrary::Slot>{{LateLibrary::SlotOf(a.Length), "strlen"},
                                                  {LateLibrary::SlotOf(a.Compare), c.SecondFunction}};
        });
        ASSERT_EQ(api.has_value(), c.Loads);
        if (c.Loads) {
            EXPECT_EQ(api->Length("emberhold"), 9u);
            EXPECT_LT(api->Compare("a", "b"), 0);
            EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
        } else {
            EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.Logged));
        }
    }
}

}  // namespace
