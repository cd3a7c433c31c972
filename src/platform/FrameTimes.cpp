/*
 * Collects frame times in three places: a list of totals for the summary, a bounded queue of full
 * records, and a CSV stream when one is open. Add feeds them all, while Clear empties the two in
 * memory and leaves the stream alone. The list of totals grows by one float a frame until it is
 * cleared.
 */
#include "platform/FrameTimes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

FrameTimes& FrameTimes::Instance() {
    static FrameTimes times;
    return times;
}

bool FrameTimes::WriteTo(const std::string& path) {
    // Opening a stream that is already open fails, so closing first lets a second call switch
    // files. Closing an unopened stream marks it failed, but a successful open clears that.
    csv.close();
    csv.open(path, std::ios::trunc);
    if (!csv) return false;
    csv << "frame,scene,logic_us,physics_us,draw_us,present_us,total_us\n";
    return true;
}

void FrameTimes::Add(const FrameTime& time) {
    totals.push_back(static_cast<float>(time.totalUs()));
    recent.push_back(time);
    if (recent.size() > RECENT_FRAMES) recent.pop_front();
    if (!csv.is_open()) return;
    // Scene names are the game's own, but a comma or quote would break the column.
    std::string scene = time.scene;
    std::replace_if(
        scene.begin(), scene.end(), [](char c) { return c == ',' || c == '"' || c < ' '; }, '_');
    char line[160];
    std::snprintf(line, sizeof line, ",%.1f,%.1f,%.1f,%.1f,%.1f\n", time.logicUs, time.physicsUs, time.drawUs,
                  time.presentUs, time.totalUs());
    csv << time.frame << ',' << scene << line;
}

FrameTimeSummary FrameTimes::Summary() const {
    FrameTimeSummary s;
    s.frames = static_cast<int64_t>(totals.size());
    if (totals.empty()) return s;
    // A copy, because nth_element reorders its input and the totals stay in frame order.
    std::vector<float> sorted = totals;
    const auto at = [&](size_t index) {
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
        return static_cast<double>(sorted[index]);
    };
    // An even count takes the upper of the two middle values: with 4 frames, index 2.
    s.medianUs = at(sorted.size() / 2);
    // With 200 frames this is index 198, the second longest.
    s.p99Us = at(std::min(sorted.size() - 1, sorted.size() * 99 / 100));
    s.maxUs = *std::max_element(totals.begin(), totals.end());
    for (float t : totals) {
        s.over16ms += t > SLOW_60HZ_US ? 1 : 0;
        s.over8ms += t > SLOW_120HZ_US ? 1 : 0;
    }
    return s;
}

void FrameTimes::Clear() {
    totals.clear();
    recent.clear();
}

std::string FrameTimes::Describe(const FrameTimeSummary& s) {
    char text[200];
    std::snprintf(
        text, sizeof text,
        "frames %lld: median %.2f ms, p99 %.2f ms, max %.2f ms, %lld over 16.7 ms, %lld over 8.3 ms",
        static_cast<long long>(s.frames), s.medianUs / 1000, s.p99Us / 1000, s.maxUs / 1000,
        static_cast<long long>(s.over16ms), static_cast<long long>(s.over8ms));
    return text;
}

double SteadyMicros() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}
