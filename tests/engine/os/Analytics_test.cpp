/*
 * Logs app events and reads them back in two ways: through recorders, which collect events in
 * memory while they live, and through the file written to the data directory. The temporary
 * directory is created first, so the events land there.
 */
#include "engine/os/Analytics.h"

#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "tests/support/TempDataDir.h"

using engine::Analytics;

TEST(Analytics, RecorderSeesEventsInOrderWithTheirValuesAndParameters) {
    testsupport::TempDataDir dir;
    Analytics::Recorder recorder;
    Analytics::LogAppEvent("shop_open", 1.0f);
    Analytics::LogAppEvent("banner_pulled", 10.0f, "Kafka", "Player pulled on a rate up banner");
    Analytics::LogAppEvent("suika_fruit_shop_open");

    ASSERT_EQ(recorder.Names(), (std::vector<std::string>{"shop_open", "banner_pulled", "suika_fruit_shop_open"}));
    const auto& pulled = recorder.Events()[1];
    EXPECT_EQ(pulled.value, 10.0);
    // The two optional strings become the parameters fb_content_id and fb_description, in that
    // order; an event logged without them has no parameters at all.
    EXPECT_EQ(pulled.parameters, (Analytics::Parameters{{"fb_content_id", "Kafka"}, {"fb_description", "Player pulled on a rate up banner"}}));
    EXPECT_EQ(pulled.Parameter("fb_content_id"), "Kafka");
    EXPECT_EQ(pulled.Parameter("missing"), "");
    // This event was logged without a value, so the default of 1 applies.
    EXPECT_EQ(recorder.Events()[2].value, 1.0);
    EXPECT_TRUE(recorder.Events()[0].parameters.empty());
    EXPECT_EQ(recorder.Count("shop_open"), 1);
}

TEST(Analytics, EventsGoToTheFileAndOnlyToRecordersAliveAtTheTime) {
    testsupport::TempDataDir dir;
    Analytics::Recorder outer;
    {
        Analytics::Recorder inner;
        Analytics::LogAppEvent("gacha_history_open", 1.0f);
        EXPECT_EQ(inner.Events().size(), 1u);
    }
    Analytics::LogAppEvent("banner_selected", 1.0f, "Blade", "Player clicked on a gacha banner");
    // Recorders nest: the outer one gets both events, the inner one just the event logged inside
    // its scope.
    EXPECT_EQ(outer.Events().size(), 2u);
    const auto lines = engine::Files::ReadText(dir.File(Analytics::FILE_NAME));
    ASSERT_TRUE(lines.has_value());
    EXPECT_NE(lines->find("\"name\":\"gacha_history_open\""), std::string::npos);
    EXPECT_NE(lines->find("\"fb_content_id\":\"Blade\""), std::string::npos);
}
