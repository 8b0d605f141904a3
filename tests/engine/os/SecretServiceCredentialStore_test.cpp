/*
 * Tests the desktop keyring store in two settings: with no session bus, where saving and loading
 * must fail and leave a log line, and against a private dbus-daemon and gnome-keyring-daemon in a
 * scratch home. SetUp redirects the environment, starts the bus, publishes its address, starts the
 * keyring and polls until a save succeeds; each step depends on the one before. If the programs
 * are missing or do not answer, the case is skipped, not failed. TearDown stops both processes,
 * and the old environment returns when the fixture is destroyed.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "auth/FileSession.h"
#include "engine/os/SecretServiceCredentialStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

extern char** environ;

namespace {
// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    // Only the first Set of a name records the old value, so setting the same name twice still
    // restores what was there before the test. nullopt means "not set", both in the argument and
    // in the saved map.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        if (!saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

// The shell's own lookup does the search, so PATH is read as a shell would read it; exit status 0
// means found. The name goes into the command as it is, so it must be a plain program name.
bool OnPath(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
}  // namespace

TEST(SecretServiceCredentialStore, WithoutASessionBusItIsUnavailableAndKeepsNothing) {
    testsupport::LogCapture log;
    ScopedEnvironment env;
    env.Set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    engine::SecretServiceCredentialStore store;
    EXPECT_FALSE(store.Available());
    EXPECT_FALSE(store.Save("name", "secret"));
    EXPECT_FALSE(store.Load("name"));
    EXPECT_TRUE(log.Contains("no desktop keyring"));
}

// The desktop keyring for real: a private session bus and an unlocked keyring daemon in a scratch home.
class RealKeyring : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("dbus-daemon") || !OnPath("gnome-keyring-daemon"))
            GTEST_SKIP() << "Skipped: dbus-daemon and gnome-keyring-daemon are needed for the real keyring (./dev installs them)";
        const std::string home = dir.path() + "/home";
        std::filesystem::create_directories(home + "/run");
        // A runtime directory is expected to be open to its owner alone, mode 0700.
        std::filesystem::permissions(home + "/run", std::filesystem::perms::owner_all);
        // Both daemons inherit this environment, so it must be in place before they start; the
        // keyring files then land in the scratch home, not in the user's own.
        env.Set("HOME", home);
        env.Set("XDG_DATA_HOME", home + "/data");
        env.Set("XDG_RUNTIME_DIR", home + "/run");
        env.Set("XDG_CONFIG_HOME", home + "/config");

        // With --fork the started command ends once the bus runs in the background, so pclose does
        // not wait for the bus itself to end. Both print options write to descriptor 1, the pipe
        // read here.
        std::FILE* bus = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!bus) GTEST_SKIP() << "Skipped: the private session bus could not start";
        char address[512] = {}, pid[32] = {};
        // The address line comes before the pid line, and && keeps the two reads in that order.
        const bool read = std::fgets(address, sizeof address, bus) && std::fgets(pid, sizeof pid, bus);
        ::pclose(bus);
        if (!read) GTEST_SKIP() << "Skipped: the private session bus did not say where it listens";
        busPid = std::atoi(pid);
        // fgets keeps the line end, which must not become part of the address.
        std::string busAddress(address);
        while (!busAddress.empty() && (busAddress.back() == '\n' || busAddress.back() == '\r')) busAddress.pop_back();
        env.Set("DBUS_SESSION_BUS_ADDRESS", busAddress);

        // The daemon takes its unlock password from standard input, so the read end becomes its
        // descriptor 0 and this process writes into the other end.
        int input[2];
        ASSERT_EQ(::pipe(input), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        // The child must not keep a copy of the write end: a reader sees end of input only when
        // all copies are closed.
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // --foreground keeps the daemon a direct child, so the pid from the spawn is one TearDown
        // can signal and wait for.
        char* argv[] = {const_cast<char*>("gnome-keyring-daemon"), const_cast<char*>("--unlock"), const_cast<char*>("--components=secrets"),
                        const_cast<char*>("--foreground"), nullptr};
        const int spawned = posix_spawnp(&keyringPid, "gnome-keyring-daemon", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        // The new login keyring's password, then end of input.
        if (spawned == 0) (void)!::write(input[1], "test-password", 13);
        ::close(input[1]);
        if (spawned != 0) GTEST_SKIP() << "Skipped: gnome-keyring-daemon could not start";

        // The daemon needs a moment to take its name on the bus.
        for (int i = 0; i < 100 && !ready; ++i) {
            // A trial save is part of the check because a store that is available may still not
            // accept secrets. 100 tries with pauses of 50 ms give the daemon at least 5 seconds
            // before the skip.
            engine::SecretServiceCredentialStore probe;
            ready = probe.Available() && probe.Save("probe", "1");
            if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!ready) GTEST_SKIP() << "Skipped: the keyring daemon did not answer on the private session bus";
    }
    void TearDown() override {
        // The process shares one session bus connection; losing the bus must not end the test run.
        if (GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
            // This has to happen before the bus is stopped below: a shared connection from GIO
            // ends the process by default when its bus goes away.
            g_dbus_connection_set_exit_on_close(connection, FALSE);
            g_object_unref(connection);
        }
        if (keyringPid > 0) {
            ::kill(keyringPid, SIGTERM);
            ::waitpid(keyringPid, nullptr, 0);
        }
        // The bus put itself in the background and is no child of this process, so it is signalled
        // but not waited for.
        if (busPid > 0) ::kill(busPid, SIGTERM);
    }

    // Members are destroyed in reverse order, so the environment is restored before the scratch
    // directory goes.
    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    ScopedEnvironment env;
    // -1 means not started. TearDown also runs after a skip in SetUp, and kill with -1 would
    // signal every process it may reach, hence its checks for pids above 0.
    pid_t keyringPid = -1;
    pid_t busPid = -1;
    bool ready = false;
};

// One case: the process keeps one bus connection, and each case would need a bus of its own.
TEST_F(RealKeyring, StoresReadsAndRemovesSecretsAndHoldsTheSessionKey) {
    engine::SecretServiceCredentialStore store;
    ASSERT_TRUE(store.Available());
    ASSERT_TRUE(store.Save(QuillFramework::Auth::FileSession::KEY_NAME, "c2EagyO6ZUrhjF=="));
    // A fresh store reads the value, so it cannot come from a member of the object that saved it.
    EXPECT_EQ(engine::SecretServiceCredentialStore().Load(QuillFramework::Auth::FileSession::KEY_NAME), "c2EagyO6ZUrhjF==");
    EXPECT_TRUE(store.Remove(QuillFramework::Auth::FileSession::KEY_NAME));
    EXPECT_FALSE(store.Load(QuillFramework::Auth::FileSession::KEY_NAME));
    EXPECT_FALSE(store.Load("never stored"));

    // The session file's key is made there and found again by a later run.
    Supabase::Gotrue::Session session;
    session.accessToken = "access";
    session.refreshToken = "refresh";
    // The key was removed above, so finding one after this save shows that FileSession made it. A
    // second FileSession object then loads, as a later run would.
    ASSERT_TRUE(QuillFramework::Auth::FileSession().SaveSession(session));
    EXPECT_TRUE(engine::SecretServiceCredentialStore().Load(QuillFramework::Auth::FileSession::KEY_NAME));
    const auto loaded = QuillFramework::Auth::FileSession().LoadSession();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->refreshToken, "refresh");
}
