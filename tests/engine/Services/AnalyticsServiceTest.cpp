/*
 * Records analytics events through an AnalyticsService and checks both places they go: a bounded
 * list in memory and a file with one JSON object per line. Each event gets the next sequence
 * number of its service, whether or not it is written to the file. Most tests build their own
 * service on a file in the fixture's data folder, act on it, then compare Events() with the parsed
 * lines. The last test goes through the shared Current() service and must undo its replacement
 * before the local one dies.
 */
#include "engine/Services/AnalyticsService.h"

#include "support/DataFolderFixture.h"
#include "support/TempFolder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Services/DataDirectory.h"
#include "engine/Services/JsonText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>

namespace Engine {
namespace {

using nlohmann::json;
using Testing::TempFolder;

// json::parse throws on a line that is not whole JSON, so a damaged line fails the test instead of
// being passed over.
std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::istringstream in(TempFolder::Read(file));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// JSON has no literal for infinity or NaN, so such values are stored as strings, while finite ones
// are read as double and narrowed to float. The result stays 0 if the parse fails, and the failed
// expectation is reported as well.
float ReadFloat(const json& value) {
    float out = 0.0f;
    if (value.is_string()) {
        EXPECT_TRUE(JsonText::ParseNonFiniteFloat(value.get<std::string>(), out));
    } else {
        EXPECT_TRUE(JsonText::NarrowToFloat(value.get<double>(), out));
    }
    return out;
}

class AnalyticsServiceTest : public ::Testing::DataFolderFixture {
protected:
    // The base class is constructed before this member, so `data` is ready for the initializer.
    std::filesystem::path m_file = data / "analytics.jsonl";
};

TEST_F(AnalyticsServiceTest, EventsAreKeptInMemoryInOrder) {
    AnalyticsService service(m_file);
    // Switched off before the first event, so the file is never created; the last check of this
    // test relies on it.
    service.SetFileOutputEnabled(false);
    service.ProgressionEvent(ProgressionStatus::Start, "Level_0003");
    service.ProgressionEvent(ProgressionStatus::Start, "LvlId_boss");
    service.DesignEvent("Level_0003:custom_item:sword");
    service.ProgressionEvent(ProgressionStatus::Fail, "Level_0003", "Part_0001");
    service.DesignEvent("Time:Level_0003", 12.5f);

    const auto& events = service.Events();
    ASSERT_EQ(events.size(), 5u);
    // Numbering starts at 1, so the event at index i carries i + 1.
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].sequence, i + 1);
    EXPECT_EQ(events[0].kind, AnalyticsEvent::Kind::Progression);
    EXPECT_EQ(events[1].progression, std::vector<std::string>{"LvlId_boss"});
    EXPECT_EQ(events[2].kind, AnalyticsEvent::Kind::Design);
    EXPECT_EQ(events[2].id, "Level_0003:custom_item:sword");
    // An event sent without a value has none at all, which is different from a value of zero.
    EXPECT_FALSE(events[2].value.has_value());
    EXPECT_EQ(events[3].status, ProgressionStatus::Fail);
    EXPECT_EQ(events[3].progression, (std::vector<std::string>{"Level_0003", "Part_0001"}));
    EXPECT_EQ(events[4].value, 12.5f);

    service.Clear();
    EXPECT_TRUE(service.Events().empty());
    service.DesignEvent("after");
    // Clear empties the list but does not restart the numbering: five events came before, so this
    // one is number 6.
    EXPECT_EQ(service.Events().at(0).sequence, 6u);
    EXPECT_FALSE(std::filesystem::exists(m_file));
}

TEST_F(AnalyticsServiceTest, MemoryKeepsTheLastEventsOnlyWhileTheFileKeepsThemAll) {
    AnalyticsService service(m_file);
    // Three full windows and a part of a fourth, so the list has to drop old events many times and
    // does not end on a multiple of the window.
    const std::size_t total = AnalyticsService::kMemoryWindow * 3 + 7;
    for (std::size_t i = 0; i < total; ++i) service.DesignEvent("Level_0001:custom_item:" + std::to_string(i));

    const auto& events = service.Events();
    ASSERT_EQ(events.size(), AnalyticsService::kMemoryWindow);
    // With a window of W, total is 3W + 7, so the oldest event kept is number 2W + 8.
    EXPECT_EQ(events.front().sequence, total - AnalyticsService::kMemoryWindow + 1);
    EXPECT_EQ(events.back().sequence, total);
    EXPECT_EQ(events.back().id, "Level_0001:custom_item:" + std::to_string(total - 1));
    const std::string text = TempFolder::Read(m_file);
    // Each event ends in one line break, so counting them counts the events in the file.
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), total);
}

TEST_F(AnalyticsServiceTest, ATornLastLineFromAFullDiskIsCutAsideAtOpen) {
    // The second record has no closing line break, which is what marks it as torn.
    TempFolder::Write(m_file, "{\"kind\":\"design\",\"id\":\"a\",\"seq\":1}\n{\"kind\":\"des");
    AnalyticsService service(m_file);
    service.DesignEvent("b");
    std::istringstream lines(TempFolder::Read(m_file));
    std::vector<std::string> ids;
    for (std::string line; std::getline(lines, line);) ids.push_back(nlohmann::json::parse(line).at("id"));
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"})) << "every line parses";
    // The cut piece is kept beside the file and given the line break it lacked.
    EXPECT_EQ(TempFolder::Read(data / "analytics.jsonl.bad"), "{\"kind\":\"des\n");
}

