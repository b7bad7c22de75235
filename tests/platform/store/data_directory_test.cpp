// [DefaultDataDirectory] XDG_DATA_HOME, then HOME, then the account's home directory.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/data_directory.h"

namespace {

// Sets or clears one environment variable for a test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The value is copied because changing the environment can invalidate getenv's pointer. An
        // empty optional means the variable was unset, which the destructor keeps distinct from
        // set but empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirectory, FollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // A relative, empty or unset XDG_DATA_HOME falls through to HOME, and a trailing slash makes
    // no difference.
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/ballroute"},
        {"/xdg/data/", "/home/ann", "/xdg/data/ballroute"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/ballroute"},
        {"", "/home/ann", "/home/ann/.local/share/ballroute"},
        {nullptr, "/home/ann", "/home/ann/.local/share/ballroute"},
    };
    for (const Case& c : cases) {
        // Both guards end with the iteration, so each case starts from the original environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(platform::DefaultDataDirectory().lexically_normal(), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

TEST(DefaultDataDirectory, WithoutHomeUsesTheAccountsHomeDirectory) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    // Cleared first, since an absolute value here would win over the account's directory.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    // Covers HOME unset and HOME empty; the cast gives both list elements one type.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv unsetHome("HOME", home);
        EXPECT_EQ(platform::DefaultDataDirectory(),
                  std::filesystem::path(account->pw_dir) / ".local" / "share" / "ballroute");
    }
}

}  // namespace
