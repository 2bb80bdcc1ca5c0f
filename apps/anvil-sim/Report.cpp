/*
 * Turns finished runs into a report directory: two CSV files with the raw rows, two SVG plots and
 * an HTML page that links them. writeReport drives it, and both the plots and the table group the
 * runs by policy and reduce each group to quantiles over its seeds. A milestone that was never
 * reached arrives as a negative day and becomes infinity before any sorting, so it ranks behind
 * every real day. The CSV rows skip such milestones, the plot lines stop at them, and the table
 * shows a dash.
 */
#include "apps/anvil-sim/Report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/ui/NumberFormat.h"

namespace anvilsim {

namespace {

// Stands for "not reached". Code compares against it with ==, which works because quantile returns
// one of its inputs unchanged or this very value.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Taken in turn and reused from the start when they run out: a sixth policy gets the first colour
// again.
const char* const kColours[] = {"#d9822b", "#2b7bd9", "#3aa655", "#a63a8f", "#777777"};

// Replaces an existing file. The directory must already exist, which is why writeReport creates it
// first.
std::ofstream openFile(const std::filesystem::path& path) {
    std::ofstream out(path);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return out;
}

// simulate fills the milestone lists with -1, so a negative day means never reached. Left as it
// is, it would sort first and pull the quantiles down.
std::vector<double> orInfinity(const std::vector<double>& days) {
    std::vector<double> out;
    for (double d : days) out.push_back(d < 0 ? kInfinity : d);
    return out;
}

// The runs of each policy, in the order the policies first appear.
std::vector<std::pair<std::string, std::vector<const Run*>>> byPolicy(const std::vector<Run>& runs) {
    // The groups point into the caller's vector, so that must outlive them and not be resized
    // meanwhile.
    std::vector<std::pair<std::string, std::vector<const Run*>>> groups;
    for (const Run& run : runs) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == run.policy; });
        // Inserting may move the groups, so the iterator is taken afresh from insert before it is
        // used below.
        if (it == groups.end()) it = groups.insert(groups.end(), {run.policy, {}});
        it->second.push_back(&run);
    }
    return groups;
}