TEST_F(AnalyticsServiceTest, FileLinesParseBackToTheEvents) {
    // Each value strains the text form in some way: 0.1 and 1/3 have no exact binary form, -0 has
    // a sign to lose, 3e-41 is a denormal, and infinity is not a JSON number.
    const float values[] = {0.1f,
                            12.5f,
                            -0.0f,
                            1.0f / 3.0f,
                            3e-41f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity()};
    {
        AnalyticsService service(m_file);
        for (const float value : values) service.DesignEvent("Score:Level_0004:World_0002", value);
        // The line break must be escaped to keep the event on one line, and the lone 0xFF byte is
        // not valid UTF-8.
        service.DesignEvent("quote \" and \n newline \xFF");
        service.ProgressionEvent(ProgressionStatus::Complete, "Level_0007", "Part_0002");
        service.ProgressionEvent(ProgressionStatus::Start, "Level_0008");
    }
    const std::vector<json> lines = ReadLines(m_file);
    ASSERT_EQ(lines.size(), std::size(values) + 3);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(lines[i]["kind"], "design");
        EXPECT_EQ(lines[i]["id"], "Score:Level_0004:World_0002");
        // Bits are compared because == would accept 0 in place of -0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadFloat(lines[i]["value"])), std::bit_cast<std::uint32_t>(values[i]))
            << lines[i].dump();
        EXPECT_EQ(lines[i]["seq"], i + 1);
    }
    const std::size_t n = std::size(values);
    // The invalid byte comes back as U+FFFD, the replacement character, whose UTF-8 bytes are EF
    // BF BD.
    EXPECT_EQ(lines[n]["id"], "quote \" and \n newline \xEF\xBF\xBD");
    EXPECT_FALSE(lines[n].contains("value"));
    // Comparing the whole object also rules out extra fields. With seven values, n + 1 is index 8,
    // and that event's number is 9, or n + 2.
    EXPECT_EQ(lines[n + 1], json::parse(R"({"kind":"progression","status":"complete",
                                           "progression":["Level_0007","Part_0002"],"seq":)" +
                                        std::to_string(n + 2) + "}"));
    EXPECT_EQ(lines[n + 2]["status"], "start");
    // A progression with a single part is still written as an array.
    EXPECT_EQ(lines[n + 2]["progression"], json::array({"Level_0008"}));
}

TEST_F(AnalyticsServiceTest, LaterRunsAppendAndOutputCanBeSwitchedOff) {
    {
        AnalyticsService first(m_file);
        first.DesignEvent("one");
    }
    AnalyticsService second(m_file);
    second.DesignEvent("two");
    second.SetFileOutputEnabled(false);
    second.DesignEvent("kept in memory only");
    second.SetFileOutputEnabled(true);
    second.DesignEvent("three");

    const std::vector<json> lines = ReadLines(m_file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["id"], "one");
    EXPECT_EQ(lines[1]["id"], "two");
    EXPECT_EQ(lines[2]["id"], "three");
    // Numbering starts afresh with the second service, and the event kept out of the file still
    // uses number 2, so the file shows 1, 1, 3.
    EXPECT_EQ(lines[2]["seq"], 3);
    EXPECT_EQ(second.Events().size(), 3u);
}

TEST_F(AnalyticsServiceTest, WriteFailureIsLoggedOnceAndEventsStayInMemory) {
    // The folder does not exist yet, so the file cannot be opened and both events below fail to
    // reach it.
    const auto folder = data / "later";
    AnalyticsService service(folder / "analytics.jsonl");
    service.DesignEvent("a");
    service.DesignEvent("b");
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains((folder / "analytics.jsonl").string()));
    EXPECT_EQ(service.Events().size(), 2u);

    std::filesystem::create_directory(folder);  // the trouble passes
    service.DesignEvent("c");
    // Only "c" is in the file: the two events that failed earlier are not written later.
    EXPECT_EQ(ReadLines(folder / "analytics.jsonl").size(), 1u);
    EXPECT_TRUE(log.Contains("again"));
}

TEST_F(AnalyticsServiceTest, CurrentServiceWritesToTheDataDirectory) {
    // Set before the shared service is used, so that its file lands in this test's folder.
    DataDirectory::SetOverride(data.Path());
    AnalyticsService::Current().Clear();
    AnalyticsService::Current().DesignEvent("custom_player_damage:3");
    EXPECT_EQ(AnalyticsService::Current().FilePath(), m_file);
    EXPECT_EQ(ReadLines(m_file).at(0)["id"], "custom_player_damage:3");

    AnalyticsService other(data / "other.jsonl");
    other.SetFileOutputEnabled(false);
    // The service is held by pointer, so `other` has to stay alive until SetCurrent is given
    // something else.
    AnalyticsService::SetCurrent(&other);
    AnalyticsService::Current().DesignEvent("to the other");
    EXPECT_EQ(other.Events().size(), 1u);
    AnalyticsService::SetCurrent(nullptr);
    // Current() still returns a service after the null, and its output is switched off so that it
    // writes no more to the file.
    AnalyticsService::Current().SetFileOutputEnabled(false);
}

}  // namespace
}  // namespace Engine
