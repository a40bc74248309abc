#pragma once

#include "designer/rss/RssFeed.h"
#include "designer/rss/RssSettings.h"

// Turns each new version of one source's feed into its output files (docs/rss.md). Files are replaced by rename, since
// the compositor reads them at any time.
class CRssOutputWriter {
public:
    // Leaves the files alone while the feed and the settings are those last written in full.
    void Write(const RssSettings& settings, const RssFeed& feed, const CXmlNode& document);
    // Has the next Write write in any case.
    void Forget() { m_written.reset(); }

private:
    struct Version {
        RssOutput output;
        RssFeed feed;
        QString documentText; // only where the items tell nothing

        bool operator==(const Version&) const = default;
    };

    std::optional<Version> m_written;
};
