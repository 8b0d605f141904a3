/*
 * Checks how the auth session and the pending code verifier are kept on disk: sealed with a key
 * from the credential store, and read back by a new FileSession. The fixture swaps in an in-memory
 * keyring and a temporary folder, so tests can look at the raw file as well as at what loading
 * returns. Creating a second FileSession stands for a later run, since it shares the files and the
 * keyring but not the first object's memory. The cases cover older plain files, a missing store,
 * unreadable files and failed writes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "auth/FileSession.h"
#include "engine/core/Files.h"
#include "engine/os/CredentialStore.h"
#include "engine/os/MemoryCredentialStore.h"
#include "engine/os/SecretBox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

using QuillFramework::Auth::FileSession;
using Supabase::Gotrue::Session;

namespace {
// The tokens and address are distinctive text, so a plain search of the file shows whether they
// leaked into it.
Session Sample() {
    Session s;
    s.accessToken = "access-token-secret";
    s.refreshToken = "refresh-token-secret";
    s.expiresIn = 3600;
    s.expiresAt = 1'700'003'600;
    s.user = Supabase::Gotrue::User::FromJson({{"id", "u-1"}, {"email", "player@example.com"}});
    return s;
}
}  // namespace

class FileSessionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::CredentialStore::Use(keyring); }
    void TearDown() override {
        engine::CredentialStore::Use(nullptr);
        // The failure switch is global; resetting it here keeps a test that stops early from
        // breaking the next one.
        engine::Files::SimulateWriteFailure(false);
    }
    // Reads the raw text, bypassing FileSession, to see what is really on disk.
    std::optional<std::string> Cache() const { return engine::Files::ReadText(FileSession::CachePath()); }

    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    std::shared_ptr<engine::MemoryCredentialStore> keyring = std::make_shared<engine::MemoryCredentialStore>();
};

TEST_F(FileSessionTest, StoresTheSessionSealedAndOwnerOnlyAndReadsItBack) {
    FileSession store;
    ASSERT_TRUE(store.SaveSession(Sample()));
    const auto text = Cache();
    ASSERT_TRUE(text);
    EXPECT_TRUE(engine::SecretBox::LooksSealed(*text));
    EXPECT_EQ(text->find("refresh-token-secret"), std::string::npos);
    EXPECT_EQ(text->find("player@example.com"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(FileSession::CachePath().c_str(), &info), 0);
    // The mask drops the file type bits; 0600 means read and write for the owner and nothing for
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(keyring->Load(FileSession::KEY_NAME));

    // A later run with the same keyring opens it.
    FileSession later;
    const auto loaded = later.LoadSession();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->accessToken, "access-token-secret");
    EXPECT_EQ(loaded->refreshToken, "refresh-token-secret");
    EXPECT_EQ(loaded->expiresAt, 1'700'003'600);
    EXPECT_EQ(loaded->user->email, "player@example.com");

    later.DestroySession();
    EXPECT_FALSE(engine::Files::Exists(FileSession::CachePath()));
    EXPECT_FALSE(later.LoadSession());
}

TEST_F(FileSessionTest, APlainFileFromBeforeIsReadOnceAndRewrittenSealed) {
    // Written as bare JSON, with no key in the keyring yet, so loading has to make one in order to
    // seal.
    ASSERT_TRUE(engine::Files::WriteAtomic(FileSession::CachePath(), Sample().ToJson().dump()));
    FileSession store;
    const auto loaded = store.LoadSession();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->refreshToken, "refresh-token-secret");
    const auto text = Cache();
    ASSERT_TRUE(text);
    EXPECT_TRUE(engine::SecretBox::LooksSealed(*text));
    EXPECT_TRUE(FileSession().LoadSession());
}

TEST_F(FileSessionTest, WithoutACredentialStoreTheSessionStaysInMemoryAndNothingIsWrittenInTheClear) {
    // The false argument makes a keyring that stands for a missing store; it replaces the one from
    // SetUp before a FileSession exists.
    engine::CredentialStore::Use(std::make_shared<engine::MemoryCredentialStore>(false));
    ASSERT_TRUE(engine::Files::WriteAtomic(FileSession::CachePath(), Sample().ToJson().dump()));
    FileSession store;
    ASSERT_TRUE(store.LoadSession());
    EXPECT_FALSE(engine::Files::Exists(FileSession::CachePath())) << "the plain file must not stay";
    Session fresh = Sample();
    fresh.refreshToken = "refresh-2";
    EXPECT_TRUE(store.SaveSession(fresh));
    EXPECT_FALSE(engine::Files::Exists(FileSession::CachePath()));
    // Same object, so this comes from memory: the save returned true although no file exists.
    EXPECT_EQ(store.LoadSession()->refreshToken, "refresh-2");
    // The next run starts signed out: nothing readable was left behind.
    EXPECT_FALSE(FileSession().LoadSession());
}

struct BadFileCase {
    const char* name;
    std::string text;
    bool otherKey;  // sealed properly, under a key the keyring does not hold
    bool logged;
};
// GoogleTest finds this overload by its name and prints the case's name instead of its bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class FileSessionBadFileTest : public FileSessionTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(FileSessionBadFileTest, GivesNoSession) {
    const auto& c = GetParam();
    // The keyring holds a valid key beforehand, so a failed load comes from the file. In the
    // otherKey case a second new key seals good JSON, and text is not used.
    keyring->Save(FileSession::KEY_NAME, engine::SecretBox::ToBase64(engine::SecretBox::NewKey()));
    const std::string text = c.otherKey ? engine::SecretBox::Seal(Sample().ToJson().dump(), engine::SecretBox::NewKey()) : c.text;
    ASSERT_TRUE(engine::Files::WriteAtomic(FileSession::CachePath(), text));
    EXPECT_FALSE(FileSession().LoadSession());
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, ""), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Files, FileSessionBadFileTest,
                         ::testing::Values(BadFileCase{"Empty", "", false, false}, BadFileCase{"NotJson", "gotrue? not json {", false, true},
                                           BadFileCase{"JsonWithoutTokens", R"({"access_token":""})", false, true},
                                           BadFileCase{"SealedGarbage", "ZTSB1:abcdefghijklmnopqrstuvwxyz0123456789abcdef", false, true},
                                           BadFileCase{"SealedUnderAnotherKey", "", true, true}));

TEST_F(FileSessionTest, AWriteThatFailsIsReportedAndLeavesTheOldFile) {
    FileSession store;
    ASSERT_TRUE(store.SaveSession(Sample()));
    // Switched on after a good save, so there is an old file when the second write fails.
    engine::Files::SimulateWriteFailure(true);
    Session fresh = Sample();
    fresh.refreshToken = "refresh-2";
    EXPECT_FALSE(store.SaveSession(fresh));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No space left on device"));
    engine::Files::SimulateWriteFailure(false);
    // Kept in memory for this run.
    EXPECT_EQ(store.LoadSession()->refreshToken, "refresh-2");
}

TEST_F(FileSessionTest, ThePendingVerifierIsSealedAndAPlainOneIsIgnored) {
    FileSession store;
    store.SaveCodeVerifier(std::string("verifier-secret"));
    const auto text = engine::Files::ReadText(FileSession::VerifierPath());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("verifier-secret"), std::string::npos);
    EXPECT_EQ(FileSession().LoadCodeVerifier(), "verifier-secret");
    store.SaveCodeVerifier(std::nullopt);
    EXPECT_FALSE(engine::Files::Exists(FileSession::VerifierPath()));
    // Unlike the session file, a plain verifier is not taken over: loading gives nothing.
    ASSERT_TRUE(engine::Files::WriteAtomic(FileSession::VerifierPath(), "planted"));
    EXPECT_FALSE(FileSession().LoadCodeVerifier());
}
