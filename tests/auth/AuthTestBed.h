/*
 * Gives auth tests a fixture whose frames are ticked by hand against a local fake server. Two
 * clocks run apart: Advance moves the auth time shared with the fake, while the HTTP client reads
 * the engine's unscaled time. Run drives a task by ticking until its result arrives or the frame
 * limit is reached.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/os/CredentialStore.h"
#include "engine/os/MemoryCredentialStore.h"
#include "tests/fakes/FakeAuthService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"

// A fresh data folder, a keyring in memory, the auth fake on loopback and a client pumped by ticking; the
// auth clock is simulated (seconds since the epoch, moved by Advance).
class AuthTestBed : public ::testing::Test {
protected:
    static constexpr float DT = 0.25f;
    static constexpr double EPOCH = 1'700'000'000;

    void SetUp() override {
        engine::CredentialStore::Use(keyring);
        ASSERT_TRUE(auth.Start());
        auth.SetNow(EPOCH);
        http.SetClock([] { return engine::Time::unscaledTime; });
    }
    void TearDown() override { engine::CredentialStore::Use(nullptr); }

    double Now() const { return EPOCH + advanced; }
    void Advance(double seconds) {
        advanced += seconds;
        auth.SetNow(Now());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            http.WaitForActivity(5);
            runtime.Tick(DT);
        }
    }
    // The default of 400 ticks at 0.25 covers 100 simulated seconds. The condition is asked once
    // more at the end, so success on the last tick counts.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            http.WaitForActivity(10);
            runtime.Tick(DT);
        }
        return done();
    }
    // Runs a task to its end by ticking.
    template <typename T>
    T Run(engine::Task<T> task) {
        // Shared, because after a timeout the routine may still write here once Run has returned.
        auto out = std::make_shared<std::optional<T>>();
        // Captures nothing: a coroutine's parameters are kept in its frame, while captures would
        // die with this lambda.
        auto wrap = [](engine::Task<T> inner, std::shared_ptr<std::optional<T>> into) -> engine::Routine {
            auto value = co_await inner;
            *into = std::move(value);
        };
        engine::StartTask(wrap(std::move(task), out));
        EXPECT_TRUE(TickUntil([&] { return out->has_value(); })) << "the task never finished";
        return out->has_value() ? std::move(**out) : T{};
    }

    testsupport::TempDataDir dir;
    testsupport::LogCapture log;
    std::shared_ptr<engine::MemoryCredentialStore> keyring = std::make_shared<engine::MemoryCredentialStore>();
    fakes::FakeAuthService auth;
    engine::Runtime runtime;
    engine::HttpClient http;
    double advanced = 0;
};