// Median and 10th–90th percentile over the seeds of the day each milestone was reached, one line
// per policy; a line ends where fewer than half the seeds got.
std::string milestonePlot(const std::vector<Run>& runs, int days, const std::string& what,
                          const std::function<const std::vector<double>&(const Run&)>& milestones) {
    const double width = 640, height = 360, left = 56, right = 16, top = 28, bottom = 44;
    size_t count = 0;
    for (const Run& r : runs) count = std::max(count, milestones(r).size());
    // At least 2, because x divides by maxId - 1.
    const double maxId = std::max<double>(2, static_cast<double>(count));
    auto x = [&](double id) { return left + (id - 1) / (maxId - 1) * (width - left - right); };
    // SVG's y grows downwards: day 0 lies at 316, the last day at 28. Capping at days also brings
    // an infinite percentile to the top edge instead of writing "inf" into the file. days must be
    // above zero, as it is the divisor.
    auto y = [&](double day) { return height - bottom - std::min(day, double(days)) / days * (height - top - bottom); };
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << left << "\" y=\"18\" font-weight=\"bold\">Days to each " << what
        << " (median, band 10th–90th percentile over seeds)</text>\n";
    for (int step = 0; step <= 4; ++step) {
        const double day = days * step / 4.0;
        svg << "<line x1=\"" << left << "\" x2=\"" << width - right << "\" y1=\"" << y(day) << "\" y2=\"" << y(day)
            << "\" stroke=\"#ddd\"/><text x=\"" << left - 6 << "\" y=\"" << y(day) + 4 << "\" text-anchor=\"end\">"
            << day << "</text>\n";
    }
    // Thins the labels on long axes: with 25 ids the step is 2 (1, 3, 5 … 25), below 20 ids each
    // one is labelled.
    for (int id = 1; id <= maxId; id += std::max(1, static_cast<int>(maxId) / 10))
        svg << "<text x=\"" << x(id) << "\" y=\"" << height - bottom + 16 << "\" text-anchor=\"middle\">" << id
            << "</text>\n";
    svg << "<text x=\"" << (left + width - right) / 2 << "\" y=\"" << height - 8 << "\" text-anchor=\"middle\">"
        << what << "</text>\n";
    size_t colour = 0;
    for (const auto& [policy, group] : byPolicy(runs)) {
        const char* c = kColours[colour++ % std::size(kColours)];
        std::ostringstream line, upper, lower;
        for (size_t i = 0; i < count; ++i) {
            std::vector<double> reached;
            // A run whose list is shorter than the longest one counts as not having reached the
            // id.
            for (const Run* r : group) reached.push_back(i < milestones(*r).size() ? orInfinity(milestones(*r))[i] : kInfinity);
            const double median = quantile(reached, 0.5);
            // With four seeds the median has rank 2, so two that got there keep the line going.
            // Stopping here also keeps infinity out of the path.
            if (median == kInfinity) break;
            const double id = static_cast<double>(i + 1);
            line << (i ? " L" : "M") << x(id) << ' ' << y(median);
            upper << x(id) << ',' << y(quantile(reached, 0.9)) << ' ';
            // Prepended, so the lower edge runs from right to left. The polygon goes out along the
            // upper edge and back along this one; in the same direction its outline would cross
            // itself.
            lower.str(std::to_string(x(id)) + ',' + std::to_string(y(quantile(reached, 0.1))) + ' ' + lower.str());
        }
        // colour has already moved on, so the first policy's label sits at 28 + 14 = 42, the next
        // one 14 lower.
        svg << "<polygon points=\"" << upper.str() << lower.str() << "\" fill=\"" << c << "\" fill-opacity=\"0.2\"/>\n"
            << "<path d=\"" << line.str() << "\" fill=\"none\" stroke=\"" << c << "\" stroke-width=\"2\"/>\n"
            << "<text x=\"" << width - right - 4 << "\" y=\"" << top + 14 * colour << "\" text-anchor=\"end\" fill=\""
            << c << "\">" << policy << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

// How long since the first start, as a player says it: minutes, hours, then days.
std::string elapsed(double days) {
    if (days == kInfinity) return "–";
    // For example 0.02 days is 0.48 hours and shows as minutes, 1.5 days stays 36 hours, and from
    // 48 hours on it is days.
    const double hours = days * 24;
    if (hours < 1) return engine::formatNumber(hours * 60, "0") + " min";
    if (hours < 48) return engine::formatNumber(hours, "0.0") + " h";
    return engine::formatNumber(days, "#,##0.0") + " days";
}

}  // namespace

// Takes a copy because it sorts.
double quantile(std::vector<double> values, double q) {
    if (values.empty()) return kInfinity;
    std::sort(values.begin(), values.end());
    // For five values the median is ceil(2.5) = 3, the third smallest, and q = 0.9 gives the
    // fifth. Picking a value rather than interpolating keeps infinity from mixing with real days.
    const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
    // A q of 0 gives rank 0, and subtracting 1 from that would wrap around.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void writeReport(const std::filesystem::path& dir, const std::vector<Run>& runs, int days) {
    std::filesystem::create_directories(dir);
    std::ofstream progress = openFile(dir / "progress.csv");
    progress << "policy,seed,session,day,seconds,medals,gems,sword,stage\n";
    std::ofstream milestones = openFile(dir / "milestones.csv");
    milestones << "policy,seed,kind,id,day\n";
    // Plain decimals for tools, never an exponent: a day to the second.
    for (std::ofstream* csv : {&progress, &milestones}) *csv << std::fixed << std::setprecision(6);
    for (const Run& r : runs) {
        for (size_t i = 0; i < r.sessions.size(); ++i) {
            const Sample& s = r.sessions[i];
            // Seconds are written without decimals; the precision must go back to 6 afterwards,
            // since it stays set on the stream and the next row's day needs it.
            progress << r.policy << ',' << r.seed << ',' << i + 1 << ',' << s.day << ',' << std::setprecision(0)
                     << s.seconds << std::setprecision(6) << ',' << s.medals << ',' << s.gems << ',' << s.swordId << ','
                     << s.stageId << '\n';
        }
        // An unreached milestone gets no row, so a missing id means that run never got there.
        for (const auto& [kind, list] : {std::pair{"sword", &r.dayOfSword}, std::pair{"stage", &r.dayOfStage}})
            for (size_t i = 0; i < list->size(); ++i)
                if ((*list)[i] >= 0) milestones << r.policy << ',' << r.seed << ',' << kind << ',' << i + 1 << ',' << (*list)[i] << '\n';
    }
    // The lambda must return a reference: with a copy, the std::function's reference result would
    // refer to a destroyed temporary. The unnamed stream closes the file at the end of the
    // statement.
    openFile(dir / "swords.svg") << milestonePlot(runs, days, "sword (shield tier)", [](const Run& r) -> const auto& { return r.dayOfSword; });
    openFile(dir / "stages.svg") << milestonePlot(runs, days, "boss stage", [](const Run& r) -> const auto& { return r.dayOfStage; });

    std::ofstream html = openFile(dir / "index.html");
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Balance report</title>\n"
         << "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
         << "td,th{border:1px solid #ccc;padding:4px 10px;text-align:right}</style></head><body>\n"
         << "<h1>Balance report</h1>\n<p>" << days << " days of play; medians over the seeds of each policy, "
         << "the band from the 10th to the 90th percentile. Raw data: <a href=\"progress.csv\">progress.csv</a>, "
         << "<a href=\"milestones.csv\">milestones.csv</a>.</p>\n<img src=\"swords.svg\" alt=\"days to each sword\">\n"
         << "<img src=\"stages.svg\" alt=\"days to each boss stage\">\n<table>\n<tr><th>policy</th><th>seeds</th>"
         << "<th>sword at the end</th><th>stage at the end</th><th>medals at the end</th><th>gems at the end</th>"
         << "<th>time to sword 5</th><th>time to sword 10</th><th>time to stage 5</th><th>time to stage 10</th></tr>\n";
    for (const auto& [policy, group] : byPolicy(runs)) {
        // Medians: counts with the game's thousands separators, as its counters show them.
        auto last = [&](auto field) {
            std::vector<double> v;
            for (const Run* r : group) v.push_back(r->sessions.empty() ? 0 : static_cast<double>(field(r->sessions.back())));
            return engine::formatCount(static_cast<uint64_t>(quantile(v, 0.5)));
        };
        // list is a pointer to one of Run's milestone members and id counts from 1. An id beyond
        // the list's end counts as unreached.
        auto dayTo = [&](auto list, size_t id) {
            std::vector<double> v;
            for (const Run* r : group) v.push_back(id <= (r->*list).size() ? orInfinity(r->*list)[id - 1] : kInfinity);
            return elapsed(quantile(v, 0.5));
        };
        html << "<tr><td>" << policy << "</td><td>" << group.size() << "</td><td>"
             << last([](const Sample& s) { return s.swordId; }) << "</td><td>"
             << last([](const Sample& s) { return s.stageId; }) << "</td><td>"
             << last([](const Sample& s) { return s.medals; }) << "</td><td>"
             << last([](const Sample& s) { return s.gems; }) << "</td><td>" << dayTo(&Run::dayOfSword, 5) << "</td><td>"
             << dayTo(&Run::dayOfSword, 10) << "</td><td>" << dayTo(&Run::dayOfStage, 5) << "</td><td>"
             << dayTo(&Run::dayOfStage, 10) << "</td></tr>\n";
    }
    html << "</table>\n</body></html>\n";
}

}  // namespace anvilsim
