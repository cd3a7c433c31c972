// The per-frame time record: its summary's percentiles and slow-frame counts, the CSV it writes, and
// the few seconds it keeps for an on-screen readout.
#include "platform/FrameTimes.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Sorted by whole-frame total, the record is 200 times 1000, then 9000, 16800 and 17000. The 99th
// percentile of 203 frames is rank 200.97, rounded up to 201, hence 9000.
TEST(FrameTimes, SummaryCountsTheSlowFramesAndTakesThePercentilesOfWholeFrames) {
    FrameTimes times;
    // 200 frames of 1 ms (logic 0.4, physics 0.1, drawing 0.4, presenting 0.1), then three slow ones.
    for (int i = 0; i < 200; ++i)
        times.Add({i, "Gameplay", 400, 100, 400, 100});
    times.Add({200, "Gameplay", 9000, 0, 0, 0});           // over 8.3 ms only
    times.Add({201, "GameplaySuperBoss", 0, 0, 17000, 0}); // over both
    // Adds up to 16800, above the limit although no single phase is, so it counts only if the
    // phases are summed.
    times.Add({202, "GameplaySuperBoss", 16000, 0, 600, 200});
    const FrameTimeSummary s = times.Summary();
    EXPECT_EQ(s.frames, 203);
    EXPECT_DOUBLE_EQ(s.medianUs, 1000);
    EXPECT_DOUBLE_EQ(s.p99Us, 9000); // the 201st of 203
    EXPECT_DOUBLE_EQ(s.maxUs, 17000);
    EXPECT_EQ(s.over16ms, 2);
    // The two frames over 16.7 ms are counted here as well.
    EXPECT_EQ(s.over8ms, 3);
    EXPECT_EQ(FrameTimes::Describe(s),
              "frames 203: median 1.00 ms, p99 9.00 ms, max 17.00 ms, 2 over 16.7 ms, 3 over 8.3 ms");
    EXPECT_EQ(FrameTimes::Describe(FrameTimes().Summary()),
              "frames 0: median 0.00 ms, p99 0.00 ms, max 0.00 ms, 0 over 16.7 ms, 0 over 8.3 ms");
}

TEST(FrameTimes, WritesEveryFrameAsCsvAndKeepsTheLastFewSecondsForTheReadout) {
    TempDir dir;
    const std::string path = dir.String() + "/times.csv";
    FrameTimes times;
    ASSERT_TRUE(times.WriteTo(path));
    for (int i = 0; i < 400; ++i)
        times.Add({i, i < 2 ? "Main,Menu\"x" : "Gameplay", 10.25, 2, 300, 1});
    ASSERT_EQ(times.Recent().size(), FrameTimes::RECENT_FRAMES);
    // Frames are numbered from 0 to 399, so the oldest one kept has the number 400 minus the
    // record's length.
    EXPECT_EQ(times.Recent().front().frame, 400 - static_cast<int64_t>(FrameTimes::RECENT_FRAMES));
    EXPECT_FALSE(times.WriteTo(dir.String() + "/no/such/folder/times.csv"));

    // The record is still alive here, so the rows must reach the file without waiting for its
    // destructor.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::istringstream lines(text.str());
    std::string header, first, last, line;
    std::getline(lines, header);
    std::getline(lines, first);
    // Starts at 1 because the first row has already been read; the header is not counted.
    int count = 1;
    while (std::getline(lines, line)) {
        last = line;
        ++count;
    }
    EXPECT_EQ(header, "frame,scene,logic_us,physics_us,draw_us,present_us,total_us");
    // 10.25 and the total 313.25 are exact ties in binary and round to the even digit, giving 10.2
    // and 313.2.
    EXPECT_EQ(first, "0,Main_Menu_x,10.2,2.0,300.0,1.0,313.2") << "a comma in a name cannot split a row";
    EXPECT_EQ(last, "399,Gameplay,10.2,2.0,300.0,1.0,313.2");
    EXPECT_EQ(count, 400);
}

} // namespace
