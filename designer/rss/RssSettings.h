#pragma once

#include <QString>
#include <chrono>
#include <optional>
#include <vector>

// The values are stored.
enum class RssOutputKind { None, SingleText, MultiText, XmlFile };

struct RssOutput {
    RssOutputKind kind = RssOutputKind::None;
    QString folder;
    QString xmlFile;
    QString filter; // a binding

    bool operator==(const RssOutput&) const = default;
};

// What is stored of a source; see docs/rss.md.
struct RssSettings {
    QString name;
    QString link;
    std::chrono::seconds period{1};
    RssOutput output;

    bool operator==(const RssSettings&) const = default;
};

struct RssConfiguration {
    std::vector<RssSettings> sources; // never empty: two examples stand in
    bool damaged = false;             // a file is there, but could not be read or parsed
};

// `folder` ends in a separator.
RssConfiguration LoadRssConfiguration(const QString& folder);
QString GetRssConfigurationPath(const QString& folder);
[[nodiscard]] bool SaveRssConfiguration(const QString& folder, const std::vector<RssSettings>& sources);
